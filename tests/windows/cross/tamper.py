#!/usr/bin/env python3
"""Copies a signed PE file with one byte of its first section changed: the signature stays in
place and well formed, but no longer covers the file."""
import struct
import sys

source, target = sys.argv[1], sys.argv[2]
data = bytearray(open(source, "rb").read())
pe = struct.unpack_from("<I", data, 0x3C)[0]
sections = struct.unpack_from("<H", data, pe + 6)[0]
optional_size = struct.unpack_from("<H", data, pe + 20)[0]
first_section = pe + 24 + optional_size
if sections == 0:
    sys.exit(f"{source}: no sections")
raw_size, raw_offset = struct.unpack_from("<II", data, first_section + 16)
offset = raw_offset + raw_size // 2
data[offset] ^= 0xFF
open(target, "wb").write(bytes(data))
