#!/usr/bin/env python3
"""Serves the game's browser build (build/web) on this machine only, for ./play --web.

    scripts/web-serve.py SITE PORT           serves SITE at http://127.0.0.1:PORT/ until Ctrl+C
    scripts/web-serve.py SITE PORT --check   only tells whether PORT is free, and ends
    scripts/web-serve.py SITE PORT --log     also prints a line for every request
    scripts/web-serve.py SITE PORT --table URL   the page sends its flights to the world table at
                                             URL (its /table.json says so; VELMO_SCORES_URL of
                                             ./play --web)

Port 0 takes one the system picks; the address is printed once the server listens. A browser that
accepts gzip gets each file compressed (the site is less than half its size so), and only files
inside SITE are served: a name with a hidden or a parent folder in it is not found.
"""

import gzip
import http.server
import json
import os
import sys
import threading
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".png": "image/png",
}


class Compressed:
    """Each file compressed once for as long as it stays the same (its size and time)."""

    def __init__(self):
        self.lock = threading.Lock()
        self.kept = {}

    def of(self, path, about):
        key = (about.st_size, about.st_mtime_ns)
        with self.lock:
            found = self.kept.get(path)
            if found is not None and found[0] == key:
                return found[1]
        with open(path, "rb") as file:
            packed = gzip.compress(file.read(), compresslevel=6, mtime=0)
        with self.lock:
            self.kept[path] = (key, packed)
        return packed


def accepts_gzip(header):
    """Whether an Accept-Encoding header takes gzip (and does not refuse it with q=0)."""
    for part in (header or "").split(","):
        name, _, parameters = part.strip().partition(";")
        if name.strip().lower() not in ("gzip", "*"):
            continue
        quality = parameters.strip().lower()
        if quality.startswith("q="):
            try:
                return float(quality[2:]) > 0
            except ValueError:
                return False
        return True
    return False


def file_of(root, request_path):
    """The regular file of SITE a request names, or None: never one outside SITE."""
    path = urllib.parse.unquote(urllib.parse.urlsplit(request_path).path)
    if path.endswith("/"):
        path += "index.html"
    parts = path.split("/")[1:]
    if not parts or any(not part or part.startswith(".") or "\\" in part or "\0" in part
                        for part in parts):
        return None
    candidate = os.path.realpath(os.path.join(root, *parts))
    if not candidate.startswith(root + os.sep) or not os.path.isfile(candidate):
        return None
    return candidate


def table_address(text):
    """Whether TEXT is an address of a world table: http(s)://HOST[:PORT][/PATH], nothing else."""
    parts = urllib.parse.urlsplit(text)
    return (parts.scheme in ("http", "https") and bool(parts.hostname) and not parts.query
            and not parts.fragment and all(" " < c < "\x7f" for c in text))


def handler_for(root, log, compressed, table=None):
    # Where the page finds the world table it sends its flights to (pre.js reads it), in place of
    # a table.json the build may hold.
    told = json.dumps({"table": table}).encode() if table else None

    class Handler(http.server.BaseHTTPRequestHandler):
        server_version = "velmo"
        sys_version = ""

        def do_GET(self):
            self.answer(with_body=True)

        def do_HEAD(self):
            self.answer(with_body=False)

        def answer(self, with_body):
            if told is not None and urllib.parse.urlsplit(self.path).path == "/table.json":
                self.send_bytes(told, "application/json", None, with_body)
                return
            path = file_of(root, self.path)
            if path is None:
                self.send_error(404)
                return
            try:
                about = os.stat(path)
                if accepts_gzip(self.headers.get("Accept-Encoding")):
                    body = compressed.of(path, about)
                    encoding = "gzip"
                else:
                    with open(path, "rb") as file:
                        body = file.read()
                    encoding = None
            except OSError:
                self.send_error(404)
                return
            self.send_bytes(body, TYPES.get(os.path.splitext(path)[1], "application/octet-stream"),
                            encoding, with_body)

        def send_bytes(self, body, content_type, encoding, with_body):
            self.send_response(200)
            self.send_header("Content-Type", content_type)
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_header("Vary", "Accept-Encoding")
            # A build made again is what the next visit gets.
            self.send_header("Cache-Control", "no-cache")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if with_body:
                self.wfile.write(body)

        def log_message(self, format, *args):  # noqa: A002 (the library's name)
            if log:
                sys.stderr.write("%s %s\n" % (self.log_date_time_string(), format % args))

    return Handler


def main(arguments):
    usage = "usage: web-serve.py SITE PORT [--check | --log | --table URL]...\n"
    if len(arguments) < 2 or not arguments[1].isdigit():
        sys.stderr.write(usage)
        return 2
    root = os.path.realpath(arguments[0])
    port = int(arguments[1])
    options = arguments[2:]
    table = None
    if "--table" in options:
        at = options.index("--table")
        table = options[at + 1] if at + 1 < len(options) else ""
        if not table_address(table):
            sys.stderr.write("velmo: --table needs the address of a world table, such as "
                             "http://127.0.0.1:8090/, not %r\n" % table)
            return 2
        del options[at:at + 2]
    if any(option not in ("--check", "--log") for option in options):
        sys.stderr.write(usage)
        return 2
    try:
        server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", port), handler_for(root, "--log" in options, Compressed(), table))
    except OSError as error:
        if port and error.errno in (98, 48):  # EADDRINUSE on Linux, on BSD
            sys.stderr.write(
                "velmo: port %d of 127.0.0.1 is taken: another server listens there. Choose "
                "another port with VELMO_WEB_PORT, e.g. VELMO_WEB_PORT=%d ./play --web\n"
                % (port, port + 1 if port < 65535 else 8081))
        else:
            sys.stderr.write("velmo: cannot serve on port %d of 127.0.0.1: %s\n"
                             % (port, error.strerror or error))
        return 1
    if "--check" in options:
        server.server_close()
        return 0
    server.daemon_threads = True
    print("velmo in the browser: http://127.0.0.1:%d/ (Ctrl+C stops the server)"
          % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
