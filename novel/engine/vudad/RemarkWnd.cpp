#include "RemarkWnd.h"

#include "LanguageTable.h"
#include "Resource.h"
#include "SuperDC.h"
#include "Utility.h"

BEGIN_MESSAGE_MAP(CRemarkWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// The remark file of a name: up to its last '.' (of the file part), ".rmk".
CString RemarkName(const CString& strName)
{
    const int nDot = strName.ReverseFind(L'.');
    const int nSlash = strName.ReverseFind(L'\\');
    return (nDot > nSlash ? strName.Left(nDot) : strName) + L".rmk";
}

int NextWorkDirNumber()
{
    static LONG s_nNext = 0;
    return static_cast<int>(InterlockedIncrement(&s_nNext));
}

} // namespace

CRemarkWnd::CRemarkWnd() = default;

CRemarkWnd::~CRemarkWnd()
{
    DeleteWorkFiles();
    FreeBackBuffer();
    if (m_hPublic)
        FreeLibrary(m_hPublic);
}

int CRemarkWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_hPublic = CLanguageTable::LoadModule(L"rPublic.dll");
    if (!m_hPublic)
    {
        AfxMessageBox(L"Language File No Found!", MB_OK);
        return -2;
    }
    const HINSTANCE hOld = AfxGetResourceHandle();
    AfxSetResourceHandle(m_hPublic);
    m_strDefaultNote.LoadString(IDS_PUB_REMARK_NOTE);
    AfxSetResourceHandle(hOld);
    return MakeBackBuffer(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
}

void CRemarkWnd::OnDestroy()
{
    FreeBackBuffer();
    CWnd::OnDestroy();
}

void CRemarkWnd::FreeBackBuffer()
{
    delete m_pDC;
    m_pDC = nullptr;
    if (m_hBackDC)
    {
        SelectObject(m_hBackDC, m_hOldBitmap);
        DeleteDC(m_hBackDC);
        m_hBackDC = nullptr;
    }
    if (m_hBackBitmap)
    {
        DeleteObject(m_hBackBitmap);
        m_hBackBitmap = nullptr;
    }
    m_sizeBack = {0, 0};
}

int CRemarkWnd::MakeBackBuffer(int nWidth, int nHeight)
{
    FreeBackBuffer();
    ScopedClientDC screen(m_hWnd);
    const int nBits = screen ? GetDeviceCaps(screen, BITSPIXEL) : 1;
    if (nBits != 24 && nBits != 32)
    {
        AfxMessageBox(L"ERROR: DisplayMode Must Be 24bit or 32bit!", MB_OK);
        return screen ? BUFFER_DISPLAY_DEPTH : BUFFER_NO_DISPLAY;
    }
    m_hBackBitmap = CreateCompatibleBitmap(screen, nWidth, nHeight);
    if (!m_hBackBitmap)
        return BUFFER_NO_BITMAP;
    m_hBackDC = CreateCompatibleDC(screen);
    if (!m_hBackDC)
    {
        DeleteObject(m_hBackBitmap);
        m_hBackBitmap = nullptr;
        return BUFFER_NO_CONTEXT;
    }
    m_hOldBitmap = SelectObject(m_hBackDC, m_hBackBitmap);
    PatBlt(m_hBackDC, 0, 0, nWidth, nHeight, BLACKNESS);
    m_pDC = new CSuperDC(m_hBackDC);
    m_sizeBack = {nWidth, nHeight};
    return 0;
}

void CRemarkWnd::OpenRemarks(LPCTSTR lpszBookPath, LPCTSTR lpszEntry)
{
    m_strRemarkEntry.Empty();
    m_strRemarkPath.Empty();
    if (m_binder.GetInfoLen(lpszBookPath) > 0)
    {
        m_bInContainer = TRUE;
        if (lpszEntry && *lpszEntry)
        {
            m_strRemarkEntry = RemarkName(lpszEntry);
            if (EnsureWorkDir())
                m_strRemarkPath = m_strWorkDir + m_strRemarkEntry;
        }
    }
    else
    {
        m_bInContainer = FALSE;
        m_strRemarkPath = RemarkName(lpszBookPath);
    }
    m_strBookPath = lpszBookPath;
}

int CRemarkWnd::CanClose()
{
    // The remark store comes with the remark tools; until then nothing is
    // ever changed, so there is nothing to ask.
    return 1;
}

BOOL CRemarkWnd::PreTranslateMessage(MSG* pMsg)
{
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CRemarkWnd::EnsureWorkDir()
{
    if (!m_strWorkDir.IsEmpty())
        return TRUE;
    CString strTemp;
    CUtility().GetTempDir(strTemp);
    for (int i = 0; i < 100; ++i)
    {
        CString strDir;
        strDir.Format(L"%sovkview%lu-%d\\", strTemp.GetString(), GetCurrentProcessId(), NextWorkDirNumber());
        if (CreateDirectoryW(strDir, nullptr))
        {
            m_strWorkDir = strDir;
            return TRUE;
        }
    }
    return FALSE;
}

void CRemarkWnd::DeleteWorkFiles()
{
    for (INT_PTR i = 0; i < m_arrExtracted.GetSize(); ++i)
        DeleteFileW(m_arrExtracted[i]);
    m_arrExtracted.RemoveAll();
    if (!m_strWorkDir.IsEmpty())
    {
        RemoveDirectoryW(m_strWorkDir);
        m_strWorkDir.Empty();
    }
}
