#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "base/ComPtr.h"
#include "hostapi/QarException.h"
#include "hostapi/store/IInstance.h"
#include "hostapi/store/IModel.h"

// How the view calls the host: failures become results, and no null answer is used.
namespace qo::qar::liroImpl {

// A code of the host that has a result of its own.
struct HostFailure {
    std::int32_t code;
    HRESULT result;
};

inline constexpr HostFailure kHostIsBusy{Exception::kPending, E_PENDING};
inline constexpr HostFailure kHostIsOutOfMemory{Exception::kOutOfMemory, E_OUTOFMEMORY};

// Runs an operation that answers an HRESULT. A failure of the host that `known` does not list gives
// `otherwise`; other exceptions pass through.
template <class Operation>
HRESULT AskHost(std::initializer_list<HostFailure> known, HRESULT otherwise, Operation&& operation) {
    try {
        return operation();
    } catch (const Exception& failure) {
        for (const HostFailure& row : known) {
            if (row.code == failure.code)
                return row.result;
        }
        return otherwise;
    }
}

template <class Operation>
HRESULT AskHost(std::initializer_list<HostFailure> known, Operation&& operation) {
    return AskHost(known, E_UNEXPECTED, operation);
}

// What the question answers, or the default value when the host fails.
template <class Question>
auto AskHostOrDefault(Question&& question) -> decltype(question()) {
    try {
        return question();
    } catch (const Exception&) {
        return {};
    }
}

// The functions below throw qo::qar::Exception where an answer that they need is null.

template <class T>
ComPtr<T> AdoptRequired(T* answer) {
    return Adopt(Required(answer));
}

template <class Interface>
ComPtr<Interface> QueryRequired(IUnknown& object) {
    return AdoptRequired(Query<Interface>(&object).Detach());
}

// The text that a getter of the host writes.
template <class T>
StringBase HostText(T& object, void (T::*getter)(StringBase&)) {
    StringBase text;
    (object.*getter)(text);
    return text;
}

StringBase AttributeText(IUnknown& object, const StringBase& name);
ComPtr<IModel> ModelOf(IInstance& instance);
ComPtr<IEntity> EntityOf(IInstance& instance);

// Null when the model is null or has no such entity, and when the host fails.
ComPtr<IEntity> FindEntity(IModel* model, const StringBase& name);

// No instance is of a null entity.
bool IsOfEntity(IInstance& instance, const ComPtr<IEntity>& entity);

// Null when there is none.
ComPtr<IInstance> RelatedInstance(IUnknown& object, const StringBase& relation);
// Empty when the host has no list.
std::vector<ComPtr<IInstance>> RelatedInstances(IUnknown& object, const StringBase& path);

inline constexpr wchar_t kNameAttribute[] = L"name";
inline constexpr wchar_t kMeasurementEntity[] = L"aomeasurement";
inline constexpr wchar_t kQuantityEntity[] = L"aomeasurementquantity";

}  // namespace qo::qar::liroImpl
