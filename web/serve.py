#!/usr/bin/env python3
"""Serves the browser build's folder on 127.0.0.1, compressed where the browser takes gzip."""
import functools
import gzip
import http.server
import os
import sys

TYPES = {'.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream',
         '.html': 'text/html; charset=utf-8'}


# Each file's gzip form, made once for its size and time of change.
compressed = {}


def gzipped(path, body):
    stat = os.stat(path)
    key = (path, stat.st_size, stat.st_mtime_ns)
    if key not in compressed:
        compressed[key] = gzip.compress(body, 6)
    return compressed[key]


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        if self.path.split('?')[0] == '/':
            path = self.translate_path('/index.html')
        accepts = 'gzip' in self.headers.get('Accept-Encoding', '')
        try:
            with open(path, 'rb') as f:
                body = f.read()
        except OSError:
            self.send_error(404)
            return
        kind = next((t for e, t in TYPES.items() if path.endswith(e)), 'application/octet-stream')
        self.send_response(200)
        self.send_header('Content-Type', kind)
        if accepts:
            body = gzipped(path, body)
            self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    server = http.server.ThreadingHTTPServer(('127.0.0.1', port), functools.partial(Handler, directory=folder))
    server.serve_forever()


if __name__ == '__main__':
    main()
