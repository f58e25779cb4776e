#!/usr/bin/env python3
"""Writes the browser build's page around plinkoroll.js/.wasm/.data: the page itself, the web app
manifest, the home-screen icons (drawn here: a gold coin on the sky) and the service worker that
keeps every file for offline play, its cache named after the files' contents.

Usage: tools/web-page.py PAGE_DIR OUT_DIR
"""
import hashlib
import json
import math
import shutil
import struct
import sys
import zlib
from pathlib import Path

SKY_TOP, SKY_BOTTOM = (124, 207, 245), (191, 234, 255)
GOLD, GOLD_DARK, GOLD_LIGHT = (255, 200, 61), (214, 141, 20), (255, 232, 140)


def png(width, height, pixel):
    """A PNG of RGBA rows, pixel(x, y) -> (r, g, b, a)."""
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        for x in range(width):
            raw.extend(pixel(x, y))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def icon(size):
    """A coin with a rim and a shine, centred on a sky gradient; safe inside a maskable circle."""
    c = size / 2
    outer, inner = size * 0.34, size * 0.27

    def pixel(x, y):
        px, py = x + 0.5 - c, y + 0.5 - c
        r = math.hypot(px, py)
        colour = mix(SKY_TOP, SKY_BOTTOM, y / size)
        shadow_r = math.hypot(px, py - size * 0.03)
        if shadow_r < outer:
            colour = mix(colour, (43, 111, 153), 0.35)
        if r < outer:
            colour = GOLD_DARK
            if r < outer - size * 0.025:
                colour = GOLD
            if r < inner:
                # A raised centre lit from the top left.
                t = max(0.0, min(1.0, 0.5 - (px + py) / (2.5 * inner)))
                colour = mix(GOLD, GOLD_LIGHT, t * 0.8)
            # The coin's mark: a bold vertical bar.
            if abs(px) < size * 0.045 and abs(py) < inner * 0.62:
                colour = GOLD_DARK
        return (*colour, 255)

    return png(size, size, pixel)


def main():
    page, out = Path(sys.argv[1]), Path(sys.argv[2])
    out.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(page / "index.html", out / "index.html")
    for size in (192, 512):
        (out / f"icon-{size}.png").write_bytes(icon(size))
    manifest = {
        "name": "Plinko Roll",
        "short_name": "Plinko Roll",
        "start_url": ".",
        "scope": ".",
        "display": "fullscreen",
        "orientation": "portrait",
        "background_color": "#7ccff5",
        "theme_color": "#7ccff5",
        "icons": [{"src": f"icon-{s}.png", "sizes": f"{s}x{s}", "type": "image/png", "purpose": "any maskable"}
                  for s in (192, 512)],
    }
    (out / "manifest.webmanifest").write_text(json.dumps(manifest, indent=2) + "\n")

    files = ["./", "index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png",
             "plinkoroll.js", "plinkoroll.wasm", "plinkoroll.data"]
    digest = hashlib.sha256()
    for name in files[1:]:
        digest.update((out / name).read_bytes())
    worker = (page / "sw.js").read_text()
    worker = worker.replace("@VERSION@", digest.hexdigest()[:16]).replace("@FILES@", json.dumps(files))
    (out / "sw.js").write_text(worker)


if __name__ == "__main__":
    main()
