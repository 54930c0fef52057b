// The reader's frame in this process hosting the real page engine on a loose
// book, in each language: the page engine's menu merged into the frame's
// menu as a reader opens and chooses from it, with the items' state and
// icons, and pictures of the opened popups for a human to look at.
#include "MainFrm.h"
#include "ReaderTestSupport.h"
#include "Resource.h"

#include <gtest/gtest.h>

#include "BoxCapture.h"
#include "Canvas.h"
#include "MenuWatch.h"
#include "Pump.h"

#include <algorithm>
#include <map>
#include <vector>
#include <string>

using namespace readertest;

namespace {

std::string Utf8(const std::wstring& text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? n - 1 : 0, '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &s[0], n, nullptr, nullptr);
    return s;
}

// A program folder with the page engine, the container library and the
// reader's and engine's modules; setup.xml chooses the language.
std::wstring MakeEngineFolder(const std::wstring& code)
{
    const std::wstring bin = BinFolder();
    const std::wstring folder = NewFolder(L"menu");
    for (const wchar_t* file : {L"Vudad.dll", L"Dozaz.dll"})
        CopyFileW((bin + file).c_str(), (folder + file).c_str(), FALSE);
    CreateDirectoryW((folder + L"Language").c_str(), nullptr);
    for (const wchar_t* language : {L"en_US", L"zh_CN"})
    {
        const std::wstring to = folder + L"Language\\" + language + L"\\";
        CreateDirectoryW(to.substr(0, to.size() - 1).c_str(), nullptr);
        for (const wchar_t* file : {L"dOviv.dll", L"rPublic.dll", L"rAdaze.dll", L"Language.xml", L"PlugIns.xml"})
            CopyFileW((bin + L"Language\\" + language + L"\\" + file).c_str(), (to + file).c_str(), FALSE);
    }
    std::string setup = ReadBytes(bin + L"setup.xml");
    const size_t at = setup.find("<language>auto</language>");
    if (at != std::string::npos)
        setup.replace(at, 25, "<language>" + Utf8(code) + "</language>");
    WriteBytes(folder + L"setup.xml", setup);
    return folder;
}

// A loose text book of a few spreads.
std::string StoryPage()
{
    std::string text = "\xEF\xBB\xBFNOVBOOK<HEAD NAME=\"Story\">\r\n";
    for (int i = 0; i < 40; ++i)
        text += "\xE5\xBA\x8A\xE5\x89\x8D\xE6\x98\x8E\xE6\x9C\x88\xE5\x85\x89\xE3\x80\x82\r\n";
    return text;
}

// The top-level popup of the menu bar that holds the command itself, and
// its position; null when none does.
HMENU PopupHolding(HMENU hBar, UINT nID, int& nPos)
{
    for (nPos = 0; nPos < GetMenuItemCount(hBar); ++nPos)
    {
        HMENU hPopup = GetSubMenu(hBar, nPos);
        for (int i = 0; hPopup && i < GetMenuItemCount(hPopup); ++i)
            if (GetMenuItemID(hPopup, i) == nID)
                return hPopup;
    }
    return nullptr;
}

HBITMAP ItemBitmap(HMENU hMenu, UINT nID)
{
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_BITMAP;
    return GetMenuItemInfoW(hMenu, nID, FALSE, &info) ? info.hbmpItem : nullptr;
}

// An item's text as the menu draws it: without the mnemonic marks and
// without its key name after a tab.
std::wstring ShownText(HMENU hMenu, int nPos)
{
    wchar_t text[256] = L"";
    GetMenuStringW(hMenu, static_cast<UINT>(nPos), text, 256, MF_BYPOSITION);
    std::wstring shown;
    for (const wchar_t* p = text; *p && *p != L'\t'; ++p)
    {
        if (*p == L'&' && p[1] != L'\0')
            ++p;
        shown += *p;
    }
    return shown;
}

int MenuTextWidth(const std::wstring& text)
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    HFONT hFont = CreateFontIndirectW(&metrics.lfMenuFont);
    HDC hdc = GetDC(nullptr);
    HGDIOBJ hOld = SelectObject(hdc, hFont);
    SIZE size = {};
    GetTextExtentPoint32W(hdc, text.c_str(), static_cast<int>(text.size()), &size);
    SelectObject(hdc, hOld);
    ReleaseDC(nullptr, hdc);
    DeleteObject(hFont);
    return size.cx;
}

