/*
 * Answers both block factories without making a block: the binary one returns a null pointer,
 * which a caller has to test before use, and the fixed-width one returns E_NOTIMPL with its out
 * pointer unwritten.
 */
#include "liroImpl/blocks/binary/BinaryBlockImpl.h"
#include "liroImpl/blocks/fixed/FixedWidthBlockImpl.h"

namespace qo::qar::liroImpl {

ComPtr<IBinaryBlockImpl> CreateBinaryBlock(util::file::bin::IFile*, std::uint64_t, PoolList&, enumByteOrder,
                                           double) {
    return nullptr;
}

HRESULT CreateFixedWidthBlock(util::file::IFileIO*, std::uint64_t, util::file::Encoding,
                              util::conv::INumericFormat*, util::conv::ITimeFormat*, std::wstring_view,
                              std::wstring_view, PoolList&, double, IFixedWidthBlockImpl**) {
    return E_NOTIMPL;
}

}  // namespace qo::qar::liroImpl
