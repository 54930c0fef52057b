// Message frames against the real test score server.
#include "MessageSocket.h"

#include "AfxApp.h"

#include "TestKit.h"

#include <gtest/gtest.h>

#include <algorithm>

using testkit::ScoreServer;

namespace {

// The owner window: counts the notices and, like a view, takes every whole
// frame inside the notice.
class FrameOwner : public CWnd
{
public:
    // One frame copied out of the socket's buffer, so that TakeAll can free the buffer at once.
    struct Taken
    {
        int type, length;
        std::string bytes; // length + 4 bytes of the buffer; empty for no buffer
        bool hadBuffer;
    };

    // A parent of HWND_MESSAGE makes a message-only window: it has a handle to send notices to,
    // but is never shown.
    FrameOwner() { CreateEx(0, nullptr, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr); }
    ~FrameOwner() override { DestroyWindow(); }

    // Not owned. It must be set before the first notice, as TakeAll uses it unchecked.
    CMessageSocket* socket = nullptr;
    int notices = 0;
    LPARAM lastParam = 0;
    std::vector<Taken> taken;
    int lastResult = CMessageSocket::FRAME_NONE;
    // The longest single ReceiveFrame call, kept to show that reading does not block until more
    // bytes arrive.
    DWORD longestCallMs = 0;

    // Reads until the result is something other than FRAME_READ. The pointer cannot end the loop,
    // because a frame without data also comes back as null.
    void TakeAll()
    {
        for (;;)
        {
            int type = 0, length = 0, result = 0;
            DWORD start = GetTickCount();
            BYTE* p = socket->ReceiveFrame(type, length, &result);
            longestCallMs = std::max(longestCallMs, GetTickCount() - start);
            lastResult = result;
            if (result != CMessageSocket::FRAME_READ)
                return;
            // Four bytes past the data are copied too, so the buffer has to be at least length + 4
            // long. For "ABC" that is 7 bytes, of which the tests compare the first 5.
            taken.push_back({type, length, p ? std::string(reinterpret_cast<char*>(p), length + 4) : "", p != nullptr});
            delete[] p;
        }
    }

protected:
    LRESULT OnSocketReceive(WPARAM, LPARAM lParam)
    {
        ++notices;
        lastParam = lParam;
        TakeAll();
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FrameOwner, CWnd)
    ON_MESSAGE(UM_SOCKET_RECEIVE, OnSocketReceive)
END_MESSAGE_MAP()

class MessageSocketTest : public ::testing::Test
{
protected:
    // MFC needs its socket support started before a socket is created; once serves the whole
    // suite.
    static void SetUpTestSuite() { ASSERT_TRUE(AfxSocketInit()); }

    // Starts the server and connects a socket owned by the owner window.
    void Connect(const std::vector<std::string>& script, ScoreServer::Mode mode = ScoreServer::Mode::Answer)
    {
        ASSERT_TRUE(server.Start(mode, script, 30));
        ASSERT_TRUE(socket.Create());
        ASSERT_TRUE(socket.Connect(L"127.0.0.1", server.Port()));
        // Init is left to the tests, since two of them check what happens without it.
        owner.socket = &socket;
    }

