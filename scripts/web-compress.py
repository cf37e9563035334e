#!/usr/bin/env python3
"""Writes FILE.gz (gzip -9) and FILE.br (brotli, best) beside each file of the browser build's
site that is worth compressing, for hosts that serve them by the browser's Accept-Encoding
(scripts/web-serve.py does). The copies are made again only when the file changed, and they
carry no time or name, so the same file always gives the same bytes. Usage: web-compress.py SITE"""
import gzip
import sys
from pathlib import Path

import brotli  # Debian: python3-brotli

SUFFIXES = {".html", ".js", ".wasm", ".data", ".json", ".webmanifest"}


def write(target: Path, data: bytes):
    partial = target.with_name(target.name + ".tmp")
    partial.write_bytes(data)
    partial.replace(target)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    site = Path(sys.argv[1])
    for path in sorted(p for p in site.rglob("*") if p.is_file() and p.suffix in SUFFIXES):
        raw = None
        for suffix, pack in ((".gz", lambda b: gzip.compress(b, compresslevel=9, mtime=0)),
                             (".br", lambda b: brotli.compress(b, quality=11))):
            target = path.with_name(path.name + suffix)
            if target.is_file() and target.stat().st_mtime >= path.stat().st_mtime:
                continue
            raw = raw if raw is not None else path.read_bytes()
            write(target, pack(raw))


if __name__ == "__main__":
    main()
