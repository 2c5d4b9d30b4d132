/*
 * Declares the script object for an open data file. It keeps no state of its own: position, data
 * and settings belong to the file object, which the formatters made here share.
 */
#pragma once

#include "automation/interfaces/FileInterfaces.h"
#include "automation/wrapper/Wrapper.h"
#include "liroImpl/blocks/IFileImpl.h"

// An open data file. The end of the data is no error: it gives Empty, the empty text, False or a short count.
class CLiroFileIOInt final : public tWrapperInt<IMeasurementFileIO, qo::qar::liroImpl::IFileImpl> {
public:
    using tWrapperInt::tWrapperInt;

    HRESULT get_Formatter(IDispatch** result) override;
    HRESULT get_Info(IDispatch** result) override;
    HRESULT get_Size(double* result) override;
    HRESULT get_Position(double* result) override;
    // Takes a double, cuts it to a whole number and refuses what does not fit 64 unsigned bits.
    HRESULT put_Position(double value) override;
    HRESULT GetNextBinaryValue(enumDataType dataType, VARIANT* result) override;
    HRESULT GetNextStringValue(enumDataType dataType, VARIANT* result) override;
    // A Boolean form of SkipLines(1), as SkipValue is of SkipValues(1).
    HRESULT SkipLine(BOOL* result) override;
    HRESULT SkipLines(LONG number, LONG* result) override;
    HRESULT SkipValue(BOOL* result) override;
    HRESULT SkipValues(LONG number, LONG* result) override;
    HRESULT GetBinaryBlock(IDispatch** result) override;
    HRESULT GetStringBlock(IDispatch** result) override;
    // Can fail with a code that the file object returns, not just through an exception.
    HRESULT GetFixedWidthBlock(IDispatch** result) override;
    HRESULT GetNextLine(BSTR* result) override;
    HRESULT GetCharacters(LONG number, BSTR* result) override;

private:
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;
};
