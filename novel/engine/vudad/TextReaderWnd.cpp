/*
 * Lays a decoded text out into pages, draws two of them at a time into a back buffer and answers
 * the keys, menu and commands that change what is shown. Open replaces the document and ends in
 * Relayout, which runs Paginate to fill the page table and then GoToSpread, which draws through
 * DrawSpread and notifies the host. The setup and font handlers save the settings before they call
 * Relayout, while a new text quality only forces a redraw. These steps share m_nPage, the left
 * page shown, and m_nDrawnPage, which is set to -1 when the drawn picture is stale.
 */
#include "TextReaderWnd.h"

#include <algorithm>
#include <climits>
#include <commdlg.h>

#include "AfxScoped.h"
#include "BackgroundTiles.h"
#include "CodePageChoice.h"
#include "DrawnMenu.h"
#include "LanguageTable.h"
#include "NovelApp.h"
#include "XmlDocument.h"
#include "Resource.h"
#include "SuperDC.h"
#include "TextSetupDlg.h"
#include "ResourceFile.h"

namespace {

const int kSpineOffset = 18;  // the spine picture starts this far left of the middle
const int kSpineStep = 32;    // and is repeated down the window at this step
const int kSpineWeight = 176; // its blend weight
const int kPictureMask = 0xFF00FF; // key colour of the context menu's pictures

// The typed page number is one value for the whole plug-in; 0 when none.
int s_nTyped = 0;

// The context menu with the text of one item replaced after loading.
class CTextPopupMenu : public CDrawnMenu
{
public:
    // Matches by command id, not by position; an id that m_items does not hold changes nothing.
    void SetItemText(UINT nID, const CString& strText)
    {
        for (auto& pItem : m_items)
            if (pItem->nID == nID)
                pItem->strText = strText;
    }
};

} // namespace

BEGIN_MESSAGE_MAP(CTextReaderWnd, CPageWindow)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_RBUTTONDOWN()
    ON_MESSAGE(UM_HOST_COMMAND, OnHostCommand)
    ON_COMMAND(ID_TEXT_RELAYOUT, OnRelayout)
    ON_COMMAND(ID_TEXT_SETUP, OnSetup)
    ON_COMMAND(ID_TEXT_FONT, OnFont)
    ON_COMMAND_RANGE(ID_NOVEL_QUALITY0, ID_NOVEL_QUALITY3, OnQuality)
    ON_UPDATE_COMMAND_UI_RANGE(ID_NOVEL_QUALITY0, ID_NOVEL_QUALITY3, OnUpdateQuality)
    ON_COMMAND_RANGE(ID_TEXT_ENCODING_SYSTEM, ID_TEXT_ENCODING_UTF8, OnEncoding)
    ON_COMMAND(ID_TEXT_ENCODING_CODEPAGE, OnCodePage)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TEXT_ENCODING_SYSTEM, ID_TEXT_ENCODING_CODEPAGE, OnUpdateEncoding)
END_MESSAGE_MAP()

CTextReaderWnd::CTextReaderWnd()
{
    // The spine picture is decoded at once, so its temporary file is not
    // shared with other windows for their lives.
    CString strSpine = L"mid.jpg";
    // 0 means the file was written. After a failure m_spine stays empty and DrawSpine draws
    // nothing.
    if (ResourceToTempFile(IDR_ENGINE_FOLD, L"DAT", strSpine) == 0)
    {
        m_spine.Load(strSpine);
        ::DeleteFileW(strSpine);
    }
}

CTextReaderWnd::~CTextReaderWnd()
{
    // Does nothing after OnDestroy, which has already put the old font back and cleared
    // m_bFontSelected.
    DeselectFont();
}

void CTextReaderWnd::ReadSettings()
{
    // Without a settings document m_settings keeps the values it has.
    if (const CXmlDocument* pSettings = AfxGetNovelApp().Settings().Get())
        ReadTextSettings(*pSettings, m_settings);
}

void CTextReaderWnd::WriteSettings()
{
    WriteTextSettings(AfxGetNovelApp().Settings(), m_settings);
}

// ---------------------------------------------------------------- creation

int CTextReaderWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CPageWindow::OnCreate(lpCreateStruct) == -1)
        return -1;
    ReadSettings();
    // Without a buffer the window stays blank.
    MakeBackBuffer(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN), FALSE);
    // A missing module is only reported; the window is still created.
    if (!LoadPublicModule())
        AfxMessageBox(L"rPublic.dll File No Found!", MB_OK);
    return 0;
}

void CTextReaderWnd::OnDestroy()
{
    // Settings are saved and the font is put back before the base class handles the destruction,
    // while the window and its drawing context are still in use.
    WriteSettings();
    CloseDocument();
    DeselectFont();
    if (m_toolbar.m_hWnd)
        m_toolbar.DestroyWindow();
    CPageWindow::OnDestroy();
}

BOOL CTextReaderWnd::FillParent()
{
    CWnd* pParent = GetParent();
    if (!pParent)
        return FALSE;
    RECT rc;
    ::GetClientRect(pParent->m_hWnd, &rc);
    // MoveWindow sends WM_SIZE before it returns. The flag makes OnSize ignore that message, which
    // would otherwise call FillParent again from inside itself.
    m_bSizing = TRUE;
    MoveWindow(0, 0, rc.right, rc.bottom);
    m_bSizing = FALSE;
    return TRUE;
}

void CTextReaderWnd::OnSize(UINT, int, int)
{
    // The size in the message is not used: the window first takes its parent's client size, and
    // the layout then works from what it really got.
    if (m_bSizing || !FillParent())
        return;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    // Before a text is open there is nothing to lay out; an open empty
    // text is painted blank to the new size.
    if (rc.right > 0 && rc.bottom > 0 && m_document)
        Relayout();
}

// ---------------------------------------------------------------- open and close

int CTextReaderWnd::Open(LPCTSTR lpszPath)
{
    if (!lpszPath)
        return OPEN_NO_PATH;
    if (!*lpszPath)
        return OPEN_EMPTY_PATH;
    // The path may be the open document's own: copied before it closes.
    const CString strPath = lpszPath;
    // From here on the old text is gone, so a failure below leaves the window without a document.
    CloseDocument();
    std::unique_ptr<CTextDocument> document(new CTextDocument);
    const int nResult = document->Open(strPath, m_nNextEncoding);
    if (nResult != 0)
        return nResult;
    // Opening may settle on another encoding than the one asked for; the result becomes the
    // starting point for the next text.
    m_nNextEncoding = document->GetEncoding();
    if (!FillParent())
        return OPEN_NO_PARENT;
    // A resize the host makes on this notice is laid out below, once.
    Notify(PN_LAYOUT_CHANGED, 0);
    ReadSettings();
    // The document is handed over only after FillParent and the notice, so an OnSize during either
    // finds m_document null and does not lay out.
    m_document = std::move(document);
    Relayout();
    return 0;
}

void CTextReaderWnd::CloseDocument()
{
    // The page table, the page numbers and the loaded flag all describe the document, so they are
    // reset with it. Open does not set m_bLoaded again; its caller does, from the result.
    m_document.reset();
    m_pages.Clear();
    m_bLoaded = FALSE;
    m_nPage = 0;
    m_nDrawnPage = -1;
}

const std::wstring& CTextReaderWnd::GetText() const
{
    // A lasting empty string, so that a reference can be returned without a document. A reference
    // to a real text holds only until CloseDocument.
    static const std::wstring s_none;
    return m_document ? m_document->GetText() : s_none;
}

// ---------------------------------------------------------------- layout

void CTextReaderWnd::SelectFont()
{
    if (!m_pDC)
        return;
    // The font must be out of the drawing context before Recreate replaces it, since GDI does not
    // delete a font that is selected.
    DeselectFont();
    m_font.SetFaceName(m_settings.fontFace);
    m_font.SetSize(m_settings.fontSize);
    // fontStyle is a set of bits: 1 bold, 2 italic, 4 underline, 8 strike-out. A value of 5 is
    // bold and underlined. OnFont packs and unpacks the same bits.
    m_font.SetBold((m_settings.fontStyle & 1) != 0);
    m_font.SetItalic((m_settings.fontStyle & 2) != 0);
    m_font.SetUnderline((m_settings.fontStyle & 4) != 0);
    m_font.SetStrikeOut((m_settings.fontStyle & 8) != 0);
    m_font.Recreate();
    CFont* pPrevious = m_pDC->SelectObject(&m_font);
    m_hPreviousFont = pPrevious ? pPrevious->m_hObject : nullptr;
    m_bFontSelected = TRUE;
    // The pager selects a copy without underline and strike-out, which it
    // draws itself.
    m_pager.SetFont(m_pDC, m_settings.lineStep, m_settings.wordStep, m_settings.paragraphStep, m_settings.format);
}

