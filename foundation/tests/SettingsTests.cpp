// The program's settings object without a window: read once, a change made
// through it kept without reading again, a change made by someone else seen by
// the file's time or size, and a damaged file told as any XML file is.
#include "Settings.h"
#include "XmlDamageReport.h"
#include "TempFiles.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

using namespace xmltest;

namespace {

Bytes SetupXml(const Bytes& language, const Bytes& page = "5")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<setup>\r\n<language>" + language +
           "</language>\r\n<bookmark>\r\n<page>" + page + "</page>\r\n</bookmark>\r\n</setup>\r\n";
}

CString Value(CSettings& settings, std::initializer_list<LPCTSTR> path)
{
    CString value;
    const CXmlDocument* doc = settings.Get();
    if (doc)
        doc->GetValue(path, value);
    return value;
}

FILETIME WrittenAt(const std::wstring& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

void SetWrittenAt(const std::wstring& path, const FILETIME& time)
{
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    ASSERT_TRUE(SetFileTime(file, nullptr, nullptr, &time));
    CloseHandle(file);
}

FILETIME Later(FILETIME time, ULONGLONG nSeconds)
{
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    value.QuadPart += nSeconds * 10000000ull;
    time.dwLowDateTime = value.LowPart;
    time.dwHighDateTime = value.HighPart;
    return time;
}

class ProgramSettings : public ::testing::Test
{
protected:
    std::wstring Path() const { return folder / L"setup.xml"; }

    MessageBoxRecorder boxes;
    TempFolder folder;
};

} // namespace

