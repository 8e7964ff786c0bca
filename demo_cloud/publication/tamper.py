#!/usr/bin/env python3
"""Writes a copy of a signed PE file with one byte of its code changed: the signature is still
there and well formed, but no longer matches the file."""
import struct
import sys

source, target = sys.argv[1], sys.argv[2]
data = bytearray(open(source, "rb").read())
header = struct.unpack_from("<I", data, 0x3C)[0]
optional_size = struct.unpack_from("<H", data, header + 20)[0]
section = header + 24 + optional_size
raw_size, raw_offset = struct.unpack_from("<II", data, section + 16)
if raw_size == 0:
    sys.exit(f"{source}: the first section is empty")
data[raw_offset + raw_size // 2] ^= 0x5A
open(target, "wb").write(bytes(data))
