#!/usr/bin/env python3
"""Refuses a language module whose string tables give one identifier twice.

The resource compiler keeps one of two strings with the same identifier
without a word, so a string added under a number already in use silently
replaces another module's text. This runs before the resource compiler on
the preprocessed .rc file and fails the build with both lines named.

usage: check_string_ids.py <preprocessed .rc> [<.rc named in messages>]
"""
import re
import sys

BLOCK = re.compile(r'STRINGTABLE[^\n]*\n\s*(?:BEGIN|\{)(.*?)\n\s*(?:END|\})', re.S)


def string_ids(text):
    """(identifier, line) for each entry of every string table."""
    for block in BLOCK.finditer(text):
        for line in block.group(1).split('\n'):
            if '"' not in line:
                continue
            expr = line.split('"')[0].strip().rstrip(',').strip()
            if not expr:
                continue
            # Identifiers are plain numbers or sums of them after preprocessing.
            if not re.fullmatch(r'[0-9xXa-fA-F()+\-\s]+', expr):
                raise ValueError('cannot read the identifier of: ' + line.strip())
            yield eval(expr), line.strip()


def main(path, shown):
    with open(path, encoding='utf-8', errors='replace') as f:
        text = f.read()
    seen = {}
    problems = []
    try:
        for number, line in string_ids(text):
            if number in seen:
                problems.append('string %d given twice:\n  %s\n  %s' % (number, seen[number], line))
            else:
                seen[number] = line
    except ValueError as error:
        problems.append(str(error))
    for problem in problems:
        print('%s: %s' % (shown, problem), file=sys.stderr)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else sys.argv[1]))
