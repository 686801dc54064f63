#!/usr/bin/python3
"""git's smart http for the Wine suites: git http-backend behind Python's small http server, on
127.0.0.1 only, with basic authentication.

  git_http.py <port-file> <web-root> <user> <password-file>

Serves <web-root>/cgi/git-http-backend (a link to git's own) for every request that brings the
user and password; asks for them (401) otherwise. Writes the port it listens on to <port-file>
once it accepts connections. The repositories are under GIT_PROJECT_ROOT (from the caller).
"""
import base64
import http.server
import os
import sys


def main():
    # Its programs run as the server's own user, as git http-backend does under a web server's
    # account; not as nobody, which could not write the repositories the tests made.
    http.server.nobody_uid = os.getuid

    port_file, root, user, password_file = sys.argv[1:5]
    with open(password_file, encoding="utf-8") as f:
        password = f.read().rstrip("\n")
    expected = "Basic " + base64.b64encode(f"{user}:{password}".encode()).decode()

    class Handler(http.server.CGIHTTPRequestHandler):
        cgi_directories = ["/cgi"]

        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=root, **kwargs)

        def authorised(self):
            if self.headers.get("Authorization") == expected:
                return True
            self.send_response(401)
            self.send_header("WWW-Authenticate", 'Basic realm="git"')
            self.send_header("Content-Length", "0")
            self.end_headers()
            return False

        def do_GET(self):
            if self.authorised():
                super().do_GET()

        def do_POST(self):
            if self.authorised():
                super().do_POST()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    with open(port_file + ".new", "w", encoding="ascii") as f:
        f.write(f"{server.server_address[1]}\n")
    os.rename(port_file + ".new", port_file)
    server.serve_forever()


if __name__ == "__main__":
    main()
