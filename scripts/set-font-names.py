#!/usr/bin/env python3
"""Rewrite entries of a TrueType font's 'name' table in place.

The Rubik faces published as per-weight web subsets come out of their instancer
with the family of one weight ("Rubik Light") written into every weight, so the
regular face would register as "Rubik Light Regular". This puts the upstream
names back. Uses only the standard library so the asset script needs nothing
beyond python3.

usage: set-font-names.py FONT.ttf ID=TEXT [ID=TEXT ...]
An empty TEXT removes the name record.
"""
import struct
import sys


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def read_tables(font):
    sfnt_version, count = struct.unpack(">IH", font[:6])
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack(">4sIII", font[12 + 16 * i:28 + 16 * i])
        tables[tag] = font[offset:offset + length]
    return sfnt_version, tables


def rebuild_name_table(table, changes):
    fmt, count, string_offset = struct.unpack(">HHH", table[:6])
    if fmt != 0:
        sys.exit("name table format %d is not handled" % fmt)
    records = []
    for i in range(count):
        pid, eid, lid, nid, length, offset = struct.unpack(">6H", table[6 + 12 * i:18 + 12 * i])
        raw = table[string_offset + offset:string_offset + offset + length]
        records.append([pid, eid, lid, nid, raw])

    # Windows Unicode English names are what FreeType, fontconfig and the
    # platforms read; other platforms' records are rewritten the same way.
    for nid, text in changes.items():
        records = [r for r in records if r[3] != nid]
        if text:
            records.append([3, 1, 0x409, nid, text.encode("utf-16-be")])
    records.sort(key=lambda r: (r[0], r[1], r[2], r[3]))

    header = struct.pack(">HHH", 0, len(records), 6 + 12 * len(records))
    strings = b""
    entries = b""
    for pid, eid, lid, nid, raw in records:
        entries += struct.pack(">6H", pid, eid, lid, nid, len(raw), len(strings))
        strings += raw
    return header + entries + strings


def write_font(sfnt_version, tables):
    tags = sorted(tables)
    count = len(tags)
    search_range = 1
    entry_selector = 0
    while search_range * 2 <= count:
        search_range *= 2
        entry_selector += 1
    search_range *= 16
    header = struct.pack(">IHHHH", sfnt_version, count, search_range, entry_selector,
                         count * 16 - search_range)

    # checkSumAdjustment is zeroed while the checksums are computed.
    head = bytearray(tables[b"head"])
    head[8:12] = b"\0\0\0\0"
    tables[b"head"] = bytes(head)

    directory = b""
    body = b""
    offset = 12 + 16 * count
    for tag in tags:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    font = bytearray(header + directory + body)

    head_offset = font.find(b"head", 12, 12 + 16 * count)
    head_data_offset = struct.unpack(">I", font[head_offset + 8:head_offset + 12])[0]
    adjustment = (0xB1B0AFBA - checksum(bytes(font))) & 0xFFFFFFFF
    font[head_data_offset + 8:head_data_offset + 12] = struct.pack(">I", adjustment)
    return bytes(font)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    path = sys.argv[1]
    changes = {}
    for arg in sys.argv[2:]:
        nid, _, text = arg.partition("=")
        changes[int(nid)] = text
    with open(path, "rb") as f:
        font = f.read()
    sfnt_version, tables = read_tables(font)
    if sfnt_version != 0x00010000:
        sys.exit("%s: not a TrueType font" % path)
    tables[b"name"] = rebuild_name_table(tables[b"name"], changes)
    with open(path, "wb") as f:
        f.write(write_font(sfnt_version, tables))


if __name__ == "__main__":
    main()
