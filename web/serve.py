#!/usr/bin/env python3
"""Serves the web build on loopback, and the game's date service beside it.

usage: serve.py BUILD_DIR [--port N] [--date D-M-YYYY]

Listens on 127.0.0.1, port 8080 or the next free one (--port 0: any), and prints the
address ("serving http://127.0.0.1:PORT/") as its first line. The date path answers today's
UTC date and time as "day-month-year/hh:mm:ss", as tools/date-service does, so the page asks
its own origin and needs no cross-origin request.
"""
import argparse
import datetime
import errno
import functools
import http.server
import sys

DATE_PATH = "/wp-content/uploads/2017/quillmoss/getdate.php"


class Handler(http.server.SimpleHTTPRequestHandler):
    fixed_date = None
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream"}

    def do_GET(self):
        if self.path.split("?", 1)[0] == DATE_PATH:
            now = datetime.datetime.now(datetime.timezone.utc)
            day = self.fixed_date or f"{now.day}-{now.month}-{now.year}"
            body = f"{day}/{now:%H:%M:%S}".encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Cache-Control", "no-store")
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def end_headers(self):
        # A rebuilt game must never mix with an old copy in the browser's cache.
        if "Cache-Control" not in "".join(str(h) for h in getattr(self, "_headers_buffer", [])):
            self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--date")
    options = parser.parse_args()
    Handler.fixed_date = options.date
    handler = functools.partial(Handler, directory=options.build)
    port = options.port
    while True:
        try:
            server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
            break
        except OSError as error:
            if error.errno != errno.EADDRINUSE or port == 0 or port >= 65535:
                raise
            port += 1
    print(f"serving http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
