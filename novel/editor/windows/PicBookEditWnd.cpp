/*
 * Replaces the novel window's source pane with a colouring control and carries seven colours
 * between the settings, m_colours and that control. CreateTextCtrl reads them when the pane is
 * made, and OnSyntaxColors applies and stores them after its dialog is accepted. Both go through
 * the same keys and the same decimal form, so a change to one side needs the other.
 */
#include "PicBookEditWnd.h"

#include "BookRichEx.h"
#include "HostProtocol.h"
#include "PagePreview.h"
#include "Resource.h"
#include "Settings.h"
#include "SyntaxColorDlg.h"
#include "XmlDocument.h"

namespace {

const DWORD kTextStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | 0x400;

// The position is the colour's slot number, so changing the order would exchange colours already
// saved.
const WCHAR* const kColourKeys[7] = {L"color0", L"color1", L"color2", L"color3", L"color4", L"color5", L"color6"};

} // namespace

const WCHAR CPicBookEditWnd::kPicBookLine[] = L"PICBOOK<HEAD NAME=\"no name\" WIDTH=1020 HEIGHT=596>";

IMPLEMENT_DYNAMIC(CPicBookEditWnd, CNovelEditWnd)

BEGIN_MESSAGE_MAP(CPicBookEditWnd, CNovelEditWnd)
    ON_MESSAGE(UM_HOST_COMMAND, OnHostCommand)
    ON_COMMAND(ID_SYNTAX_COLORS, OnSyntaxColors)
END_MESSAGE_MAP()

CPicBookEditWnd::CPicBookEditWnd() : m_colours(SyntaxColours::Defaults()) {}

CPicBookEditWnd::~CPicBookEditWnd() = default;

BOOL CPicBookEditWnd::CreateTextCtrl()
{
    // A pane left from an earlier call is dropped first; deleting null does nothing.
    delete m_pText;
    CBookRichEx* pText = new CBookRichEx;
    m_pText = pText;
    if (!pText->Create(kTextStyle, CRect(0, 0, 0, 0), this, IDC_MARKUP_TEXT))
    {
        delete m_pText;
        // Other methods take a null m_pText to mean that there is no pane.
        m_pText = nullptr;
        AfxMessageBox(L"Failed to create instant bar child\n", MB_OK);
        return FALSE;
    }
    m_pText->SetModify(FALSE);
    // Starts from the control's own colours, so a missing or empty setting leaves its slot as it
    // was.
    pText->GetColours(m_colours);

    const CXmlDocument* pSetup = CSettings::Program().Get();
    if (!pSetup)
        return TRUE;
    for (int i = 0; i < 7; ++i)
    {
        CString value;
        // The number is a COLORREF with red in the lowest byte: 255 is pure red, 65280 pure green.
        if (pSetup->GetValue({L"setup", L"novel", kColourKeys[i]}, value) == 1 && !value.IsEmpty())
            m_colours.slot[i] = static_cast<COLORREF>(_wtoi(value));
    }
    pText->SetColours(m_colours);
    return TRUE;
}

int CPicBookEditWnd::CreatePreview()
{
    return CreatePreviewOf(CPagePreview::KIND_PICTURE_BOOK);
}

const CHostCommandMap<CPicBookEditWnd>& CPicBookEditWnd::HostCommands()
{
    static const CHostCommandMap<CPicBookEditWnd> map(CNovelEditWnd::HostCommands(),
                                                      {
                                                          {HC_GET_MENU, &CPicBookEditWnd::OnHostMenu},
                                                          {HC_FONT_CHANGED, &CPicBookEditWnd::OnHostFontChanged},
                                                      });
    return map;
}

LRESULT CPicBookEditWnd::OnHostCommand(WPARAM wParam, LPARAM lParam)
{
    return HostCommands().Dispatch(*this, wParam, lParam);
}

LRESULT CPicBookEditWnd::OnHostMenu(const CHostArg& arg)
{
    if (HMENU* pMenu = arg.Answer<HMENU>())
        *pMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDM_MARKUP_PICTURE));
    return 0;
}

LRESULT CPicBookEditWnd::OnHostFontChanged(const CHostArg&)
{
    return 0;
}

void CPicBookEditWnd::NewDocument()
{
    // No wizard here: a new picture book starts with its first line at once.
    SetFirstLine(kPicBookLine);
}

void CPicBookEditWnd::OnSyntaxColors()
{
    CSyntaxColorDlg dlg(this);
    // The dialog works on a copy, so cancelling leaves the window's colours alone.
    dlg.m_colours = m_colours;
    if (dlg.DoModal() != IDOK)
        return;
    m_colours = dlg.m_colours;
    if (m_pText)
    {
        // Colouring is not an edit, so the modify flag from before is put back.
        const BOOL modified = m_pText->GetModify();
        static_cast<CBookRichEx*>(m_pText)->SetColours(m_colours);
        m_pText->SetModify(modified);
    }
    CSettings::Program().Change([this](CXmlDocument& doc) {
        for (int i = 0; i < 7; ++i)
        {
            CString value;
            // The top byte of a COLORREF is zero, so the value fits a signed int and _wtoi reads
            // it back unchanged.
            value.Format(L"%d", static_cast<int>(m_colours.slot[i]));
            doc.SetValue({L"setup", L"novel", kColourKeys[i]}, value);
        }
        return true;
    });
}
