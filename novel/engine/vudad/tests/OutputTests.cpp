// What leaves the page view: the sound it plays and what it asks the shell
// to open. These tests run in the recording prefix (tools/wine-env): its
// sound driver writes what is played to the file OVK_SOUND_CAPTURE names,
// and the shell's handlers they register there append what they were asked
// to open to a file.
#include <gtest/gtest.h>

#include "NovelApp.h"
#include "NovelView.h"
#include "Resource.h"
#include "SoundPlayer.h"
#include "TestKit.h"
#include "ViewFixtures.h"

#include <algorithm>
#include <cmath>

using namespace viewtest;

namespace {

// A 440 Hz tone, 8 kHz, 16-bit mono: the wave file and its samples alone.
struct Tone
{
    std::string wave;
    std::string samples;
};

Tone MakeTone(double seconds)
{
    Tone tone;
    const int rate = 8000;
    const int count = static_cast<int>(rate * seconds);
    for (int i = 0; i < count; ++i)
    {
        const short s = static_cast<short>(12000 * std::sin(2 * 3.14159265 * 440 * i / rate));
        tone.samples += static_cast<char>(s & 0xFF);
        tone.samples += static_cast<char>((s >> 8) & 0xFF);
    }
    auto put = [&tone](DWORD value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            tone.wave += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const DWORD size = static_cast<DWORD>(tone.samples.size());
    tone.wave = "RIFF";
    put(36 + size, 4);
    tone.wave += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(rate, 4);
    put(rate * 2, 4);
    put(2, 2);
    put(16, 2);
    tone.wave += "data";
    put(size, 4);
    tone.wave += tone.samples;
    return tone;
}

// The Windows path of the capture file, emptied.
std::wstring CaptureFile()
{
    const char* unixPath = getenv("OVK_SOUND_CAPTURE");
    if (!unixPath || !*unixPath)
        return std::wstring();
    std::wstring path = L"Z:" + testkit::Wide(unixPath);
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    return path;
}

// Waits until the capture holds `bytes` bytes; what it holds then.
std::string Captured(const std::wstring& path, size_t bytes)
{
    std::string data;
    testkit::PumpUntil(
        [&] {
            data = testkit::ReadBytes(path);
            return data.size() >= bytes;
        },
        5000);
    return data;
}

class Sound : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_capture = CaptureFile();
        ASSERT_FALSE(m_capture.empty()) << "run through the sound prefix (OVK_SOUND_CAPTURE)";
        DeleteFileW(m_capture.c_str());
        m_dir = NewFolder(L"vudadsound");
    }
    void TearDown() override { RemoveTree(m_dir); }

    std::wstring m_capture;
    std::wstring m_dir;
};

TEST_F(Sound, APlayedSoundComesOutWholeAfterItsFileIsGone)
{
    const Tone tone = MakeTone(0.25);
    const std::wstring file = m_dir + L"tone.wav";
    WriteBytes(file, tone.wave);
    CSoundPlayer player;
    ASSERT_TRUE(player.Play(file.c_str()));
    DeleteFileW(file.c_str());
    EXPECT_EQ(tone.samples, Captured(m_capture, tone.samples.size()));
    // No sound at all is no sound played.
    WriteBytes(file, "RIFF junk");
    EXPECT_FALSE(player.Play(file.c_str()));
    EXPECT_FALSE(player.Play((m_dir + L"none.wav").c_str()));
}