void CTextReaderWnd::DeselectFont()
{
    // The flag makes repeated calls harmless, so callers need not know whether a font is selected.
    if (!m_bFontSelected || !m_pDC)
        return;
    if (m_hPreviousFont)
        m_pDC->SelectObject(CFont::FromHandle(static_cast<HFONT>(m_hPreviousFont)));
    m_hPreviousFont = nullptr;
    m_bFontSelected = FALSE;
}

void CTextReaderWnd::Relayout()
{
    if (!m_pDC)
        return;
    // Taken before Paginate, which clears the page table and sets m_nPage to 0.
    const int nKeep = m_pages.KeptIndex(m_nPage);
    CString strPaginating;
    strPaginating.LoadString(IDS_ENGINE_PAGINATING);
    SetStatusText(strPaginating);
    {
        CWaitCursor wait;
        Paginate();
        SetStatusText(L"");
    }
    // The spread may keep its number while its contents change, and DrawSpread skips a page whose
    // number equals m_nDrawnPage.
    m_nDrawnPage = -1;
    // The kept character's page is halved to give its spread: page 7 gives spread 3, which shows
    // pages 6 and 7.
    if (m_pages.GetPageCount() > 0)
        GoToSpread(m_pages.PageOfIndex(nKeep) / 2);
    else
        DrawBlankSpread();
    Invalidate(FALSE);
}

void CTextReaderWnd::Paginate()
{
    m_pages.Clear();
    m_nPage = 0;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    const std::wstring& strText = GetText();
    // Leaves the page table empty, which Relayout answers with a blank spread.
    if (strText.empty() || rc.right <= 0 || rc.bottom <= 0 || !m_pDC)
        return;
    SelectFont();
    // Only the left page's rectangle is measured. In a window 1000 wide with pageLeft 40 and
    // pageRight 30 it runs from 40 to 470, and DrawSpread's right page from 530 to 960, both 430
    // wide. The two methods must agree on this, as DrawSpread lays pages out again from the starts
    // recorded here.
    m_pager.SetRect(m_settings.pageLeft, m_settings.pageUp, rc.right / 2 - m_settings.pageRight,
                    rc.bottom - m_settings.pageDown);
    const WCHAR* text = strText.c_str();
    const int length = static_cast<int>(strText.size());
    // Build calls back with the start of a page, and the pager lays out one page from there. A
    // false result means the table could not take the whole text; the pages it holds are still
    // shown.
    const bool whole = m_pages.Build([&](int start) { return m_pager.LayOutPage(text, length, start); }, length);
    DeselectFont();
    if (!whole)
        AfxMessageBox(L"Too many pages...", MB_OK);
}

void CTextReaderWnd::GoToSpread(int nSpread)
{
    SetStatusText(L"");
    if (m_pages.GetPageCount() == 0)
        return;
    nSpread = m_pages.ClampSpread(nSpread);
    // Pages count from 0 and the left page is always even: spread 3 starts at page 6.
    m_nPage = 2 * nSpread;
    DrawSpread();
    // The host is told the clamped spread number, even when DrawSpread found the page already
    // drawn.
    Notify(PN_PAGE_CHANGED, nSpread);
}

