/*
 * Runs the clean-up menu commands on one edit window, singly or as a batch. Run is the way in: it
 * clears the stop flag, makes sure the text control exists and passes the command on, so the
 * private handlers rely on that check. Most of the text handlers fetch the whole text, compute a
 * new one and give it to the control in one replacement; inserting a file and realigning replace
 * only the selection. RunBatch calls Run again for its steps, apart from replace steps, and reads
 * the shared m_bStopped after each step to decide whether to go on.
 */
#include "TextCommands.h"

#include "BatchSteps.h"
#include "BookEditWnd.h"
#include "BookRich.h"
#include "FileChooser.h"
#include "MakeBatDlg.h"
#include "NumberedName.h"
#include "Resource.h"
#include "TextCleanup.h"
#include "TextCodec.h"
#include "ChineseScript.h"
#include "WholeFile.h"

#include <commdlg.h>

#include <algorithm>

namespace {

const UINT kCommands[] = {ID_TEXT_STRIP_HTML,    ID_TEXT_SWAP_QUOTES,    ID_TEXT_PAIR_QUOTES,   ID_TEXT_TIDY_CHINESE,
                          ID_TEXT_TO_SIMPLIFIED, ID_TEXT_TO_TRADITIONAL, ID_TEXT_JOIN_NUMBERED, ID_TEXT_JOIN_FOLDER,
                          ID_TEXT_JOIN_FILES,    ID_TEXT_INSERT_FILE,    ID_TEXT_REALIGN_DBCS,  ID_BATCH_EDIT,
                          ID_BATCH_RUN};
// The command each batch step kind runs (the replace step is apart).
const UINT kStepCommands[] = {0,
                              ID_TEXT_TO_SIMPLIFIED,
                              ID_TEXT_TO_TRADITIONAL,
                              ID_TEXT_STRIP_HTML,
                              ID_TEXT_SWAP_QUOTES,
                              ID_TEXT_PAIR_QUOTES,
                              ID_TEXT_JOIN_NUMBERED,
                              ID_TEXT_JOIN_FOLDER};
// A text file to insert is at most this large.
const ULONGLONG kMaxInsertBytes = 64ull << 20;

std::wstring Wide(const CString& strText)
{
    // The length is passed explicitly, here and in Text, so zero characters inside the text
    // survive the conversion.
    return std::wstring(strText.GetString(), static_cast<size_t>(strText.GetLength()));
}

CString Text(const std::wstring& text)
{
    return CString(text.c_str(), static_cast<int>(text.size()));
}

} // namespace

CTextCommands::CTextCommands(CBookEditWnd& wnd) : m_wnd(wnd) {}

BOOL CTextCommands::Handles(UINT nID)
{
    for (UINT nCommand : kCommands)
        if (nCommand == nID)
            return TRUE;
    return FALSE;
}

BOOL CTextCommands::RunsOnChineseText() const
{
    return CTextCleanup::IsChineseText(m_wnd.GetEncoding(), GetACP());
}

CString CTextCommands::WholeText() const
{
    return m_wnd.GetTextCtrl()->GetWholeText();
}

BOOL CTextCommands::Run(UINT nID)
{
    if (!Handles(nID))
        return FALSE;
    // Cleared for each command, the nested ones of a batch included, so a stop left by an earlier
    // command cannot end a later batch.
    m_bStopped = FALSE;
    CBookRich* pText = m_wnd.GetTextCtrl();
    // TRUE although nothing was done: the command belongs here even when there is no control to
    // work on.
    if (pText == nullptr || pText->GetSafeHwnd() == nullptr)
        return TRUE;
    const UINT nCodePage = CTextCleanup::EffectiveCodePage(m_wnd.GetEncoding(), GetACP());
    switch (nID)
    {
    case ID_TEXT_STRIP_HTML:
        StripHtml();
        break;
    case ID_TEXT_SWAP_QUOTES:
    case ID_TEXT_PAIR_QUOTES:
    case ID_TEXT_TIDY_CHINESE:
    case ID_TEXT_TO_SIMPLIFIED:
    case ID_TEXT_TO_TRADITIONAL:
    {
        const CString strText = WholeText();
        // Leaving here skips the replacement, so a command that does not apply does not mark the
        // text as modified.
        if (!RunsOnChineseText() || strText.IsEmpty())
            break;
        CString strNew;
        if (nID == ID_TEXT_SWAP_QUOTES)
            strNew = Text(CTextCleanup::SwapQuotes(Wide(strText), nCodePage));
        else if (nID == ID_TEXT_PAIR_QUOTES)
            strNew = Text(CTextCleanup::PairQuotes(Wide(strText)));
        else if (nID == ID_TEXT_TIDY_CHINESE)
            strNew = Text(CTextCleanup::TidyChinese(Wide(strText)));
        else
        {
            // Convert changes its argument in place, so it is given the copy that then goes into
            // the control.
            strNew = strText;
            if (nID == ID_TEXT_TO_SIMPLIFIED)
                CChineseScript::Convert(strNew, CChineseScript::TO_SIMPLIFIED);
            else
                CChineseScript::Convert(strNew, CChineseScript::TO_TRADITIONAL);
        }
        ReplaceWholeText(strNew);
        break;
    }
    case ID_TEXT_JOIN_NUMBERED:
        JoinNumbered();
        break;
    case ID_TEXT_JOIN_FOLDER:
        JoinFolder();
        break;
    case ID_TEXT_JOIN_FILES:
        JoinFiles();
        break;
    case ID_TEXT_INSERT_FILE:
        InsertFile();
        break;
    case ID_TEXT_REALIGN_DBCS:
        Realign();
        break;
    case ID_BATCH_EDIT:
    {
        CMakeBatDlg dlg(&m_wnd);
        // The dialog's result is not needed here: RunBatch loads the steps from the batch file
        // each time it runs.
        dlg.DoModal();
        break;
    }
    case ID_BATCH_RUN:
        RunBatch();
        break;
    }
    return TRUE;
}

