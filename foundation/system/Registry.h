// Values the programs leave in the registry (file types of the reader).
#pragma once

#include "AfxCore.h"

// Results of WriteRegistry besides 0.
enum RegistryResult
{
    REGISTRY_NO_KEY = 1, // key cannot be opened or created
    REGISTRY_WRONG_TYPE = 2,
    REGISTRY_NOT_SET = 3,
};

// Sets a REG_SZ (text with terminator) or REG_DWORD (four bytes) value,
// creating the key when needed. 0 done, else a RegistryResult.
int WriteRegistry(HKEY hRoot, LPCTSTR lpszSubKey, LPCTSTR lpszValueName, DWORD dwType, LPCVOID pData);
