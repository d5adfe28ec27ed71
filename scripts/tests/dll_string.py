#!/usr/bin/env python3
"""Prints a string resource of a Windows DLL, read from the file itself:
    dll_string.py DLL ID
as the simulator's Launchpad reads strings 1000 and 1001 (the module's
description and category) with the DLL loaded as data. Exit status 1 when
the DLL has no such string."""
import struct
import sys

RT_STRING = 6


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: dll_string.py DLL ID")
    data = open(sys.argv[1], "rb").read()
    wanted = int(sys.argv[2])

    pe = struct.unpack_from("<I", data, 0x3C)[0]
    if data[pe:pe + 4] != b"PE\0\0":
        sys.exit("not a PE file")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    directories = optional + (96 if magic == 0x10B else 112)
    resource_rva, resource_size = struct.unpack_from("<II", data, directories + 2 * 8)
    if resource_size == 0:
        return 1

    table = optional + optional_size
    spans = []
    for i in range(sections):
        size, rva, raw_size, raw = struct.unpack_from("<8xIIII", data, table + 40 * i)
        spans.append((rva, max(size, raw_size), raw))

    def offset(rva):
        for start, size, raw in spans:
            if start <= rva < start + size:
                return raw + rva - start
        sys.exit("address %#x lies in no section" % rva)

    root = offset(resource_rva)

    def entries(directory):
        named, numbered = struct.unpack_from("<12xHH", data, directory)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, directory + 16 + 8 * i)
            yield name, target

    def find(directory, name):
        for entry, target in entries(directory):
            if entry == name:
                return target
        return None

    # Strings come in blocks of sixteen: block n + 1 holds ids 16n to 16n + 15.
    types = find(root, RT_STRING)
    if types is None or not types & 0x80000000:
        return 1
    block = find(root + (types & 0x7FFFFFFF), wanted // 16 + 1)
    if block is None or not block & 0x80000000:
        return 1
    languages = list(entries(root + (block & 0x7FFFFFFF)))
    if not languages:
        return 1
    entry = root + languages[0][1]
    data_rva, data_size = struct.unpack_from("<II", data, entry)
    at = offset(data_rva)
    # Each string: its length in UTF-16 units, then the units, no terminator.
    for index in range(16):
        length = struct.unpack_from("<H", data, at)[0]
        text = data[at + 2:at + 2 + 2 * length].decode("utf-16-le")
        at += 2 + 2 * length
        if index == wanted % 16:
            if length == 0:
                return 1
            print(text)
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main())