void CTextReaderWnd::DrawSpread()
{
    const std::wstring& strText = GetText();
    // Redrawing is skipped when the buffer already holds this page, so a caller that changed the
    // look must set m_nDrawnPage to -1 first.
    if (strText.empty() || !m_pDC || m_nPage == m_nDrawnPage || m_nPage >= m_pages.GetPageCount())
        return;
    CWaitCursor wait;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    const int W = rc.right, H = rc.bottom;
    const TextReaderSettings& s = m_settings;
    PaintBackground(W, H);
    m_pDC->SetTextColor(s.fontColor);
    m_pDC->SetBkMode(TRANSPARENT);
    m_pDC->SetTextQuality(s.fontSmooth);
    SelectFont();
    const RECT left = {s.pageLeft, s.pageUp, W / 2 - s.pageRight, H - s.pageDown};
    // The margins are mirrored about the middle: pageLeft is the outer margin of both pages and
    // pageRight the inner one.
    const RECT right = {W / 2 + s.pageRight, s.pageUp, W - s.pageLeft, H - s.pageDown};
    // Columns run from right to left: a vertical book starts on the right.
    const RECT& first = s.format ? right : left;
    const RECT& second = s.format ? left : right;
    const WCHAR* text = strText.c_str();
    const int length = static_cast<int>(strText.size());
    m_pager.SetRect(first.left, first.top, first.right, first.bottom);
    const int nFirst = m_pager.LayOutPage(text, length, m_pages.GetStart(m_nPage));
    m_pager.Draw();
    // The second page stays blank when the text ends on the first, as with an odd number of pages.
    if (nFirst != 0 && m_nPage + 1 < m_pages.GetPageCount())
    {
        m_pager.SetRect(second.left, second.top, second.right, second.bottom);
        m_pager.LayOutPage(text, length, m_pages.GetStart(m_nPage + 1));
        m_pager.Draw();
    }
    DeselectFont();
    // Drawn after the text, so the spine is blended over both pages.
    DrawSpine(W, H);
    m_nDrawnPage = m_nPage;
    Invalidate(FALSE);
}

void CTextReaderWnd::DrawBlankSpread()
{
    // A text with nothing to show (an empty file) still shows its two
    // pages, blank, rather than the black of a fresh back buffer.
    if (!m_pDC)
        return;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    PaintBackground(rc.right, rc.bottom);
    DrawSpine(rc.right, rc.bottom);
}

void CTextReaderWnd::DrawSpine(int nWidth, int nHeight)
{
    if (m_spine.IsEmpty())
        return;
    // The copies down the window are blended as one column: one read and
    // write of the back buffer instead of one per copy.
    const int nCopies = nHeight / kSpineStep + 1;
    // A height of 600 gives 600 / 32 + 1 = 19 copies, the last starting at 576, so the column is
    // 576 rows plus the picture's height.
    const int nColumnHeight = (nCopies - 1) * kSpineStep + m_spine.GetHeight();
    // The height alone tells whether the column can be reused, because the spine picture does not
    // change after the constructor.
    if (m_spineColumn.GetHeight() != nColumnHeight)
    {
        m_spineColumn.Allocate(m_spine.GetWidth(), nColumnHeight);
        const int nRowBytes = m_spine.GetRowBytes();
        // Where the picture is taller than the step, a later copy overwrites the lower rows of the
        // one before it.
        for (int i = 0; i < nCopies && !m_spineColumn.IsEmpty(); ++i)
            for (int row = 0; row < m_spine.GetHeight(); ++row)
            {
                // Rows are stored bottom-up.
                const int nTop = i * kSpineStep + row;
                memcpy(m_spineColumn.GetPixels() + static_cast<size_t>(nColumnHeight - 1 - nTop) * nRowBytes,
                       m_spine.GetPixels() + static_cast<size_t>(m_spine.GetHeight() - 1 - row) * nRowBytes,
                       static_cast<size_t>(nRowBytes));
            }
    }
    m_spineColumn.DrawBlend(m_back.GetDC(), nWidth / 2 - kSpineOffset, 0, kSpineWeight, -1, -1);
}

void CTextReaderWnd::PaintBackground(int nWidth, int nHeight)
{
    // m_strBackground names the picture now decoded in m_background, so a repaint with the same
    // file loads nothing. It is emptied before a load, so a failed one is not taken for a decoded
    // picture.
    if (!m_settings.bkPic.IsEmpty() && m_settings.bkPic != m_strBackground)
    {
        m_strBackground.Empty();
        if (m_background.Load(m_settings.bkPic, this) && !m_background.IsEmpty())
            m_strBackground = m_settings.bkPic;
        else
            m_settings.bkPic.Empty(); // written so at the next save
    }
    // Tested again because a failed load above has just emptied the name; the plain colour then
    // takes the picture's place.
    if (m_settings.bkPic.IsEmpty())
    {
        ScopedGdiObject<HBRUSH> brush(::CreateSolidBrush(m_settings.bkColor));
        RECT rc = {0, 0, nWidth, nHeight};
        ::FillRect(m_back.GetDC(), &rc, brush);
        return;
    }
    const TileRun across = LayOutTiles(nWidth, m_background.GetWidth());
    const TileRun down = LayOutTiles(nHeight, m_background.GetHeight());
    for (int j = 0; j < down.count; ++j)
        for (int i = 0; i < across.count; ++i)
            m_background.Draw(m_back.GetDC(), across.first + i * across.size, down.first + j * down.size, across.size,
                              down.size);
}

