#!/usr/bin/env python3
"""Writes a made-up plain question list of any size, for measuring krel-lista.

    tools/genera_lista.py 100000 grande.txt [--utf8]

Records are spread evenly over the 15 levels, every question is different, some texts carry
accented letters and commas; with --utf8 a few answers hold a character outside Windows-1252,
so that `krel-lista cifra` writes the list as UTF-8. The same arguments give the same bytes.
"""
import argparse
import random

WORDS = ["città", "perché", "più", "capitale", "fiume", "monte", "secolo", "pittore",
         "romanzo", "regione", "isola", "lago", "poeta", "strumento", "pianeta", "numero"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("records", type=int)
    parser.add_argument("output")
    parser.add_argument("--utf8", action="store_true")
    args = parser.parse_args()
    rng = random.Random(1)
    lines = []
    for n in range(args.records):
        level = n % 15 + 1
        words = " ".join(rng.choice(WORDS) for _ in range(rng.randint(4, 9)))
        question = f"Domanda {n}: quale {words}, secondo te?"
        answers = [" ".join(rng.choice(WORDS) for _ in range(rng.randint(1, 3))) for _ in range(4)]
        if args.utf8 and n % 50 == 0:
            answers[0] += " łódź"
        quoted = ",".join(f'"{t}"' for t in [question] + answers)
        lines.append(f"{quoted},{rng.randint(1, 4)},{level}\r\n")
    with open(args.output, "w", encoding="utf-8", newline="") as out:
        out.writelines(lines)


if __name__ == "__main__":
    main()
