// Checks the language folders built beside the test program: the resource
// modules of every language, their strings and version resources, and the
// shipped XML tables and settings file.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Resource.h"

namespace {

// Loops over this list cover the pictures, the Language.xml and the PlugIns.xml of each language.
// The string and menu comparisons name the two folders themselves, so a language added here does
// not join them.
const wchar_t* const kCodes[] = {L"zh_CN", L"en_US"};
// Every folder must hold all of these under the same file names; the comparisons below load each
// one from both languages.
const wchar_t* const kModules[] = {L"dOviv.dll",    L"rAdaze.dll",   L"dUzu.dll",
                                   L"zIvevodo.dll", L"rKestrum.dll", L"rPublic.dll"};

std::wstring ProgramFolder()
{
    wchar_t path[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, n);
    // The substring keeps the last backslash, so callers append names directly. Without any
    // backslash rfind gives npos, npos + 1 wraps to 0 and the folder is empty.
    return folder.substr(0, folder.rfind(L'\\') + 1);
}

std::wstring LanguageFolder(const wchar_t* code)
{
    return ProgramFolder() + L"Language\\" + code + L"\\";
}

// A module loaded as a data file (or, with flags 0, as the programs load it),
// freed at the end of the scope.
class DataModule
{
public:
    // As a data file the module is only mapped for its resources: its entry point does not run and
    // its imports are not resolved. A failed load leaves a null handle, which the tests check
    // through get().
    explicit DataModule(const std::wstring& path, DWORD flags = LOAD_LIBRARY_AS_DATAFILE)
        : module_(LoadLibraryExW(path.c_str(), nullptr, flags))
    {
    }
    ~DataModule()
    {
        if (module_)
            FreeLibrary(module_);
    }
    // A copy would free the same module a second time.
    DataModule(const DataModule&) = delete;
    DataModule& operator=(const DataModule&) = delete;
    HMODULE get() const { return module_; }

private:
    HMODULE module_;
};

std::wstring LoadText(HMODULE module, UINT id)
{
    const wchar_t* text = nullptr;
    // With a buffer size of 0 LoadStringW stores a pointer to the text inside the module and
    // returns its length. That text need not end in a null, so the length bounds the copy, and the
    // copy outlives the module. A missing string and an empty one both come back empty.
    int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
    return length > 0 ? std::wstring(text, length) : std::wstring();
}

BOOL CALLBACK CollectBlock(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR blocks)
{
    // String tables are named by number; a block with a text name is passed over. The vector
    // travels through the LONG_PTR parameter, and TRUE keeps the enumeration going.
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<UINT>*>(blocks)->push_back(LOWORD(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

// Every non-empty string of a module, by identifier.
std::map<UINT, std::wstring> AllStrings(HMODULE module)
{
    std::vector<UINT> blocks;
    EnumResourceNamesW(module, RT_STRING, CollectBlock, reinterpret_cast<LONG_PTR>(&blocks));
    std::map<UINT, std::wstring> strings;
    for (UINT block : blocks)
        for (UINT id = (block - 1) * 16; id < block * 16; ++id)
        {
            std::wstring text = LoadText(module, id);
            if (!text.empty())
                strings[id] = text;
        }
    return strings;
}

// The printf conversions of a format text, in order ("%%" is no conversion).
std::vector<std::wstring> Conversions(const std::wstring& text)
{
    // Flags, width and length stay part of each piece, so "%5d" and "%d" count as different. "Page
    // %d of %s, 100%%" gives "%d" and "%s".
    std::vector<std::wstring> found;
    for (size_t i = 0; i < text.size(); ++i)
    {
        if (text[i] != L'%')
            continue;
        if (i + 1 < text.size() && text[i + 1] == L'%')
        {
            // Together with the loop's own step this passes both percent signs, so the second one
            // cannot start a conversion.
            ++i;
            continue;
        }
        size_t end = text.find_first_of(L"diouxXeEfgGcsSp", i + 1);
        // Without a closing letter the rest of the text becomes the last piece, so an unfinished
        // format still shows up in the comparison.
        found.push_back(text.substr(i, end == std::wstring::npos ? std::wstring::npos : end - i + 1));
        if (end == std::wstring::npos)
            break;
        i = end;
    }
    return found;
}

// The items of a menu and its submenus in order: command identifiers,
// 0 for a separator, and "(" ... ")" as -1 and -2 around a submenu.
void CollectMenuItems(HMENU menu, std::vector<int>& items)
{
    // The count is -1 for a handle that is no menu, and the loop then does not run.
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i)
    {
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_SUBMENU;
        // TRUE makes i a position; separators and submenus could not be addressed reliably by
        // identifier.
        if (!GetMenuItemInfoW(menu, i, TRUE, &info))
        {
            // A marker of its own keeps an unreadable item visible in the list instead of silently
            // shortening it.
            items.push_back(-3);
            continue;
        }
        if (info.hSubMenu)
        {
            // A submenu with command 100, a separator and command 101 becomes -1, 100, 0, 101, -2.
            // The brackets keep the nesting, so moving a command into or out of a submenu changes
            // the list.
            items.push_back(-1);
            CollectMenuItems(info.hSubMenu, items);
            items.push_back(-2);
        }
        else
            items.push_back((info.fType & MFT_SEPARATOR) ? 0 : static_cast<int>(info.wID));
    }
}

BOOL CALLBACK CollectMenuName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR names)
{
    // Keeps numbered menus only, because MenuItems looks a menu up by number.
    if (IS_INTRESOURCE(name))
        reinterpret_cast<std::vector<UINT>*>(names)->push_back(LOWORD(reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

std::vector<UINT> MenuNames(HMODULE module)
{
    std::vector<UINT> names;
    EnumResourceNamesW(module, RT_MENU, CollectMenuName, reinterpret_cast<LONG_PTR>(&names));
    // The order is that of the enumeration, and comparing two of these lists compares it as well.
    return names;
}

// The item list of one menu resource; empty when the module lacks it.
std::vector<int> MenuItems(HMODULE module, UINT id)
{
    std::vector<int> items;
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), RT_MENU);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    // The menu is built from the template in the module's memory, so the module must stay loaded
    // until this call is done.
    HMENU menu = loaded ? LoadMenuIndirectW(LockResource(loaded)) : nullptr;
    if (menu)
    {
        CollectMenuItems(menu, items);
        // The menu belongs to no window, so nothing else would free it; its submenus go with it.
        DestroyMenu(menu);
    }
    return items;
}

std::string ReadFile(const std::wstring& path)
{
    // Binary mode keeps the carriage returns that kDeclaration expects. A file that cannot be
    // opened gives an empty string, which then fails the declaration check.
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Narrow(const std::wstring& text)
{
    // Cuts each character to one byte. It serves traces and failure messages, not comparisons.
    return std::string(text.begin(), text.end());
}

// The content of the element that a path of names addresses, for files with
// one tag per line and no attributes; "<missing>" when the path names nothing.
std::string ElementContent(const std::string& xml, const std::vector<std::string>& path)
{
    // begin and end enclose the content of the element found so far, and each name narrows them.
    // For Language/Count in "<Language><Count>2</Count></Language>" they go from 0 and 37 to 10
    // and 26, then to 17 and 18, which leaves "2".
    size_t begin = 0, end = xml.size();
    for (const std::string& name : path)
    {
        size_t start = xml.find("<" + name + ">", begin);
        // A tag found beyond end lies outside the enclosing element, so it does not count as its
        // child.
        if (start == std::string::npos || start >= end)
            return "<missing>";
        size_t close = xml.find("</" + name + ">", start);
        if (close == std::string::npos || close > end)
            return "<missing>";
        // The 2 stands for the angle brackets around the name. An element with nothing in it gives
        // an empty string, which differs from "<missing>".
        begin = start + name.size() + 2;
        end = close;
    }
    return xml.substr(begin, end - begin);
}

// One string of one module with the text expected from each language's build.
struct ModuleText
{
    const wchar_t* module;
    UINT id;
    const wchar_t* zh_CN;
    const wchar_t* en_US;
};

// Every module of kModules has at least one row, so a folder holding the wrong language's build of
// a module is noticed.
const ModuleText kTexts[] = {
    {L"dOviv.dll", IDS_READER_FILE_TYPE, L"电子图书", L"Electronic book"},
    {L"rAdaze.dll", IDS_ENGINE_GO_TO_PAGE, L"转到第 %d 页", L"Go to page %d"},
    {L"dUzu.dll", IDS_EDITOR_UNTITLED, L"未命名", L"Untitled"},
    {L"zIvevodo.dll", IDS_SHELF_ALL_BOOKS, L"全部图书", L"All books"},
    {L"rKestrum.dll", IDS_PACKER_READY, L"就绪", L"Ready"},
    {L"rPublic.dll", IDS_PUB_REMARK_KIND_BASE + 5, L"椭圆", L"Ellipse"},
    {L"rPublic.dll", IDS_PUB_EXTRACT_BASE + 20, L"找不到图书文件库 Dozaz.dll。",
     L"The book library Dozaz.dll is missing."},
};

// Pictures the programs draw from the language modules: the empty reader's
// background, the book-information dialog's frame and no-cover pictures
// (JPEG resources), and the page engine's menu icons, a frame per command.
TEST(LanguageModules, CarryThePicturesTheProgramsDraw)
{
    const struct
    {
        const wchar_t* module;
        UINT id;
    } kPictures[] = {
        {L"rPublic.dll", IDR_PUB_READER_BACKGROUND},
        {L"rPublic.dll", IDR_PUB_NO_COVER},
        {L"rPublic.dll", IDR_PUB_COVER_FRAME},
    };
    for (const wchar_t* code : kCodes)
    {
        SCOPED_TRACE(Narrow(code));
        for (const auto& picture : kPictures)
        {
            DataModule module(LanguageFolder(code) + picture.module);
            // The pictures are stored under the custom type "DAT", so the resource is the picture
            // file's own bytes, with no bitmap header to skip.
            HRSRC found = FindResourceW(module.get(), MAKEINTRESOURCEW(picture.id), L"DAT");
            // An ASSERT, because the next lines read through the found resource; an EXPECT would
            // carry on with a null one.
            ASSERT_NE(found, nullptr) << picture.id;
            const BYTE* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module.get(), found)));
            // Checked before the bytes are read, so the two-byte test below stays inside the
            // resource.
            ASSERT_GT(SizeofResource(module.get(), found), 100u);
            EXPECT_TRUE(bytes[0] == 0xFF && bytes[1] == 0xD8) << picture.id << " is a JPEG picture";
        }
        DataModule engine(LanguageFolder(code) + L"rAdaze.dll");
        HBITMAP icons = static_cast<HBITMAP>(
            LoadImageW(engine.get(), MAKEINTRESOURCEW(IDB_ENGINE_MENU_ICONS), IMAGE_BITMAP, 0, 0, 0));
        ASSERT_NE(icons, nullptr);
        BITMAP bitmap = {};
        GetObjectW(icons, sizeof(bitmap), &bitmap);
        // Eleven frames of 16 pixels, 176 in all: two page commands and nine remark commands. A
        // new menu icon changes this number.
        EXPECT_EQ(bitmap.bmWidth, 11 * 16); // previous and next page, the nine remark commands
        EXPECT_EQ(bitmap.bmHeight, 16);
        // The bitmap was loaded without sharing, so it is this test's to delete.
        DeleteObject(icons);
    }
}

TEST(LanguageModules, LoadAndServeTheirTexts)
{
    // The second pass loads each module as ordinary code, which also needs its imports and entry
    // point to work; the data-file pass would not notice those failing.
    for (DWORD flags : {static_cast<DWORD>(LOAD_LIBRARY_AS_DATAFILE), static_cast<DWORD>(0)})
    {
        for (const ModuleText& row : kTexts)
        {
            SCOPED_TRACE(Narrow(row.module) + (flags ? " as data file" : " as library"));
            DataModule zh(LanguageFolder(L"zh_CN") + row.module, flags);
            DataModule en(LanguageFolder(L"en_US") + row.module, flags);
            // Checked before any text is read, so that a module that did not load is reported as
            // such and not as a wrong text.
            ASSERT_NE(zh.get(), nullptr);
            ASSERT_NE(en.get(), nullptr);
            EXPECT_EQ(LoadText(zh.get(), row.id), row.zh_CN);
            EXPECT_EQ(LoadText(en.get(), row.id), row.en_US);
        }
    }
}

TEST(LanguageModules, LanguagesDefineTheSameStringsWithTheSamePlaceholders)
{
    for (const wchar_t* module : kModules)
    {
        SCOPED_TRACE(Narrow(module));
        DataModule zh(LanguageFolder(L"zh_CN") + module);
        DataModule en(LanguageFolder(L"en_US") + module);
        ASSERT_NE(zh.get(), nullptr);
        ASSERT_NE(en.get(), nullptr);
        std::map<UINT, std::wstring> zh_strings = AllStrings(zh.get());
        std::map<UINT, std::wstring> en_strings = AllStrings(en.get());
        // Two modules without strings would agree with each other and pass the loops below unseen.
        EXPECT_FALSE(zh_strings.empty());
        for (const auto& [id, text] : zh_strings)
        {
            SCOPED_TRACE(id);
            auto en_text = en_strings.find(id);
            if (en_text == en_strings.end())
            {
                ADD_FAILURE() << "missing in en_US";
                // Goes on to the next identifier, so that one run lists every missing string.
                continue;
            }
            // Arguments are matched to conversions by position, so a translation must keep their
            // kind and their order; the words around them are free.
            EXPECT_EQ(Conversions(text), Conversions(en_text->second));
        }
        // The first loop cannot see strings that only en_US has. AllStrings drops empty texts, so
        // an emptied translation counts as missing in either direction.
        for (const auto& [id, text] : en_strings)
        {
            SCOPED_TRACE(id);
            EXPECT_TRUE(zh_strings.count(id)) << "missing in zh_CN";
            for (wchar_t c : text)
                EXPECT_LT(static_cast<unsigned>(c), 0x80u) << "non-ASCII English text";
        }
    }
}

TEST(LanguageModules, LanguagesCarryTheSameMenuCommandsInTheSameOrder)
{
    for (const wchar_t* module : kModules)
    {
        SCOPED_TRACE(Narrow(module));
        DataModule zh(LanguageFolder(L"zh_CN") + module);
        DataModule en(LanguageFolder(L"en_US") + module);
        ASSERT_NE(zh.get(), nullptr);
        ASSERT_NE(en.get(), nullptr);
        const std::vector<UINT> names = MenuNames(zh.get());
        // A module without menus gives two empty lists and passes; not every module has to carry
        // one.
        EXPECT_EQ(names, MenuNames(en.get()));
        for (UINT id : names)
        {
            SCOPED_TRACE(id);
            const std::vector<int> items = MenuItems(zh.get(), id);
            // A menu that failed to load in both languages would give two equal empty lists.
            EXPECT_FALSE(items.empty());
            // Only structure and command identifiers are compared, since the captions are
            // translated.
            EXPECT_EQ(items, MenuItems(en.get(), id));
        }
    }
}

TEST(LanguageModules, PageViewMenusCarryTheViewCommands)
{
    // One language is enough: the test before this one holds the zh_CN menus to the same items.
    DataModule en(LanguageFolder(L"en_US") + L"rAdaze.dll");
    ASSERT_NE(en.get(), nullptr);
    // The lists use the notation of CollectMenuItems. The first menu's opening popup is closed by
    // its last -2, while the second one's is still open here and is completed below.
    struct
    {
        UINT menu;
        std::vector<int> items;
    } kMenus[] = {
        {IDM_ENGINE_NOVEL,
         {-1, ID_NOVEL_PREVIOUS, ID_NOVEL_NEXT, ID_NOVEL_FIRST, ID_NOVEL_LAST, ID_NOVEL_CONTENTS, 0, ID_NOVEL_SOURCE,
          -1, ID_NOVEL_QUALITY0, ID_NOVEL_QUALITY1, ID_NOVEL_QUALITY2, ID_NOVEL_QUALITY3, -2, 0, ID_NOVEL_BOOKINFO,
          ID_NOVEL_ABOUT, -2}},
        {IDM_ENGINE_POPUP,
         {-1, ID_NOVEL_PREVIOUS, ID_NOVEL_NEXT, ID_NOVEL_FIRST, ID_NOVEL_LAST, ID_NOVEL_CONTENTS, 0, ID_NOVEL_SOURCE,
          -1, ID_NOVEL_QUALITY0, ID_NOVEL_QUALITY1, ID_NOVEL_QUALITY2, ID_NOVEL_QUALITY3, -2, 0}},
    };
    // The remark popup: a popup of its own in the menu, a submenu of the
    // context menu before the book's items.
    const std::vector<int> remarks = {-1,
                                      ID_REMARK_NEW_NOTE,
                                      ID_REMARK_NEW_ICON,
                                      ID_REMARK_NEW_LINE,
                                      ID_REMARK_NEW_ARROW,
                                      ID_REMARK_NEW_RECTANGLE,
                                      ID_REMARK_NEW_ELLIPSE,
                                      0,
                                      ID_REMARK_LIST_PAGE,
                                      ID_REMARK_LIST_ALL,
                                      0,
                                      ID_REMARK_SAVE,
                                      -2};
    // In the first menu the remark popup follows the closed one, at the top level. In the second
    // it lands inside the open popup, as a submenu.
    kMenus[0].items.insert(kMenus[0].items.end(), remarks.begin(), remarks.end());
    kMenus[1].items.insert(kMenus[1].items.end(), remarks.begin(), remarks.end());
    // The final -2 closes the popup that the second list opened with its first -1.
    for (int id : {0, ID_NOVEL_BOOKINFO, ID_NOVEL_ABOUT, ID_NOVEL_FULLSCREEN, -2})
        kMenus[1].items.push_back(id);
    for (const auto& menu : kMenus)
        EXPECT_EQ(menu.items, MenuItems(en.get(), menu.menu)) << menu.menu;
}

TEST(LanguageModules, CarryVersionInformationOfTheirOwnFileAndLanguage)
{
    const struct
    {
        const wchar_t* code;
        WORD language;
        // The block name is the language in four hexadecimal digits followed by the code page:
        // 0804 and 04B0, where 04B0 is 1200, the value checked in the translation below.
        const wchar_t* block;
    } kLanguages[] = {{L"zh_CN", 0x0804, L"080404B0"}, {L"en_US", 0x0409, L"040904B0"}};
    for (const auto& language : kLanguages)
        for (const wchar_t* module : kModules)
        {
            std::wstring path = LanguageFolder(language.code) + module;
            SCOPED_TRACE(Narrow(path));
            DWORD handle = 0;
            DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
            ASSERT_GT(size, 0u);
            // The pointers that VerQueryValueW hands out below point into this buffer, so it has
            // to outlive them.
            std::vector<BYTE> info(size);
            ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
            VS_FIXEDFILEINFO* fixed = nullptr;
            UINT length = 0;
            ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
            // The fixed signature of a version resource's binary part; it shows that the structure
            // was found where expected.
            EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
            EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_DLL));
            WORD* translation = nullptr;
            ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                                       reinterpret_cast<void**>(&translation), &length));
            // The length is in bytes: 4 is one pair of language and code page, the least that the
            // next two lines read.
            ASSERT_GE(length, 4u);
            EXPECT_EQ(translation[0], language.language);
            EXPECT_EQ(translation[1], 1200);
            wchar_t* name = nullptr;
            std::wstring query = std::wstring(L"\\StringFileInfo\\") + language.block + L"\\OriginalFilename";
            ASSERT_TRUE(VerQueryValueW(info.data(), query.c_str(), reinterpret_cast<void**>(&name), &length));
            // A module built from another one's version resource, or renamed afterwards, fails
            // here.
            EXPECT_EQ(std::wstring(name), module);
        }
}

