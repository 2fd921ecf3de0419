#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 and prints its address.

Usage: serve_site.py FOLDER PORT (0 for a free port)
"""

import functools
import http.server
import sys


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=argv[1])
    with http.server.ThreadingHTTPServer(("127.0.0.1", int(argv[2])), handler) as server:
        host, port = server.server_address[:2]
        print(f"Zam: http://{host}:{port}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
