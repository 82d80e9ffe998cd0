#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 the Rallo developers
# SPDX-License-Identifier: MIT
"""Finishes the browser page once emscripten has linked it.

    finish_page.py seal PAGE.html
        fills the page's Content-Security-Policy with the hashes of its one
        inline script and its one style, in place
    finish_page.py site PAGE.html NAME COLOUR SERVICE_WORKER.js FOLDER
        makes FOLDER ready for any static web host: index.html (the sealed
        page with its manifest and home-screen icon), manifest.webmanifest
        and service-worker.js, which caches them and the icons, icon-192.png
        and icon-512.png, already in FOLDER
"""
import base64
import hashlib
import json
import os
import re
import sys

ICONS = {"icon-192.png": 192, "icon-512.png": 512}
INSTALLABLE = "<!-- the web host's manifest and home-screen icon -->"
INSTALLED = '<link rel="manifest" href="manifest.webmanifest">\n<link rel="apple-touch-icon" href="icon-192.png">'


class PageError(Exception):
    pass


def write(path, data):
    """Whole or not at all: a build stopped midway leaves no half file."""
    with open(path + ".part", "wb") as file:
        file.write(data)
    os.replace(path + ".part", path)


def only(pattern, text, what):
    found = re.findall(pattern, text, flags=re.S)
    if len(found) != 1:
        raise PageError(f"{len(found)} {what}, not one")
    return found[0]


def digest(text):
    """The hash a browser checks: of the element's text as the HTML parser
    reads it, which makes a NUL U+FFFD (emscripten's binary-encoded
    WebAssembly has NULs; its decoder takes U+FFFD back to 0). Line ends
    are \\n already, as the file was read."""
    parsed = text.replace("\0", "\ufffd")
    return "sha256-" + base64.b64encode(hashlib.sha256(parsed.encode("utf-8")).digest()).decode("ascii")


def seal(page):
    with open(page, encoding="utf-8") as file:
        text = file.read()
    script = only(r"<script\b[^>]*>(.*?)</script>", text, "inline scripts")
    style = only(r"<style>(.*?)</style>", text, "styles")
    for hole in ("'sha256-(script)'", "'sha256-(style)'"):
        if text.count(hole) != 1:
            raise PageError(f"the policy has no place {hole} for its hash")
    text = text.replace("'sha256-(script)'", f"'{digest(script)}'").replace("'sha256-(style)'", f"'{digest(style)}'")
    write(page, text.encode("utf-8"))


def site(page, name, colour, service_worker, folder):
    with open(page, encoding="utf-8") as file:
        text = file.read()
    if "(script)" in text or text.count(INSTALLABLE) != 1:
        raise PageError("not a sealed page with one place for the manifest")
    files = {"index.html": text.replace(INSTALLABLE, INSTALLED).encode("utf-8")}
    files["manifest.webmanifest"] = json.dumps({
        "name": name, "short_name": name, "start_url": "./", "scope": "./", "display": "fullscreen",
        "orientation": "landscape", "background_color": colour, "theme_color": colour,
        "icons": [{"src": icon, "sizes": f"{size}x{size}", "type": "image/png"} for icon, size in ICONS.items()],
    }, indent=2).encode("utf-8") + b"\n"
    contents = hashlib.sha256()
    for file_name in sorted(files) + sorted(ICONS):
        if file_name in files:
            contents.update(files[file_name])
        else:
            with open(os.path.join(folder, file_name), "rb") as icon:
                contents.update(icon.read())
    # The cache is named for what it holds: a new build's replaces the old.
    cached = {"version": contents.hexdigest()[:16], "files": ["./"] + sorted(files) + sorted(ICONS)}
    with open(service_worker, encoding="utf-8") as file:
        worker = file.read()
    files["service-worker.js"] = (f"var ralloCached = {json.dumps(cached)};\n" + worker).encode("utf-8")
    for file_name, data in files.items():
        write(os.path.join(folder, file_name), data)


def main(argv):
    commands = {"seal": (seal, 1), "site": (site, 5)}
    command, count = commands.get(argv[1] if len(argv) > 1 else "", (None, None))
    if len(argv) - 2 != count:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        command(*argv[2:])
    except (OSError, UnicodeDecodeError, PageError) as error:
        print(f"finish_page.py: {argv[2]}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