// Each file must begin with exactly these bytes. The tests use rfind from position 0, which can
// match only at the start, so even a byte order mark fails.
const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n";

TEST(LanguageTables, LanguageTableCountsItsEntriesAndNamesBothFolders)
{
    for (const wchar_t* code : kCodes)
    {
        SCOPED_TRACE(Narrow(code));
        std::string xml = ReadFile(LanguageFolder(code) + L"Language.xml");
        ASSERT_EQ(xml.rfind(kDeclaration, 0), 0u);
        int entries = 0;
        // Each search starts one character on, or the same tag would be found for ever.
        for (size_t at = xml.find("<UI>"); at != std::string::npos; at = xml.find("<UI>", at + 1))
            ++entries;
        // CLanguageTable::Load refuses a file with more UI elements than its Count, and a larger
        // Count leaves empty entries, so the two must agree.
        EXPECT_EQ(ElementContent(xml, {"Language", "Count"}), std::to_string(entries));
        // Either table can be the one in memory when a language identifier is turned into a
        // folder, so both must name both folders.
        EXPECT_NE(xml.find("<SimName>zh_CN</SimName>"), std::string::npos);
        EXPECT_NE(xml.find("<SimName>en_US</SimName>"), std::string::npos);
    }
}

TEST(LanguageTables, PlugInTablesSendEveryBookKindToThePageEngine)
{
    const struct
    {
        const char* word;
        const char* type;
    } kKinds[] = {{"NOVBOOK", "1"}, {"PICBOOK", "2"}, {"TESTPAP", "3"}};
    for (const wchar_t* code : kCodes)
    {
        SCOPED_TRACE(Narrow(code));
        std::string xml = ReadFile(LanguageFolder(code) + L"PlugIns.xml");
        ASSERT_EQ(xml.rfind(kDeclaration, 0), 0u);
        for (const auto& kind : kKinds)
        {
            SCOPED_TRACE(kind.word);
            EXPECT_EQ(ElementContent(xml, {"plug", kind.word, "file"}), "Vudad.dll");
            EXPECT_EQ(ElementContent(xml, {"plug", kind.word, "type"}), kind.type);
            // The name is only required to exist, since its text differs by language; file and
            // type must be the same in both.
            EXPECT_NE(ElementContent(xml, {"plug", kind.word, "name"}), "<missing>");
        }
    }
}

