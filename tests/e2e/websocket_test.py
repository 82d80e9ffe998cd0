#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The WebSocket client's opening handshake ends, by its timeout at the
latest, against a server that answers it wrongly or not at all, with an
error naming the address; and it connects to one that answers it right."""
import base64
import hashlib
import socket
import threading
import time
import unittest

from harness.platforms import websocket

TIMEOUT = 1  # the client's
BOUND = TIMEOUT + 10  # how long the test waits for the client to end


def accept(request):
    key = next(line.split(b":", 1)[1].strip() for line in request.split(b"\r\n")
               if line.lower().startswith(b"sec-websocket-key:"))
    return base64.b64encode(hashlib.sha1(key + websocket.GUID).digest())


def upgrade(accepted):
    return b"HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n" \
           b"Sec-WebSocket-Accept: %s\r\n\r\n" % accepted


# the server's answer to the request (None: it never answers; b"": it closes) | what the client raises, if anything
CASES = {
    "silent": (lambda request: None, f"{{url}}: no answer to the upgrade within {TIMEOUT} s"),
    "closes": (lambda request: b"", "the server closed the connection"),
    "refuses": (lambda request: b"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n",
                "{url}: the server refused the upgrade: HTTP/1.1 404"),
    "a wrong accept": (lambda request: upgrade(b"d3Jvbmc="), "{url}: the server's Sec-WebSocket-Accept does not"),
    "upgrades": (lambda request: upgrade(accept(request)), None),
}


class Server:
    """A server on a free local port that takes one connection, reads its
    request and gives `answer`'s answer to it, then holds the connection
    until closed."""

    def __init__(self, answer):
        self.listener = socket.create_server(("127.0.0.1", 0))
        self.url = f"ws://127.0.0.1:{self.listener.getsockname()[1]}/session"
        self.done = threading.Event()
        self.thread = threading.Thread(target=self.serve, args=(answer,), daemon=True)
        self.thread.start()

    def serve(self, answer):
        connection, _ = self.listener.accept()
        with connection:
            request = b""
            while b"\r\n\r\n" not in request:
                request += connection.recv(4096)
            reply = answer(request)
            if reply == b"":
                return
            if reply:
                connection.sendall(reply)
            self.done.wait()

    def close(self):
        self.done.set()
        self.listener.close()


class Handshake(unittest.TestCase):
    def test_the_handshake_ends_by_its_timeout_whatever_the_server_answers(self):
        for name, (answer, error) in CASES.items():
            with self.subTest(server=name):
                server = Server(answer)
                self.addCleanup(server.close)
                outcome = []

                def connect():
                    try:
                        websocket.WebSocket(server.url, timeout=TIMEOUT).close()
                        outcome.append(None)
                    except websocket.WebSocketError as raised:
                        outcome.append(str(raised))

                # In a thread of its own, so that a client that hangs fails the test
                # rather than hanging it.
                started = time.monotonic()
                client = threading.Thread(target=connect, daemon=True)
                client.start()
                client.join(BOUND)
                self.assertFalse(client.is_alive(), f"the handshake had not ended after {BOUND} s")
                self.assertLess(time.monotonic() - started, BOUND)
                said = outcome[0]
                if error is None:
                    self.assertIsNone(said)
                else:
                    self.assertIsNotNone(said, "the handshake passed")
                    self.assertIn(error.format(url=server.url), said)


if __name__ == "__main__":
    unittest.main(verbosity=2)
