"""Serves the browser site on loopback with the headers its threads need.

Usage: web_serve.py SITE_DIR [--port N] [--host H]

The page runs the app's threads on shared memory, which browsers allow only in a cross-origin
isolated page: every answer carries Cross-Origin-Opener-Policy and Cross-Origin-Embedder-Policy.
Answers go gzip-compressed to browsers that take it, and are never cached, so a rebuild shows.
"""

import argparse
import functools
import gzip
import http.server
import os
import sys


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
    }

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().send_head()
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), compresslevel=6)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return _Body(body)

    def log_message(self, format, *args):
        if os.environ.get("QM_SERVE_LOG"):
            super().log_message(format, *args)


class _Body:
    """What send_head hands to copyfile: the compressed answer."""

    def __init__(self, data):
        self.data = data

    def read(self, size=-1):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    options = parser.parse_args(argv)
    if not os.path.isfile(os.path.join(options.site, "index.html")):
        sys.exit(f"no site in {options.site}: build it with bash scripts/web.sh build")
    handler = functools.partial(SiteHandler, directory=options.site)
    server = http.server.ThreadingHTTPServer((options.host, options.port), handler)
    print(f"Quillmoor is served on http://{options.host}:{options.port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main(sys.argv[1:])
