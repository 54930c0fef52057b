#!/usr/bin/env python3
"""Writes the C++ tables of the Simplified/Traditional character conversion.

Input: the text dumps of the character dictionaries (one "from<TAB>to [to...]"
line each; the first candidate is taken). Output: a source file with two
arrays of code-point pairs sorted by their first member, for binary search.
"""
import sys


def read_pairs(path):
    pairs = {}
    with open(path, encoding="utf-8") as dump:
        for line in dump:
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 2 or len(fields[0]) != 1:
                continue
            candidates = fields[1].split(" ")
            if not candidates or len(candidates[0]) != 1:
                continue
            source, target = ord(fields[0]), ord(candidates[0])
            if source != target:
                pairs.setdefault(source, target)
    return sorted(pairs.items())


def write_table(out, name, pairs):
    out.write("extern const ScriptPair %s[] = {\n" % name)
    for source, target in pairs:
        out.write("    {0x%X, 0x%X},\n" % (source, target))
    out.write("};\n")
    out.write("extern const unsigned %sCount = %d;\n\n" % (name, len(pairs)))


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: gen_script_table.py simplified-to-traditional.txt traditional-to-simplified.txt out.cpp")
    to_traditional = read_pairs(sys.argv[1])
    to_simplified = read_pairs(sys.argv[2])
    if len(to_traditional) < 1000 or len(to_simplified) < 1000:
        sys.exit("gen_script_table.py: the character dictionaries look empty")
    with open(sys.argv[3] + ".part", "w", encoding="ascii") as out:
        out.write("// Generated at build time from the character dictionaries; do not edit.\n")
        out.write('#include "ChineseScript.h"\n\n')
        write_table(out, "kToTraditional", to_traditional)
        write_table(out, "kToSimplified", to_simplified)
    import os
    os.replace(sys.argv[3] + ".part", sys.argv[3])


if __name__ == "__main__":
    main()
