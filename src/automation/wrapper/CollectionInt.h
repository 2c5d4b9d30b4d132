#pragma once

#include <cstdint>

#include "automation/wrapper/IteratorInt.h"
#include "automation/wrapper/Wrapper.h"

// The members that the script's collections share. `Interface` is the collection's dual interface, `Impl` the
// implementation collection, and `IItem` what the interface's Item hands out. A concrete class derives from
// tIndexedCollectionInt or tNamedCollectionInt and adds WrapItem, its own Add, and its dispatch map, whose
// collection members hold the process-wide lock. With kReadsLock, the interface's Item, Count, Exists and
// _NewEnum hold it too; its Remove and RemoveAll never do.

// Counting and For Each.
template <class Interface, class Impl, class IItem, bool kReadsLock = false>
class tReadCollectionInt : public tWrapperInt<Interface, Impl> {
public:
    using ItemImpl = typename Impl::ItemType;
    using tReadCollectionInt::tWrapperInt::tWrapperInt;

    // Fills the cleared result with a new object that offers IItem, or fails with E_UNEXPECTED for an item
    // of unknown kind. It runs inside the guard.
    virtual HRESULT WrapItem(ItemImpl* item, IDispatch** result) = 0;

    HRESULT get_Count(LONG* result) final {
        const ReadLock lock;
        return this->Forward(result, &Impl::Count);
    }

    HRESULT get__NewEnum(IUnknown** result) final {
        const ReadLock lock;
        return this->Forward(result, &Impl::NewEnum, qo::automation::kNew<tIteratorInt<tReadCollectionInt>>,
                             *this);
    }

protected:
    // The lock of a read of the interface, where the collection takes it there.
    class ReadLock {
    public:
        ReadLock() noexcept {
            if constexpr (kReadsLock)
                qo::ProcessWideLock().Enter();
        }
        ReadLock(const ReadLock&) = delete;
        ReadLock& operator=(const ReadLock&) = delete;
        ~ReadLock() {
            if constexpr (kReadsLock)
                qo::ProcessWideLock().Leave();
        }
    };

    // The implementation's index for the script's. Those below 1 all become -1, which is out of range.
    static std::int32_t ToIndex(LONG number) noexcept { return std::max<LONG>(number, 0) - 1; }

    // Answers with the wrapper of the item that `find(ItemImpl**)` gives.
    template <class Find>
    HRESULT AnswerItem(IItem** result, Find&& find) noexcept {
        const ReadLock lock;
        return qo::automation::Answer(result, [&] {
            qo::ComPtr<ItemImpl> item;
            if (const HRESULT code = find(item.Put()); FAILED(code))
                return code;
            IDispatch* object = nullptr;
            const HRESULT code = item ? WrapItem(item.Get(), &object) : E_UNEXPECTED;
            *result = static_cast<IItem*>(object);
            return code;
        });
    }
};

// Removal.
template <class Interface, class Impl, class IItem, bool kReadsLock = false>
class tCollectionInt : public tReadCollectionInt<Interface, Impl, IItem, kReadsLock> {
public:
    using tCollectionInt::tReadCollectionInt::tReadCollectionInt;

    HRESULT RemoveAll() final { return this->Call(&Impl::RemoveAll); }

protected:
    HRESULT RemoveAt(LONG number) noexcept { return this->Call(&Impl::Remove, this->ToIndex(number)); }
};

// A collection whose items have only numbers.
template <class Interface, class Impl, class IItem, bool kReadsLock = false>
class tIndexedCollectionInt : public tCollectionInt<Interface, Impl, IItem, kReadsLock> {
public:
    using tIndexedCollectionInt::tCollectionInt::tCollectionInt;

    HRESULT Item(LONG number, IItem** result) final {
        return this->AnswerItem(
            result, [&](auto** item) { return this->GetImpl()->Item(this->ToIndex(number), item); });
    }

    HRESULT Remove(LONG number) final { return this->RemoveAt(number); }
};

// A collection whose items have names too. A text is always a name, even "2"; any other value is a number.
template <class Interface, class Impl, class IItem, bool kReadsLock = false>
class tNamedCollectionInt : public tCollectionInt<Interface, Impl, IItem, kReadsLock> {
public:
    using tNamedCollectionInt::tCollectionInt::tCollectionInt;

    HRESULT Item(VARIANT nameOrIndex, IItem** result) final {
        return this->AnswerItem(result, [&](auto** item) {
            qo::Variant key;
            if (!ToNameOrIndex(key, nameOrIndex))
                return DISP_E_TYPEMISMATCH;
            return key.vt == VT_BSTR
                       ? this->GetImpl()->ItemByName(qo::automation::NameFrom(key.bstrVal), item)
                       : this->GetImpl()->Item(this->ToIndex(key.lVal), item);
        });
    }

    HRESULT Remove(VARIANT nameOrIndex) final {
        qo::Variant key;
        if (!ToNameOrIndex(key, nameOrIndex))
            return DISP_E_TYPEMISMATCH;
        return key.vt == VT_BSTR ? this->Call(&Impl::RemoveByName, qo::automation::NameFrom(key.bstrVal))
                                 : this->RemoveAt(key.lVal);
    }

    // Implements the interface's member where it has one.
    HRESULT Exists(BSTR name, BOOL* result) {  // NOLINT(modernize-use-override)
        const typename tNamedCollectionInt::ReadLock lock;
        return qo::automation::Answer(result, [&] {
            bool exists = false;
            const HRESULT code =
                name ? this->GetImpl()->Exists(qo::automation::NameFrom(name), &exists) : E_POINTER;
            *result = exists;
            return code;
        });
    }

private:
    static bool ToNameOrIndex(qo::Variant& key, const VARIANT& argument) noexcept {
        return SUCCEEDED(
            key.ConvertFrom(argument, qo::qar::com::BaseVarType(argument) == VT_BSTR ? VT_BSTR : VT_I4));
    }
};
