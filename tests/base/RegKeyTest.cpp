/*
 * Checks RegKey against the real registry of the current user. The Registry fixture opens a key of
 * its own for each test and deletes the whole tree afterwards, and the process id in the name
 * keeps parallel runs apart. SetRaw goes past RegKey to the Windows functions, which lets a test
 * store values that are too short or badly terminated.
 */
#include "base/RegKey.h"

#include <gtest/gtest.h>

#include <string>

#include "Stamp.h"

namespace qo::pkl::osdep {
namespace {

using exception::InvalidOperation;
constexpr auto kUser = RegKey::Root::kCurrentUser;

class Registry : public testing::Test {
protected:
    // The body runs before the members are destroyed, so m_key is still open here. Windows lets go
    // of a deleted key when its last handle closes.
    ~Registry() override { RegDeleteTreeW(HKEY_CURRENT_USER, m_fullPath.CStr()); }

    void SetRaw(const wchar_t* name, DWORD type, const void* bytes, DWORD count) {
        KeyHandle key = [&] {
            // Stays null if the key cannot be opened. Setting the value then fails, and the
            // assertion reports it.
            HKEY opened = nullptr;
            RegOpenKeyW(HKEY_CURRENT_USER, m_fullPath.CStr(), &opened);
            return KeyHandle(opened);
        }();
        // The count is in bytes, not in characters.
        ASSERT_EQ(RegSetValueExW(key.get(), name, 0, type, static_cast<const BYTE*>(bytes), count),
                  ERROR_SUCCESS);
    }

    // The order of these members matters: they are initialised from top to bottom, and both the
    // path and m_key are built from this name.
    const StringBase m_name{L"Test" + std::to_wstring(GetCurrentProcessId())};
    const StringBase m_fullPath = L"Software\\Quorvant\\" + m_name;
    RegKey m_key{kUser, m_name, true, true};
};

TEST_F(Registry, ValuesComeBackAsTheyWereWritten) {
    m_key.SetString(L"text", L"C:\\\u4E2D");
    m_key.SetDword(L"number", 0xFEDCBA98);
    m_key.SetBinary(L"bytes", "a\0b", 3);
    m_key.SetBinary(L"none", nullptr, 0);

    // Opens the same key a second time by its full path, so the values are read back from the
    // registry. This object may not write, as the last check shows.
    RegKey reader(kUser, m_fullPath, true, false, L"");
    EXPECT_EQ(reader.GetString(L"text"), L"C:\\\u4E2D");
    EXPECT_EQ(reader.GetDword(L"number"), 0xFEDCBA98);
    EXPECT_TRUE(reader.GetBinary(L"bytes") == AutoBuffer("a\0b", 3));
    EXPECT_EQ(reader.GetBinary(L"none").Size(), 0u);
    EXPECT_EQ(reader.GetValueType(L"number"), RegKey::ValueType::kDword);
    EXPECT_RAISES(reader.SetDword(L"number", 0), WinError, "RegKey 384");
}

TEST_F(Registry, MissingAndOddValuesAreRefusedOrGiveTheFallback) {
    SetRaw(L"short", REG_DWORD, "ab", 2);
    // 13 bytes hold the six characters of %TEMP% in 12 bytes and half of the x. The odd byte must
    // be dropped, and the variable must not be expanded.
    SetRaw(L"unterminated", REG_EXPAND_SZ, L"%TEMP%xy", 13);
    EXPECT_EQ(m_key.GetString(L"unterminated"), L"%TEMP%");
    EXPECT_RAISES(m_key.GetValueType(L"unterminated"), InvalidOperation, "RegKey 421");
    EXPECT_RAISES(m_key.GetDword(L"short"), InvalidOperation, "RegKey 323");
    EXPECT_RAISES(m_key.GetString(L"short"), InvalidOperation, "RegKey 298");
    EXPECT_RAISES(m_key.GetString(L"missing"), WinError, "RegKey 284");
    EXPECT_EQ(m_key.GetString(L"missing", L"fallback"), L"fallback");
    // The fallback also covers a value that exists but has the wrong size, here 2 bytes instead of
    // 4.
    EXPECT_EQ(m_key.GetDword(L"short", 7), 7u);
}

TEST_F(Registry, ListsAndDeletesSubkeysAndValues) {
    const StringBase longName(200, L'n');
    RegKey(m_key, longName, false, true).SetDword(longName, 1);
    // The temporary object creates the subkey and is gone at the end of the line, so no handle to
    // it is left when it is deleted below.
    RegKey(m_key, L"a", false, true);
    const auto subkeys = m_key.EnumerateSubkeys();
    ASSERT_EQ(subkeys.Size(), 2u);
    EXPECT_EQ(subkeys.At(1), longName);

    RegKey child(m_key, longName, false, false);
    ASSERT_EQ(child.EnumerateValues().Size(), 1u);
    child.DeleteValue(child.EnumerateValues().At(0));
    EXPECT_TRUE(child.EnumerateValues().IsEmpty());
    m_key.DeleteKey(L"a");
    // Opens without creating, so it fails if the deletion worked.
    EXPECT_RAISES(RegKey(m_key, L"a", true, false), WinError, "RegKey 212");
}

}  // namespace
}  // namespace qo::pkl::osdep
