#include "MarkupDocument.h"

#include "AfxApp.h"
#include "BookEditWnd.h"
#include "HostProtocol.h"
#include "LineLimit.h"
#include "MarkupFile.h"
#include "Resource.h"
#include "TextCodec.h"
#include "FileFacts.h"
#include "FolderFor.h"
#include "WholeFile.h"

#include <algorithm>
#include <string>

namespace {

// Larger page files are refused rather than read whole into memory.
const ULONGLONG kMaxFileBytes = 256ull * 1024 * 1024;

std::wstring Wide(const CString& s)
{
    return std::wstring(static_cast<LPCWSTR>(s), static_cast<size_t>(s.GetLength()));
}

void ShowBox(UINT nStringId, UINT nType, LPCTSTR lpszArg, int nArg = 0)
{
    CString text;
    if (lpszArg)
        text.Format(nStringId, lpszArg);
    else
        text.Format(nStringId, nArg);
    AfxMessageBox(text, nType);
}

int AskBox(UINT nStringId, UINT nType, int nArg = 0)
{
    CString text;
    text.Format(nStringId, nArg);
    return AfxMessageBox(text, nType);
}

CString EncodingName(int nEncoding)
{
    if (nEncoding == CTextCodec::ENCODING_UTF16)
        return L"UTF-16 (Unicode)";
    if (nEncoding == CTextCodec::ENCODING_UTF8)
        return L"UTF-8";
    CString name;
    name.Format(IDS_MARKUP_CODE_PAGE_NAME, static_cast<int>(CTextCodec::CodePageOf(nEncoding)));
    return name;
}

// A file whose mark fixes its encoding is written in another one only when
// the user says so: it would silently become a different kind of file.
bool MayChangeEncoding(const CString& strTarget, int nEncoding)
{
    const int marked = CMarkupFile::MarkedEncodingOf(strTarget);
    if (marked < 0 || marked == nEncoding)
        return true;
    CString question;
    question.Format(IDS_MARKUP_ENCODING_CHANGE, strTarget.GetString(), EncodingName(marked).GetString(),
                    EncodingName(nEncoding).GetString());
    return AfxMessageBox(question, MB_YESNO | MB_ICONWARNING) == IDYES;
}

} // namespace

void CMarkupDocument::SetPath(LPCTSTR lpszPath)
{
    if (!lpszPath || m_strPath == lpszPath)
        return;
    m_strPath = lpszPath;
    if (!m_strBackupPath.IsEmpty())
        DeleteFileW(m_strBackupPath);
    m_strBackupPath = CMarkupFile::BackupPathOf(AfxGetProgramDir(), lpszPath);
}

int CMarkupDocument::Read(const CString& strPath)
{
    CBookRich* pText = m_wnd.GetTextCtrl();
    SetPath(strPath);
    BOOL recovered = FALSE;
    CString text;
    if (FileExists(m_strBackupPath) && AskBox(IDS_MARKUP_RECOVER, MB_YESNO | MB_ICONWARNING) == IDYES)
        recovered = TRUE;
    if (!Load(recovered ? m_strBackupPath : strPath, text, m_nEncoding))
        return CBookEditWnd::OPEN_UNREADABLE;
    // Refused before the pane lays anything out; the file is not this
    // document's, so nothing saved later can write over it.
    const CLineLimit::Line longest = CLineLimit::Longest(text.GetString(), static_cast<size_t>(text.GetLength()));
    if (longest.nLength > CLineLimit::kMaxLine)
    {
        CString message;
        message.Format(IDS_MARKUP_LINE_TOO_LONG_FILE, strPath.GetString(), static_cast<int>(longest.nNumber),
                       static_cast<int>(longest.nLength), static_cast<int>(CLineLimit::kMaxLine));
        AfxMessageBox(message, MB_OK | MB_ICONSTOP);
        m_strPath.Empty();
        return CBookEditWnd::OPEN_UNREADABLE;
    }
    // The file's mark decided how it was read, whatever encoding was asked
    // for; the document keeps it, so a save writes the file as it was.
    const int marked = CMarkupFile::MarkedEncodingOf(strPath);
    if (marked >= 0)
        m_nEncoding = marked;

    // A long load the user stopped leaves the document empty, as an
    // unreadable file does, without a word more.
    if (!pText->SetText(text))
        return CBookEditWnd::OPEN_CANCELLED;
    // No undo step may leave an empty document.
    pText->EmptyUndoBuffer();
    // A recovered text is not in the file yet: closing must offer to save it.
    pText->SetModify(recovered);
    pText->SetFocus();
    m_strPath = strPath;
    return 0;
}

