#pragma once

namespace qo::script {

// The object that stands for the module whose thread drives an engine. An engine asks it to hold its modeless
// windows back while the script shows a modal one.
class IApplicationObject {
public:
    virtual void EnableModeless(bool enable) = 0;

protected:
    ~IApplicationObject() = default;
};

// Null when the module has none.
IApplicationObject* GetApplicationObject() noexcept;

// The application object registers itself while it lives.
void SetApplicationObject(IApplicationObject* application) noexcept;

}  // namespace qo::script
