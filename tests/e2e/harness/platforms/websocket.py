# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The little of a WebSocket client (RFC 6455) that a browser's protocol
over one needs, with the standard library alone: the opening handshake,
text messages out (masked, as a client's must be) and in (also in
fragments), answers to pings, and the close. For firefox.py's WebDriver
BiDi session."""
import base64
import hashlib
import itertools
import os
import select
import socket
import struct
import time
import urllib.parse

GUID = b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11"
TEXT, CLOSE, PING, PONG = 0x1, 0x8, 0x9, 0xA


class WebSocketError(Exception):
    pass


class WebSocket:
    """One connection to ws://HOST:PORT/PATH; `send` a text, `receive` the
    next text by a deadline (None after it)."""

    def __init__(self, url, timeout=10):
        parts = urllib.parse.urlsplit(url)
        if parts.scheme != "ws":
            raise WebSocketError(f"{url}: only ws:// addresses are served here")
        self.socket = socket.create_connection((parts.hostname, parts.port or 80), timeout=timeout)
        self.buffer = b""
        try:
            self._upgrade(url, parts, timeout)
        except BaseException:
            self.socket.close()
            raise

    def _upgrade(self, url, parts, timeout):
        """The opening handshake, by the timeout."""
        key = base64.b64encode(os.urandom(16))
        host = f"{parts.hostname}:{parts.port}" if parts.port else parts.hostname
        self.socket.sendall(b"GET %s HTTP/1.1\r\nHost: %s\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                            b"Sec-WebSocket-Key: %s\r\nSec-WebSocket-Version: 13\r\n\r\n"
                            % ((parts.path or "/").encode(), host.encode(), key))
        deadline = time.monotonic() + timeout
        while b"\r\n\r\n" not in self.buffer:
            if not self._read(deadline):
                raise WebSocketError(f"{url}: no answer to the upgrade within {timeout} s")
        head, self.buffer = self.buffer.split(b"\r\n\r\n", 1)
        lines = head.decode("latin-1").split("\r\n")
        if lines[0].split(" ")[1:2] != ["101"]:
            raise WebSocketError(f"{url}: the server refused the upgrade: {lines[0]}")
        fields = (line.partition(":") for line in lines[1:])
        headers = {name.strip().lower(): value.strip() for name, _, value in fields}
        accept = base64.b64encode(hashlib.sha1(key + GUID).digest()).decode()
        if headers.get("sec-websocket-accept") != accept:
            raise WebSocketError(f"{url}: the server's Sec-WebSocket-Accept does not answer the key")

    def _read(self, deadline):
        """More bytes into the buffer; False when none came by the deadline."""
        ready, _, _ = select.select([self.socket], [], [], max(0.0, deadline - time.monotonic()))
        if not ready:
            return False
        chunk = self.socket.recv(1 << 20)
        if not chunk:
            raise WebSocketError("the server closed the connection")
        self.buffer += chunk
        return True

    def _frame(self, opcode, payload):
        length = len(payload)
        if length < 126:
            head = struct.pack("!BB", 0x80 | opcode, 0x80 | length)
        elif length < 1 << 16:
            head = struct.pack("!BBH", 0x80 | opcode, 0x80 | 126, length)
        else:
            head = struct.pack("!BBQ", 0x80 | opcode, 0x80 | 127, length)
        mask = os.urandom(4)
        masked = bytes(byte ^ key for byte, key in zip(payload, itertools.cycle(mask)))
        self.socket.sendall(head + mask + masked)

    def send(self, text):
        self._frame(TEXT, text.encode())

    def _take(self, deadline):
        """The next frame, (fin, opcode, payload), or None by the deadline."""
        while True:
            if len(self.buffer) >= 2:
                first, second = self.buffer[0], self.buffer[1]
                length, at = second & 0x7F, 2
                if length == 126 and len(self.buffer) >= 4:
                    length, at = struct.unpack("!H", self.buffer[2:4])[0], 4
                elif length == 127 and len(self.buffer) >= 10:
                    length, at = struct.unpack("!Q", self.buffer[2:10])[0], 10
                if second & 0x80:
                    raise WebSocketError("the server sent a masked frame")
                if (second & 0x7F) < 126 or at > 2:
                    if len(self.buffer) >= at + length:
                        payload, self.buffer = self.buffer[at:at + length], self.buffer[at + length:]
                        return bool(first & 0x80), first & 0x0F, payload
            if not self._read(deadline):
                return None

    def receive(self, deadline):
        """The next text message, or None where none is whole by the
        deadline (what came of it is kept for the next call)."""
        parts = []
        while True:
            frame = self._take(deadline if not parts else time.monotonic() + 10)
            if frame is None:
                if parts:
                    raise WebSocketError("a fragmented message stopped half-way")
                return None
            fin, opcode, payload = frame
            if opcode == PING:
                self._frame(PONG, payload)
            elif opcode == CLOSE:
                raise WebSocketError("the server closed the WebSocket")
            elif opcode != PONG:
                parts.append(payload)
                if fin:
                    return b"".join(parts).decode()

    def close(self):
        try:
            self._frame(CLOSE, struct.pack("!H", 1000))
        except OSError:
            pass  # gone already
        self.socket.close()
