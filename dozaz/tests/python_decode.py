#!/usr/bin/env python3
"""Checks Compress output with Python's own .lzma decoder, and UnCompress on
a stream made by Python's encoder (end marker, size written into the header).

usage: python_decode.py <wine-run> <dozaz_demo.exe>
"""
import lzma
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile


def win(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def run(wine_run, demo, *args):
    return subprocess.run([wine_run, demo, *args], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          timeout=240).returncode


def sample(size, seed):
    rng = random.Random(seed)
    words = [b"page ", b"river ", b"\xe5\xb1\xb1 ", b"light ", b"\r\n", b"station "]
    out = bytearray()
    while len(out) < size:
        if rng.random() < 0.1:
            out += rng.randbytes(rng.randint(1, 300))
        else:
            out += rng.choice(words)
    return bytes(out[:size])


def main():
    wine_run, demo = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="dozaz-py-")
    failures = []
    try:
        for size in (0, 1, 5000, 1_500_000):
            data = sample(size, size)
            src, dst = os.path.join(work, "in.bin"), os.path.join(work, "out.lzma")
            with open(src, "wb") as f:
                f.write(data)
            if run(wine_run, demo, "--compress", win(src), win(dst)) != 0 and size > 0:
                failures.append(f"Compress failed for {size} bytes")
                continue
            stream = open(dst, "rb").read()
            props, dict_size, length = struct.unpack("<BIQ", stream[:13])
            if (props, dict_size, length) != (0x5D, 1 << 23, size):
                failures.append(f"header {props:#x} {dict_size} {length} for {size} bytes")
            if lzma.decompress(stream, format=lzma.FORMAT_ALONE) != data:
                failures.append(f"Python decodes {size} bytes differently")

        # Python's encoder: end marker; put the exact size into its header.
        data = sample(200_000, 7)
        stream = bytearray(lzma.compress(data, format=lzma.FORMAT_ALONE,
                                         filters=[{"id": lzma.FILTER_LZMA1, "dict_size": 1 << 23}]))
        unknown = bytes(stream)
        stream[5:13] = struct.pack("<Q", len(data))
        src, dst = os.path.join(work, "py.lzma"), os.path.join(work, "py.out")
        with open(src, "wb") as f:
            f.write(stream)
        if run(wine_run, demo, "--uncompress", win(src), win(dst)) != 0:
            failures.append("UnCompress refused an end-marked stream with its size")
        elif open(dst, "rb").read() != data:
            failures.append("UnCompress decoded Python's stream differently")
        # Without a size in the header the stream does not meet the format.
        with open(src, "wb") as f:
            f.write(unknown)
        if run(wine_run, demo, "--uncompress", win(src), win(os.path.join(work, "unknown.out"))) == 0:
            failures.append("UnCompress accepted a stream without its size")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for f in failures:
        print("FAIL:", f)
    print("ok" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
