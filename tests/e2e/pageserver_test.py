#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The local page server serves what it is given, with the right types, and
nothing else: no folder listings, nothing outside its folder; as a program
it prints its address and says clearly when it cannot serve."""
import http.client
import os
import socket
import subprocess
import sys
import tempfile
import unittest

from harness.platforms import pageserver

FILES = {"index.html": "text/html; charset=utf-8", "app.js": "text/javascript; charset=utf-8",
         "rallo.wasm": "application/wasm", "data.json": "application/json",
         "manifest.webmanifest": "application/manifest+json", "icon.png": "image/png",
         "sub/index.html": "text/html; charset=utf-8"}


def fetch(url, path, method="GET"):
    """(status, content type, body) of one request."""
    connection = http.client.HTTPConnection(url.removeprefix("http://"), timeout=10)
    try:
        connection.request(method, path)
        response = connection.getresponse()
        return response.status, response.getheader("Content-Type"), response.read()
    finally:
        connection.close()


class PageServer(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = os.path.join(self.folder.name, "site")
        for name in FILES:
            os.makedirs(os.path.dirname(os.path.join(self.root, name)), exist_ok=True)
            with open(os.path.join(self.root, name), "w") as file:
                file.write(f"this is {name}")
        with open(os.path.join(self.folder.name, "secret"), "w") as file:
            file.write("not to be served")
        os.symlink(os.path.join(self.folder.name, "secret"), os.path.join(self.root, "link"))

    def tearDown(self):
        self.folder.cleanup()

    def test_a_folder_is_served_file_by_file_with_each_files_type(self):
        with pageserver.PageServer(folder=self.root, background=True) as server:
            for name, kind in FILES.items():
                with self.subTest(name=name):
                    self.assertEqual(fetch(server.url, "/" + name), (200, kind, f"this is {name}".encode()))
            for path, name in (("/", "index.html"), ("/sub/", "sub/index.html"), ("/app.js?v=2", "app.js")):
                with self.subTest(path=path):
                    self.assertEqual(fetch(server.url, path)[2], f"this is {name}".encode())
            status, _, body = fetch(server.url, "/app.js", "HEAD")
            self.assertEqual((status, body), (200, b""))

    def test_nothing_outside_what_it_is_given(self):
        with pageserver.PageServer(folder=self.root, background=True) as server:
            for path in ("/sub", "/missing.html", "/../secret", "/%2e%2e/secret", "/sub/../../secret", "/link",
                         "/index.html%00.png"):
                with self.subTest(path=path):
                    status, _, body = fetch(server.url, path)
                    self.assertEqual(status, 404)
                    self.assertNotIn(b"not to be served", body)
            self.assertEqual(fetch(server.url, "/app.js", "POST")[0], 501)

    def test_a_page_at_its_paths_and_in_a_frame(self):
        page = os.path.join(self.root, "index.html")
        with pageserver.PageServer({"/": page, "/index.html": page}, background=True) as server:
            self.assertEqual(fetch(server.url, "/?x=1"), (200, FILES["index.html"], b"this is index.html"))
            self.assertEqual(fetch(server.url, "/app.js")[0], 404)
        with pageserver.framed(os.path.join(self.root, "app.js")) as server:
            status, kind, frame = fetch(server.url, "/frame.html")
            self.assertEqual((status, kind), (200, FILES["index.html"]))
            self.assertIn(b"<iframe id='game' src='app.js'", frame)
            self.assertEqual(fetch(server.url, "/app.js")[2], b"this is app.js")

    def run_program(self, *arguments):
        return subprocess.Popen([sys.executable, "-m", "harness.platforms.pageserver", *arguments],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def test_the_program_prints_its_address_and_serves_there(self):
        program = self.run_program(os.path.join(self.root, "index.html"))
        try:
            line = program.stdout.readline()
            self.assertRegex(line, r"^Rallo is at http://127\.0\.0\.1:\d+/ ")
            url = line.split()[3].rstrip("/")
            self.assertEqual(fetch(url, "/index.html")[2], b"this is index.html")
        finally:
            program.kill()
            program.communicate(timeout=10)

    def test_the_program_says_why_it_cannot_serve(self):
        with socket.socket() as taken:
            taken.bind(("127.0.0.1", 0))
            taken.listen()
            port = str(taken.getsockname()[1])
            for arguments, status, said in (([self.root, port], 1, f"cannot serve on 127.0.0.1 port {port}: "),
                                            ([self.root, "65536"], 2, "'65536' is no port number"),
                                            ([os.path.join(self.root, "missing")], 2, "no such page or folder")):
                with self.subTest(arguments=arguments):
                    program = self.run_program(*arguments)
                    out, err = program.communicate(timeout=10)
                    self.assertEqual((program.returncode, out), (status, ""))
                    self.assertIn(said, err)


if __name__ == "__main__":
    if why := pageserver.unreachable():
        print(f"skipped: {why}", file=sys.stderr)
        sys.exit(77)
    unittest.main(verbosity=2)
