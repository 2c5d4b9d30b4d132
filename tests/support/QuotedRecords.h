#pragma once
// Made by quoted_records.py beside this file; run it again rather than edit this.

#include <string_view>

namespace liro::test {

struct QuotedRecord {
    int first;
    std::wstring_view text;
    int last;
};

// Records as a CSV writer writes them: texts in quotes with a quote inside doubled, a comma between
// fields, CR LF behind each record.
inline constexpr std::string_view kQuotedRecordsCsv =
    "1,\"a\"\"b\",-1\r\n2,\"x "
    "\"\"y\"\"\r\nz\",-2\r\n3,\"\",-3\r\n4,\"\"\"\",-4\r\n5,\"\"\"\"\"\",-5\r\n6,\"\"\"qu"
    "oted\"\"\",-6\r\n7,\"ends in a quote\"\"\",-7\r\n8,\"a,b;c\",-8\r\n9,\"one\ntwo\rthree\r\n\","
    "-9\r\n10,\"say \"\"yes\"\", say \"\"yes\"\", say \"\"yes\"\", say \"\"yes\"\", say \"\"yes\"\","
    " say \"\"yes\"\", say \"\"yes\"\", say \"\"yes\"\", say \"\"yes\"\", say \"\"yes\"\", say \"\""
    "yes\"\", say \"\"yes\"\", say \"\"yes\"\", say \"\"yes\"\", say \"\"yes\"\", say \"\"yes\"\", "
    "say \"\"yes\"\", say \"\"yes\"\", say \"\"yes\"\", say \"\"yes\"\", say \"\"yes\"\", say \"\"y"
    "es\"\", say \"\"yes\"\", say \"\"yes\"\", say \"\"yes\"\", say \"\"yes\"\", say \"\"yes\"\", s"
    "ay \"\"yes\"\", say \"\"yes\"\", say \"\"yes\"\", \r\nend\",-10\r\n11,\"\"\"\"\"12\",-11\r\n12,\"\n"
    ";; \",-12\r\n13,\" , \r\n \r\n\",-13\r\n14,\"\r\n\"\"x\"\"\",-14\r\n15,\"\n\",-15\r\n16,\"12,;,;\",-"
    "16\r\n17,\"\"\"x\"\"\n\",-17\r\n18,\"a;12 "
    ";\",-18\r\n19,\"\r\n\r\n\"\"\n\r;\",-19\r\n20,\"\"\"x\"\"\ra\nte"
    "xttexta\",-20\r\n21,\"\r\ntext\"\"x\"\"\",-21\r\n22,\"a\"\"\"\"\r\n\",-22\r\n23,\"texta, \",-23\r\n"
    "24,\"12,;;1212\",-24\r\n25,\"\r,\ra text\"\"\"\"\",-25\r\n26,\";text\r\na\n12\",-26\r\n27,\" \""
    "\"\"\" , \",-27\r\n28,\" \"\"\"\"\",-28\r\n29,\"12\"\"\"\"\",-29\r\n30,\"\n;12\rtext\",-30\r\n31,\"a1"
    "2a\"\",\"\"x\"\"\"\"\"\"\",-31\r\n32,\"\r\r,\r\",-32\r\n33,\",\r\n\"\"x\"\"\r\",-33\r\n34,\"\"\"x\"\"\n,"
    "\n\n\"\"x"
    "\"\"\",-34\r\n35,\"text\r\n,\r\"\"x\"\"a\"\"\",-35\r\n36,\"\r,,text\"\"x\"\"\",-36\r\n";

// What the reader of Python's csv module reads from them.
inline constexpr QuotedRecord kQuotedRecords[] = {
    {1, L"a\"b", -1},
    {2, L"x \"y\"\r\nz", -2},
    {3, L"", -3},
    {4, L"\"", -4},
    {5, L"\"\"", -5},
    {6, L"\"quoted\"", -6},
    {7, L"ends in a quote\"", -7},
    {8, L"a,b;c", -8},
    {9, L"one\ntwo\rthree\r\n", -9},
    {10,
     L"say \"yes\", say \"yes\", say \"yes\", say \"yes\", say \"yes\", say \"yes\", say \"y"
     "es\", say \"yes\", say \"yes\", say \"yes\", say \"yes\", say \"yes\", say \"yes\", s"
     "ay \"yes\", say \"yes\", say \"yes\", say \"yes\", say \"yes\", say \"yes\", say \"ye"
     "s\", say \"yes\", say \"yes\", say \"yes\", say \"yes\", say \"yes\", say \"yes\", sa"
     "y \"yes\", say \"yes\", say \"yes\", say \"yes\", \r\nend",
     -10},
    {11, L"\"\"12", -11},
    {12, L"\n;; ", -12},
    {13, L" , \r\n \r\n", -13},
    {14, L"\r\n\"x\"", -14},
    {15, L"\n", -15},
    {16, L"12,;,;", -16},
    {17, L"\"x\"\n", -17},
    {18, L"a;12 ;", -18},
    {19, L"\r\n\r\n\"\n\r;", -19},
    {20, L"\"x\"\ra\ntexttexta", -20},
    {21, L"\r\ntext\"x\"", -21},
    {22, L"a\"\"\r\n", -22},
    {23, L"texta, ", -23},
    {24, L"12,;;1212", -24},
    {25, L"\r,\ra text\"\"", -25},
    {26, L";text\r\na\n12", -26},
    {27, L" \"\" , ", -27},
    {28, L" \"\"", -28},
    {29, L"12\"\"", -29},
    {30, L"\n;12\rtext", -30},
    {31, L"a12a\",\"x\"\"\"", -31},
    {32, L"\r\r,\r", -32},
    {33, L",\r\n\"x\"\r", -33},
    {34, L"\"x\"\n,\n\n\"x\"", -34},
    {35, L"text\r\n,\r\"x\"a\"", -35},
    {36, L"\r,,text\"x\"", -36},
};

}  // namespace liro::test
