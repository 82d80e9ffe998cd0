# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""A Wayland client that speaks the wire protocol itself, for the tests: one
virtual pointer and one virtual keyboard on the compositor's seat, kept for as
long as the connection lasts (a keyboard that came and went for each key would
take the focus from the window each time), and a plain window of its own to
switch to, and screenshots. It needs a wlroots compositor (the
zwlr_virtual_pointer_v1, zwp_virtual_keyboard_v1 and zwlr_screencopy_v1
protocols) and xdg-shell.
"""
import array
import mmap
import os
import socket
import struct
import threading
import time

BUTTONS = {"left": 0x110, "right": 0x111, "middle": 0x112}  # linux/input-event-codes.h
KEYS = {"Escape": 1, "Return": 28, "Shift": 42, "Alt": 56, "Down": 108}
OTHER_TITLE = "Other"
OTHER_SIZE = (200, 150)

# What the compositor compiles for the virtual keyboard: the evdev keycodes
# with a US layout, from the system's XKB data.
KEYMAP = b"""xkb_keymap {
    xkb_keycodes { include "evdev+aliases(qwerty)" };
    xkb_types { include "complete" };
    xkb_compat { include "complete" };
    xkb_symbols { include "pc+us+inet(evdev)" };
};
"""


class ProtocolError(RuntimeError):
    pass


def _string(text):
    data = text.encode() + b"\0"
    return struct.pack("<I", len(data)) + data + b"\0" * (-len(data) % 4)


def _uints(*values):
    return struct.pack(f"<{len(values)}I", *values)


def _ints(*values):
    return struct.pack(f"<{len(values)}i", *values)


class Connection:
    """One connection to the compositor; requests from any thread, events
    read and handled on a thread of its own."""

    def __init__(self, name=None):
        name = name or os.environ.get("WAYLAND_DISPLAY", "wayland-0")
        path = name if name.startswith("/") else os.path.join(os.environ["XDG_RUNTIME_DIR"], name)
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.lock = threading.Lock()
        self.next_id = 2  # 1 is wl_display
        self.handlers = {1: self._display_event}
        self.globals = {}  # interface: (name, version)
        self.error = None
        self.done = {}  # callback id: threading.Event
        self.closed = threading.Event()
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.registry = self.new_id(self._registry_event)
        self.request(1, 1, _uints(self.registry))  # wl_display.get_registry
        self.roundtrip()

    def new_id(self, handler=None):
        with self.lock:
            object_id = self.next_id
            self.next_id += 1
            self.handlers[object_id] = handler or (lambda opcode, body, fds: None)
        return object_id

    def request(self, object_id, opcode, body=b"", fds=()):
        if self.error:
            raise ProtocolError(self.error)
        message = struct.pack("<II", object_id, (8 + len(body)) << 16 | opcode) + body
        with self.lock:
            if fds:
                self.socket.sendmsg([message], [(socket.SOL_SOCKET, socket.SCM_RIGHTS, array.array("i", fds))])
            else:
                self.socket.sendall(message)

    def roundtrip(self, seconds=10):
        """Returns once the compositor has handled every request sent before."""
        done = threading.Event()
        callback = self.new_id(lambda opcode, body, fds: done.set())
        self.request(1, 0, _uints(callback))  # wl_display.sync
        if not done.wait(seconds):
            raise ProtocolError(self.error or "the compositor did not answer")
        if self.error:
            raise ProtocolError(self.error)

    def bind(self, interface, version, handler=None):
        if interface not in self.globals:
            raise ProtocolError(f"the compositor offers no {interface}")
        name, offered = self.globals[interface]
        version = min(version, offered)
        object_id = self.new_id(handler)
        self.request(self.registry, 0, _uints(name) + _string(interface) + _uints(version, object_id))
        return object_id

    def close(self):
        try:
            self.socket.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self.socket.close()
        self.reader.join(5)

    def _display_event(self, opcode, body, fds):
        if opcode == 0:  # error(object, code, message)
            object_id, code, length = struct.unpack_from("<III", body)
            self.error = f"Wayland error {code} on object {object_id}: {body[12:12 + length - 1].decode()}"
        elif opcode == 1:  # delete_id
            (object_id,) = struct.unpack_from("<I", body)
            with self.lock:
                self.handlers.pop(object_id, None)

    def _registry_event(self, opcode, body, fds):
        if opcode == 0:  # global(name, interface, version)
            name, length = struct.unpack_from("<II", body)
            interface = body[8:8 + length - 1].decode()
            (version,) = struct.unpack_from("<I", body, 8 + length + (-length % 4))
            self.globals[interface] = (name, version)

    def _read(self):
        buffered = b""
        fds = []
        try:
            while True:
                data, ancillary, _, _ = self.socket.recvmsg(65536, socket.CMSG_SPACE(28 * 4))
                if not data:
                    break
                for level, kind, payload in ancillary:
                    if level == socket.SOL_SOCKET and kind == socket.SCM_RIGHTS:
                        received = array.array("i")
                        received.frombytes(payload[:len(payload) - len(payload) % 4])
                        fds.extend(received)
                buffered += data
                while len(buffered) >= 8:
                    object_id, word = struct.unpack_from("<II", buffered)
                    size = word >> 16
                    if len(buffered) < size:
                        break
                    body, buffered = buffered[8:size], buffered[size:]
                    with self.lock:
                        handler = self.handlers.get(object_id)
                    if handler:
                        handler(word & 0xFFFF, body, fds)
                for fd in fds:  # no event this client reads carries a file
                    os.close(fd)
                fds.clear()
        except OSError:
            pass
        finally:
            self.closed.set()
            if not self.error:
                self.error = "the compositor closed the connection"


def _memfd(name, data):
    fd = os.memfd_create(name)
    os.write(fd, data)
    return fd


class VirtualInput:
    """One virtual pointer and one virtual keyboard on the first seat."""

    def __init__(self, connection, layout_size):
        """layout_size: the output layout's (width, height) in logical pixels,
        the extent of absolute pointer positions."""
        self.connection = connection
        self.layout_size = layout_size
        self.seat = connection.bind("wl_seat", 1)
        pointers = connection.bind("zwlr_virtual_pointer_manager_v1", 1)
        keyboards = connection.bind("zwp_virtual_keyboard_manager_v1", 1)
        self.pointer = connection.new_id()
        connection.request(pointers, 0, _uints(self.seat, self.pointer))  # create_virtual_pointer
        self.keyboard = connection.new_id()
        connection.request(keyboards, 0, _uints(self.seat, self.keyboard))  # create_virtual_keyboard
        keymap = _memfd("keymap", KEYMAP + b"\0")
        try:
            connection.request(self.keyboard, 0, _uints(1, len(KEYMAP) + 1), fds=[keymap])  # keymap, xkb v1
        finally:
            os.close(keymap)
        connection.roundtrip()

    @staticmethod
    def _now():
        return int(time.monotonic() * 1000) & 0xFFFFFFFF

    def move(self, x, y):
        width, height = self.layout_size
        # motion_absolute(time, x, y, x_extent, y_extent), then frame
        self.connection.request(self.pointer, 1, _uints(self._now(), max(0, x), max(0, y), width, height))
        self.connection.request(self.pointer, 4)
        self.connection.roundtrip()

    def button(self, name, pressed):
        self.connection.request(self.pointer, 2, _uints(self._now(), BUTTONS[name], 1 if pressed else 0))
        self.connection.request(self.pointer, 4)
        self.connection.roundtrip()

    def click(self, name):
        self.button(name, True)
        self.button(name, False)

    def key(self, name):
        for state in (1, 0):
            self.connection.request(self.keyboard, 1, _uints(self._now(), KEYS[name], state))
        self.connection.roundtrip()


class Screencopy:
    """Copies of a region of the one output, as the compositor shows it."""

    def __init__(self, connection):
        self.connection = connection
        self.output = connection.bind("wl_output", 1)
        self.manager = connection.bind("zwlr_screencopy_manager_v1", 1)
        self.shm = connection.bind("wl_shm", 1)
        self.buffers = {}  # (width, height, stride, format): (buffer id, memory)

    def _buffer(self, width, height, stride, pixel_format):
        key = (width, height, stride, pixel_format)
        if key not in self.buffers:
            size = stride * height
            fd = os.memfd_create("screencopy")
            try:
                os.ftruncate(fd, size)
                memory = mmap.mmap(fd, size)
                pool = self.connection.new_id()
                self.connection.request(self.shm, 0, _uints(pool) + _ints(size), fds=[fd])  # create_pool
            finally:
                os.close(fd)
            buffer = self.connection.new_id()
            self.connection.request(pool, 0, _uints(buffer) + _ints(0, width, height, stride) + _uints(pixel_format))
            self.connection.request(pool, 1)  # destroy: the buffer keeps the memory
            self.buffers[key] = (buffer, memory)
        return self.buffers[key]

    def capture(self, x, y, width, height, seconds=10):
        """The region (logical pixels of the output) as (pixels, width,
        height, stride) in the output's device pixels, each pixel the bytes
        blue, green, red and one more, top row first."""
        done = threading.Event()
        found = {}

        def event(opcode, body, fds):
            if opcode == 0:  # buffer(format, width, height, stride)
                found["shape"] = struct.unpack_from("<IIII", body)
                pixel_format, buffer_width, buffer_height, stride = found["shape"]
                buffer, _ = self._buffer(buffer_width, buffer_height, stride, pixel_format)
                self.connection.request(frame, 0, _uints(buffer))  # copy
            elif opcode == 1:  # flags
                (found["flags"],) = struct.unpack_from("<I", body)
            elif opcode in (2, 3):  # ready, failed
                found["ready"] = opcode == 2
                done.set()

        frame = self.connection.new_id(event)
        self.connection.request(self.manager, 1, _uints(frame) + _ints(0) + _uints(self.output) +
                                _ints(x, y, width, height))  # capture_output_region, no cursor
        if not done.wait(seconds) or not found.get("ready"):
            raise ProtocolError(self.connection.error or "the compositor could not copy the screen")
        self.connection.request(frame, 1)  # destroy
        pixel_format, buffer_width, buffer_height, stride = found["shape"]
        if pixel_format not in (0, 1):  # argb8888, xrgb8888
            raise ProtocolError(f"a screen copy in pixel format {pixel_format:#x}")
        memory = self._buffer(buffer_width, buffer_height, stride, pixel_format)[1]
        pixels = memory[:stride * buffer_height]
        if found.get("flags", 0) & 1:  # y_invert
            pixels = b"".join(pixels[row * stride:(row + 1) * stride] for row in reversed(range(buffer_height)))
        return pixels, buffer_width, buffer_height, stride


class OtherWindow:
    """A window of one colour, titled "Other", to give the focus to."""

    def __init__(self, connection, colour=0x303060):
        self.connection = connection
        width, height = OTHER_SIZE
        self.compositor = connection.bind("wl_compositor", 4)
        self.shm = connection.bind("wl_shm", 1)
        self.wm_base = connection.bind("xdg_wm_base", 1, self._wm_base_event)
        self.surface = connection.new_id()
        connection.request(self.compositor, 0, _uints(self.surface))  # create_surface
        self.xdg_surface = connection.new_id(self._xdg_surface_event)
        connection.request(self.wm_base, 2, _uints(self.xdg_surface, self.surface))  # get_xdg_surface
        self.toplevel = connection.new_id()
        connection.request(self.xdg_surface, 1, _uints(self.toplevel))  # get_toplevel
        connection.request(self.toplevel, 2, _string(OTHER_TITLE))  # set_title
        connection.request(self.toplevel, 7, _ints(width, height))  # set_max_size
        connection.request(self.toplevel, 8, _ints(width, height))  # set_min_size

        pixels = struct.pack("<I", colour) * (width * height)
        fd = _memfd("other", pixels)
        try:
            pool = connection.new_id()
            connection.request(self.shm, 0, _uints(pool) + _ints(len(pixels)), fds=[fd])  # create_pool
        finally:
            os.close(fd)
        self.buffer = connection.new_id()
        connection.request(pool, 0, _uints(self.buffer) + _ints(0, width, height, width * 4) + _uints(1))  # xrgb8888
        connection.request(pool, 1)  # destroy: the buffer keeps the memory
        self.configured = threading.Event()
        connection.request(self.surface, 6)  # commit, without a buffer: asks for a configure
        connection.roundtrip()
        if not self.configured.wait(10):
            raise ProtocolError("the other window was never configured")
        connection.roundtrip()

    def destroy(self):
        for object_id in (self.toplevel, self.xdg_surface, self.surface, self.buffer, self.wm_base):
            self.connection.request(object_id, 0)  # each one's destroy
        self.connection.roundtrip()

    def _wm_base_event(self, opcode, body, fds):
        if opcode == 0:  # ping
            self.connection.request(self.wm_base, 3, body[:4])  # pong

    def _xdg_surface_event(self, opcode, body, fds):
        if opcode != 0:
            return
        self.connection.request(self.xdg_surface, 4, body[:4])  # ack_configure
        if not self.configured.is_set():
            width, height = OTHER_SIZE
            self.connection.request(self.surface, 1, _uints(self.buffer) + _ints(0, 0))  # attach
            self.connection.request(self.surface, 2, _ints(0, 0, width, height))  # damage
        self.connection.request(self.surface, 6)  # commit
        self.configured.set()
