#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The browser page is one small file that needs nothing else: every src and
href a data: URI, its WebAssembly inline, its worker made from the page's
own script (a Blob), under 60 KB gzipped.

    page_shape.py PAGE.html"""
import gzip
import re
import sys

LIMIT_GZIPPED = 60 * 1024
LIMIT_RAW = 200 * 1024


def main():
    page = open(sys.argv[1], "rb").read()
    problems = []
    text = page.decode("utf-8")
    for attribute, value in re.findall(r'\b(src|href)\s*=\s*["\']([^"\']*)["\']', text):
        if not value.startswith("data:"):
            problems.append(f"{attribute}={value!r} is not inline")
    if "data:application/octet-stream;base64," not in text:
        problems.append("no inline WebAssembly")
    if not re.search(r"<title>Rallo</title>", text):
        problems.append("no title Rallo")
    if len(re.findall(r"<script\b", text)) != 1:
        problems.append("not one inline script")
    workers = re.findall(r"new Worker\(([^()]*\()?", text)
    if not workers:
        problems.append("no worker")
    for made in workers:
        if made != "URL.createObjectURL(":
            problems.append(f"a worker from {made or 'an address'!r}, not from a Blob")
    if re.search(r"\bimportScripts\(", text):
        problems.append("a worker that loads a script from elsewhere")
    packed = len(gzip.compress(page, 9))
    if packed > LIMIT_GZIPPED:
        problems.append(f"{packed} bytes gzipped, more than {LIMIT_GZIPPED}")
    if len(page) > LIMIT_RAW:
        problems.append(f"{len(page)} bytes, more than {LIMIT_RAW}")
    for problem in problems:
        print(f"{sys.argv[1]}: {problem}")
    print(f"{len(page)} bytes, {packed} gzipped")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
