/*
 * Turns a page file into a plain-text file: the whole page is read and decoded, its markup
 * stripped, and the text encoded again in the encoding that decoding found. Read and decode
 * failures return before anything is written, so a page that cannot be read leaves the copy's path
 * untouched.
 */
#include "TextCopy.h"

#include "CodePage.h"
#include "MarkupChars.h"
#include "PageMarkup.h"
#include "WholeFile.h"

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
    // WideCharToMultiByte fails on a length of zero, so empty text ends here as a success: the
    // copy holds just the byte-order mark, or nothing at all for the system code page.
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

} // namespace

CString PagePlainText(const CString& strPage)
{
    return StripPageMarkup(strPage.GetString(), strPage.GetLength(), kTypeWordChars);
}

int WritePlainTextCopy(LPCTSTR lpszPage, LPCTSTR lpszCopy)
{
    std::string bytes;
    if (!ReadWholeFile(lpszPage, kMaxPageBytes, bytes))
        return TEXT_COPY_NOT_READ;
    INT32 charSet = 0;
    CString strPage;
    if (!DecodePageText(bytes.data(), bytes.size(), charSet, strPage))
        return TEXT_COPY_NOT_READ;
    std::string out;
    if (!EncodeLikePage(PagePlainText(strPage), charSet, out) || !WriteWholeFile(lpszCopy, out))
        return TEXT_COPY_NOT_WRITTEN;
    return TEXT_COPY_DONE;
}
