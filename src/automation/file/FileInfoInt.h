#pragma once

#include "automation/interfaces/FileInterfaces.h"
#include "base/SplitPath.h"
#include "dispatch/CmdTarget.h"

// The parts of one path. It keeps its own copy and never looks at the file.
class CFileInfoInt final : public qo::dispatch::CCmdTarget<IFileInfo> {
public:
    explicit CFileInfoInt(const StringBase& path);

    HRESULT get_FullPath(BSTR* result) override;
    HRESULT get_Drive(BSTR* result) override;
    HRESULT get_Directory(BSTR* result) override;
    HRESULT get_FileName(BSTR* result) override;
    HRESULT get_Extension(BSTR* result) override;

private:
    const qo::dispatch::DispatchMap& GetDispatchMap() const override;

    const StringBase m_path;
    const qo::qar::com::PathParts m_parts;
};
