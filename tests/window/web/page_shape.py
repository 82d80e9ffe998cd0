#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""The browser page is one small file that needs nothing else: every src and
href a data: URI, its WebAssembly inline, its worker made from the page's
own script (a Blob), under 60 KB gzipped; its Content-Security-Policy, ahead
of everything it governs, lets in its own script and style by their hashes
and nothing inline or evaluated besides. The folder for a web host holds the
same page, with a manifest and a home-screen icon that are in the folder,
and a service worker that caches every other file there.

    page_shape.py PAGE.html SITE_FOLDER"""
import base64
import gzip
import hashlib
import json
import os
import re
import sys

LIMIT_GZIPPED = 60 * 1024
LIMIT_RAW = 200 * 1024
SCRIPT = r"<script\b[^>]*>(.*?)</script>"  # emscripten may give the tag an id
POLICY = re.compile(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)">')


def digest(text):
    """Of the text as a browser's HTML parser reads it: a NUL is U+FFFD."""
    parsed = text.replace("\0", "\ufffd").encode("utf-8")
    return "'sha256-" + base64.b64encode(hashlib.sha256(parsed).digest()).decode("ascii") + "'"


def policy_problems(text):
    found = POLICY.search(text)
    if not found:
        return ["no Content-Security-Policy"]
    problems = []
    if re.search(r"<(script|style)\b", text[:found.start()]):
        problems.append("a script or style ahead of the policy")
    directives = {part.split()[0]: part.split()[1:] for part in found.group(1).split(";") if part.strip()}
    scripts, styles = re.findall(SCRIPT, text, re.S), re.findall(r"<style>(.*?)</style>", text, re.S)
    wanted = {"default-src": ["'none'"], "script-src": [digest(script) for script in scripts] + ["'wasm-unsafe-eval'"],
              "style-src": [digest(style) for style in styles]}
    for name, sources in wanted.items():
        if directives.get(name) != sources:
            problems.append(f"{name} {directives.get(name)}, not {sources}")
    for name, sources in directives.items():
        if {"'unsafe-inline'", "'unsafe-eval'", "*"} & set(sources):
            problems.append(f"{name} lets in {sources}")
    return problems


def site_problems(page, folder):
    problems = []
    files = sorted(os.listdir(folder))
    with open(os.path.join(folder, "index.html"), encoding="utf-8") as file:
        index = file.read()
    # The policy's hashes hold for the page's script and style there too.
    inline = re.compile(POLICY.pattern + "|" + SCRIPT + r"|<style>.*?</style>", re.S)
    if [found.group(0) for found in inline.finditer(index)] != [found.group(0) for found in inline.finditer(page)] \
            or not POLICY.search(index):
        problems.append("index.html has not the page's policy, script and style")
    for link in ("manifest", "apple-touch-icon"):
        found = re.search(rf'<link rel="{link}" href="([^"]*)">', index)
        if not found or found.group(1) not in files:
            problems.append(f"no {link} of the folder's")
    with open(os.path.join(folder, "manifest.webmanifest"), encoding="utf-8") as file:
        for icon in json.load(file)["icons"]:
            if icon["src"] not in files:
                problems.append(f"the manifest's icon {icon['src']} is not in the folder")
    with open(os.path.join(folder, "service-worker.js"), encoding="utf-8") as file:
        cached = json.loads(re.match(r"var ralloCached = (.*);\n", file.read()).group(1))["files"]
    if sorted(cached) != sorted(["./"] + [name for name in files if name != "service-worker.js"]):
        problems.append(f"the service worker caches {cached}, not the folder's {files}")
    return problems


def main():
    page = open(sys.argv[1], "rb").read()
    problems = []
    text = page.decode("utf-8")
    for attribute, value in re.findall(r'\b(src|href)\s*=\s*["\']([^"\']*)["\']', text):
        if not value.startswith("data:"):
            problems.append(f"{attribute}={value!r} is not inline")
    # Inline, as emscripten embeds it, the WebAssembly has no file name; its
    # module's magic is there, in base64 or binary-encoded (a NUL there read
    # as U+FFFD).
    if re.search(r"\.wasm\b", text):
        problems.append("a WebAssembly file named, not inline")
    if not re.search("base64,AGFzbQ|[\0\ufffd]asm\x01", text):
        problems.append("no WebAssembly module embedded")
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
    problems += policy_problems(text)
    problems += [f"{sys.argv[2]}: {problem}" for problem in site_problems(text, sys.argv[2])]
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
