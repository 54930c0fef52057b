/*
 * Edits the colours held in m_colours, which start as the defaults. A colour button's command
 * arrives through one ID range, SlotOf maps the ID to a slot, and a repaint shows the new sample.
 * The message map and OnPaint both run from IDC_MARKUP_COLOR_BRACKET to IDC_MARKUP_COLOR_PLAIN, so
 * these IDs must stay contiguous and known to SlotOf.
 */
#include "SyntaxColorDlg.h"

#include "AfxRichEdit.h"
#include "Resource.h"

namespace {

// Buttons in the order of the dialog's members; the first seven carry a
// colour slot.
const UINT kButtonIds[9] = {IDC_MARKUP_COLOR_PLAIN,
                            IDC_MARKUP_COLOR_BRACKET,
                            IDOK,
                            IDCANCEL,
                            IDC_MARKUP_COLOR_VALUE,
                            IDC_MARKUP_COLOR_KEYWORD,
                            IDC_MARKUP_COLOR_UNCLOSED,
                            IDC_MARKUP_COLOR_TAG,
                            IDC_MARKUP_COLOR_BACKGROUND};

} // namespace

BEGIN_MESSAGE_MAP(CSyntaxColorDlg, CDialog)
    ON_COMMAND_RANGE(IDC_MARKUP_COLOR_BRACKET, IDC_MARKUP_COLOR_PLAIN, OnColourButton)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CSyntaxColorDlg::CSyntaxColorDlg(CWnd* pParent) : CDialog(IDD_MARKUP_SYNTAX_COLORS, pParent)
{
    m_colours = SyntaxColours::Defaults();
}

CSyntaxColorDlg::~CSyntaxColorDlg() = default;

int CSyntaxColorDlg::SlotOf(UINT nID)
{
    switch (nID)
    {
    case IDC_MARKUP_COLOR_BACKGROUND:
        return SyntaxColours::BACKGROUND;
    case IDC_MARKUP_COLOR_BRACKET:
        return SyntaxColours::BRACKET;
    case IDC_MARKUP_COLOR_KEYWORD:
        return SyntaxColours::KEYWORD;
    case IDC_MARKUP_COLOR_TAG:
        return SyntaxColours::TAG;
    case IDC_MARKUP_COLOR_VALUE:
        return SyntaxColours::VALUE;
    case IDC_MARKUP_COLOR_UNCLOSED:
        return SyntaxColours::UNCLOSED;
    case IDC_MARKUP_COLOR_PLAIN:
        return SyntaxColours::PLAIN;
    default:
        return -1;
    }
}

void CSyntaxColorDlg::DoDataExchange(CDataExchange* pDX)
{
    // Pairs each ID with the button member of the same index.
    for (int i = 0; i < 9; ++i)
        DDX_Control(pDX, static_cast<int>(kButtonIds[i]), m_buttons[i]);
}

void CSyntaxColorDlg::OnColourButton(UINT nID)
{
    const int slot = SlotOf(nID);
    if (slot < 0)
        return;
    CColorDialog dlg(m_colours.slot[slot], CC_FULLOPEN, nullptr);
    // Cancelling the colour dialog keeps the slot. An accepted colour is stored at once, even if
    // this dialog is cancelled later, so the caller must look at the result before copying.
    if (dlg.DoModal() == IDOK)
        m_colours.slot[slot] = dlg.GetColor();
    Invalidate();
}

void CSyntaxColorDlg::OnPaint()
{
    CPaintDC dc(this);
    for (UINT id = IDC_MARKUP_COLOR_BRACKET; id <= IDC_MARKUP_COLOR_PLAIN; ++id)
    {
        CWnd* pButton = GetDlgItem(static_cast<int>(id));
        if (!pButton)
            continue;
        CRect rect;
        pButton->GetWindowRect(&rect);
        ScreenToClient(&rect);
        // The slot is used as an index unchecked, so no other control may have an ID in this
        // range.
        CBrush brush(m_colours.slot[SlotOf(id)]);
        // The sample's left and right edges are fixed in pixels and its height follows the button:
        // a top of 40 gives a sample from 42 to 62.
        ScopedSelect select(dc.GetSafeHdc(), brush.GetSafeHandle());
        ::RoundRect(dc.GetSafeHdc(), 60, rect.top + 2, 100, rect.top + 22, 6, 4);
    }
}