std::wstring Wide(const std::string& utf8)
{
    // The first call only measures. Because the length is passed in, the count has no terminating
    // null and fits the string exactly.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring text(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), &text[0], n);
    return text;
}

// A face installed here under that very name that draws the character
// itself, not the box of a missing glyph.
bool FaceDraws(const std::wstring& face, wchar_t c)
{
    HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW lf = {};
    lf.lfHeight = -24;
    lf.lfCharSet = DEFAULT_CHARSET;
    // One place less than the field holds; the zeroed structure supplies the terminator even for a
    // name that is too long.
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(dc, font);
    wchar_t chosen[LF_FACESIZE] = L"";
    // GDI quietly substitutes another font for a face that is not installed. The name it really
    // chose shows this, and the final comparison rejects a substitute.
    GetTextFaceW(dc, LF_FACESIZE, chosen);
    // The flag below makes a missing glyph 0xFFFF, so starting from that value lets a failed call
    // count as missing too.
    WORD index = 0xFFFF;
    GetGlyphIndicesW(dc, &c, 1, &index, GGI_MARK_NONEXISTING_GLYPHS);
    // A font still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return face == chosen && index != 0xFFFF;
}

// The face pairs the page views apply to books of each language: every
// face put in place of another is one that renders that language here.
TEST(LanguageTables, FontTablesReplaceFacesByFacesThatRenderHere)
{
    const struct
    {
        const wchar_t* code;
        // One character that a replacing face must have a glyph for; a face lacking it would show
        // boxes in books of that language.
        wchar_t sample;
    } kTables[] = {{L"zh_CN", L'\x4E66'}, {L"en_US", L'g'}};
    for (const auto& table : kTables)
    {
        SCOPED_TRACE(Narrow(table.code));
        const std::string xml = ReadFile(LanguageFolder(table.code) + L"Font.xml");
        ASSERT_EQ(xml.rfind(kDeclaration, 0), 0u);
        ASSERT_NE(xml.find("<Font>"), std::string::npos);
        ASSERT_NE(xml.find("</Font>"), std::string::npos);
        int pairs = 0;
        for (size_t at = xml.find("<UI>"); at != std::string::npos; at = xml.find("<UI>", at + 1))
        {
            const size_t end = xml.find("</UI>", at);
            ASSERT_NE(end, std::string::npos);
            // The 4 is the length of "<UI>": the text starts behind the tag and runs up to the
            // closing one.
            const std::wstring text = Wide(xml.substr(at + 4, end - at - 4));
            const size_t bar = text.find(L'|');
            ASSERT_NE(bar, std::wstring::npos) << Narrow(text);
            // The left side is the face a book asks for, the right side the one used instead. Only
            // the right one has to be installed.
            const std::wstring asked = text.substr(0, bar), used = text.substr(bar + 1);
            EXPECT_NE(asked, used);
            EXPECT_TRUE(FaceDraws(used, table.sample)) << "for " << Narrow(asked);
            ++pairs;
        }
        // Guards against a table that has lost its pairs, for which the loop above would check
        // little or nothing.
        EXPECT_GE(pairs, 10);
    }
}

