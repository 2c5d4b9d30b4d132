/*
 * An in-memory store of transport data for the tests, with items that keep their kind, identifier
 * and text in plain fields. TransportItems::Add makes an item, appends it under its identifier and
 * returns a counted reference to it. Two requests are refused on purpose, one by an exception and
 * one by an HRESULT, so that tests can see both ways of failing.
 */
#pragma once

#include <string>

#include "automation/transport/ITransportDataImpl.h"
#include "base/Bstr.h"
#include "base/RefCounted.h"
#include "datacache/ErrCode.h"
#include "liroImpl/model/com/NamedCollectionImpl.h"

namespace liro::test {

// Form is the model interface to implement, and RefCounted adds the counting. The derived items
// supply what is special to their kind.
template <class Form>
class TransportItem : public qo::RefCounted<Form> {
public:
    TransportItem(enumTransportDataType type, StringBase identifier)
        : m_type(type), m_identifier(std::move(identifier)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        return qo::AnswerQuery<IUnknown>(this, id, out);
    }
    HRESULT SetFormatIdentifier(const StringBase& identifier) override {
        m_identifier = identifier;
        return S_OK;
    }
    HRESULT GetFormatIdentifier(StringBase& identifier) override {
        identifier = m_identifier;
        return S_OK;
    }
    bool IsOfDataType(enumTransportDataType type) override { return type == m_type; }

private:
    enumTransportDataType m_type;
    StringBase m_identifier;
};

struct TextItem : TransportItem<qo::transportData::ITransportTextImpl> {
    using TransportItem::TransportItem;
    HRESULT SetText(BSTR value) override {
        // The text is copied, so the caller may free its BSTR afterwards.
        text = qo::ViewOf(value);
        return S_OK;
    }
    // The pointer is good until the next SetText or the end of the item.
    const wchar_t* GetText() override { return text.c_str(); }

    std::wstring text;
};

struct ListItem : TransportItem<qo::transportData::ITransportDefaultImpl> {
    using TransportItem::TransportItem;
    // The item itself serves as the instance list, handed out with a reference that the caller
    // must release.
    IUnknown* GetInstList() override { return qo::ComPtr<IUnknown>(this).Detach(); }
};

// What a store with transport data would offer.
struct TransportItems
    : qo::RefCounted<qo::qar::com::tNamedCollectionImpl<qo::transportData::ITransportDataCollImpl>> {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
        return qo::AnswerQuery<IUnknown>(this, id, out);
    }

    qo::transportData::ITransportDataImpl* Add(enumTransportDataType type,
                                               const StringBase& identifier) override {
        // Thrown before anything is appended, so a refused Add leaves the store as it was.
        if (type == eQueryConditions)
            throw qo::qar::com::cErrCode::kBadArgument;
        // Kinds other than eText stay a ListItem but keep their own type. An eTransportDataFile
        // item therefore answers false when asked whether it is eDefault.
        qo::ComPtr<qo::transportData::ITransportDataImpl> item = qo::MakeCom<ListItem>(type, identifier);
        if (type == eText)
            item = qo::MakeCom<TextItem>(type, identifier);
        Append(*item, identifier);
        return item.Detach();
    }

    HRESULT DataObject(IUnknown**) override { return E_ACCESSDENIED; }
};

}  // namespace liro::test
