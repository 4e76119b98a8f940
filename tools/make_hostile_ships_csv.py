#!/usr/bin/env python3
"""Writes a CSV of N ships (fixed seed) to standard output, each row built to
trouble a reader: quoted fields holding delimiters, quotes and line breaks,
CRLF and blank lines, texts that are no numbers or nearly numbers, too few or
too many fields, unknown calibers, names in any script and bytes that are not
UTF-8. Every row is still a record a reader can find the end of."""
import random
import sys

n = int(sys.argv[1]) if len(sys.argv) > 1 else 10000
rng = random.Random(20261216)
out = sys.stdout.buffer
numbers = ["0", "1", "-1", "12.5", "0.001", "99999", "1e3", "1E-2", " 7", "7 ", "+4", "-0", "1.", ".5", ".",
           "12345678901234567890", "1,5", "abc", "", "NaN", "INF", "0x10", "1.2.3", "--1", "9" * 40, "1e5000"]
calibers = ["12", "16", "24", "32", "48", "", "8", "24.0", " 24", "x"]
names = ["ship", "Frigate \"Swift\"", "a,b", "line\nbreak", "ça ïrà", "船", "\u202eevil", "tab\there",
         "=1+1", "", "cr\rhere"]


def field(text):
    text_bytes = text.encode("utf-8") if isinstance(text, str) else text
    if any(c in text_bytes for c in b',"\r\n') or rng.random() < 0.05:
        return b'"' + text_bytes.replace(b'"', b'""') + b'"'
    return text_bytes


out.write(b"name,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber\n")
for i in range(n):
    name = rng.choice(names) + f" {i}"
    if rng.random() < 0.03:
        name = name.encode("utf-8") + b"\xff\xfe"
    fields = [field(name)]
    for _ in range(9):
        fields.append(field(rng.choice(numbers) if rng.random() < 0.4 else str(rng.randint(0, 20000) / rng.choice([1, 10, 100]))))
    fields.append(field(rng.choice(calibers)))
    roll = rng.random()
    if roll < 0.02:
        fields = fields[:rng.randint(1, 10)]
    elif roll < 0.04:
        fields.append(b"extra")
    end = b"\r\n" if rng.random() < 0.2 else b"\n"
    out.write(b",".join(fields) + end)
    if rng.random() < 0.02:
        out.write(end)
