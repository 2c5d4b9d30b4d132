#!/usr/bin/env python3
"""Writes QuotedRecords.h: records as a common CSV writer writes them, and the rows that its reader reads back.

Texts hold quotes, delimiters and line ends, so that they are quoted with their quotes doubled. The tests keep to
the header, so that they need no Python: run this again only to change the records, then format the header.
    python3 tests/support/quoted_records.py > tests/support/QuotedRecords.h && scripts/lint.sh --fix
"""
import csv
import io
import random

RECORDS = 36


def texts():
    yield 'a"b'
    yield 'x "y"\r\nz'
    yield ''
    yield '"'
    yield '""'
    yield '"quoted"'
    yield 'ends in a quote"'
    yield 'a,b;c'
    yield 'one\ntwo\rthree\r\n'
    yield 'say "yes", ' * 30 + '\r\nend'
    pieces = ['"', '""', ',', ';', '\r\n', '\n', '\r', ' ', 'a', 'text', '12', '"x"']
    chosen = random.Random(18)
    while True:
        yield ''.join(chosen.choice(pieces) for _ in range(chosen.randrange(1, 8)))


def c_text(text, width=72):
    """A C++ literal of the text, in pieces of about `width` characters that the compiler joins."""
    escapes = {'"': '\\"', '\\': '\\\\', '\r': '\\r', '\n': '\\n'}
    escaped = [escapes.get(character, character) for character in text]
    pieces = [''.join(escaped[i:i + width]) for i in range(0, len(escaped), width)] or ['']
    return ' '.join('"%s"' % piece for piece in pieces)


def main():
    records = [(number, text, -number) for number, text in zip(range(1, RECORDS + 1), texts())]
    written = io.StringIO(newline='')
    csv.writer(written, quoting=csv.QUOTE_NONNUMERIC, lineterminator='\r\n').writerows(records)
    data = written.getvalue()
    rows = [(int(a), b, int(c)) for a, b, c in csv.reader(io.StringIO(data, newline=''))]
    assert rows == records

    print('#pragma once')
    print('// Made by quoted_records.py beside this file; run it again rather than edit this.')
    print()
    print('#include <string_view>')
    print()
    print('namespace liro::test {')
    print()
    print('struct QuotedRecord {')
    print('    int first;')
    print('    std::wstring_view text;')
    print('    int last;')
    print('};')
    print()
    print('// Records as a CSV writer writes them: texts in quotes with a quote inside doubled, a comma between')
    print('// fields, CR LF behind each record.')
    print('inline constexpr std::string_view kQuotedRecordsCsv =')
    print('    ' + c_text(data).replace('" "', '"\n    "') + ';')
    print()
    print("// What the reader of Python's csv module reads from them.")
    print('inline constexpr QuotedRecord kQuotedRecords[] = {')
    for first, text, last in rows:
        print('    {%d, L%s, %d},' % (first, c_text(text), last))
    print('};')
    print()
    print('}  // namespace liro::test')


main()
