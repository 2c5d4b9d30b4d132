#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/Variant.h"
#include "datacache/ErrCode.h"
#include "script/definition/TemplateParameter.h"

namespace qo::script {

// Receives what a source parameterization says.
class IParameterList {
public:
    virtual void Append(Variant argument) = 0;
    // In place of Append, for a value that could not become an argument.
    virtual void SetError(qar::com::cErrCode code, const TemplateParameter& parameter,
                          const std::wstring& value) = 0;
    virtual void SetSuppressUi(bool suppress) = 0;

protected:
    virtual ~IParameterList() = default;
};

// The arguments of ReadStore, or the first reason why there are none.
class CParameterList final : public IParameterList {
public:
    void Append(Variant argument) override { m_arguments.push_back(std::move(argument)); }
    void SetError(qar::com::cErrCode code, const TemplateParameter& parameter,
                  const std::wstring& value) override;
    void SetSuppressUi(bool suppress) override { m_suppressUi = suppress; }

    bool GetErrorFlag() const noexcept { return m_hasError; }
    const std::wstring& GetErrorText() const noexcept { return m_errorText; }
    bool GetSuppressUi() const noexcept { return m_suppressUi; }

    // Points into the list. Automation reads the block from its end, so a procedure gets the last template
    // parameter first; scripts are written for that.
    DISPPARAMS ToArgumentArray() noexcept;

private:
    std::vector<Variant> m_arguments;
    bool m_hasError = false;
    std::wstring m_errorText;
    bool m_suppressUi = false;
};

}  // namespace qo::script
