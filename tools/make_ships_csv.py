#!/usr/bin/env python3
"""Writes a CSV of N generated ships (fixed seed) to standard output."""
import random
import sys

n = int(sys.argv[1]) if len(sys.argv) > 1 else 1000000
rng = random.Random(20261215)
out = sys.stdout
out.write("name,hull,speed1,speed2,manoeuvrability,hold,crew_min,crew_opt,crew_max,guns,caliber\n")
calibers = ["12", "16", "24", "32", "48", ""]
for i in range(n):
    crew_max = rng.randint(30, 1600)
    crew_opt = rng.randint(crew_max // 3, crew_max)
    crew_min = rng.randint(1, max(1, crew_opt))
    out.write(f"ship {i},{rng.randint(300, 23000)},{rng.randint(40, 220) / 10},{rng.randint(5, 110) / 10},"
              f"{rng.randint(10, 85)},{rng.randint(250, 9000)},{crew_min},{crew_opt},{crew_max},"
              f"{rng.randint(0, 104)},{rng.choice(calibers)}\n")
