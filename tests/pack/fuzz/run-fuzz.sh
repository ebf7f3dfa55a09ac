#!/usr/bin/env bash
# Builds the pack-format fuzz target with clang's libFuzzer and AddressSanitizer and runs it for
# the given number of seconds (default 60) from seed packs written by the test writer's layout.
# Usage: tests/pack/fuzz/run-fuzz.sh [seconds]
set -euo pipefail
root="$(cd "$(dirname "$0")/../../.." && pwd)"
out="$root/build/fuzz"
mkdir -p "$out/corpus"
clang++ -std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -I"$root" \
  "$root/pack/PackFormat.cpp" "$root/tests/pack/fuzz/PackFuzz.cpp" -o "$out/pack_fuzz"
# Seeds: a narrow and a wide pack with one folder "Image/Normal" holding "Image/Normal/a.png".
python3 - "$out/corpus" <<'PY'
import struct, sys, os
def pack(wide):
    enc = (lambda s: s.encode('utf-16-le')) if wide else (lambda s: s.encode('ascii'))
    name = "Image/Normal/a.png"
    block = struct.pack('<i', len(name)) + enc(name) + struct.pack('<i', 4) + b'DATA' + struct.pack('<i', 999999)
    folder = enc("Image/Normal").ljust(200 if wide else 100, b'\0')
    index = struct.pack('<iii', 0, 0, 0) + folder
    return bytes([1 if wide else 0]) + block + index + struct.pack('<i', 1)
for wide in (False, True):
    with open(os.path.join(sys.argv[1], 'seed-%s' % ('wide' if wide else 'narrow')), 'wb') as f:
        f.write(pack(wide))
PY
"$out/pack_fuzz" -max_total_time="${1:-60}" -print_final_stats=1 "$out/corpus"
