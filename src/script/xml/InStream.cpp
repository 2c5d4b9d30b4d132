/*
 * Lets the parser read a string in memory as raw bytes.
 */
#include "script/xml/InStream.h"

#include <xercesc/util/BinMemInputStream.hpp>

namespace qo::script {

InStream::InStream(std::wstring_view text) : xercesc::InputSource(L"parse from string"), m_text(text) {}

xercesc::BinInputStream* InStream::makeStream() const {
    // The size is in bytes, not units: ten units of two bytes make 20.
    return new xercesc::BinMemInputStream(reinterpret_cast<const XMLByte*>(m_text.data()),
                                          m_text.size() * sizeof(wchar_t),
                                          xercesc::BinMemInputStream::BufOpt_Copy);
}

}  // namespace qo::script
