// Temporary stand-ins until the editor's status bar, encoding file dialog
// and scrapbook are in: the frame's calls into them stay the same.
#pragma once

#include "AfxFrame.h"
#include "SkinSlider.h"
#include "Utility.h"

#include <commctrl.h>
#include <commdlg.h>

#include <vector>

#ifndef IDC_EDITOR_PAGE_SLIDER
#define IDC_EDITOR_PAGE_SLIDER   7002
#define IDC_EDITOR_PAGE_PREVIOUS 7003
#define IDC_EDITOR_PAGE_NEXT     7004
#endif

// A status bar with one pane and a page slider as its child. Callers count pages from 0 while the
// slider counts from 1, and SetPageCount has to come before SetPage for the slider to move.
class CEditorStatusBar : public CStatusBar
{
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR) override
    {
        static const UINT kIndicator = 0;
        if (!CStatusBar::Create(pParentWnd, dwStyle, nID))
            return FALSE;
        // Id 0 is the class library's separator, so the pane needs no indicator string.
        SetIndicators(&kIndicator, 1);
        // Made without WS_VISIBLE: the slider stays hidden until SetPage gets an index of 0 or
        // more.
        return m_wndSlider.Create(WS_CHILD | TBS_HORZ | TBS_NOTICKS, CRect(0, 0, 80, 15), this, IDC_EDITOR_PAGE_SLIDER);
    }
    void SetPage(int nIndex)
    {
        m_wndSlider.ShowWindow(nIndex < 0 ? SW_HIDE : SW_SHOW);
        // With 5 pages, index 4 puts the slider at 5; index 5 shows it but leaves its position
        // alone.
        if (nIndex >= 0 && m_nCount > 0 && nIndex < m_nCount)
            m_wndSlider.SetPos(nIndex + 1);
    }
    void SetPageCount(int nCount)
    {
        m_nCount = nCount;
        // A count of 0 keeps the old range, and m_nCount then stops SetPage from moving the
        // slider.
        if (nCount > 0)
            m_wndSlider.SetRange(1, nCount, FALSE);
    }
    void SetBoxText(int, LPCTSTR) {}
    CSkinSlider& GetSlider() { return m_wndSlider; }

private:
    CSkinSlider m_wndSlider;
    int m_nCount = 0;
};

class CFileDialogEx
{
public:
    CFileDialogEx(BOOL bOpen, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags, LPCTSTR lpszFilter,
                  CWnd* pParent)
        : m_bOpen(bOpen), m_strDefExt(lpszDefExt ? lpszDefExt : L""), m_strFilter(lpszFilter ? lpszFilter : L""),
          m_dwFlags(dwFlags), m_pParent(pParent)
    {
        // The buffer is zeroed before this runs and its last element is not written, so a longer
        // name is cut but still ended.
        wcsncpy(m_szFile, lpszFileName ? lpszFileName : L"", MAX_PATH * 2 - 1);
    }
    INT_PTR DoModal()
    {
        // The system dialog wants zero-ended pairs with one more zero after the last. A closing
        // bar turned to zero and the string's own terminator supply that end.
        m_strFilter.Replace(L'|', L'\0');
        OPENFILENAMEW ofn = {};
        ofn.lStructSize = sizeof(ofn);
        ofn.hwndOwner = m_pParent ? m_pParent->m_hWnd : nullptr;
        ofn.lpstrFilter = m_strFilter.GetString();
        ofn.lpstrFile = m_szFile;
        ofn.nMaxFile = MAX_PATH * 2;
        ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : m_strDefExt.GetString();
        ofn.Flags = m_dwFlags | OFN_EXPLORER;
        // The chosen path lands in m_szFile, where GetPathName finds it. A dialog that fails gives
        // IDCANCEL just as a cancelled one does.
        return (m_bOpen ? ::GetOpenFileNameW(&ofn) : ::GetSaveFileNameW(&ofn)) ? IDOK : IDCANCEL;
    }
    CString GetPathName() const { return m_szFile; }
    int m_nEncoding = 0;

private:
    BOOL m_bOpen;
    CString m_strDefExt, m_strFilter;
    DWORD m_dwFlags;
    CWnd* m_pParent;
    WCHAR m_szFile[MAX_PATH * 2] = {};
};
typedef CFileDialogEx CPlainFileDialog;

inline CString ScrapPathStandIn()
{
    CString strDir;
    CUtility().GetTempDir(strDir);
    return strDir + L"_scb.tmp";
}
// Ten zero-ended UTF-16 texts in _scb.tmp of the temporary folder.
inline std::vector<CString> ReadScrapSlots()
{
    // The result has ten slots whatever the file holds; without a file they are all empty.
    std::vector<CString> slots(10);
    const CString strPath = ScrapPathStandIn();
    FILE* f = _wfopen(strPath, L"rb");
    if (!f)
        return slots;
    std::vector<wchar_t> units;
    wchar_t u;
    while (fread(&u, 2, 1, f) == 1)
        units.push_back(u);
    fclose(f);
    size_t k = 0;
    // Each zero ends one slot, so two in a row make an empty one: "ab", zero, zero, "cd", zero
    // fills slots 0 and 2 and leaves slot 1 empty. A last text without its zero ends with the
    // data.
    for (int n = 0; n < 10 && k < units.size(); ++n)
    {
        size_t e = k;
        while (e < units.size() && units[e])
            ++e;
        slots[static_cast<size_t>(n)] = CString(units.data() + k, static_cast<int>(e - k));
        k = e + 1;
    }
    return slots;
}
inline void SaveScrapStandIn(int n, LPCTSTR lpszText)
{
    // All slots are read before the file is opened for writing, which empties it; otherwise the
    // other nine texts would be lost. The slot number must be 0 to 9.
    std::vector<CString> slots = ReadScrapSlots();
    slots[static_cast<size_t>(n)] = lpszText;
    FILE* f = _wfopen(ScrapPathStandIn(), L"wb");
    if (!f)
        return;
    // The extra unit is the terminating zero. Empty slots write it too, which keeps the later
    // texts at their numbers.
    for (const CString& s : slots)
        fwrite(s.GetString(), 2, static_cast<size_t>(s.GetLength()) + 1, f);
    fclose(f);
}
inline CString LoadScrapStandIn(int n)
{
    return ReadScrapSlots()[static_cast<size_t>(n)];
}
