// The score link against the real test score server.
#include "ScoreLink.h"

#include "AfxApp.h"
#include "TestKit.h"

#include <gtest/gtest.h>

using testkit::ScoreFrame;
using testkit::ScoreServer;

namespace {

// Stands for the test-paper view: owns the link and hands it the notices.
class LinkOwner : public CWnd
{
public:
    LinkOwner() { CreateEx(0, nullptr, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr); }
    ~LinkOwner() override { DestroyWindow(); }

    CScoreLink link;

protected:
    LRESULT OnSocketReceive(WPARAM, LPARAM)
    {
        link.OnReceive();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(LinkOwner, CWnd)
    ON_MESSAGE(UM_SOCKET_RECEIVE, OnSocketReceive)
END_MESSAGE_MAP()

class ScoreLinkTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(AfxSocketInit()); }

    // Starts the server and opens the link through a settings file naming it.
    void OpenLink(const std::vector<std::string>& script = {}, ScoreServer::Mode mode = ScoreServer::Mode::Answer)
    {
        ASSERT_TRUE(server.Start(mode, script, 30));
        ASSERT_TRUE(server.PointSetupXml(setup));
        ASSERT_TRUE(owner.link.Open(&owner, setup.c_str()));
        ASSERT_TRUE(owner.link.IsConnected());
    }

    // Closes the link and waits until the server saw the connection end.
    std::vector<ScoreFrame> CloseAndRead()
    {
        owner.link.Close();
        EXPECT_TRUE(server.WaitForLine("1 closed"));
        return server.Frames();
    }

    testkit::TempFolder folder{L"scorelink"};
    std::wstring setup = folder / L"setup.xml";
    ScoreServer server;
    LinkOwner owner;
};

TEST_F(ScoreLinkTest, GreetsTheServerOnOpeningAndSaysByeOnClosing)
{
    OpenLink();
    owner.link.SendStart();
    owner.link.SendGrade();
    CloseAndRead();
    EXPECT_EQ((std::vector<int>{TESTMSG_HELLO, TESTMSG_START, TESTMSG_GRADE, TESTMSG_BYE}), server.Types());
    for (const ScoreFrame& frame : server.Frames())
        EXPECT_EQ(0, frame.length) << frame.type;
    // Closing twice sends nothing more (a fixed time in which it would).
    owner.link.Close();
    testkit::Pump(50);
    EXPECT_EQ(4u, server.Frames().size());
}

// A text goes in a buffer of B units cut to B - 1, and the frame carries the
// buffer's first B bytes: B / 2 units, zero units after a shorter text, no
// terminating zero after a text that fills them.
TEST_F(ScoreLinkTest, TextMessagesCarryTheirFirstUnitsInFixedSizes)
{
    OpenLink();
    const std::wstring name20 = L"ABCDEFGHIJKLMNOPQRST";
    const CString identity[4] = {name20.c_str(), L"12345678", L"\x4E09\x73ED", L"Hill Road Middle School No 2"};
    owner.link.SendIdentity(identity);
    owner.link.SendScore(L"87.5");
    owner.link.SendScore(L"123456789.25");
    owner.link.SendTime(45 * 60);
    owner.link.SendTime(166 * 60); // 9960: four digits, exactly the room there is
    owner.link.SendTime(167 * 60); // 10020 arrives as 1002: the frame's size
    const std::vector<ScoreFrame> frames = CloseAndRead();

    const struct
    {
        int type;
        std::wstring text;
        size_t units;
    } expected[] = {
        {TESTMSG_HELLO, L"", 0},
        {TESTMSG_NAME, name20, 8},
        {TESTMSG_ID, L"12345678", 4},
        {TESTMSG_CLASS, L"\x4E09\x73ED", 8},
        {TESTMSG_SCHOOL, L"Hill Road Middle School No 2", 16},
        {TESTMSG_SCORE, L"87.5", 8},
        {TESTMSG_SCORE, L"123456789.25", 8},
        {TESTMSG_TIME, L"2700", 4},
        {TESTMSG_TIME, L"9960", 4},
        {TESTMSG_TIME, L"1002", 4},
        {TESTMSG_BYE, L"", 0},
    };
    ASSERT_EQ(std::size(expected), frames.size());
    for (size_t i = 0; i < frames.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].type, frames[i].type);
        EXPECT_EQ(static_cast<int>(expected[i].units * 2), frames[i].length);
        EXPECT_EQ(testkit::Utf16Units(expected[i].text, expected[i].units), frames[i].data);
    }
}

