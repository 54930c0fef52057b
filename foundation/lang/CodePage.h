#pragma once

#include <windows.h>

// Conversion between UTF-16 and byte encodings; also holds the system
// locale's default code page, taken at construction.
class CCodePage
{
public:
    CCodePage();
    virtual ~CCodePage();

    // Converts the zero-terminated byte text with the given code page into
    // the buffer of nBufferUnits units and terminates it. Returns the units
    // written (terminator not counted); 0 for an empty text (buffer left
    // untouched) or a text the system cannot convert; -1 when the result
    // does not fit (the buffer then holds an empty text). With no buffer,
    // returns the units the conversion needs, terminator not counted.
    int ToWide(LPCSTR lpszText, LPWSTR lpBuffer, int nBufferUnits, UINT nCodePage) const;

    // The same from UTF-16 to bytes of the given code page.
    int ToMultiByte(LPCWSTR lpszText, LPSTR lpBuffer, int nBufferBytes, UINT nCodePage) const;

    // LOCALE_IDEFAULTCODEPAGE of the system default locale.
    int GetDefaultCodePage() const { return m_nDefaultCodePage; }

private:
    int m_nDefaultCodePage;
};
