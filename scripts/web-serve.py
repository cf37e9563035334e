#!/usr/bin/env python3
"""Serves the browser build (build-web/site) over HTTP with the right types for WebAssembly and
the manifest. Browsers allow the offline copy and home-screen install only over HTTPS or from
localhost; to play on a phone, publish the folder on any static HTTPS host (see README)."""
import argparse
import functools
import http.server
import sys
from pathlib import Path

TYPES = {
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".js": "text/javascript",
    ".json": "application/json",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def end_headers(self):
        # The service worker keeps the offline copy; the browser's own cache must not hold an
        # old sw.js or page past a new build.
        if self.path.split("?")[0].endswith(("/", ".html", "sw.js", "page.js", ".webmanifest")):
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
