#pragma once

#include <string>
#include <string_view>

#include <xercesc/sax/InputSource.hpp>

namespace qo::script {

// A text in memory as the parser reads it: its UTF-16LE units, with no byte-order mark and no encoding named,
// under the system id "parse from string". The source keeps its own copy of the text.
class InStream final : public xercesc::InputSource {
public:
    explicit InStream(std::wstring_view text);

    // A new stream that owns a copy of the bytes; the caller deletes it.
    xercesc::BinInputStream* makeStream() const override;

private:
    std::wstring m_text;
};

}  // namespace qo::script
