#!/usr/bin/env python3
"""A score server for tests: a real TCP peer on 127.0.0.1 that logs every
message frame it receives and follows a small script.

    score_server.py --port-file P --log L [--mode M] [--script S] [--lifetime SECONDS] [--stop-file F]

Modes:
  answer     accept, read and log frames, and run the script on each connection
  silent     accept, but never read nor answer
  refuse     the port is closed: connecting is refused
  blackhole  connection requests are never answered (the backlog is full)

The port is written to the port file (whole, through a rename) once the
server listens. The script holds one step a line, run in order on every
connection of the answer mode:
  wait <type>        until a frame of that type has arrived on the connection
  sleep <ms>
  send <type> [hex]  a frame with the given data
  raw <hex>          bytes as they stand (broken headers, bad lengths)
  close              close the connection
Log lines: "listen <port>", "<conn> accept", "<conn> frame <type> <length>
<hex>", "<conn> rest <hex>" (bytes left unframed when the peer went), "<conn>
bad <type> <length>" (a length no frame can have; reading stops), "<conn>
closed", "<conn> sent <hex>", and "end" when the server stops: after its
lifetime, or at once when the stop file appears.
"""

import argparse
import os
import selectors
import socket
import struct
import sys
import time

MAX_LENGTH = 64 * 1024


def detach():
    # Started from a test under Wine, this process may inherit descriptors
    # (pipes a test runner waits on); it keeps none of them.
    devnull = os.open(os.devnull, os.O_RDWR)
    for fd in (0, 1, 2):
        os.dup2(devnull, fd)
    os.closerange(3, 4096)


class Log:
    def __init__(self, path):
        self.file = open(path, "a", buffering=1, encoding="ascii")

    def write(self, line):
        self.file.write(line + "\n")
        self.file.flush()


class Connection:
    def __init__(self, number, sock, script, log, selector):
        self.number = number
        self.selector = selector
        self.sock = sock
        self.script = list(script)
        self.step = 0
        self.log = log
        self.inbox = b""
        self.types = []
        self.sleep_until = None
        self.reading = True
        self.open = True

    def note(self, text):
        self.log.write("%d %s" % (self.number, text))

    def take(self):
        try:
            data = self.sock.recv(65536)
        except OSError:
            data = b""
        if not data:
            if self.inbox:
                self.note("rest " + self.inbox.hex())
                self.inbox = b""
            self.note("closed")
            self.finish()
            return
        if not self.reading:
            return
        self.inbox += data
        while len(self.inbox) >= 8:
            kind, length = struct.unpack("<ii", self.inbox[:8])
            if length < 0 or length > MAX_LENGTH:
                self.note("bad %d %d" % (kind, length))
                self.reading = False
                self.inbox = b""
                return
            if len(self.inbox) < 8 + length:
                return
            data = self.inbox[8:8 + length]
            self.inbox = self.inbox[8 + length:]
            self.types.append(kind)
            self.note("frame %d %d %s" % (kind, length, data.hex()))

    def send(self, data):
        try:
            self.sock.sendall(data)
            self.note("sent " + data.hex())
        except OSError:
            self.note("send-failed")

    def run_script(self):
        """Runs the steps that can run now."""
        while self.open and self.step < len(self.script):
            words = self.script[self.step].split()
            op = words[0] if words else ""
            if op == "wait":
                if int(words[1]) not in self.types:
                    return
            elif op == "sleep":
                if self.sleep_until is None:
                    self.sleep_until = time.monotonic() + int(words[1]) / 1000.0
                if time.monotonic() < self.sleep_until:
                    return
                self.sleep_until = None
            elif op == "send":
                data = bytes.fromhex(words[2]) if len(words) > 2 else b""
                self.send(struct.pack("<ii", int(words[1]), len(data)) + data)
            elif op == "raw":
                self.send(bytes.fromhex("".join(words[1:])))
            elif op == "close":
                self.note("closing")
                self.finish()
            self.step += 1

    def finish(self):
        if self.open:
            self.open = False
            try:
                self.selector.unregister(self.sock)
            except (KeyError, ValueError):
                pass
            try:
                self.sock.close()
            except OSError:
                pass


def write_port(path, port):
    work = path + ".part"
    with open(work, "w") as f:
        f.write("%d\n" % port)
    os.replace(work, path)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port-file", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--mode", default="answer", choices=["answer", "silent", "refuse", "blackhole"])
    parser.add_argument("--script")
    parser.add_argument("--lifetime", type=float, default=60.0)
    parser.add_argument("--stop-file")
    parser.add_argument("--attached", action="store_true", help="keep the inherited descriptors")
    args = parser.parse_args()
    if not args.attached:
        detach()
    deadline = time.monotonic() + min(args.lifetime, 600.0)
    log = Log(args.log)
    script = []
    if args.script:
        with open(args.script, encoding="ascii") as f:
            script = [line.strip() for line in f if line.strip() and not line.startswith("#")]

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.bind(("127.0.0.1", 0))
    port = listener.getsockname()[1]
    held = []
    if args.mode == "refuse":
        listener.close()  # nobody listens on the port any more
        listener = None
    elif args.mode == "blackhole":
        # Fill the backlog with connections never accepted: later requests
        # get no answer at all.
        listener.listen(0)
        for _ in range(4):
            filler = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
            filler.setblocking(False)
            try:
                filler.connect(("127.0.0.1", port))
            except BlockingIOError:
                pass
            held.append(filler)
        time.sleep(0.2)
    else:
        listener.listen(8)
    log.write("listen %d" % port)
    write_port(args.port_file, port)

    selector = selectors.DefaultSelector()
    if listener is not None and args.mode in ("answer", "silent"):
        listener.setblocking(False)
        selector.register(listener, selectors.EVENT_READ, None)
    connections = []
    while time.monotonic() < deadline:
        if args.stop_file and os.path.exists(args.stop_file):
            break
        for key, _ in selector.select(timeout=0.02):
            if key.data is None:
                try:
                    sock, _ = listener.accept()
                except OSError:
                    continue
                conn = Connection(len(connections) + 1, sock, script, log, selector)
                connections.append(conn)
                conn.note("accept")
                if args.mode == "answer":
                    sock.setblocking(False)
                    selector.register(sock, selectors.EVENT_READ, conn)
                continue
            key.data.take()
        for conn in connections:
            if args.mode == "answer" and conn.open:
                conn.run_script()
    for conn in connections:
        conn.finish()
    for sock in held:
        sock.close()
    if listener is not None:
        listener.close()
    log.write("end")
    return 0


if __name__ == "__main__":
    sys.exit(main())