BOOL CTextReaderWnd::ShowDialogBar(CWnd* pBar)
{
    // The bar is made once; while it exists a further call returns FALSE.
    if (!pBar || !pBar->m_hWnd || m_toolbar.m_hWnd)
        return FALSE;
    if (!m_toolbar.CreateIn(IDD_TEXT_BAR, pBar))
        return FALSE;
    pBar->ShowWindow(SW_SHOW);
    return TRUE;
}

// ---------------------------------------------------------------- keys

BOOL CTextReaderWnd::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message != WM_KEYDOWN)
        return CPageWindow::PreTranslateMessage(pMsg);
    const UINT nKey = static_cast<UINT>(pMsg->wParam);
    if (nKey >= '0' && nKey <= '9')
    {
        const int nDigit = static_cast<int>(nKey - '0');
        // Drops a digit that would overflow int: after 214748364 a 7 is still taken, giving
        // INT_MAX, but an 8 is ignored.
        if (s_nTyped <= (INT_MAX - nDigit) / 10)
            s_nTyped = s_nTyped * 10 + nDigit;
        CString strStatus;
        strStatus.Format(IDS_ENGINE_GO_TO_PAGE, s_nTyped);
        SetStatusText(strStatus);
        return CPageWindow::PreTranslateMessage(pMsg);
    }
    switch (nKey)
    {
    case VK_RETURN:
        // The typed number counts spreads from 1, so 3 goes to spread 2, whose left page is 4.
        // GoToSpread clamps a number that is too large.
        if (s_nTyped > 0)
            GoToSpread(s_nTyped - 1);
        s_nTyped = 0;
        return TRUE;
    case VK_LEFT:
        OnPrevious();
        return TRUE;
    case VK_RIGHT:
        OnNext();
        return TRUE;
    default:
        return CPageWindow::PreTranslateMessage(pMsg);
    }
}

// ---------------------------------------------------------------- context menu

