#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Cuts the parts of Ogg files that the page keeps before they are fetched whole.

A song is read once when its scene loads (the decoder takes its channels and rate from the headers
and its length from the last page) and decoded as it plays. The page holds each song's header pages
with the first audio page, and its last page, from the start; the rest is fetched when the song's
file is first opened.

  song_parts.py OUT_JSON OUT_PARTS FILE=URL...

OUT_PARTS is the parts one after the other; OUT_JSON lists per file its url, size and where its two
parts are in OUT_PARTS.
"""
import json
import struct
import sys


def pages(data):
    """(offset, size, packets ended on the page) of every Ogg page."""
    out, offset = [], 0
    while offset < len(data):
        if data[offset:offset + 4] != b"OggS" or offset + 27 > len(data):
            raise ValueError(f"no Ogg page at byte {offset}")
        count = data[offset + 26]
        lacing = data[offset + 27:offset + 27 + count]
        size = 27 + count + sum(lacing)
        out.append((offset, size, sum(1 for s in lacing if s < 255)))
        offset += size
    return out


def cut(data):
    """(head length, tail start): the three Vorbis header packets plus one audio page; the last page."""
    found = pages(data)
    packets = 0
    for i, (offset, size, ended) in enumerate(found):
        packets += ended
        if packets >= 3:
            last = found[min(i + 1, len(found) - 1)]
            head = last[0] + last[1]
            return head, max(head, found[-1][0])
    raise ValueError("fewer than three Vorbis header packets")


def main(argv):
    if len(argv) < 4:
        sys.exit(__doc__)
    out_json, out_parts = argv[1], argv[2]
    entries, parts = [], bytearray()
    for arg in argv[3:]:
        path, url = arg.split("=", 1)
        data = open(path, "rb").read()
        try:
            head, tail = cut(data)
        except ValueError as e:
            sys.exit(f"{path}: {e}")
        entries.append({"url": url, "size": len(data), "head": [len(parts), head],
                        "tail": [len(parts) + head, tail, len(data) - tail]})
        parts += data[:head] + data[tail:]
    with open(out_parts, "wb") as f:
        f.write(parts)
    with open(out_json, "w") as f:
        json.dump(entries, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main(sys.argv)
