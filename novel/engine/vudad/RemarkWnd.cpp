// The remark layer's window: its back buffer, what the reader is told about
// the open book's remark file (CRemarkFile finds, reads and saves it), and
// drawing the remarks. The
// mouse and the commands on remarks are in files of their own.
#include "RemarkWnd.h"

#include "NovelApp.h"

#include "BareName.h"
#include "HostProtocol.h"
#include "LanguageTable.h"
#include "RemarkGeometry.h"
#include "Resource.h"
#include "SuperDC.h"
#include "ResourceFile.h"

BEGIN_MESSAGE_MAP(CRemarkWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONDOWN()
    ON_WM_MENUCHAR()
    ON_WM_MEASUREITEM()
    ON_COMMAND_RANGE(ID_REMARK_NEW_RECTANGLE, ID_REMARK_NEW_ELLIPSE, OnRemarkTool)
    ON_COMMAND_RANGE(ID_REMARK_NEW_NOTE, ID_REMARK_NEW_LINE, OnRemarkTool)
    ON_COMMAND(ID_REMARK_LIST_ALL, OnRemarkListAll)
    ON_COMMAND(ID_REMARK_LIST_PAGE, OnRemarkListPage)
    ON_COMMAND(ID_REMARK_DELETE, OnRemarkDelete)
    ON_COMMAND(ID_REMARK_STYLE, OnRemarkStyle)
    ON_COMMAND(ID_REMARK_NOTE, OnRemarkNote)
    ON_COMMAND(ID_REMARK_COLOUR, OnRemarkColour)
    ON_COMMAND(ID_REMARK_SAVE, OnRemarkSave)
    ON_COMMAND(ID_REMARK_REPLY, OnRemarkReply)
    ON_UPDATE_COMMAND_UI_RANGE(ID_REMARK_NEW_RECTANGLE, ID_REMARK_NEW_ELLIPSE, OnUpdateRemarkCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_REMARK_NEW_NOTE, ID_REMARK_REPLY, OnUpdateRemarkCommand)
END_MESSAGE_MAP()

namespace {

using Geometry = CRemarkGeometry;

} // namespace

const UINT CRemarkWnd::kRemarkMenuCommands[9] = {ID_REMARK_NEW_NOTE,  ID_REMARK_NEW_ICON,      ID_REMARK_NEW_LINE,
                                                 ID_REMARK_NEW_ARROW, ID_REMARK_NEW_RECTANGLE, ID_REMARK_NEW_ELLIPSE,
                                                 ID_REMARK_LIST_PAGE, ID_REMARK_LIST_ALL,      ID_REMARK_SAVE};

CRemarkWnd::CRemarkWnd() : m_remarks(AfxGetNovelApp().Settings()) {}

CRemarkWnd::~CRemarkWnd()
{
    if (!m_strIconStrip.IsEmpty())
        DeleteFileW(m_strIconStrip);
    m_document.reset();
    // After OnDestroy this is a repeat: m_pDC is null by then, so deleting it does nothing.
    FreeBackBuffer();
    m_menu.DestroyMenu();
}

int CRemarkWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_public.Reset(AfxGetNovelApp().LoadLanguageModule(L"rPublic.dll"));
    if (!m_public)
    {
        AfxMessageBox(L"Language File No Found!", MB_OK);
        return -2;
    }
    {
        ScopedResourceHandle scope(m_public);
        // The strip goes to a file of its own name, so two readers started
        // together never delete each other's.
        CString strStrip = L"Remark.bmp";
        // ResourceToTempFile takes the wished name and hands back the one used. On failure
        // m_strIconStrip stays empty, so the patch below is skipped and the destructor deletes
        // nothing.
        if (ResourceToTempFile(IDR_PUB_REMARK_ICON_STRIP, L"DAT", strStrip) == 0)
            m_strIconStrip = strStrip;
        m_strDefaultNote.LoadString(IDS_PUB_REMARK_NOTE);
    }
    if (!m_strIconStrip.IsEmpty())
    {
        // The stored strip starts with a byte that is not a bitmap's.
        HANDLE hFile = CreateFileW(m_strIconStrip, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        if (hFile != INVALID_HANDLE_VALUE)
        {
            DWORD nWritten = 0;
            // OPEN_EXISTING keeps the content and writing starts at offset 0, so this replaces
            // just the first byte, with the B of a bitmap's BM signature.
            WriteFile(hFile, "B", 1, &nWritten, nullptr);
            CloseHandle(hFile);
        }
    }
    return MakeBackBuffer(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

void CRemarkWnd::OnDestroy()
{
    FreeBackBuffer();
    CWnd::OnDestroy();
}

void CRemarkWnd::FreeBackBuffer()
{
    // The order matters: the drawing context was built on the buffer's DC and has to go before
    // m_back frees it. The band forgets its outline because the pixels that held it go too.
    delete m_pDC;
    m_pDC = nullptr;
    m_band.Forget();
    m_back.Free();
}

int CRemarkWnd::MakeBackBuffer(int nWidth, int nHeight)
{
    FreeBackBuffer();
    ScopedClientDC screen(m_hWnd);
    // Without a screen DC the depth counts as 1, so both failures share the branch below and the
    // DC tells them apart: no DC gives BUFFER_NO_DISPLAY, a 16-bit display gives
    // BUFFER_DISPLAY_DEPTH.
    const int nBits = screen ? GetDeviceCaps(screen, BITSPIXEL) : 1;
    if (nBits != 24 && nBits != 32)
    {
        AfxMessageBox(L"ERROR: DisplayMode Must Be 24bit or 32bit!", MB_OK);
        return screen ? BUFFER_DISPLAY_DEPTH : BUFFER_NO_DISPLAY;
    }
    // A DIB section at the screen's depth: translucent remarks and lines
    // blend in its pixels directly instead of through copies.
    switch (m_back.Create(screen, nWidth, nHeight, nBits))
    {
    case CBackBuffer::BACK_NO_BITMAP:
        return BUFFER_NO_BITMAP;
    case CBackBuffer::BACK_NO_CONTEXT:
        return BUFFER_NO_CONTEXT;
    }
    // Reached only when the buffer exists; after either failure above m_pDC stays null from
    // FreeBackBuffer.
    m_pDC = new CSuperDC(m_back.GetDC());
    return 0;
}

// ---------------------------------------------------------------- the remark file

void CRemarkWnd::OpenRemarks(CBookDocument& document)
{
    // A tool chosen but not used in the previous book must not act on the first click in this one.
    m_nTool = Geometry::TOOL_SELECT;
    m_bCapture = FALSE;
    ShowCutFile(m_file.Open(document));
}

void CRemarkWnd::ShowCutFile(const CString& strFile)
{
    // An empty name means there is no file to tell the reader about, whatever the store says.
    if (!m_remarks.WasCut() || strFile.IsEmpty())
        return;
    CString strFormat;
    {
        ScopedResourceHandle scope(m_public);
        strFormat.LoadString(IDS_PUB_REMARK_FILE_CUT);
    }
    // The fallback shows what a translated format must take: two strings, first the file and then
    // the place after which it broke off.
    if (strFormat.IsEmpty())
        strFormat = L"The remark file\n%s\nis damaged after \"%s\".";
    CString strText;
    strText.Format(strFormat, strFile.GetString(), m_remarks.GetCutAfter().GetString());
    AfxMessageBox(strText, MB_OK | MB_ICONWARNING);
}

void CRemarkWnd::ShowSaveError(const CString& strWhere)
{
    CString strFormat;
    {
        ScopedResourceHandle scope(m_public);
        strFormat.LoadString(IDS_PUB_REMARK_SAVE_FAILED);
    }
    if (strFormat.IsEmpty())
        strFormat = L"The remarks could not be saved:\n%s";
    CString strText;
    strText.Format(strFormat, strWhere.GetString());
    AfxMessageBox(strText, MB_OK | MB_ICONERROR);
}

int CRemarkWnd::SaveRemarks()
{
    CString strWhere;
    // Save fills strWhere with the place named in the error box. The code goes back to the caller,
    // and CanClose stays open on anything but 0.
    const int nResult = m_file.Save(strWhere);
    if (nResult != 0)
        ShowSaveError(strWhere);
    return nResult;
}

int CRemarkWnd::CanClose()
{
    if (m_remarks.IsModified())
    {
        CString strQuestion;
        {
            ScopedResourceHandle scope(m_public);
            strQuestion.LoadString(IDS_PUB_REMARK_SAVE);
        }
        switch (AfxShowMessageBox(m_hWnd, strQuestion.Left(64), L"", MB_ICONQUESTION | MB_YESNOCANCEL))
        {
        case IDYES:
            if (SaveRemarks() != 0)
                return 0;
            break;
        case IDNO:
            // Clearing the mark drops the changes for good: the next CanClose finds nothing to ask
            // about.
            m_remarks.SetModified(FALSE);
            break;
        // Cancel, Esc and a box that could not be shown all end here and keep the book open with
        // its changes.
        default:
            return 0;
        }
    }
    // Reached only when nothing was changed, or the changes were saved or given up, so a cancelled
    // close leaves the file as it was.
    m_file.Close();
    return 1;
}

void CRemarkWnd::ShowCurrentKind()
{
    // The store gets its owner on the first call and keeps it; the flag stops later calls from
    // setting it again.
    if (!m_bOwnerSet)
    {
        m_remarks.SetOwner(this);
        m_bOwnerSet = TRUE;
    }
    const int nKind = m_remarks.GetCurrentKind();
    // Kinds are sent counted from one less than in the store, so kind 3 goes out as 2. A kind
    // outside the range, or a window not yet created, sends nothing.
    if (nKind >= REMARK_TEXT && nKind <= REMARK_ELLIPSE && m_hWnd)
        SendMessage(UM_REMARK_KIND, static_cast<WPARAM>(nKind - 1), 0);
}

void CRemarkWnd::DrawRemarkLayer(int nLayer)
{
    // The page under a rubber band is being drawn again: the band is gone
    // with it and must not be erased (drawn) once more.
    if (nLayer == 0)
        m_band.Forget();
    m_remarks.Draw(m_pDC, m_nPage, m_strIconStrip, nLayer);
}

int CRemarkWnd::RemarkAt(CPoint point) const
{
    // m_nPage starts at -10, so until a spread is shown each point answers -1 without asking the
    // store.
    return m_nPage >= 0 ? m_remarks.HitTest(m_nPage, point.x, point.y) : -1;
}

// ---------------------------------------------------------------- work folder

const CString& CRemarkWnd::GetWorkDir() const
{
    // The function returns a reference, so the empty answer needs a string that outlives the call.
    static const CString s_strNone;
    return m_document ? m_document->GetWorkDir() : s_strNone;
}
