/*
 * Writes one text or number value to the registry, creating its key if it is not there, and
 * returns the step that failed as a RegistryResult.
 */
#include "Registry.h"

int WriteRegistry(HKEY hRoot, LPCTSTR lpszSubKey, LPCTSTR lpszValueName, DWORD dwType, LPCVOID pData)
{
    // The type is checked first so that a refused call leaves no key behind.
    if (dwType != REG_SZ && dwType != REG_DWORD)
        return REGISTRY_WRONG_TYPE;
    HKEY hKey = nullptr;
    if (RegOpenKeyExW(hRoot, lpszSubKey, 0, KEY_WRITE, &hKey) != ERROR_SUCCESS &&
        RegCreateKeyExW(hRoot, lpszSubKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &hKey, nullptr) !=
            ERROR_SUCCESS)
        return REGISTRY_NO_KEY;
    DWORD nBytes = sizeof(DWORD);
    // The length counts the terminator: "abc" gives (3 + 1) * 2 = 8 bytes.
    if (dwType == REG_SZ && pData != nullptr)
        nBytes = static_cast<DWORD>((wcslen(static_cast<LPCWSTR>(pData)) + 1) * sizeof(WCHAR));
    int nResult = 0;
    // Null data or a failed write still reaches the close below, so the handle is not leaked.
    if (pData == nullptr ||
        RegSetValueExW(hKey, lpszValueName, 0, dwType, static_cast<const BYTE*>(pData), nBytes) != ERROR_SUCCESS)
        nResult = REGISTRY_NOT_SET;
    RegCloseKey(hKey);
    return nResult;
}