int CMarkupDocument::Load(LPCTSTR lpszPath, CString& strText, int nEncoding)
{
    strText.Empty();
    if (!FileExists(lpszPath))
        return 0;
    m_wnd.ShowStatus(lpszPath);
    std::string bytes;
    if (!ReadWholeFile(lpszPath, kMaxFileBytes, bytes))
        return 0;
    std::wstring text;
    bool hasNul = false;
    const int decoded = CTextCodec::Decode(bytes, nEncoding, text, hasNul);
    if (decoded == CTextCodec::DECODE_BAD_CODE_PAGE)
        ShowBox(IDS_MARKUP_BAD_CODE_PAGE, MB_OK | MB_ICONSTOP, nullptr, nEncoding);
    if (decoded != CTextCodec::DECODE_OK)
        return 0;
    if (hasNul)
    {
        // The control ends its text at a NUL: without them the rest is kept.
        ShowBox(IDS_MARKUP_HAS_NUL, MB_OK | MB_ICONWARNING, lpszPath);
        text.erase(std::remove(text.begin(), text.end(), L'\0'), text.end());
    }
    strText = CString(text.c_str(), static_cast<int>(text.size()));
    return 1;
}

int CMarkupDocument::Save(LPCTSTR lpszPath)
{
    CString target;
    if (lpszPath)
        target = lpszPath;
    else if (!m_strPath.IsEmpty())
        target = m_strPath;
    else
    {
        m_wnd.Notify(PN_SAVE_AS, 0);
        return CBookEditWnd::SAVE_NO_PATH;
    }
    CBookRich* pText = m_wnd.GetTextCtrl();
    if (!pText)
        return CBookEditWnd::SAVE_NOT_WRITTEN;
    const CString text = pText->GetWholeText();
    if (text.IsEmpty())
        return 0;
    if (!MayChangeEncoding(target, m_nEncoding))
        return CBookEditWnd::SAVE_DECLINED;
    const int result = Write(target, text, m_nEncoding, FALSE);
    if (result == 0)
        pText->SetModify(FALSE);
    return result;
}

int CMarkupDocument::Write(LPCTSTR lpszTarget, const CString& strText, int nEncoding, BOOL bQuiet)
{
    std::string bytes;
    bool lossy = false;
    const int encoded = CTextCodec::Encode(Wide(strText), nEncoding, bytes, lossy);
    if (encoded == CTextCodec::ENCODE_BAD_CODE_PAGE)
    {
        if (!bQuiet)
            ShowBox(IDS_MARKUP_BAD_CODE_PAGE, MB_OK | MB_ICONSTOP, nullptr, nEncoding);
        return CBookEditWnd::SAVE_BAD_CODE_PAGE;
    }
    if (encoded != CTextCodec::ENCODE_OK)
        return CBookEditWnd::SAVE_NO_MEMORY;
    if (lossy && !bQuiet &&
        AskBox(IDS_MARKUP_LOSSY, MB_YESNO | MB_ICONWARNING, static_cast<int>(CTextCodec::CodePageOf(nEncoding))) !=
            IDYES)
        return CBookEditWnd::SAVE_DECLINED;

    // The file is replaced only once its new bytes are all on disk beside it.
    if (!CMarkupFile::Replace(lpszTarget, bytes))
    {
        if (!bQuiet)
            ShowBox(IDS_MARKUP_SAVE_FAILED, MB_OK | MB_ICONSTOP, lpszTarget);
        return CBookEditWnd::SAVE_NOT_WRITTEN;
    }
    return 0;
}

BOOL CMarkupDocument::MayDiscard()
{
    CBookRich* pText = m_wnd.GetTextCtrl();
    if (!pText || !pText->GetModify())
        return TRUE;
    const int answer = AskBox(IDS_MARKUP_SAVE_ASK, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL)
        return FALSE;
    // A save that did not happen (refused, failed, or Save As cancelled)
    // keeps the document: dropping it would lose the text.
    return answer != IDYES || (m_wnd.SaveFile(nullptr), !pText->GetModify());
}

void CMarkupDocument::Forget()
{
    m_strPath.Empty();
    if (!m_strBackupPath.IsEmpty())
        DeleteFileW(m_strBackupPath);
}

void CMarkupDocument::WriteBackup()
{
    CBookRich* pText = m_wnd.GetTextCtrl();
    if (!pText || m_strBackupPath.IsEmpty())
        return;
    // In UTF-16, which holds every character whatever the document's
    // encoding; its mark makes it read back right.
    const CString text = pText->GetWholeText();
    if (text.IsEmpty())
        return;
    MakeFolderFor(m_strBackupPath);
    Write(m_strBackupPath, text, CTextCodec::ENCODING_UTF16, TRUE);
}
