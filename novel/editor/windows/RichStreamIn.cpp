/*
 * Cuts a text into byte pieces and streams them to the end of a rich-edit control. Load runs one
 * EM_STREAMIN for each piece, during which the control calls Give until the piece is used up; a
 * Feed on Load's stack keeps the read position between the calls.
 */
#include "RichStreamIn.h"

#include <richedit.h>

#include <cstring>

namespace {

struct Feed
{
    const std::string* pBytes;
    size_t nAt;
};

// The control asks for up to cb bytes at a time.
DWORD CALLBACK Give(DWORD_PTR cookie, LPBYTE pBuffer, LONG cb, LONG* pcb)
{
    Feed* feed = reinterpret_cast<Feed*>(cookie);
    // nAt never passes the size, so this cannot wrap below zero.
    size_t n = feed->pBytes->size() - feed->nAt;
    if (cb < 0)
        cb = 0;
    if (n > static_cast<size_t>(cb))
        n = static_cast<size_t>(cb);
    if (n > 0)
        memcpy(pBuffer, feed->pBytes->data() + feed->nAt, n);
    feed->nAt += n;
    *pcb = static_cast<LONG>(n);
    // Zero means no error; the end of the piece is told by a count of zero bytes.
    return 0;
}

} // namespace

BOOL CRichStreamIn::Load(HWND hRich, const std::vector<std::string>& pieces, Format format,
                         IStreamProgress* pProgress)
{
    size_t total = 0;
    for (const std::string& piece : pieces)
        total += piece.size();
    size_t done = 0;
    const WPARAM flags = (format == RTF ? SF_RTF : (SF_TEXT | SF_UNICODE)) | SFF_SELECTION;
    for (const std::string& piece : pieces)
    {
        if (pProgress && !pProgress->Continue(done, total))
            return FALSE;
        // At the end of what the pieces before gave.
        CHARRANGE end = {-1, -1};
        ::SendMessageW(hRich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&end));
        Feed feed = {&piece, 0};
        EDITSTREAM stream = {};
        stream.dwCookie = reinterpret_cast<DWORD_PTR>(&feed);
        stream.pfnCallback = Give;
        ::SendMessageW(hRich, EM_STREAMIN, flags, reinterpret_cast<LPARAM>(&stream));
        // The byte count catches a control that stopped early without reporting an error.
        if (stream.dwError != 0 || feed.nAt != piece.size())
            return FALSE;
        done += piece.size();
    }
    // A stop at this last call still answers FALSE, although all the text is in.
    return !pProgress || pProgress->Continue(done, total);
}

std::vector<std::string> CRichStreamIn::PlainPieces(LPCWSTR pText, size_t nLength, size_t nBytes)
{
    std::vector<std::string> pieces;
    // At least two units, so that stepping back by one below still leaves a piece that moves the
    // loop forward.
    const size_t units = nBytes / sizeof(WCHAR) > 2 ? nBytes / sizeof(WCHAR) : 2;
    for (size_t at = 0; at < nLength;)
    {
        size_t end = at + units < nLength ? at + units : nLength;
        if (end < nLength)
        {
            // Back to just after a line break within the last quarter.
            size_t cut = end;
            // With the default size a piece has 131072 units, and the search goes back at most
            // 32768 of them.
            while (cut > end - units / 4 && pText[cut - 1] != L'\n')
                --cut;
            if (pText[cut - 1] == L'\n')
                end = cut;
            else if (pText[end - 1] == L'\r' || (pText[end] >= 0xDC00 && pText[end] <= 0xDFFF))
                --end;
        }
        pieces.emplace_back(reinterpret_cast<const char*>(pText + at), (end - at) * sizeof(WCHAR));
        at = end;
    }
    return pieces;
}
