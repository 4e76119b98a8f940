#!/usr/bin/env python3
"""Writes a replay script of N random user actions (fixed seed) to standard
output: typing valid, out-of-range and malformed texts, leaving edits, picks,
Clear all, separator changes and shows."""
import random
import sys

n = int(sys.argv[1]) if len(sys.argv) > 1 else 100000
rng = random.Random(1215)
edits = ["txt_kor", "txt_frdwnd", "txt_man", "txt_tr", "txt_ek_opt", "txt_ek_max", "txt_ek_min", "txt_or",
         "txt_bdwnd"]
odd = ["", " ", "abc", "-", ".", ",", "1e3", "12,5", "-0", "1e5000", " 7 ", "1e-4999", "0.000001", "9" * 30]


def number(sep):
    kind = rng.randrange(5)
    if kind == 0:
        return rng.choice(odd)
    if kind == 1:
        return str(rng.randint(-100, 23000))
    whole, frac = rng.randint(0, 1600), rng.randint(0, 999)
    return f"{whole}{sep}{frac}"


out = []
sep = "."
for _ in range(n):
    r = rng.random()
    if r < 0.45:
        out.append(f"type {rng.choice(edits)} {number(sep)}")
    elif r < 0.85:
        out.append(f"leave {rng.choice(edits)}")
    elif r < 0.90:
        out.append(f"pick {rng.randint(-1, 4)}")
    elif r < 0.92:
        out.append("click")
    elif r < 0.93:
        sep = rng.choice([".", ",", "."])
        out.append(f"separator {sep}")
    else:
        out.append("show")
sys.stdout.write("\n".join(out) + "\n")
