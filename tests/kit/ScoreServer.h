// A real score server for tests: a TCP peer on 127.0.0.1 (tests/kit/
// score_server.py, run by the host's Python as a process of its own) that logs
// every message frame it receives and follows a script.
//
//     testkit::ScoreServer server;
//     ASSERT_TRUE(server.Start(testkit::ScoreServer::Mode::Answer, {"wait 1", "send 0"}));
//     server.PointSetupXml(folder / L"setup.xml");   // SeverIP, SeverPort
//     ... open the link, pump ...
//     ASSERT_TRUE(server.WaitForLine("1 closed"));
//     EXPECT_EQ((std::vector<int>{1, 31, 2}), server.Types());
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "Wait.h"

namespace testkit {

// One frame the server received.
struct ScoreFrame
{
    int connection = 0; // 1 for the first connection accepted, and so on
    int type = 0;
    int length = 0;
    std::string data; // the data bytes
};

// The UTF-16LE bytes of the first `units` code units of text, zero units
// after its end: what a text frame of that many units carries.
std::string Utf16Units(const std::wstring& text, size_t units);

class ScoreServer
{
public:
    enum class Mode
    {
        Answer,    // accept, log every frame, run the script on each connection
        Silent,    // accept, never read nor answer
        Refuse,    // the port is closed: a connection is refused at once
        BlackHole, // connection requests are never answered
    };

    ScoreServer();
    ~ScoreServer(); // stops the server and removes its files
    ScoreServer(const ScoreServer&) = delete;
    ScoreServer& operator=(const ScoreServer&) = delete;

    // Starts the server and waits (at most 10 s) until it listens. Script
    // steps, one a string, run in order on every connection (Answer mode):
    //   "wait <type>"        until a frame of that type has come
    //   "sleep <ms>"
    //   "send <type> [hex]"  a frame with that data
    //   "raw <hex>"          bytes as they stand (bad lengths, cut headers)
    //   "close"              close the connection
    // The server stops by itself after lifetimeSeconds.
    bool Start(Mode mode = Mode::Answer, const std::vector<std::string>& script = {}, int lifetimeSeconds = 60);
    // Tells the server to stop and waits (at most 3 s) for it; its log stays
    // readable.
    void Stop();

    int Port() const { return m_port; }
    // Sets setup/SeverIP to 127.0.0.1 and setup/SeverPort to the port in
    // the settings file, adding them when missing; writes a small file of
    // its own when there is none.
    bool PointSetupXml(const std::wstring& path) const;
    // A settings file naming this server and nothing else.
    std::string SetupXml() const;

    // The log so far, a line each: "listen <port>", "<conn> accept",
    // "<conn> frame <type> <length> <hex>", "<conn> bad <type> <length>",
    // "<conn> rest <hex>", "<conn> sent <hex>", "<conn> closed", "end".
    std::vector<std::string> Log() const;
    std::vector<ScoreFrame> Frames() const;
    // The types of the frames received, in order, over all connections.
    std::vector<int> Types() const;

    // Dispatch this thread's messages while waiting, so a link in this
    // process can run; false when the time passed first.
    bool WaitFor(const std::function<bool()>& done, DWORD ms = kWaitMs) const;
    bool WaitForLine(const std::string& line, DWORD ms = kWaitMs) const;
    bool WaitForFrames(size_t count, DWORD ms = kWaitMs) const;

private:
    std::wstring m_folder; // the server's files: port, log, script, stop
    int m_port = 0;
    bool m_running = false;
};

} // namespace testkit