void CTextReaderWnd::OnRButtonDown(UINT, CPoint point)
{
    if (GetText().empty())
        return;
    CTextPopupMenu menu;
    CDrawnMenu::SetMenuOption(CDrawnMenu::OPTION_FLAT);
    if (!menu.LoadMenu(IDM_TEXT_POPUP))
        return;
    menu.SetBitmapBackground(kPictureMask);
    menu.LoadToolBar(IDR_TEXT_POPUP_PICTURES);
    CDrawnMenu* pPopup = menu.GetDrawnSubMenu(0);
    if (!pPopup)
        return;
    pPopup->CheckMenuRadioItem(ID_NOVEL_QUALITY0, ID_NOVEL_QUALITY3, ID_NOVEL_QUALITY0 + m_settings.fontSmooth,
                               MF_BYCOMMAND);
    const int nEncoding = GetEncoding();
    // Encodings 0 to 2 each have their own item, in the order of the ids; a larger value is a code
    // page and marks the code page item.
    const UINT nEncodingItem = nEncoding > 2 ? ID_TEXT_ENCODING_CODEPAGE : ID_TEXT_ENCODING_SYSTEM + nEncoding;
    pPopup->CheckMenuRadioItem(ID_TEXT_ENCODING_SYSTEM, ID_TEXT_ENCODING_CODEPAGE, nEncodingItem, MF_BYCOMMAND);
    CString strFull;
    strFull.LoadString(m_bFullScreen ? IDS_ENGINE_FULLSCREEN_OFF : IDS_ENGINE_FULLSCREEN_ON);
    menu.SetItemText(ID_NOVEL_FULLSCREEN, strFull);
    for (UINT nID : {ID_TEXT_SETUP, ID_TEXT_FONT, ID_TEXT_RELAYOUT})
        pPopup->EnableMenuItem(nID, MF_BYCOMMAND | MF_ENABLED);
    ClientToScreen(&point);
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// ---------------------------------------------------------------- commands

void CTextReaderWnd::OnRelayout()
{
    Relayout();
}

void CTextReaderWnd::OnSetup()
{
    // The dialog works on m_settings itself. Only OK leads to the save and the new layout.
    CTextSetupDlg dlg(m_settings, this);
    if (dlg.DoModal() != IDOK)
        return;
    WriteSettings();
    Relayout();
}

void CTextReaderWnd::OnFont()
{
    LOGFONTW lf{};
    lstrcpynW(lf.lfFaceName, m_settings.fontFace, LF_FACESIZE);
    // A negative height asks for the character height, without the internal leading that a
    // positive one would include.
    lf.lfHeight = -m_settings.fontSize;
    lf.lfWeight = (m_settings.fontStyle & 1) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (m_settings.fontStyle & 2) ? TRUE : FALSE;
    lf.lfUnderline = (m_settings.fontStyle & 4) ? TRUE : FALSE;
    lf.lfStrikeOut = (m_settings.fontStyle & 8) ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    CHOOSEFONTW cf{};
    cf.lStructSize = sizeof(cf);
    cf.hwndOwner = m_hWnd;
    cf.lpLogFont = &lf;
    // CF_EFFECTS lets the dialog offer underline, strike-out and colour; CF_INITTOLOGFONTSTRUCT
    // makes it start from lf.
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
    cf.rgbColors = m_settings.fontColor;
    if (!::ChooseFontW(&cf))
        return;
    m_settings.fontFace = lf.lfFaceName;
    // Tenths of a point to pixels at 96 dots an inch.
    m_settings.fontSize = cf.iPointSize * 2 / 15;
    m_settings.fontColor = cf.rgbColors;
    m_settings.fontStyle =
        (lf.lfWeight == FW_BOLD ? 1 : 0) + (lf.lfItalic ? 2 : 0) + (lf.lfUnderline ? 4 : 0) + (lf.lfStrikeOut ? 8 : 0);
    m_settings.Clamp();
    WriteSettings();
    Relayout();
}

void CTextReaderWnd::OnQuality(UINT nID)
{
    const int nQuality = static_cast<int>(nID - ID_NOVEL_QUALITY0);
    if (nQuality == m_settings.fontSmooth)
        return;
    m_settings.fontSmooth = nQuality;
    // The page number stays the same, so without this DrawSpread would skip the redraw. The page
    // breaks are kept, as the text is not paginated again.
    m_nDrawnPage = -1;
    GoToSpread(m_nPage / 2);
}

void CTextReaderWnd::OnUpdateQuality(CCmdUI* pCmdUI)
{
    pCmdUI->SetRadio(static_cast<int>(pCmdUI->m_nID - ID_NOVEL_QUALITY0) == m_settings.fontSmooth);
}

void CTextReaderWnd::Reopen(int nEncoding)
{
    // Chosen without an open text, it is the next text's encoding.
    m_nNextEncoding = nEncoding;
    // Open closes the document first and so clears m_bLoaded; it is set here from the result.
    if (m_document)
        m_bLoaded = Open(m_document->GetPath()) == 0;
}

void CTextReaderWnd::OnEncoding(UINT nID)
{
    const int nEncoding = static_cast<int>(nID - ID_TEXT_ENCODING_SYSTEM);
    // Choosing the encoding already in use does not read the file again.
    if (nEncoding != GetEncoding())
        Reopen(nEncoding);
}

void CTextReaderWnd::OnCodePage()
{
    CLanguageTable table;
    // A result of 0 or less changes nothing.
    const int nCodePage = ChooseCodePage(table, L"");
    if (nCodePage > 0)
        Reopen(nCodePage);
}

void CTextReaderWnd::OnUpdateEncoding(CCmdUI* pCmdUI)
{
    if (pCmdUI->m_nID == ID_TEXT_ENCODING_CODEPAGE)
        pCmdUI->SetCheck(GetEncoding() > 2);
    else
        pCmdUI->SetCheck(static_cast<int>(pCmdUI->m_nID - ID_TEXT_ENCODING_SYSTEM) == GetEncoding());
}
