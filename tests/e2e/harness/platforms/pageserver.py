# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""A local web server for the browser edition, on 127.0.0.1 only: pages at
the paths given, each a file (read when asked for, typed by its name's
ending) or bytes (typed by the path's), and, given a folder, its files at
their paths below it ("/" and every "DIR/" its index.html), each typed by
its name's ending. Nothing else: no listing of folders, nothing outside the
folder (no "..", no link out of it), GET and HEAD only.

Run as a program it serves a page at "/" and at "/NAME", or a folder, until
Ctrl-C, and prints the address to open:

    python3 -m harness.platforms.pageserver PAGE|FOLDER [PORT]
"""
import argparse
import http.server
import mimetypes
import os
import posixpath
import socket
import sys
import threading
import urllib.parse

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
         ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png"}


def content_type(path):
    ending = os.path.splitext(path)[1].lower()
    return TYPES.get(ending) or mimetypes.guess_type(path)[0] or "application/octet-stream"


def framed(page):
    """The folder of the page (a file), served in the background, with
    /frame.html holding the page in a frame of the design's size beside a
    text field with the focus: the page is then visible without the focus,
    and of the frame's origin, so that its state can be read through the
    frame."""
    name = os.path.basename(page)
    frame = (f"<!doctype html><title>frame</title><body style='margin:0'>"
             f"<iframe id='game' src='{name}' width='1016' height='741' style='border:0'></iframe>"
             f"<input id='other'></body>").encode()
    return PageServer({"/frame.html": frame}, os.path.dirname(os.path.abspath(page)), background=True)


def unreachable():
    """Why nothing here reaches 127.0.0.1, where a build runs in a network
    namespace with no loopback, or None where a connection is made."""
    try:
        with socket.socket() as listening, socket.socket() as connecting:
            listening.bind(("127.0.0.1", 0))
            listening.listen()
            connecting.settimeout(10)
            connecting.connect(listening.getsockname())
    except OSError as error:
        return f"no connection to 127.0.0.1 can be made here: {error.strerror or error}"
    return None


class PageServer:
    """Serves until close(); `url` is its address. A server made with
    background=True answers from a thread of its own at once; otherwise
    serve() answers until interrupted."""

    def __init__(self, pages=None, folder=None, port=0, background=False, log=False):
        self.pages = dict(pages or {})
        self.folder = os.path.realpath(folder) if folder else None
        self.log = log
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), _Handler)
        self.server.site = self
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}"
        self.thread = None
        if background:
            self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
            self.thread.start()

    def serve(self):
        try:
            self.server.serve_forever()
        except KeyboardInterrupt:
            pass

    def close(self):
        if self.thread:
            self.server.shutdown()
            self.thread.join()
        self.server.server_close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def find(self, path):
        """The content and type served at a URL's path, or None."""
        path = urllib.parse.unquote(path)
        if path in self.pages:
            content = self.pages[path]
            if isinstance(content, bytes):
                return content, content_type(path)
            with open(content, "rb") as file:
                return file.read(), content_type(content)
        if not self.folder or not path.startswith("/") or "\0" in path:  # no file has a NUL in its name
            return None
        if path.endswith("/"):
            path += "index.html"
        file = os.path.realpath(os.path.join(self.folder, posixpath.normpath(path).lstrip("/")))
        if os.path.commonpath([file, self.folder]) != self.folder or not os.path.isfile(file):
            return None
        with open(file, "rb") as opened:
            return opened.read(), content_type(file)


class _Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        self._answer(body=True)

    def do_HEAD(self):
        self._answer(body=False)

    def _answer(self, body):
        found = self.server.site.find(urllib.parse.urlsplit(self.path).path)
        if found is None:
            self.send_error(404)
            return
        content, kind = found
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(content)))
        self.end_headers()
        if body:
            self.wfile.write(content)

    def log_message(self, format, *arguments):
        if self.server.site.log:
            super().log_message(format, *arguments)


def port_number(text):
    if not text.isdigit() or int(text) > 65535:
        raise argparse.ArgumentTypeError(f"{text!r} is no port number from 0 (any free one) to 65535")
    return int(text)


def main():
    parser = argparse.ArgumentParser(prog="pageserver", description=__doc__.split("\n\n")[0])
    parser.add_argument("path", metavar="PAGE|FOLDER")
    parser.add_argument("port", nargs="?", type=port_number, default=0, metavar="PORT")
    arguments = parser.parse_args()
    if os.path.isdir(arguments.path):
        site = {"folder": arguments.path}
    elif os.path.isfile(arguments.path):
        site = {"pages": {"/": arguments.path, "/" + os.path.basename(arguments.path): arguments.path}}
    else:
        parser.error(f"no such page or folder: {arguments.path}")
    try:
        server = PageServer(port=arguments.port, log=True, **site)
    except OSError as error:
        sys.exit(f"{parser.prog}: cannot serve on 127.0.0.1 port {arguments.port}: {error.strerror}")
    print(f"Rallo is at {server.url}/ (Ctrl-C stops the server)", flush=True)
    server.serve()
    server.close()


if __name__ == "__main__":
    main()