    // Members are destroyed in reverse order: the socket goes first, while its owner window and
    // the server still exist.
    ScoreServer server;
    FrameOwner owner;
    CMessageSocket socket;
};

TEST_F(MessageSocketTest, SendsEachFrameAsTypeLengthAndData)
{
    Connect({});
    socket.Init(&owner);
    socket.SendFrame(5, 0, nullptr);
    socket.SendFrame(-7, 3, "abc");
    const std::string big(5000, 'x'); // beyond the archive's 4096-byte buffer
    socket.SendFrame(30, static_cast<int>(big.size()), big.data());
    socket.SendFrame(1, 0, nullptr);
    // All four frames must be in before the list is indexed up to 3.
    ASSERT_TRUE(server.WaitForFrames(4));
    const std::vector<testkit::ScoreFrame> frames = server.Frames();
    EXPECT_EQ(5, frames[0].type);
    EXPECT_EQ(0, frames[0].length);
    EXPECT_EQ(-7, frames[1].type);
    EXPECT_EQ("abc", frames[1].data);
    EXPECT_EQ(30, frames[2].type);
    EXPECT_EQ(big, frames[2].data);
    EXPECT_EQ(1, frames[3].type);
}

// The early frame must be dropped, not queued: after Init only type 1 may arrive.
TEST_F(MessageSocketTest, SendFrameBeforeInitSendsNothing)
{
    Connect({});
    socket.SendFrame(9, 3, "abc");
    socket.Init(&owner);
    socket.SendFrame(1, 0, nullptr);
    ASSERT_TRUE(server.WaitForFrames(1));
    // Once the server has seen the close, no further frame can arrive, so the list of types
    // compared below is final.
    socket.Close();
    ASSERT_TRUE(server.WaitForLine("1 closed"));
    EXPECT_EQ(std::vector<int>{1}, server.Types());
}

// The frame sent before Abort still arrives; the one after it does not. Close still has to follow,
// to let the server see the end of the connection.
TEST_F(MessageSocketTest, AbortStopsSendingForGood)
{
    Connect({});
    socket.Init(&owner);
    socket.SendFrame(1, 0, nullptr);
    socket.Abort();
    EXPECT_FALSE(socket.CanSend());
    socket.SendFrame(2, 0, nullptr);
    socket.Close();
    ASSERT_TRUE(server.WaitForLine("1 closed"));
    EXPECT_EQ(std::vector<int>{1}, server.Types());
}

TEST_F(MessageSocketTest, HandsOutFramesWithTwoZeroBytesAfterTheData)
{
    // A type-0 frame with data between two others: its whole length is
    // taken, so the frame after it is read in step.
    Connect({"wait 1", "send 7 414243", "send 9", "send 0 01020304", "send 8 4400",
             "send 6 " + std::string(65536 * 2, 'a')});
    // Init comes before the frame that ends the script's wait, so the owner is in place when the
    // answers arrive.
    socket.Init(&owner);
    socket.SendFrame(1, 0, nullptr);
    // Waits for at least five, then the next line demands exactly five, so an extra frame fails
    // the test instead of timing out.
    ASSERT_TRUE(server.WaitFor([&] { return owner.taken.size() >= 5; }));
    ASSERT_EQ(5u, owner.taken.size());
    EXPECT_EQ(reinterpret_cast<LPARAM>(&socket), owner.lastParam);

    EXPECT_EQ(7, owner.taken[0].type);
    ASSERT_EQ(3, owner.taken[0].length);
    ASSERT_TRUE(owner.taken[0].hadBuffer);
    EXPECT_EQ(std::string("ABC\0\0", 5), owner.taken[0].bytes.substr(0, 5));

    EXPECT_EQ(9, owner.taken[1].type);
    EXPECT_EQ(0, owner.taken[1].length);
    EXPECT_FALSE(owner.taken[1].hadBuffer);

    EXPECT_EQ(0, owner.taken[2].type);
    // Four data bytes were sent, yet no buffer is handed out; the frame still counts as read.
    EXPECT_FALSE(owner.taken[2].hadBuffer);

    EXPECT_EQ(8, owner.taken[3].type);
    // The data is 44 00, so the first two zeros are not both terminators: one belongs to the data
    // and two follow it.
    EXPECT_EQ(std::string("D\0\0\0", 4), owner.taken[3].bytes.substr(0, 4));

    EXPECT_EQ(6, owner.taken[4].type);
    EXPECT_EQ(65536, owner.taken[4].length);
    // The 131072 hex digits make 65536 bytes of AA, a length that no longer fits in 16 bits.
    EXPECT_EQ(std::string(65536, '\xaa') + std::string(2, '\0'), owner.taken[4].bytes.substr(0, 65538));
}

// The header is 8 bytes, type then length, low byte first. The first piece holds 3 of them, the
// second completes the header and brings one of three data bytes, the third brings the rest.
TEST_F(MessageSocketTest, AFrameArrivingInPiecesIsHandedOutWholeWithoutWaiting)
{
    Connect({"wait 1", "raw 070000", "sleep 300", "raw 00 03000000 41", "sleep 300", "raw 4243"});
    socket.Init(&owner);
    socket.SendFrame(1, 0, nullptr);
    ASSERT_TRUE(server.WaitForLine("1 sent 4243"));
    ASSERT_TRUE(server.WaitFor([&] { return owner.taken.size() == 1; }));
    EXPECT_GE(owner.notices, 2); // told about the pieces, handed nothing for them
    // The pauses in the script are 300 long, so a call that sat out one of them would break this
    // bound.
    EXPECT_LT(owner.longestCallMs, 100u);
    EXPECT_EQ(7, owner.taken[0].type);
    EXPECT_EQ(std::string("ABC\0\0", 5), owner.taken[0].bytes.substr(0, 5));
}

// Streams no frame can be read from: each ends the reading with an error,
// handed out once the bytes are in, and never a wait.
TEST_F(MessageSocketTest, BrokenStreamsAreReadErrors)
{
    // The lengths are -1, 65537 (one more than the 65536 handed out in an earlier test) and
    // -2147483648. The cut streams end after 5 of 8 header bytes and after 2 of 5 data bytes.
    const struct
    {
        const char* name;
        std::vector<std::string> script;
    } cases[] = {
        {"negative length", {"wait 1", "raw 07000000 ffffffff 41424344"}},
        {"huge length", {"wait 1", "raw 07000000 01000100"}},
        {"most negative length", {"wait 1", "raw 00000000 00000080"}},
        {"header cut by the close", {"wait 1", "raw 0700000003", "close"}},
        {"data cut by the close", {"wait 1", "raw 07000000 05000000 4142", "close"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // These hide the fixture's members: an error stays with its socket, so each case needs a
        // fresh set.
        ScoreServer server;
        FrameOwner owner;
        CMessageSocket socket;
        ASSERT_TRUE(server.Start(ScoreServer::Mode::Answer, c.script, 30));
        ASSERT_TRUE(socket.Create());
        ASSERT_TRUE(socket.Connect(L"127.0.0.1", server.Port()));
        owner.socket = &socket;
        socket.Init(&owner);
        socket.SendFrame(1, 0, nullptr);
        EXPECT_TRUE(server.WaitFor([&] { return owner.lastResult == CMessageSocket::FRAME_ERROR; }));
        EXPECT_TRUE(owner.taken.empty());
        EXPECT_LT(owner.longestCallMs, 100u);
        // The error is lasting: asking again gives it again, and no buffer.
        int type = 0, length = 0, result = 0;
        EXPECT_EQ(nullptr, socket.ReceiveFrame(type, length, &result));
        EXPECT_EQ(CMessageSocket::FRAME_ERROR, result);
    }
}

TEST_F(MessageSocketTest, ReceivesNothingBeforeInit)
{
    Connect({"send 7 41"});
    // Type 7, length 1 and the byte 41 have left the server, so there is something to be told
    // about.
    ASSERT_TRUE(server.WaitForLine("1 sent 070000000100000041"));
    // That no notice comes has nothing to wait for: a fixed time in which
    // one would have.
    testkit::Pump(100);
    EXPECT_EQ(0, owner.notices);
    int type = 0, length = 0, result = 0;
    // Asking directly gives nothing either, and it is FRAME_NONE, not an error.
    EXPECT_EQ(nullptr, socket.ReceiveFrame(type, length, &result));
    EXPECT_EQ(CMessageSocket::FRAME_NONE, result);
}

TEST_F(MessageSocketTest, TheOwnerMayDestroyTheSocketInsideTheNotice)
{
    // A view closed from inside its receive handler takes the socket along.
    Connect({"wait 1", "send 7 41", "send 8 42"});
    // On the heap because the handler deletes it. The fixture's own socket is connected as well,
    // but stays without Init.
    auto* pSocket = new CMessageSocket;
    ASSERT_TRUE(pSocket->Create());
    ASSERT_TRUE(pSocket->Connect(L"127.0.0.1", server.Port()));
    class Deleting : public CWnd
    {
    public:
        CMessageSocket* p = nullptr;
        int notices = 0;
        Deleting() { CreateEx(0, nullptr, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr); }
        ~Deleting() override { DestroyWindow(); }
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
        {
            if (message == UM_SOCKET_RECEIVE && p)
            {
                ++notices;
                delete p;
                // Cleared so that a later message cannot reach the deleted socket or delete it
                // twice.
                p = nullptr;
                return 0;
            }
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } deleting;
    // Set before Init, so the handler can find the socket from the first notice on.
    deleting.p = pSocket;
    pSocket->Init(&deleting);
    pSocket->SendFrame(1, 0, nullptr);
    ASSERT_TRUE(server.WaitFor([&] { return deleting.notices == 1; }));
    // That no second notice comes: a fixed time in which one would have.
    testkit::Pump(100);
    EXPECT_EQ(1, deleting.notices);
    EXPECT_EQ(nullptr, deleting.p);
}

} // namespace
