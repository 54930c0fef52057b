/*
 * Keeps markup source coloured in a rich edit pane by feeding it RTF that CMarkupRtf builds from
 * one scheme of prologue, colours and tag names. A whole text goes through MakePieces, while an
 * edit arrives as EN_CHANGE in OnChange, which rebuilds just the lines around the selection. The
 * event mask ties the two together: it is cleared while ReplaceSelectionWithRtf or UndoEdit
 * changes the text, so that colouring does not set off OnChange again, and it must be set back
 * afterwards.
 */
#include "BookRichEx.h"

#include "Resource.h"
#include "FileFacts.h"
#include "WholeFile.h"

#include <cstdio>

IMPLEMENT_DYNAMIC(CBookRichEx, CBookRich)

BEGIN_MESSAGE_MAP(CBookRichEx, CBookRich)
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
END_MESSAGE_MAP()

CBookRichEx::CBookRichEx()
{
    CString names, shortNames;
    names.LoadString(IDS_MARKUP_TAG_NAMES);
    shortNames.LoadString(IDS_MARKUP_TAG_SHORT_NAMES);
    m_names.Load(names, shortNames);
    m_scheme.strPrologue.LoadString(IDS_MARKUP_RTF_PROLOGUE);
    m_scheme.colours = SyntaxColours::Defaults();
    // The scheme only points at this object's name list, so a copy of the scheme must not outlive
    // the pane.
    m_scheme.pNames = &m_names;
}

CBookRichEx::~CBookRichEx() = default;

void CBookRichEx::SetColours(const SyntaxColours& colours)
{
    m_scheme.colours = colours;
    SetBackground(colours.slot[SyntaxColours::BACKGROUND]);
    if (!::IsWindow(m_hWnd))
        return;
    SetText(GetWholeText());
}

BOOL CBookRichEx::MakePieces(LPCTSTR lpszText, std::vector<std::string>& pieces, CRichStreamIn::Format& format)
{
    if (!*lpszText)
        return CBookRich::MakePieces(lpszText, pieces, format);
    std::vector<CMarkupRtf::Cut> cuts;
    const std::string built = CMarkupRtf::Build(lpszText, static_cast<int>(wcslen(lpszText)), m_scheme, TRUE,
                                                CRichStreamIn::kPieceBytes, cuts);

    // The RTF goes through a work file, so a text that cannot be written out
    // leaves the control as it was.
    CString work;
    MakeTempFileName(work);
    if (work.IsEmpty())
        return FALSE;
    // Binary mode matters: the cuts were made on these exact bytes, and newline translation would
    // change them.
    FILE* file = _wfopen(work, L"wb");
    const bool written = file && fwrite(built.data(), 1, built.size(), file) == built.size();
    if (file)
        fclose(file);
    std::string rtf;
    const bool read = written && ReadWholeFile(work, built.size(), rtf);
    DeleteFileW(work);
    if (!read)
        return FALSE;
    pieces = CMarkupRtf::Split(rtf, cuts);
    format = CRichStreamIn::RTF;
    return TRUE;
}

void CBookRichEx::OnWholeTextSet(LPCTSTR lpszText)
{
    if (*lpszText)
        SetEventMask(ENM_SELCHANGE | ENM_CHANGE);
}

void CBookRichEx::ReplaceSelectionWithRtf(const std::string& rtf)
{
    SetEventMask(0);
    SetTextEx(rtf.c_str(), ST_KEEPUNDO | ST_SELECTION, 0);
    SetEventMask(ENM_SELCHANGE | ENM_CHANGE);
}

void CBookRichEx::OnChange()
{
    long start = 0, end = 0;
    GetSel(start, end);
    // Without FR_DOWN this searches backwards from the selection. In "ab\rcd\ref" with the caret
    // at 4, a is 2 and b is 5, so "\rcd" is rebuilt: the leading break is included, the closing
    // one is not.
    const long a = FindText(0, start, 0, L"\r");
    const long b = FindText(FR_DOWN | 8, end, -1, L"\r");
    // The first and the last line have no break on one side: they keep
    // their colours until the text is set again.
    if (a < 0 || b < 0 || a >= b)
        return;
    CString range;
    GetTextRange(a, b, range);
    const std::string rtf = CMarkupRtf::Build(range, range.GetLength(), m_scheme, FALSE);

    HideSelection(TRUE, FALSE);
    SetSel(a, b);
    ReplaceSelectionWithRtf(rtf);
    SetSel(start, end);
    HideSelection(FALSE, FALSE);
}

BOOL CBookRichEx::UndoEdit()
{
    // Nothing typed since the last whole text: that text's replacement is
    // what undo takes back.
    if (!OwnCanUndo())
        return CBookRich::UndoEdit();
    // Notifications stay off, or the undo itself would be coloured as a new change. The first
    // EM_UNDO takes back the colouring, the second the typing under it.
    SetEventMask(0);
    DefWindowProc(EM_UNDO, 0, 0);
    if (OwnCanUndo())
        DefWindowProc(EM_UNDO, 0, 0);
    long start = 0, end = 0;
    GetSel(start, end);
    SetSel(end, end);
    SetEventMask(ENM_SELCHANGE | ENM_CHANGE);
    return TRUE;
}
