#include "TextCopy.h"

#include "CodePage.h"
#include "MarkupChars.h"
#include "PageMarkup.h"
#include "Utility.h"

#include <string>

namespace {

const DWORD kMaxPageBytes = 256u << 20;

// The text in the page's encoding: charSet 1 UTF-16LE, 2 UTF-8 (both with
// their byte-order mark), otherwise the system code page.
bool EncodeLikePage(const CString& text, INT32 charSet, std::string& bytes)
{
    if (charSet == 1)
    {
        bytes.assign("\xFF\xFE");
        bytes.append(reinterpret_cast<const char*>(text.GetString()), text.GetLength() * sizeof(WCHAR));
        return true;
    }
    const UINT codePage = charSet == 2 ? CP_UTF8 : static_cast<UINT>(CCodePage().GetDefaultCodePage());
    bytes.assign(charSet == 2 ? "\xEF\xBB\xBF" : "");
    if (text.IsEmpty())
        return true;
    const int n = ::WideCharToMultiByte(codePage, 0, text.GetString(), text.GetLength(), nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return false;
    const size_t start = bytes.size();
    bytes.resize(start + n);
    return ::WideCharToMultiByte(codePage, 0, text.GetString(), text.GetLength(), &bytes[start], n, nullptr, nullptr) ==
           n;
}

// Writes the bytes to a new work file in the copy's folder and moves it into
// place only when every byte was written.
bool WriteThroughWorkFile(LPCTSTR lpszCopy, const std::string& bytes)
{
    const CUtility utility;
    CString work;
    if (!utility.MakeWorkFileBeside(lpszCopy, L"ovk", work))
        return false;
    HANDLE h = ::CreateFileW(work, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    bool ok = h != INVALID_HANDLE_VALUE;
    if (ok)
    {
        DWORD put = 0;
        ok = bytes.empty() ||
             (::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr) && put == bytes.size());
        ok = ::CloseHandle(h) && ok;
    }
    return utility.PutWorkFileInPlace(work, lpszCopy, ok) != FALSE;
}

} // namespace

CString PagePlainText(const CString& strPage)
{
    return StripPageMarkup(strPage.GetString(), strPage.GetLength(), kTypeWordChars);
}

int WritePlainTextCopy(LPCTSTR lpszPage, LPCTSTR lpszCopy)
{
    std::string bytes;
    if (!CUtility().ReadWholeFile(lpszPage, kMaxPageBytes, bytes))
        return TEXT_COPY_NOT_READ;
    INT32 charSet = 0;
    CString strPage;
    if (!DecodePageText(bytes.data(), bytes.size(), charSet, strPage))
        return TEXT_COPY_NOT_READ;
    std::string out;
    if (!EncodeLikePage(PagePlainText(strPage), charSet, out) || !WriteThroughWorkFile(lpszCopy, out))
        return TEXT_COPY_NOT_WRITTEN;
    return TEXT_COPY_DONE;
}