TEST_F(ScoreLinkTest, ANameOfThreeCharactersArrivesWithFiveZeroUnits)
{
    OpenLink();
    const CString identity[4] = {L"Tom", L"", L"", L""};
    owner.link.SendIdentity(identity);
    const std::vector<ScoreFrame> frames = CloseAndRead();
    ASSERT_EQ(3u, frames.size());
    EXPECT_EQ(TESTMSG_NAME, frames[1].type);
    EXPECT_EQ(std::string("T\0o\0m\0\0\0\0\0\0\0\0\0\0\0", 16), frames[1].data);
}

TEST_F(ScoreLinkTest, IdentitySendsOnlyTheTextsThatAreNotEmptyInItsOrder)
{
    OpenLink();
    const CString none[4];
    owner.link.SendIdentity(none);
    const CString some[4] = {L"", L"7", L"", L"S"};
    owner.link.SendIdentity(some);
    const CString all[4] = {L"N", L"I", L"C", L"S"};
    owner.link.SendIdentity(all);
    CloseAndRead();
    EXPECT_EQ((std::vector<int>{TESTMSG_HELLO, TESTMSG_ID, TESTMSG_SCHOOL, TESTMSG_NAME, TESTMSG_ID, TESTMSG_CLASS,
                                TESTMSG_SCHOOL, TESTMSG_BYE}),
              server.Types());
}

TEST_F(ScoreLinkTest, ByeFromTheServerEndsTheLinkAndOtherFramesAreDropped)
{
    OpenLink({"wait 1", "send 7 41424344", "send 30 0000", "sleep 300", "send 0"});
    ASSERT_TRUE(server.WaitForLine("1 sent 0000000000000000"));
    ASSERT_TRUE(server.WaitFor([&] { return !owner.link.IsConnected(); }));
    owner.link.SendStart();
    owner.link.Close(); // no BYE back: the server ended the link
    ASSERT_TRUE(server.WaitForLine("1 closed"));
    EXPECT_EQ(std::vector<int>{TESTMSG_HELLO}, server.Types());
}

TEST_F(ScoreLinkTest, FramesThatAreNotByeAreDroppedAndKeepTheLink)
{
    OpenLink({"wait 1", "send 7 41424344", "send 30", "send 31 3100320033003400"});
    ASSERT_TRUE(server.WaitForLine("1 sent 1f000000080000003100320033003400"));
    // That the frames do not end the link: a fixed time in which they would
    // have; the start sent afterwards arriving shows it too.
    testkit::Pump(200);
    EXPECT_TRUE(owner.link.IsConnected());
    owner.link.SendStart();
    CloseAndRead();
    EXPECT_EQ((std::vector<int>{TESTMSG_HELLO, TESTMSG_START, TESTMSG_BYE}), server.Types());
}