bool Grayed(HMENU hMenu, UINT nID)
{
    return (GetMenuState(hMenu, nID, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

// Each remark kind: its command, the drag that makes it, its type in the file.
struct Kind
{
    UINT nID;
    POINT from, to;
    int nType;
};
const Kind kKinds[] = {
    {ID_REMARK_NEW_NOTE, {60, 60}, {220, 120}, 1},       {ID_REMARK_NEW_ICON, {240, 60}, {240, 60}, 2},
    {ID_REMARK_NEW_LINE, {60, 160}, {220, 200}, 3},      {ID_REMARK_NEW_ARROW, {60, 220}, {220, 260}, 4},
    {ID_REMARK_NEW_RECTANGLE, {60, 300}, {200, 360}, 5}, {ID_REMARK_NEW_ELLIPSE, {60, 380}, {200, 440}, 6},
};

class ReaderMenu : public ::testing::TestWithParam<const wchar_t*>
{
protected:
    void SetUp() override
    {
        // Real pointer moves must not slip into the posted drags.
        SetCursorPos(1279, 1023);
        m_folder = MakeEngineFolder(GetParam());
        AfxSetProgramDir(m_folder.c_str());
        m_hLanguage = LoadLibraryExW((m_folder + L"Language\\" + GetParam() + L"\\dOviv.dll").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_NE(nullptr, m_hLanguage);
        AfxSetResourceHandle(m_hLanguage);
        m_book = m_folder + L"story.txt";
        WriteBytes(m_book, StoryPage());
        m_pFrame = new CMainFrame;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_READER_MAIN, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        m_hFrame = m_pFrame->m_hWnd;
        m_pFrame->ShowWindow(SW_SHOW);
        testkit::Pump();
    }
    void TearDown() override
    {
        if (m_hFrame && IsWindow(m_hFrame))
        {
            // Nothing asks about unsaved remarks on the way out.
            if (HWND hPlugIn = PlugIn())
                ::SendMessageW(hPlugIn, WM_COMMAND, ID_REMARK_SAVE, 0);
            DestroyWindow(m_hFrame);
        }
        AfxSetResourceHandle(nullptr);
        if (m_hLanguage)
            FreeLibrary(m_hLanguage);
        AfxSetProgramDir(L"");
        RemoveTree(m_folder);
    }
    HWND PlugIn() const
    {
        CWnd* p = m_pFrame->m_wndView.GetPlugIn();
        return p ? p->m_hWnd : nullptr;
    }
    // The popup opened as the menu bar opens it: its items' state is asked
    // for along the frame's command routing.
    void Open(HMENU hPopup, int nPos)
    {
        m_pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), nPos);
    }
    // A choice from the menu, then the left button pressed at `from`, moved
    // and let go at `to` over the page.
    void ChooseAndDrag(UINT nID, POINT from, POINT to)
    {
        HWND hPlugIn = PlugIn();
        m_pFrame->PostMessage(WM_COMMAND, nID, 0);
        PostMessageW(hPlugIn, WM_MOUSEMOVE, 0, MAKELPARAM(from.x, from.y));
        PostMessageW(hPlugIn, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        PostMessageW(hPlugIn, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((from.x + to.x) / 2, (from.y + to.y) / 2));
        PostMessageW(hPlugIn, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        PostMessageW(hPlugIn, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        testkit::Pump();
    }

    testkit::BoxCapture m_boxes{IDNO};
    std::wstring m_folder;
    std::wstring m_book;
    HMODULE m_hLanguage = nullptr;
    CMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
};

} // namespace

TEST_P(ReaderMenu, EveryRemarkKindIsChosenFromTheMergedMenu)
{
    ASSERT_EQ(0, m_pFrame->m_wndView.Open(m_book.c_str()));
    ASSERT_NE(nullptr, PlugIn());
    HMENU hBar = m_pFrame->m_menu.m_hMenu;
    int nPos = 0;
    HMENU hRemarks = PopupHolding(hBar, ID_REMARK_NEW_LINE, nPos);
    ASSERT_NE(nullptr, hRemarks) << "no popup of the merged menu offers the remark tools";
    const UINT kCommands[] = {ID_REMARK_NEW_NOTE,  ID_REMARK_NEW_ICON,      ID_REMARK_NEW_LINE,
                              ID_REMARK_NEW_ARROW, ID_REMARK_NEW_RECTANGLE, ID_REMARK_NEW_ELLIPSE,
                              ID_REMARK_LIST_PAGE, ID_REMARK_LIST_ALL,      ID_REMARK_SAVE};
    for (UINT nID : kCommands)
    {
        EXPECT_NE(static_cast<UINT>(-1), GetMenuState(hRemarks, nID, MF_BYCOMMAND)) << nID << " in the same popup";
        EXPECT_NE(nullptr, m_pFrame->m_menu.GetIcon(nID)) << nID;
        EXPECT_EQ(HBMMENU_CALLBACK, ItemBitmap(hRemarks, nID)) << nID << " shows its icon";
    }

    // A shown spread and no remark yet: every tool and saving, no lists.
    Open(hRemarks, nPos);
    for (const Kind& kind : kKinds)
        EXPECT_FALSE(Grayed(hRemarks, kind.nID)) << kind.nID;
    EXPECT_TRUE(Grayed(hRemarks, ID_REMARK_LIST_PAGE));
    EXPECT_TRUE(Grayed(hRemarks, ID_REMARK_LIST_ALL));
    EXPECT_FALSE(Grayed(hRemarks, ID_REMARK_SAVE));

    for (const Kind& kind : kKinds)
    {
        Open(hRemarks, nPos);
        ASSERT_FALSE(Grayed(hRemarks, kind.nID)) << kind.nID;
        ChooseAndDrag(kind.nID, kind.from, kind.to);
    }
    Open(hRemarks, nPos);
    EXPECT_FALSE(Grayed(hRemarks, ID_REMARK_LIST_PAGE));
    EXPECT_FALSE(Grayed(hRemarks, ID_REMARK_LIST_ALL));
    m_pFrame->SendMessage(WM_COMMAND, ID_REMARK_SAVE, 0);
    const std::string saved = ReadBytes(m_folder + L"story.rmk");
    EXPECT_NE(std::string::npos, saved.find("<count>6</count>")) << saved;
    for (const Kind& kind : kKinds)
        EXPECT_NE(std::string::npos, saved.find("<type>" + std::to_string(kind.nType) + "</type>"))
            << "kind " << kind.nType << " made through the menu\n"
            << saved;
    for (const std::wstring& text : m_boxes.Texts())
        ADD_FAILURE() << "box: " << Utf8(text);
}

// Every popup of the merged menu opened as the menu bar opens it: each item
// holds the check-mark column, the picture column, its text in the menu
// font and the column of the submenu arrow. A picture of each popup is left beside the
// test program for a human to look at.
TEST_P(ReaderMenu, EveryPopupOfTheMergedMenuFitsItsTexts)
{
    // A page view's book and a plain text, each with its own menu.
    const std::wstring plain = m_folder + L"plain.txt";
    WriteBytes(plain, "\xEF\xBB\xBF" + std::string(2000, 'a') + "\r\n");
    const int nColumn = GetSystemMetrics(SM_CXMENUCHECK);
    std::vector<std::string> problems;
    for (const std::wstring& book : {m_book, plain})
    {
        ASSERT_EQ(0, m_pFrame->m_wndView.Open(book.c_str()));
        HMENU hBar = m_pFrame->m_menu.m_hMenu;
        const std::wstring kind = book == plain ? L"text" : L"book";
        for (int nPos = 0; nPos < GetMenuItemCount(hBar); ++nPos)
        {
            HMENU hPopup = GetSubMenu(hBar, nPos);
            ASSERT_NE(nullptr, hPopup);
            const std::string name = Utf8(ShownText(hBar, nPos));
            testkit::OnMenu look([&](HWND hOwner, HWND hMenuWindow, HMENU hMenu) {
                EXPECT_EQ(hPopup, hMenu);
                // The texts of a popup start after its widest picture.
                int nPictures = 0;
                for (int i = 0; i < GetMenuItemCount(hMenu); ++i)
                {
                    MENUITEMINFOW info = {};
                    info.cbSize = sizeof(info);
                    info.fMask = MIIM_BITMAP;
                    info.fMask |= MIIM_ID | MIIM_DATA;
                    BITMAP picture = {};
                    MEASUREITEMSTRUCT measure = {};
                    if (!GetMenuItemInfoW(hMenu, static_cast<UINT>(i), TRUE, &info) || !info.hbmpItem)
                        continue;
                    if (info.hbmpItem == HBMMENU_CALLBACK)
                    {
                        // Asked from the frame, as the menu asks for it.
                        measure = {ODT_MENU, 0, info.wID, 0, 0, info.dwItemData};
                        SendMessageW(hOwner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&measure));
                        nPictures = std::max(nPictures, static_cast<int>(measure.itemWidth) + 2);
                    }
                    else if (GetObjectW(info.hbmpItem, sizeof(picture), &picture))
                        nPictures = std::max(nPictures, static_cast<int>(picture.bmWidth) + 2);
                }
                for (int i = 0; i < GetMenuItemCount(hMenu); ++i)
                {
                    if (GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR)
                        continue;
                    RECT rc = {};
                    GetMenuItemRect(hOwner, hMenu, static_cast<UINT>(i), &rc);
                    const std::wstring text = ShownText(hMenu, i);
                    const int nNeeded = nColumn + nPictures + MenuTextWidth(text) + nColumn;
                    if (rc.right - rc.left < nNeeded)
                        problems.push_back(name + ": " + Utf8(text) + " needs " + std::to_string(nNeeded) + ", has " +
                                           std::to_string(rc.right - rc.left));
                }
                RECT window = {};
                GetClientRect(hMenuWindow, &window);
                const std::vector<DWORD> pixels = testkit::ShownPixels(hMenuWindow, window);
                testkit::WritePng(std::wstring(L"Z:" OVK_ARTEFACT_DIR L"/menu-") + GetParam() + L"-" + kind + L"-" +
                                      std::to_wstring(nPos) + L".png",
                                  pixels, window.right, window.bottom);
            });
            RECT bar = {};
            GetMenuItemRect(m_hFrame, hBar, static_cast<UINT>(nPos), &bar);
            TrackPopupMenu(hPopup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, bar.left, bar.bottom, 0, m_hFrame,
                           nullptr);
            EXPECT_EQ(1, look.Seen()) << name;
        }
    }
    EXPECT_EQ(std::vector<std::string>(), problems);
    for (const std::wstring& text : m_boxes.Texts())
        ADD_FAILURE() << "box: " << Utf8(text);
}

// A highlighted item without an icon, in a popup whose other items show
// theirs, looks like the others: the highlight colour behind its text and
// nothing in the pictures' column. Every such popup of the merged menu of a
// book and of a plain text, opened as the menu bar opens it.
TEST_P(ReaderMenu, AHighlightedItemWithoutAnIconShowsOnlyTheHighlight)
{
    const std::wstring plain = m_folder + L"plain.txt";
    WriteBytes(plain, "\xEF\xBB\xBF" + std::string(2000, 'a') + "\r\n");
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const DWORD shown = (GetRValue(highlight) << 16) | (GetGValue(highlight) << 8) | GetBValue(highlight);
    int nLooked = 0;
    for (const std::wstring& book : {m_book, plain})
    {
        ASSERT_EQ(0, m_pFrame->m_wndView.Open(book.c_str()));
        HMENU hBar = m_pFrame->m_menu.m_hMenu;
        for (int nPos = 0; nPos < GetMenuItemCount(hBar); ++nPos)
        {
            HMENU hPopup = GetSubMenu(hBar, nPos);
            ASSERT_NE(nullptr, hPopup);
            // The first command item without an icon, in a popup with icons.
            int nItem = -1;
            bool bIcons = false;
            for (int i = 0; i < GetMenuItemCount(hPopup); ++i)
            {
                const UINT nID = GetMenuItemID(hPopup, i);
                if (nID == 0 || nID == static_cast<UINT>(-1))
                    continue;
                if (m_pFrame->m_menu.GetIcon(nID))
                    bIcons = true;
                else if (nItem < 0)
                    nItem = i;
            }
            if (!bIcons || nItem < 0)
                continue;
            const std::string name = Utf8(ShownText(hBar, nPos)) + ": " + Utf8(ShownText(hPopup, nItem));
            testkit::OnMenu look([&](HWND hOwner, HWND hMenuWindow, HMENU hMenu) {
                HiliteMenuItem(hOwner, hMenu, static_cast<UINT>(nItem), MF_BYPOSITION | MF_HILITE);
                RECT window = {};
                GetClientRect(hMenuWindow, &window);
                const std::vector<DWORD> pixels = testkit::ShownPixels(hMenuWindow, window);
                // The highlighted rows: the highlight fills them from the
                // popup's border on. In them nothing may be darker than the
                // highlight: its text is lighter, the black square was not.
                const auto channel = [](DWORD p, int shift) { return static_cast<int>((p >> shift) & 0xFF); };
                int nRows = 0, nDark = 0;
                for (int y = 0; y < window.bottom; ++y)
                {
                    const DWORD* row = &pixels[static_cast<size_t>(y) * window.right];
                    if ((row[3] & 0xFFFFFF) != shown)
                        continue;
                    ++nRows;
                    for (int x = 3; x < window.right - 3; ++x)
                        for (int shift : {0, 8, 16})
                            if (channel(row[x], shift) < channel(shown, shift) - 8)
                            {
                                ++nDark;
                                break;
                            }
                }
                EXPECT_GT(nRows, 0) << name << " is highlighted";
                EXPECT_EQ(0, nDark) << name << ": pixels darker than the highlight";
                testkit::WritePng(std::wstring(L"Z:" OVK_ARTEFACT_DIR L"/menu-highlight-") + GetParam() + L"-" +
                                      std::to_wstring(nLooked) + L".png",
                                  pixels, window.right, window.bottom);
                ++nLooked;
            });
            RECT bar = {};
            GetMenuItemRect(m_hFrame, hBar, static_cast<UINT>(nPos), &bar);
            TrackPopupMenu(hPopup, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, bar.left, bar.bottom, 0, m_hFrame,
                           nullptr);
            EXPECT_EQ(1, look.Seen()) << name;
        }
    }
    EXPECT_GT(nLooked, 0) << "no popup mixes items with and without icons";
    for (const std::wstring& text : m_boxes.Texts())
        ADD_FAILURE() << "box: " << Utf8(text);
}

INSTANTIATE_TEST_SUITE_P(Languages, ReaderMenu, ::testing::Values(L"zh_CN", L"en_US"),
                         [](const ::testing::TestParamInfo<const wchar_t*>& info) {
                             return Utf8(info.param).substr(0, 2);
                         });
