/*
 * Gives a script the parts of one path. The path is split once, in the constructor, and the
 * getters then hand out the stored texts, so they agree with each other for the life of the
 * object.
 */
#include "automation/file/FileInfoInt.h"

#include "automation/wrapper/Errors.h"
#include "automation/wrapper/Results.h"

using namespace qo::automation;

namespace {

// The lambda captures the view by value, and the view points into a const member of the object, so
// the text outlives the call.
HRESULT AnswerText(BSTR* result, std::wstring_view text) noexcept {
    return AnswerValue(result, [text] { return text; });
}

}  // namespace

// The split reads the parameter and not m_path, so it does not depend on the order in which the
// members are initialised.
CFileInfoInt::CFileInfoInt(const StringBase& path) : m_path(path), m_parts(qo::qar::com::SplitPath(path)) {}

// The map is a function-local static: it is built on the first call and shared by all objects of
// the class.
const DispatchMap& CFileInfoInt::GetDispatchMap() const {
    static const DispatchMap map({
        Member<&IFileInfo::get_FullPath>(L"FullPath", 1),
        Member<&IFileInfo::get_Drive>(L"Drive", 2),
        Member<&IFileInfo::get_Directory>(L"Directory", 3),
        Member<&IFileInfo::get_FileName>(L"FileName", 4),
        Member<&IFileInfo::get_Extension>(L"Extension", 5),
    });
    return map;
}

HRESULT CFileInfoInt::get_FullPath(BSTR* result) {
    return AnswerText(result, m_path);
}

HRESULT CFileInfoInt::get_Drive(BSTR* result) {
    return AnswerText(result, m_parts.drive);
}

HRESULT CFileInfoInt::get_Directory(BSTR* result) {
    return AnswerText(result, m_parts.folder);
}

HRESULT CFileInfoInt::get_FileName(BSTR* result) {
    return AnswerText(result, m_parts.name);
}

HRESULT CFileInfoInt::get_Extension(BSTR* result) {
    return AnswerText(result, m_parts.extension);
}