TEST_F(ScoreLinkTest, ABrokenStreamFromTheServerEndsTheLink)
{
    const struct
    {
        const char* name;
        std::vector<std::string> script;
    } cases[] = {
        {"negative length", {"wait 1", "raw 07000000 feffffff"}},
        {"huge length", {"wait 1", "raw 07000000 ffffff7f"}},
        {"type 0 with a length beyond 64 KiB", {"wait 1", "raw 00000000 01000100"}},
        {"header cut by the close", {"wait 1", "raw 000000", "close"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        testkit::TempFolder folder(L"scorelinkcase");
        ScoreServer server;
        LinkOwner owner;
        ASSERT_TRUE(server.Start(ScoreServer::Mode::Answer, c.script, 30));
        ASSERT_TRUE(server.PointSetupXml(folder / L"setup.xml"));
        ASSERT_TRUE(owner.link.Open(&owner, (folder / L"setup.xml").c_str()));
        EXPECT_TRUE(server.WaitFor([&] { return !owner.link.IsConnected(); }));
        owner.link.SendGrade();
        owner.link.Close();
        // That nothing more is sent: a fixed time in which it would be.
        testkit::Pump(100);
        server.Stop();
        EXPECT_EQ(std::vector<int>{TESTMSG_HELLO}, server.Types());
    }
}

TEST_F(ScoreLinkTest, ASilentServerHoldsNothingUp)
{
    OpenLink({}, ScoreServer::Mode::Silent);
    const DWORD start = GetTickCount();
    const CString identity[4] = {L"Name", L"Id", L"Class", L"School"};
    for (int i = 0; i < 200; ++i)
    {
        owner.link.SendTime(3600);
        owner.link.SendIdentity(identity);
    }
    owner.link.Close();
    // That nothing ends the link meanwhile: a fixed time in which it would.
    testkit::Pump(50);
    EXPECT_LT(GetTickCount() - start, 2000u);
    EXPECT_TRUE(owner.link.IsConnected());
}

TEST_F(ScoreLinkTest, NoServerMeansNoLinkAndNothingSent)
{
    const struct
    {
        const char* name;
        ScoreServer::Mode mode;
        DWORD waitMs;
        DWORD atMostMs;
    } cases[] = {
        {"port closed", ScoreServer::Mode::Refuse, kScoreConnectWaitMs, 500},
        {"requests never answered", ScoreServer::Mode::BlackHole, 400, 1500},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScoreServer server;
        LinkOwner owner;
        ASSERT_TRUE(server.Start(c.mode, {}, 30));
        ASSERT_TRUE(server.PointSetupXml(setup));
        const DWORD start = GetTickCount();
        EXPECT_FALSE(owner.link.Open(&owner, setup.c_str(), c.waitMs));
        const DWORD took = GetTickCount() - start;
        EXPECT_LT(took, c.atMostMs);
        EXPECT_FALSE(owner.link.IsConnected());
        owner.link.SendStart();
        owner.link.Close();
    }
}

TEST_F(ScoreLinkTest, SettingsThatNameNoServerMakeNoLink)
{
    const struct
    {
        const char* name;
        const char* xml; // nullptr: no file
    } cases[] = {
        {"no settings file", nullptr},
        {"no port: port 0",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<setup>\r\n<SeverIP>127.0.0.1</SeverIP>\r\n</setup>\r\n"},
        {"no address",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<setup>\r\n<SeverPort>%PORT%</SeverPort>\r\n</setup>\r\n"},
        {"port out of range",
         "<?xml version=\"1.0\" encoding=\"UTF-8\" "
         "?>\r\n<setup>\r\n<SeverIP>127.0.0.1</SeverIP>\r\n<SeverPort>%PORT70000%</SeverPort>\r\n</setup>\r\n"},
        {"not XML", "SeverIP=127.0.0.1\r\nSeverPort=%PORT%\r\n"},
    };
    // A listening server all the while, so only the settings can keep the
    // link from being made.
    ASSERT_TRUE(server.Start(ScoreServer::Mode::Answer, {}, 30));
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        DeleteFileW(setup.c_str());
        if (c.xml)
        {
            std::string xml = c.xml;
            const std::string port = std::to_string(server.Port());
            size_t at = xml.find("%PORT70000%");
            if (at != std::string::npos)
                xml.replace(at, 11, std::to_string(server.Port() + 65536));
            at = xml.find("%PORT%");
            if (at != std::string::npos)
                xml.replace(at, 6, port);
            ASSERT_TRUE(testkit::WriteBytes(setup, xml));
        }
        LinkOwner owner;
        EXPECT_FALSE(owner.link.Open(&owner, setup.c_str()));
        EXPECT_FALSE(owner.link.IsConnected());
    }
    // That nothing is sent: a fixed time in which it would be.
    testkit::Pump(100);
    server.Stop();
    EXPECT_TRUE(server.Frames().empty());
}

} // namespace