BOOL CTextCommands::ReplaceWholeText(const CString& strText)
{
    CBookRich* pText = m_wnd.GetTextCtrl();
    long nStart = 0;
    long nEnd = 0;
    // Selection and first line are read before the replacement, since afterwards the control would
    // report those of the new text.
    pText->GetSel(nStart, nEnd);
    const int nFirstLine = pText->GetFirstVisibleLine();
    m_bStopped = !pText->ReplaceAllText(strText);
    pText->SetFocus();
    if (m_bStopped)
        return FALSE;
    pText->SetModify(TRUE);
    pText->LineScroll(nFirstLine - pText->GetFirstVisibleLine());
    pText->SetSel(nStart, nEnd);
    return TRUE;
}

void CTextCommands::StripHtml()
{
    const CString strText = WholeText();
    if (strText.IsEmpty())
        return;
    CBookRich* pText = m_wnd.GetTextCtrl();
    m_bStopped = !pText->ReplaceAllText(Text(CTextCleanup::StripHtml(Wide(strText))));
    if (m_bStopped)
        return;
    pText->LineScroll(-pText->GetFirstVisibleLine());
    pText->SetSel(0, 0);
    pText->SetFocus();
    pText->SetModify(TRUE);
}

BOOL CTextCommands::AskJoin()
{
    if (!m_wnd.IsJoined())
        return TRUE;
    CString strAsk;
    strAsk.LoadString(IDS_MARKUP_JOIN_AGAIN);
    return AfxMessageBox(strAsk, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CTextCommands::FinishJoin(const CString& strText)
{
    // A stopped replacement must not set the joined mark, or the next join would ask about one
    // that never took place.
    if (!ReplaceWholeText(strText))
        return;
    m_wnd.SetJoined(TRUE);
    m_wnd.ShowStatus(L"");
}

void CTextCommands::AppendFiles(CString& strText, const std::vector<std::wstring>& paths)
{
    for (const std::wstring& path : paths)
    {
        CString strFile;
        // A file that cannot be loaded or is empty is passed over and the rest still follow,
        // unlike in JoinNumbered.
        if (m_wnd.LoadTextFile(path.c_str(), strFile, m_wnd.GetEncoding()) && !strFile.IsEmpty())
            strText += L"\r\n" + strFile;
    }
}

void CTextCommands::JoinNumbered()
{
    if (m_wnd.GetCurrentPath().IsEmpty() || !AskJoin())
        return;
    CString strText = WholeText();
    CNumberedName names(Wide(m_wnd.GetCurrentPath()));
    std::wstring path;
    while (names.Next(path))
    {
        CString strFile;
        // The first name that does not load, or loads empty, ends the series: with ch009.txt open,
        // a missing ch012.txt stops it after ch011.txt even if ch013.txt exists.
        if (!m_wnd.LoadTextFile(path.c_str(), strFile, m_wnd.GetEncoding()) || strFile.IsEmpty())
            break;
        strText += L"\r\n" + strFile;
    }
    FinishJoin(strText);
}

void CTextCommands::JoinFolder()
{
    const CString strPath = m_wnd.GetCurrentPath();
    if (strPath.IsEmpty() || !AskJoin())
        return;
    const CString strFolder = CFileChooser::FolderOf(strPath);
    if (strFolder.IsEmpty())
        return;
    std::vector<std::wstring> paths;
    WIN32_FIND_DATAW found;
    // The pattern and the paths are formed by plain concatenation, so strFolder has to end in a
    // separator.
    const HANDLE hFind = FindFirstFileW(strFolder + L"*.*", &found);
    if (hFind != INVALID_HANDLE_VALUE)
    {
        do
        {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                paths.push_back(Wide(strFolder) + found.cFileName);
        } while (FindNextFileW(hFind, &found));
        FindClose(hFind);
    }
    // FindNextFileW promises no order, so it is this sort that fixes the sequence of the joined
    // text.
    CTextCleanup::SortPaths(paths);
    CString strText = WholeText();
    AppendFiles(strText, paths);
    FinishJoin(strText);
}

void CTextCommands::JoinFiles()
{
    const CString strPath = m_wnd.GetCurrentPath();
    if (strPath.IsEmpty() || !AskJoin())
        return;
    std::vector<std::wstring> paths;
    CFileChooser::OpenMany(m_wnd.GetSafeHwnd(), IDS_MARKUP_TEXT_FILTER, CFileChooser::FolderOf(strPath), paths);
    // The files are joined in sorted path order, whatever order the chooser gave them in.
    CTextCleanup::SortPaths(paths);
    CString strText = WholeText();
    AppendFiles(strText, paths);
    FinishJoin(strText);
}

void CTextCommands::InsertFile()
{
    CString strPath;
    if (!CFileChooser::Open(m_wnd.GetSafeHwnd(), IDS_MARKUP_TEXT_FILTER, L"txt", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                            CFileChooser::FolderOf(m_wnd.GetCurrentPath()), strPath))
        return;
    std::string bytes;
    if (!ReadWholeFile(strPath, kMaxInsertBytes, bytes))
        return;
    // The file's own mark decides, else the system's code page: the
    // document's encoding is not the inserted file's.
    std::wstring text;
    bool hasNul = false;
    if (CTextCodec::Decode(bytes, CTextCodec::ENCODING_SYSTEM, text, hasNul) != CTextCodec::DECODE_OK)
        return;
    // ReplaceSel takes a zero-terminated string, so a zero left in the text would cut off
    // everything after it.
    text.erase(std::remove(text.begin(), text.end(), L'\0'), text.end());
    m_wnd.GetTextCtrl()->ReplaceSel(Text(text), TRUE);
}

BOOL CTextCommands::CanRealign() const
{
    const CBookRich* pText = m_wnd.GetTextCtrl();
    const int nEncoding = m_wnd.GetEncoding();
    // Callers can ask this without going through Run, so the control is checked here as well.
    if (pText == nullptr || pText->GetSafeHwnd() == nullptr || nEncoding == CTextCodec::ENCODING_UTF16 ||
        nEncoding == CTextCodec::ENCODING_UTF8)
        return FALSE;
    long nStart = 0;
    long nEnd = 0;
    pText->GetSel(nStart, nEnd);
    return nEnd > nStart;
}

void CTextCommands::Realign()
{
    const int nEncoding = m_wnd.GetEncoding();
    // Run does not ask CanRealign first, so the encoding is tested again before any bytes are
    // moved.
    if (nEncoding == CTextCodec::ENCODING_UTF16 || nEncoding == CTextCodec::ENCODING_UTF8)
        return;
    CBookRich* pText = m_wnd.GetTextCtrl();
    const CString strSelected = pText->GetSelText();
    if (strSelected.IsEmpty())
    {
        CString strText;
        strText.LoadString(IDS_MARKUP_REALIGN_EMPTY);
        AfxMessageBox(strText, MB_OK);
        return;
    }
    // Only the selected characters are turned into bytes, so where the selection starts decides
    // which byte is given up for the blank.
    pText->ReplaceSel(Text(CTextCleanup::RealignDoubleBytes(Wide(strSelected), CTextCodec::CodePageOf(nEncoding))),
                      TRUE);
}

// Each step through the same handler as its menu command, with its own
// conditions and questions; a step that does nothing does not stop the rest.
void CTextCommands::RunBatch()
{
    std::vector<std::wstring> steps;
    CString strError;
    // Results other than the two refused below go on with whatever steps were loaded; with none,
    // the loop does nothing.
    const int nLoad = CBatchSteps::Load(CBatchSteps::DefaultPath(), steps, strError);
    // Half a batch is not run: the user is told what is wrong with the file.
    if (nLoad == CBatchSteps::LOAD_NOT_A_BATCH || nLoad == CBatchSteps::LOAD_DAMAGED)
    {
        CString strText;
        strText.Format(IDS_MARKUP_BATCH_REFUSED, strError.GetString());
        AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    for (const std::wstring& step : steps)
    {
        // Kinds index kStepCommands directly, so its order must match their numbering. The replace
        // step is handled apart because it carries its own text: the first line is what to find,
        // the second what to put there, and without a second line the matches are replaced by an
        // empty string.
        const int nKind = CBatchSteps::KindOf(step);
        if (nKind == CBatchSteps::BATCH_REPLACE_ALL)
        {
            const std::vector<std::wstring> lines = CBatchSteps::LinesOf(step);
            const CString strFind = lines.empty() ? CString() : Text(lines[0]);
            const CString strReplacement = lines.size() < 2 ? CString() : Text(lines[1]);
            // Nothing to find replaces nothing.
            if (!strFind.IsEmpty() && !m_wnd.ReplaceAllSilently(strFind, strReplacement))
                m_bStopped = TRUE;
        }
        else if (nKind > 0 && nKind < CBatchSteps::KIND_COUNT)
            Run(kStepCommands[nKind]);
        // A step the user stopped stops the batch: the text is as the step
        // before left it.
        if (m_bStopped)
            return;
    }
}
