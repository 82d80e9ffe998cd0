# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The little of libX11 the X drivers need, through ctypes: the screen's
pixels, window properties and geometry, a client message, a panel that
reserves an edge of the screen, and a watch on the windows that get
mapped."""
import ctypes
import select
import threading
import time

from ..driver import Image
from . import load_library

_x11 = load_library("libX11.so.6")
_x11.XInitThreads()
_Display = ctypes.c_void_p
_Window = ctypes.c_ulong
_Atom = ctypes.c_ulong


def _declare(name, restype, *argtypes):
    function = getattr(_x11, name)
    function.restype, function.argtypes = restype, list(argtypes)


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_char)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong),
                ("obdata", ctypes.c_void_p), ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p)),
                ("other_functions", ctypes.c_void_p * 5)]


_declare("XOpenDisplay", _Display, ctypes.c_char_p)
_declare("XCloseDisplay", ctypes.c_int, _Display)
_declare("XDefaultRootWindow", _Window, _Display)
_declare("XConnectionNumber", ctypes.c_int, _Display)
_declare("XGetImage", ctypes.POINTER(_XImage), _Display, _Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
         ctypes.c_uint, ctypes.c_ulong, ctypes.c_int)
_declare("XInternAtom", _Atom, _Display, ctypes.c_char_p, ctypes.c_int)
_declare("XGetAtomName", ctypes.c_void_p, _Display, _Atom)
_declare("XFree", ctypes.c_int, ctypes.c_void_p)
_declare("XGetWindowProperty", ctypes.c_int, _Display, _Window, _Atom, ctypes.c_long, ctypes.c_long, ctypes.c_int,
         _Atom, ctypes.POINTER(_Atom), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
         ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p))
_declare("XTranslateCoordinates", ctypes.c_int, _Display, _Window, _Window, ctypes.c_int, ctypes.c_int,
         ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int), ctypes.POINTER(_Window))
_declare("XGetGeometry", ctypes.c_int, _Display, _Window, ctypes.POINTER(_Window), ctypes.POINTER(ctypes.c_int),
         ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint),
         ctypes.POINTER(ctypes.c_uint), ctypes.POINTER(ctypes.c_uint))
_declare("XQueryTree", ctypes.c_int, _Display, _Window, ctypes.POINTER(_Window), ctypes.POINTER(_Window),
         ctypes.POINTER(ctypes.POINTER(_Window)), ctypes.POINTER(ctypes.c_uint))
_declare("XSelectInput", ctypes.c_int, _Display, _Window, ctypes.c_long)
_declare("XSendEvent", ctypes.c_int, _Display, _Window, ctypes.c_int, ctypes.c_long, ctypes.c_void_p)
_declare("XFlush", ctypes.c_int, _Display)
_declare("XSync", ctypes.c_int, _Display, ctypes.c_int)
_declare("XPending", ctypes.c_int, _Display)
_declare("XNextEvent", ctypes.c_int, _Display, ctypes.c_void_p)
_declare("XGetWindowAttributes", ctypes.c_int, _Display, _Window, ctypes.c_void_p)
_declare("XCreateSimpleWindow", _Window, _Display, _Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
         ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong)
_declare("XChangeProperty", ctypes.c_int, _Display, _Window, _Atom, _Atom, ctypes.c_int, ctypes.c_int,
         ctypes.c_void_p, ctypes.c_int)
_declare("XMapWindow", ctypes.c_int, _Display, _Window)
_MAP_STATE_OFFSET = 92  # of map_state in XWindowAttributes on LP64

# A window that vanishes between an event and a look at it is no error here:
# the look finds nothing.
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, event: 0)
_x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]
_x11.XSetErrorHandler(_ERROR_HANDLER)

_CREATE_NOTIFY, _MAP_NOTIFY, _PROPERTY_NOTIFY = 16, 19, 28
_SUBSTRUCTURE_NOTIFY, _STRUCTURE_NOTIFY, _PROPERTY_CHANGE = 1 << 19, 1 << 17, 1 << 22


class Display:
    """One connection to the X server, used from one thread."""

    def __init__(self, name=None):
        self.handle = _x11.XOpenDisplay(name.encode() if name else None)
        if not self.handle:
            raise RuntimeError(f"cannot open the X display {name or '(is DISPLAY set?)'}")
        self.root = _x11.XDefaultRootWindow(self.handle)

    def close(self):
        if self.handle:
            _x11.XCloseDisplay(self.handle)
            self.handle = None

    def atom(self, name):
        return _x11.XInternAtom(self.handle, name.encode(), False)

    def atom_name(self, atom):
        name = _x11.XGetAtomName(self.handle, atom)
        if not name:
            return None
        try:
            return ctypes.string_at(name).decode()
        finally:
            _x11.XFree(name)

    def property(self, window, name):
        """(type name, format, values) of a window property, or None: values
        are bytes for format 8, else a list of numbers."""
        kind, form = _Atom(), ctypes.c_int()
        count, after, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
        status = _x11.XGetWindowProperty(self.handle, window, self.atom(name), 0, 1 << 24, False, 0,
                                         ctypes.byref(kind), ctypes.byref(form), ctypes.byref(count),
                                         ctypes.byref(after), ctypes.byref(data))
        if status != 0 or not kind.value:
            return None
        try:
            if form.value == 8:
                values = ctypes.string_at(data, count.value)
            elif form.value == 16:
                values = list((ctypes.c_short * count.value).from_address(data.value))
            else:  # format 32 comes as C longs
                values = list((ctypes.c_ulong * count.value).from_address(data.value))
            return self.atom_name(kind.value), form.value, values
        finally:
            _x11.XFree(data)

    def text(self, window, name):
        found = self.property(window, name)
        return found[2].decode("utf-8", "replace") if found and found[1] == 8 else None

    def title(self, window):
        found = self.text(window, "_NET_WM_NAME")
        return found if found is not None else self.text(window, "WM_NAME")

    def rect(self, window):
        """(x, y, width, height) of the window on the screen, or None."""
        root, x, y = _Window(), ctypes.c_int(), ctypes.c_int()
        width, height, border, depth = ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
        if not _x11.XGetGeometry(self.handle, window, ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                                 ctypes.byref(width), ctypes.byref(height), ctypes.byref(border),
                                 ctypes.byref(depth)):
            return None
        child = _Window()
        if not _x11.XTranslateCoordinates(self.handle, window, self.root, 0, 0, ctypes.byref(x), ctypes.byref(y),
                                          ctypes.byref(child)):
            return None
        return x.value, y.value, width.value, height.value

    def size(self):
        return self.rect(self.root)[2:]

    def work_area(self):
        """(x, y, width, height) of the screen less what panels reserve, as
        the window manager tells it; the whole screen where none does."""
        found = self.property(self.root, "_NET_WORKAREA")
        return tuple(found[2][:4]) if found and len(found[2]) >= 4 else (0, 0, *self.size())

    def _set(self, window, name, kind, values):
        data = (ctypes.c_long * len(values))(*values)
        _x11.XChangeProperty(self.handle, window, self.atom(name), self.atom(kind), 32, 0, data, len(values))

    def panel(self, edge, thickness):
        """Maps a dock, as a desktop's panel, along the screen's "top" or
        "bottom" edge, `thickness` pixels high, that reserves its strip
        (_NET_WM_STRUT_PARTIAL); it lasts as long as this connection."""
        width, height = self.size()
        top = 0 if edge == "top" else height - thickness
        window = _x11.XCreateSimpleWindow(self.handle, self.root, 0, top, width, thickness, 0, 0, 0x303030)
        self._set(window, "_NET_WM_WINDOW_TYPE", "ATOM", [self.atom("_NET_WM_WINDOW_TYPE_DOCK")])
        # At the place and size it asks for (USPosition, PPosition, PMinSize
        # and PMaxSize), not where the window manager would put a window.
        hints = [1 | 4 | 16 | 32, 0, top, width, thickness, width, thickness, width, thickness] + [0] * 9
        self._set(window, "WM_NORMAL_HINTS", "WM_SIZE_HINTS", hints)
        strut = [0] * 12  # left, right, top, bottom, then each one's start and end
        strut[2 if edge == "top" else 3] = thickness
        strut[8 if edge == "top" else 10], strut[9 if edge == "top" else 11] = 0, width - 1
        self._set(window, "_NET_WM_STRUT_PARTIAL", "CARDINAL", strut)
        self._set(window, "_NET_WM_STRUT", "CARDINAL", strut[:4])
        _x11.XMapWindow(self.handle, window)
        _x11.XFlush(self.handle)
        return window

    def parent(self, window):
        root, parent = _Window(), _Window()
        children, count = ctypes.POINTER(_Window)(), ctypes.c_uint()
        if not _x11.XQueryTree(self.handle, window, ctypes.byref(root), ctypes.byref(parent),
                               ctypes.byref(children), ctypes.byref(count)):
            return None
        if children:
            _x11.XFree(children)
        return parent.value

    def grab(self, rect, ratio=1.0):
        """The screen's pixels in rect (x, y, width, height) as an Image."""
        x, y, width, height = rect
        image = _x11.XGetImage(self.handle, self.root, x, y, width, height, ctypes.c_ulong(-1).value, 2)
        if not image:
            raise RuntimeError(f"XGetImage of {rect} failed")
        try:
            shot = image.contents
            if shot.depth != 24 or shot.bits_per_pixel != 32 or shot.byte_order != 0:
                raise RuntimeError("not a 24-bit screen at 32 bits a pixel, least significant byte first")
            pixels = bytearray(ctypes.string_at(shot.data, shot.bytes_per_line * height))
            pixels[3::4] = b"\xff" * (len(pixels) // 4)
            return Image(bytes(pixels), width, height, shot.bytes_per_line, ratio)
        finally:
            # What XDestroyImage does for an image XGetImage made.
            _x11.XFree(ctypes.cast(shot.data, ctypes.c_void_p))
            _x11.XFree(ctypes.cast(image, ctypes.c_void_p))

    def delete_window(self, window):
        """Sends the window WM_DELETE_WINDOW, as a window manager's close box
        does."""
        event = (ctypes.c_long * 24)()
        event[0] = 33  # ClientMessage
        event[3] = 0  # display
        event[4] = window
        event[5] = self.atom("WM_PROTOCOLS")
        ctypes.cast(ctypes.byref(event, 6 * 8), ctypes.POINTER(ctypes.c_int))[0] = 32  # format
        event[7] = self.atom("WM_DELETE_WINDOW")
        event[8] = 0  # CurrentTime
        if not _x11.XSendEvent(self.handle, window, False, 0, ctypes.byref(event)):
            raise RuntimeError("XSendEvent of WM_DELETE_WINDOW failed")
        _x11.XFlush(self.handle)


class MapWatch:
    """Watches, on a connection of its own, every top-level window that is
    made, and keeps the (title, is a dialog) of each. A window counts once it
    has a title, mapped or not: a window manager may not get to show a
    window that its program takes down at once."""

    def __init__(self):
        self.display = Display()
        self.seen = {}  # window: (title, dialog)
        self.lock = threading.Lock()
        self.running = True
        self.asked = self.answered = 0
        _x11.XSelectInput(self.display.handle, self.display.root, _SUBSTRUCTURE_NOTIFY)
        _x11.XSync(self.display.handle, False)
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def settle(self, seconds=2):
        """Waits until the watch has taken every event the server had sent
        when asked."""
        with self.lock:
            self.asked += 1
            wanted = self.asked
        deadline = time.monotonic() + seconds
        while self.answered < wanted and time.monotonic() < deadline:
            time.sleep(0.005)

    def dialogs(self):
        with self.lock:
            return [title for title, dialog in self.seen.values() if dialog]

    def titles(self):
        with self.lock:
            return [title for title, _ in self.seen.values()]

    def clear(self):
        with self.lock:
            self.seen.clear()

    def close(self):
        self.running = False
        self.thread.join(2)
        self.display.close()

    def _note(self, window):
        display = self.display
        title = display.title(window)
        if title is None:
            return
        types = display.property(window, "_NET_WM_WINDOW_TYPE")
        names = [display.atom_name(atom) for atom in types[2]] if types and types[1] == 32 else []
        dialog = "_NET_WM_WINDOW_TYPE_DIALOG" in names or display.property(window, "WM_TRANSIENT_FOR") is not None
        with self.lock:
            # What a window once was stays known after it is gone.
            dialog = dialog or self.seen.get(window, (None, False))[1]
            self.seen[window] = (title, dialog)

    def _run(self):
        handle = self.display.handle
        event = (ctypes.c_ulong * 24)()
        number = _x11.XConnectionNumber(handle)
        while self.running:
            if not _x11.XPending(handle):
                asked = self.asked
                if asked > self.answered:
                    _x11.XSync(handle, False)  # every event sent so far is now queued
                    if not _x11.XPending(handle):
                        self.answered = asked
                    continue
                select.select([number], [], [], 0.05)
                continue
            _x11.XNextEvent(handle, ctypes.byref(event))
            kind = event[0] & 0xFFFFFFFF
            if kind == _CREATE_NOTIFY and event[4] == self.display.root:
                window = event[5]
                _x11.XSelectInput(handle, window, _STRUCTURE_NOTIFY | _PROPERTY_CHANGE)
                # It may have been mapped before the watch could ask.
                attributes = (ctypes.c_byte * 256)()
                if _x11.XGetWindowAttributes(handle, window, attributes):
                    if ctypes.c_int.from_buffer(attributes, _MAP_STATE_OFFSET).value != 0:
                        self._note(window)
            elif kind == _MAP_NOTIFY:
                self._note(event[5])
            elif kind == _PROPERTY_NOTIFY:
                self._note(event[4])
