/*
 * Writes values below a test key of the current user through WriteRegistry and reads them back
 * with the Windows calls, so the writer is not judged by its own code. Its results tell the
 * outcomes apart: 0 for written, 1 for a root that is no open key, 2 for a value type it does not
 * take, 3 for null data.
 */
#include "Registry.h"

#include <gtest/gtest.h>

namespace {
TEST(Registry, WritesTextAndNumberValues)
{
    const wchar_t* const key = L"Software\\OvkSuiteTests\\Registry";
    struct Cleanup
    {
        // Runs on an early return from an ASSERT too.
        ~Cleanup() { RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\OvkSuiteTests"); }
    } cleanup;
    const DWORD dwValue = 0x12345678;
    EXPECT_EQ(0, WriteRegistry(HKEY_CURRENT_USER, key, L"Text", REG_SZ, L"\x4E2D abc"));
    EXPECT_EQ(0, WriteRegistry(HKEY_CURRENT_USER, key, L"Number", REG_DWORD, &dwValue));
    EXPECT_EQ(0, WriteRegistry(HKEY_CURRENT_USER, key, L"Text", REG_SZ, L"again"));
    EXPECT_EQ(2, WriteRegistry(HKEY_CURRENT_USER, key, L"Binary", REG_BINARY, &dwValue));
    EXPECT_EQ(2, WriteRegistry(HKEY_CURRENT_USER, L"Software\\OvkSuiteTests\\Never", L"v", REG_QWORD, &dwValue));
    EXPECT_EQ(3, WriteRegistry(HKEY_CURRENT_USER, key, L"Null", REG_SZ, nullptr));
    EXPECT_EQ(1, WriteRegistry(reinterpret_cast<HKEY>(static_cast<INT_PTR>(0x7777)), L"x", L"v", REG_SZ, L"x"));

    WCHAR szText[32] = {};
    DWORD nBytes = sizeof szText;
    DWORD dwType = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_CURRENT_USER, key, L"Text", RRF_RT_ANY, &dwType, szText, &nBytes));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), dwType);
    EXPECT_EQ(std::wstring(L"again"), szText);
    EXPECT_EQ(sizeof(L"again"), nBytes);
    DWORD dwRead = 0;
    // Reset because the call above left the size of the text here.
    nBytes = sizeof dwRead;
    ASSERT_EQ(ERROR_SUCCESS, RegGetValueW(HKEY_CURRENT_USER, key, L"Number", RRF_RT_ANY, &dwType, &dwRead, &nBytes));
    EXPECT_EQ(static_cast<DWORD>(REG_DWORD), dwType);
    EXPECT_EQ(dwValue, dwRead);
    EXPECT_NE(ERROR_SUCCESS, RegGetValueW(HKEY_CURRENT_USER, key, L"Binary", RRF_RT_ANY, nullptr, nullptr, nullptr));
    HKEY hNever = nullptr;
    // The type is refused before the key is made.
    EXPECT_NE(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\OvkSuiteTests\\Never", 0, KEY_READ, &hNever));
}

} // namespace
