#pragma once

#include <cstdint>
#include <memory>

#include "util/file/CharacterStream.h"
#include "util/file/csv/CellStore.h"
#include "util/file/csv/CsvConfigImp.h"

namespace qo::util::file {

// The fast path of a block's scan. It splits the undecoded text into exactly the cells that the tokenizer of
// data files finds. Under a line feed of one character and nothing to trim, a line that quotes no field of a
// column goes with one search for every 64 characters, unless the line before it quoted one: where one line
// quotes a field, the next is likely to do so too. Any other line goes 16 characters at a step. It leaves to
// that tokenizer every line that is not plain: one that is passed over, one at the very end of the data, one
// of more than 8 MiB, and one beyond ASCII unless the encoding is ANSI.
class PlainLineScanner {
public:
    // Null for settings under which no line is plain. They must stay as they are while the scanner lives.
    static std::unique_ptr<PlainLineScanner> Create(const CsvConfigImp& config, Encoding encoding);

    virtual ~PlainLineScanner() = default;

    // From the start of a line, adds plain lines until the store has `maxRows`, and moves the stream behind
    // the last one's line feed. False when it added none.
    virtual bool AddRows(CharacterStream& stream, std::uint64_t maxRows, CellStore& cells) = 0;
};

}  // namespace qo::util::file