TEST_F(ProgramSettings, IsReadOnceHoweverOftenItIsAskedFor)
{
    WriteBytes(Path(), SetupXml("en_US"));
    CSettings settings(Path().c_str());
    EXPECT_EQ(0, settings.GetReadCount()); // nothing before the first question
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(L"en_US", std::wstring(Value(settings, {L"setup", L"language"})));
    EXPECT_EQ(CSettings::LOADED, settings.GetLoadResult());
    EXPECT_EQ(1, settings.GetReadCount());

    // Held by another program without sharing: the copy read still answers.
    HANDLE held = CreateFileW(Path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    EXPECT_EQ(L"en_US", std::wstring(Value(settings, {L"setup", L"language"})));
    CloseHandle(held);
    EXPECT_EQ(1, settings.GetReadCount());
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(ProgramSettings, AChangeThroughItIsWrittenInPlaceAndKeptWithoutReadingAgain)
{
    WriteBytes(Path(), SetupXml("en_US"));
    CSettings settings(Path().c_str());
    ASSERT_NE(nullptr, settings.Get());
    EXPECT_EQ(0, settings.Change([](CXmlDocument& doc) {
        return doc.SetValue({L"setup", L"language"}, L"fr_FR") == 1;
    }));
    EXPECT_EQ(L"fr_FR", std::wstring(Value(settings, {L"setup", L"language"})));
    EXPECT_EQ(1, settings.GetReadCount());
    // On disk for everyone else, the rest as it was, no work file left.
    EXPECT_EQ(SetupXml("fr_FR"), ReadBytes(Path()));
    EXPECT_EQ(1u, testkit::FileNamesIn(folder.Path()).size());
    CSettings other(Path().c_str());
    EXPECT_EQ(L"fr_FR", std::wstring(Value(other, {L"setup", L"language"})));

    // A change with nothing to change writes nothing; a missing file is not made.
    SetWrittenAt(Path(), Later(WrittenAt(Path()), 5));
    const FILETIME before = WrittenAt(Path());
    EXPECT_EQ(0, settings.Change([](CXmlDocument& doc) { return doc.SetValue({L"setup", L"none"}, L"x") == 1; }));
    const FILETIME after = WrittenAt(Path());
    EXPECT_EQ(0, CompareFileTime(&before, &after));
    CSettings missing((folder / L"missing.xml").c_str());
    EXPECT_EQ(CSettings::NO_FILE, missing.Change([](CXmlDocument&) { return true; }));
    EXPECT_FALSE(PathExists(folder / L"missing.xml"));
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(ProgramSettings, AChangeFromOutsideIsSeenByTheFilesTimeOrSize)
{
    struct Case
    {
        const char* label;
        Bytes language;
        bool bKeepTime; // the same time as before: the size tells
    } const cases[] = {
        {"SameSizeLaterTime", "de_DE", false},
        {"OtherSizeSameTime", "zh_Hans", true},
        {"OtherSizeLaterTime", "en_GB_x", false},
    };
    WriteBytes(Path(), SetupXml("en_US"));
    CSettings settings(Path().c_str());
    ASSERT_EQ(L"en_US", std::wstring(Value(settings, {L"setup", L"language"})));
    int reads = settings.GetReadCount();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const FILETIME before = WrittenAt(Path());
        WriteBytes(Path(), SetupXml(c.language));
        SetWrittenAt(Path(), c.bKeepTime ? before : Later(before, 2));
        EXPECT_EQ(std::wstring(c.language.begin(), c.language.end()),
                  std::wstring(Value(settings, {L"setup", L"language"})));
        EXPECT_EQ(++reads, settings.GetReadCount());
        Value(settings, {L"setup", L"language"});
        EXPECT_EQ(reads, settings.GetReadCount()); // and then read no more
    }
    // Gone, then back.
    DeleteFileW(Path().c_str());
    EXPECT_EQ(nullptr, settings.Get());
    EXPECT_EQ(CSettings::NO_FILE, settings.GetLoadResult());
    WriteBytes(Path(), SetupXml("it_IT"));
    EXPECT_EQ(L"it_IT", std::wstring(Value(settings, {L"setup", L"language"})));
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(ProgramSettings, ADamagedFileIsToldAsBeforeOnceAndNotWritten)
{
    // A token error stops the parse: the nodes before it are read. The box is
    // the one a program got when it parsed the file itself, once.
    Bytes damaged = SetupXml("en_US");
    damaged.replace(damaged.find("<page>"), 6, "<page x=1>");
    const std::wstring before = folder / L"before.xml";
    WriteBytes(before, damaged);
    {
        CXmlDocument doc;
        ASSERT_EQ(0, doc.Open(before.c_str()));
        doc.Parse();
        EXPECT_FALSE(doc.IsComplete());
        ReportXmlTagFault(doc.GetFault());
    }
    ASSERT_EQ(1u, boxes.Texts().size());
    std::wstring expected = boxes.Texts()[0];
    expected.replace(expected.find(before), before.size(), Path());
    boxes.Clear();

    WriteBytes(Path(), damaged);
    CSettings settings(Path().c_str());
    const CXmlDocument* doc = settings.Get();
    ASSERT_NE(nullptr, doc);
    EXPECT_FALSE(doc->IsComplete());
    ASSERT_EQ(1u, boxes.Texts().size());
    EXPECT_EQ(expected, boxes.Texts()[0]);
    settings.Get();
    EXPECT_EQ(1u, boxes.Texts().size());
    // Only a document read whole is written back.
    EXPECT_EQ(CXmlDocument::SAVE_INCOMPLETE, settings.Change([](CXmlDocument&) { return true; }));
    EXPECT_EQ(damaged, ReadBytes(Path()));

    struct Case
    {
        const char* label;
        Bytes bytes;
        int nResult;
    } const cases[] = {
        {"NoDeclaration", "<setup><language>en_US</language></setup>", CSettings::UNREADABLE},
        {"Utf16", Bytes("\xFF\xFE<\0?\0", 6), CSettings::UNREADABLE},
        {"Whole", SetupXml("en_US"), CSettings::LOADED},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        WriteBytes(Path(), c.bytes);
        SetWrittenAt(Path(), Later(WrittenAt(Path()), 10)); // each one seen as new
        EXPECT_EQ(c.nResult, settings.GetLoadResult());
        EXPECT_EQ(c.nResult == CSettings::LOADED, settings.Get() != nullptr);
    }
}

// A settings file of megabytes is no file the suite wrote (its own are a few
// KB): it is not read, so it costs a program neither memory nor time, and
// nothing written through the object touches it.
TEST_F(ProgramSettings, AFileBeyondTheBoundIsRefusedUnreadAndNeverWritten)
{
    Bytes large = SetupXml("en_US");
    const Bytes element = "<a>1</a>\r\n";
    Bytes filler;
    while (large.size() + filler.size() <= CSettings::kMaxBytes)
        filler += element;
    large.insert(large.find("<language>"), filler);
    WriteBytes(Path(), large);
    const FILETIME written = WrittenAt(Path());

    CSettings settings(Path().c_str());
    EXPECT_EQ(nullptr, settings.Get());
    EXPECT_EQ(CSettings::TOO_LARGE, settings.GetLoadResult());
    EXPECT_EQ(CSettings::TOO_LARGE, settings.Change([](CXmlDocument& doc) {
        return doc.SetValue({L"setup", L"language"}, L"fr_FR") == 1;
    }));
    const CString refusal = settings.GetRefusal();
    EXPECT_EQ(0, refusal.Find(Path().c_str())) << std::wstring(refusal.GetString());
    EXPECT_NE(-1, refusal.Find(std::to_wstring(large.size()).c_str())) << std::wstring(refusal.GetString());
    EXPECT_EQ(large.size(), ReadBytes(Path()).size());
    const FILETIME after = WrittenAt(Path());
    EXPECT_EQ(0, CompareFileTime(&written, &after));
    EXPECT_TRUE(boxes.Texts().empty()); // the reader of the language code tells

    // Cut back to settings size, it is read again.
    WriteBytes(Path(), SetupXml("de_DE"));
    SetWrittenAt(Path(), Later(written, 10));
    EXPECT_EQ(L"de_DE", std::wstring(Value(settings, {L"setup", L"language"})));
    EXPECT_TRUE(settings.GetRefusal().IsEmpty());
}
