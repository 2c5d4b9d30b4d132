#pragma once

#include <cstdint>

#include "util/file/IFileIO.h"
#include "util/file/TimeFields.h"

namespace qo::util::file {

struct LineEnd {};

// Collects delimited text, field by field, under the settings of the tokenizer that made it. They are read at
// every write, except for the decimal point, which stays as it was at first. Failures throw Exception.
//
// Nothing is escaped, so the tokenizer reads back only texts that hold no string sign or, without one, no
// delimiter and no line feed.
class ICsvOStream {
public:
    virtual void WriteEmptyValue() = 0;
    // Needs a time format.
    virtual void WriteValue(const conv::TimeFields& time) = 0;
    virtual void WriteValue(std::int64_t number) = 0;
    virtual void WriteValue(std::int32_t number) = 0;
    virtual void WriteValue(std::int16_t number) = 0;
    // With 15 significant digits. NaN and the infinities give an empty field.
    virtual void WriteValue(double number) = 0;
    virtual void WriteValue(float number) = 0;
    // Up to its first NUL, between string signs where there is one.
    virtual void WriteValue(const StringBase& text) = 0;

    // The same for chained calls. Without a value, the field is empty.
    ICsvOStream& Put() {
        WriteEmptyValue();
        return *this;
    }
    ICsvOStream& Put(LineEnd) {
        EndLine();
        return *this;
    }
    template <class T>
    ICsvOStream& Put(const T& value) {
        WriteValue(value);
        return *this;
    }

    // A line of its own; needs a comment sign.
    virtual void AddComment(const StringBase& text) = 0;
    // Writes the line feed if that is one character, else CR LF.
    virtual void EndLine() = 0;

    // Writes all the text at the target's position, without a byte-order mark, and starts afresh. Answers the
    // number of characters for UTF-16, else of bytes. After a failure the writer still holds its text.
    virtual std::uint64_t WriteTo(IFileIO* target) = 0;

    virtual ULONG STDMETHODCALLTYPE Release() = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;

protected:
    ~ICsvOStream() = default;
};

}  // namespace qo::util::file
