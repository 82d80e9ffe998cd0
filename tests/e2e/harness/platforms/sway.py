# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""sway's IPC (the i3 protocol over the socket SWAYSOCK names): commands,
the outputs and the tree of windows."""
import json
import os
import socket
import struct
import time

_MAGIC = b"i3-ipc"
RUN_COMMAND, GET_OUTPUTS, GET_TREE, GET_VERSION = 0, 3, 4, 7


class Ipc:
    """One connection to sway, used from one thread."""

    def __init__(self):
        path = os.environ.get("SWAYSOCK")
        if not path:
            raise RuntimeError("SWAYSOCK is not set: run under tests/e2e/with-wayland-compositor.sh")
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)

    def close(self):
        self.socket.close()

    def _receive(self, size):
        data = b""
        while len(data) < size:
            chunk = self.socket.recv(size - len(data))
            if not chunk:
                raise RuntimeError("sway closed its IPC connection")
            data += chunk
        return data

    def ask(self, kind, payload=""):
        body = payload.encode()
        self.socket.sendall(_MAGIC + struct.pack("<II", len(body), kind) + body)
        header = self._receive(len(_MAGIC) + 8)
        size, _ = struct.unpack("<II", header[len(_MAGIC):])
        return json.loads(self._receive(size))

    def command(self, text):
        replies = self.ask(RUN_COMMAND, text)
        failed = [reply.get("error", "?") for reply in replies if not reply.get("success")]
        if failed:
            raise RuntimeError(f"sway refused {text!r}: {failed}")

    def outputs(self):
        return [output for output in self.ask(GET_OUTPUTS) if output.get("active")]

    def version(self):
        return self.ask(GET_VERSION).get("human_readable", "?")

    def views(self):
        """Every window (a container with a program behind it), floating or
        not, as sway's tree has it."""
        found, todo = [], [self.ask(GET_TREE)]
        while todo:
            node = todo.pop()
            if node.get("pid") and node.get("type") in ("con", "floating_con"):
                found.append(node)
            todo += node.get("nodes", []) + node.get("floating_nodes", [])
        return found

    def settled_views(self, seconds=2):
        """The windows once two readings in a row agree: sway may answer while
        it is halfway through a change."""
        shape = lambda views: sorted((view["id"], view.get("name"), view.get("focused"),
                                      json.dumps(view.get("rect")), json.dumps(view.get("window_rect")))
                                     for view in views)
        last = self.views()
        deadline = time.monotonic() + seconds
        while True:
            time.sleep(0.01)
            now = self.views()
            if shape(now) == shape(last) or time.monotonic() > deadline:
                return now
            last = now