TEST_F(Sound, AClickedWaveLinkPlaysTheBooksSound)
{
    AfxGetNovelApp().Start();
    testkit::BoxCapture boxes;
    const Tone tone = MakeTone(0.3);
    const std::wstring src = NewFolder(L"vudadsoundsrc");
    WriteBytes(src + L"main.txt", NovelPage(L"<HOTAREA RECT=\"0,0,40,40\" EVENT=\"WAVE:\\\\tone.wav\">", 3000));
    WriteBytes(src + L"tone.wav", tone.wave);
    const std::wstring book = m_dir + L"sound.ovk";
    ASSERT_EQ(0, MakeContainer(book, src, BookMessage(L"main.txt", L"S")));
    RemoveTree(src);

    CWnd host;
    ASSERT_TRUE(
        host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr));
    CNovelView view;
    ASSERT_TRUE(view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), &host, 0xFFFF));
    ASSERT_EQ(0, view.OpenDocument(book.c_str(), nullptr));
    ASSERT_EQ(1, view.GetHotAreas().GetNext());
    const RECT rc = view.GetHotAreas().At(0).rect;
    const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    view.SendMessage(WM_MOUSEMOVE, 0, at);
    view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    view.SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(tone.samples, Captured(m_capture, tone.samples.size()));
    // The extracted copy went at once; the bytes play from memory.
    EXPECT_FALSE(testkit::FileExists(view.GetWorkDir().GetString() + std::wstring(L"tone.wav")));
    EXPECT_TRUE(boxes.Texts().empty());
    view.DestroyWindow();
    host.DestroyWindow();
}

// ---------------------------------------------------------------- shell

// Registers a recording handler for a class of the classes root: the shell
// then appends the opened name to a file instead of starting a program.
// (Wine reads no per-user classes, so this prefix's machine classes get it.)
bool RegisterRecorder(const std::wstring& className, const std::wstring& record)
{
    const std::wstring key = className + L"\\shell\\open\\command";
    const std::wstring command = L"C:\\windows\\system32\\cmd.exe /c echo \"%1\">>" + record;
    HKEY hKey = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &hKey, nullptr))
        return false;
    const LONG result = RegSetValueExW(hKey, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                                       static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(hKey);
    return result == ERROR_SUCCESS;
}

void RegisterExtension(const std::wstring& ext, const std::wstring& className)
{
    RegSetValueW(HKEY_CLASSES_ROOT, ext.c_str(), REG_SZ, className.c_str(),
                 static_cast<DWORD>(className.size() * sizeof(wchar_t)));
}

// The lines of the record without the quotes the handler wrote.
std::vector<std::string> RecordLines(const std::wstring& record)
{
    std::vector<std::string> lines;
    std::string text = testkit::ReadBytes(record);
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        line.erase(std::remove(line.begin(), line.end(), '"'), line.end());
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

class ShellLinks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(CaptureFile().empty()) << "run through the recording prefix (OVK_SOUND_CAPTURE)";
        AfxGetNovelApp().Start();
        m_dir = NewFolder(L"vudadshell");
        m_record = m_dir + L"opened.txt";
        ASSERT_TRUE(RegisterRecorder(L"http", m_record));
        RegisterExtension(L".ovkpick", L"ovkpickfile");
        ASSERT_TRUE(RegisterRecorder(L"ovkpickfile", m_record));
        ASSERT_TRUE(
            m_host.CreateEx(0, AfxRegisterWndClass(0), L"host", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr));
        ASSERT_TRUE(m_view.Create(nullptr, L"", WS_CHILD | WS_VISIBLE | 4, CRect(0, 0, 0, 0), &m_host, 0xFFFF));
    }
    void TearDown() override
    {
        m_view.DestroyWindow();
        m_host.DestroyWindow();
        RemoveTree(m_dir);
    }

    void Click(int area)
    {
        const RECT rc = m_view.GetHotAreas().At(area).rect;
        const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        m_view.SendMessage(WM_MOUSEMOVE, 0, at);
        m_view.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        m_view.SendMessage(WM_LBUTTONUP, 0, at);
    }

    std::vector<std::string> WaitForLines(size_t count)
    {
        std::vector<std::string> lines;
        testkit::PumpUntil(
            [&] {
                lines = RecordLines(m_record);
                return lines.size() >= count;
            },
            10000);
        return lines;
    }

    std::wstring m_dir, m_record;
    testkit::BoxCapture m_boxes{IDYES};
    CWnd m_host;
    CNovelView m_view;
};

