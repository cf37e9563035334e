#!/usr/bin/env python3
"""Serves the browser build (build-web/site) over HTTP with the right types for WebAssembly and
the manifest, and a file's compressed copy (FILE.br, FILE.gz, made by scripts/web.sh) to a
browser that accepts it. Browsers allow the offline copy and home-screen install only over
HTTPS or from localhost; to play on a phone, publish the folder on any static HTTPS host (see
README)."""
import argparse
import functools
import http.server
import os
import sys
from pathlib import Path

TYPES = {
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".js": "text/javascript",
    ".json": "application/json",
}


ENCODINGS = (("br", ".br"), ("gzip", ".gz")) # preferred first


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        # A compressed copy when the browser takes it: same type, Content-Encoding set.
        self.encoding = None
        path = self.translate_path(self.path)
        if os.path.isfile(path):
            accepted = {part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
            for name, suffix in ENCODINGS:
                if name in accepted and os.path.isfile(path + suffix):
                    self.encoding, self.plain_path = name, path
                    break
        return super().send_head()

    def translate_path(self, path):
        translated = super().translate_path(path)
        if getattr(self, "encoding", None) and translated == self.plain_path:
            return translated + dict(ENCODINGS)[self.encoding]
        return translated

    def guess_type(self, path):
        for _, suffix in ENCODINGS:
            if getattr(self, "encoding", None) and path.endswith(suffix):
                path = path[: -len(suffix)]
        return super().guess_type(path)

    def end_headers(self):
        if getattr(self, "encoding", None):
            self.send_header("Content-Encoding", self.encoding)
        self.send_header("Vary", "Accept-Encoding")
        if self.server.max_age is not None:
            # Like a host that lets browsers keep every file a while (the offline copy must cope).
            self.send_header("Cache-Control", f"max-age={self.server.max_age}")
        elif self.path.split("?")[0].endswith(("/", ".html", "sw.js", "page.js", ".webmanifest")):
            # The service worker keeps the offline copy; the browser's own cache must not hold an
            # old sw.js or page past a new build.
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on (default 127.0.0.1; 0.0.0.0 for the local network)")
    parser.add_argument("--port", type=int, default=8080, help="port (default 8080; 0 picks a free one)")
    parser.add_argument("--root", default=str(Path(__file__).resolve().parent.parent / "build-web" / "site"),
                        help="folder to serve (default build-web/site)")
    parser.add_argument("--verbose", action="store_true", help="log every request")
    parser.add_argument("--max-age", type=int, metavar="SECONDS",
                        help="let browsers cache every file this long, as some hosts do (tests)")
    options = parser.parse_args()
    root = Path(options.root)
    if not (root / "index.html").is_file():
        sys.exit(f"error: no web build in {root} (scripts/web.sh builds it)")
    handler = functools.partial(Handler, directory=str(root))
    try:
        server = http.server.ThreadingHTTPServer((options.host, options.port), handler)
    except OSError as error:
        sys.exit(f"error: cannot listen on {options.host}:{options.port}: {error.strerror}")
    server.verbose = options.verbose
    server.max_age = options.max_age
    host, port = server.server_address[:2]
    shown = "127.0.0.1" if host in ("0.0.0.0", "") else host
    print(f"Weld Run is served at http://{shown}:{port}/ (Ctrl+C stops)", flush=True)
    if host in ("0.0.0.0", "::"):
        print("  listening on every address: other devices use this machine's address", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
