#pragma once

#include <string>

#include "base/Variant.h"
#include "script/definition/TemplateParameter.h"

struct IKorvile;

namespace qo::script {

// Turns the text of a parameter's value into an argument of ReadStore.
class IParameterCreator {
public:
    // Throws a cErrCode: kOutOfRange when the value does not fit the parameter, kCannotRead or kOutOfMemory.
    virtual Variant Create(const TemplateParameter& parameter, const std::wstring& value) = 0;

protected:
    virtual ~IParameterCreator() = default;
};

// Converts plain values, and leaves files and stores to a second creator.
class CParameterCreatorImpl final : public IParameterCreator {
public:
    explicit CParameterCreatorImpl(IParameterCreator& userDefined) noexcept : m_userDefined(userDefined) {}

    Variant Create(const TemplateParameter& parameter, const std::wstring& value) override;

private:
    IParameterCreator& m_userDefined;
};

// Opens a file or a store as the script itself would.
class CUserDefinedParameterCreatorImpl final : public IParameterCreator {
public:
    explicit CUserDefinedParameterCreatorImpl(IKorvile& root) noexcept : m_root(root) {}

    Variant Create(const TemplateParameter& parameter, const std::wstring& value) override;

private:
    IKorvile& m_root;
};

// A Boolean may also be "rocks", in any letter case, for true.
bool IsWordForTrue(std::wstring_view text);

}  // namespace qo::script