TEST_F(ShellLinks, OnlyWellFormedAddressesAndDocumentsAreOpened)
{
    const std::wstring src = NewFolder(L"vudadshellsrc");
    WriteBytes(src + L"main.txt",
               NovelPage(L"<HOTAREA RECT=\"0,0,20,20\" EVENT=\"HTTP://C:\\Windows\\System32\\calc.exe\">"
                         L"<HOTAREA RECT=\"30,0,50,20\" EVENT=\"HTTP://example.com/a/b.html?x=1#top\">"
                         L"<HOTAREA RECT=\"60,0,80,20\" EVENT=\"PICK:\\\\notes.ovkpick\">",
                         3000));
    WriteBytes(src + L"notes.ovkpick", "notes");
    const std::wstring book = m_dir + L"shell.ovk";
    ASSERT_EQ(0, MakeContainer(book, src, BookMessage(L"main.txt", L"S")));
    RemoveTree(src);
    ASSERT_EQ(0, m_view.OpenDocument(book.c_str(), nullptr));
    ASSERT_EQ(3, m_view.GetHotAreas().GetNext());

    // The drive path goes nowhere; the address after it is opened as written.
    Click(0);
    Click(1);
    std::vector<std::string> lines = WaitForLines(1);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ("http://example.com/a/b.html?x=1#top", lines[0]);

    // Yes to a picked document: the shell opens the book's copy of it.
    Click(2);
    lines = WaitForLines(2);
    ASSERT_EQ(2u, lines.size());
    const std::string work = testkit::Utf8(m_view.GetWorkDir().GetString());
    EXPECT_EQ(work + "notes.ovkpick", lines[1]);
    ASSERT_EQ(1u, m_boxes.Texts().size());
    EXPECT_EQ(0u, m_boxes.Texts()[0].find(L"notes.ovkpick\n\n"));
}

// View page source: the shell opens _bookcode.txt of the temporary folder,
// which holds the shown spread's markup whole (a byte-order mark, then its
// UTF-16 units), put there through a work file that does not stay behind.
TEST_F(ShellLinks, ViewPageSourceOpensTheShownSpreadsWholeMarkup)
{
    RegisterExtension(L".txt", L"ovkpickfile");
    const std::wstring page = m_dir + L"source.htm";
    const std::string bytes = NovelPage(L"<HEAD NAME=Source>", 3000);
    WriteBytes(page, bytes);
    ASSERT_EQ(0, m_view.OpenDocument(page.c_str(), nullptr));
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring source = std::wstring(temp) + L"_bookcode.txt";
    DeleteFileW(source.c_str());
    m_view.SendMessage(WM_COMMAND, ID_NOVEL_SOURCE, 0);
    const std::vector<std::string> lines = WaitForLines(1);
    ASSERT_EQ(1u, lines.size());
    EXPECT_EQ(testkit::Utf8(source), lines[0]);
    const std::string written = ReadBytes(source);
    ASSERT_GT(written.size(), 2000u);
    EXPECT_EQ("\xFF\xFE", written.substr(0, 2));
    const std::wstring markup(reinterpret_cast<const wchar_t*>(written.data() + 2), (written.size() - 2) / 2);
    EXPECT_EQ(7u, testkit::Wide(bytes.substr(3)).find(markup)) << "the first spread's text from after the type word";
    WIN32_FIND_DATAW found;
    HANDLE hFind = FindFirstFileW((std::wstring(temp) + L"~wf*.tmp").c_str(), &found);
    EXPECT_EQ(INVALID_HANDLE_VALUE, hFind) << "a work file stayed behind";
    if (hFind != INVALID_HANDLE_VALUE)
        FindClose(hFind);
    DeleteFileW(source.c_str());
}

} // namespace