// Settings are only ever changed in place, so the shipped file must hold
// every element that a program reads or writes.
TEST(SettingsFile, HoldsEveryElementTheProgramsUse)
{
    std::string xml = ReadFile(ProgramFolder() + L"setup.xml");
    ASSERT_EQ(xml.rfind(kDeclaration, 0), 0u);
    // Fifteen single paths here, then 16 for the bookmarks, 25 for the novel view and 8 for the
    // drawn remarks: 64 in all. An element that a program starts to use needs its path here.
    std::vector<std::vector<std::string>> paths = {
        {"setup", "language"},
        {"setup", "SeverIP"},
        {"setup", "SeverPort"},
        {"setup", "pen", "FontFace"},
        {"setup", "pen", "FontSize"},
        {"setup", "pen", "FontColor"},
        {"setup", "library", "local"},
        {"setup", "library", "cover"},
        {"setup", "library", "details"},
        {"setup", "library", "find"},
        {"setup", "remark", "last"},
        {"setup", "remark", "icon", "subtype"},
        {"setup", "remark", "text", "subtype"},
        {"setup", "remark", "text", "color"},
        {"setup", "remark", "text", "font"},
    };
    // Four bookmarks with the same four children each, such as setup/bookmark/bm1/pack.
    for (const char* bookmark : {"bm1", "bm2", "bm3", "bm4"})
        for (const char* key : {"pack", "file", "name", "page"})
            paths.push_back({"setup", "bookmark", bookmark, key});
    for (const char* key :
         {"FontFace", "FontSize",  "FontStyle", "FontColor", "FontSmooth", "PageUp",   "PageDown",
          "PageLeft", "PageRight", "PageBrow",  "PageFoot",  "LineStep",   "WordStep", "ParagraphStep",
          "Format",   "BKColor",   "BKPic",     "AutoLoad",  "color0",     "color1",   "color2",
          "color3",   "color4",    "color5",    "color6"})
        paths.push_back({"setup", "novel", key});
    // These four remark kinds share the same two children; icon and text differ and are listed
    // above.
    for (const char* kind : {"line", "arrow", "rect", "ellipse"})
        for (const char* key : {"subtype", "color"})
            paths.push_back({"setup", "remark", kind, key});

    for (const auto& path : paths)
    {
        std::string joined;
        for (const std::string& name : path)
            joined += "/" + name;
        // An element may be empty and still pass, because only its presence matters. The joined
        // path, such as /setup/pen/FontFace, names the missing one.
        EXPECT_NE(ElementContent(xml, path), "<missing>") << joined;
    }
    // With "auto" a fresh installation follows the system language through the table instead of
    // starting in a fixed one.
    EXPECT_EQ(ElementContent(xml, {"setup", "language"}), "auto");
}

} // namespace
