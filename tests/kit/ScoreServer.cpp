/*
 * Launches a Python TCP server as a separate process and deals with it through files in one
 * folder: the script and the stop file go out, the port and the log come back. Start writes the
 * script, launches the process and waits for the port file. Log reads the log file afresh at each
 * call, Frames and Types parse what it returns, and the WaitFor methods poll while dispatching
 * this thread's messages. The destructor stops the server before it removes the folder. Start
 * needs a path conversion that Wine's kernel32 exports and fails without it.
 */
#include "ScoreServer.h"

#include "Pump.h"
#include "TempFiles.h"

#include <algorithm>
#include <sstream>

#ifndef OVK_PYTHON
#error "OVK_PYTHON: the host's Python, set by tests/kit/CMakeLists.txt"
#endif

namespace testkit {

namespace {

// Wine starts a host program named by its Unix path with CreateProcess, but
// hands back a handle that cannot be waited on: the server reports through
// its files and ends by itself.
std::string UnixPath(const std::wstring& path)
{
    using Convert = char*(CDECL*)(LPCWSTR);
    // Looked up once, at the first call. Without the export the result is an empty string, which
    // Start takes as failure.
    static Convert convert =
        reinterpret_cast<Convert>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
    if (!convert)
        return std::string();
    char* p = convert(path.c_str());
    if (!p)
        return std::string();
    std::string unix(p);
    // The converted name is allocated on the process heap and belongs to the caller, so it is
    // copied and then freed.
    HeapFree(GetProcessHeap(), 0, p);
    return unix;
}

std::wstring Quoted(const std::string& text)
{
    return L"\"" + Wide(text) + L"\"";
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string FromHex(const std::string& hex)
{
    std::string bytes;
    // Each pair of digits gives one byte: "1f00" becomes 0x1F and 0x00. An odd last digit is
    // ignored, and text that is not hexadecimal makes std::stoi throw.
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

const wchar_t* ModeWord(ScoreServer::Mode mode)
{
    switch (mode)
    {
    case ScoreServer::Mode::Silent:
        return L"silent";
    case ScoreServer::Mode::Refuse:
        return L"refuse";
    case ScoreServer::Mode::BlackHole:
        return L"blackhole";
    default:
        return L"answer";
    }
}

// Replaces the text of <name> in the settings text, or adds the element
// before </setup>.
bool SetElement(std::string& xml, const std::string& name, const std::string& value)
{
    // Only a tag without attributes matches, and the first one found is used.
    const std::string open = "<" + name + ">", close = "</" + name + ">";
    size_t start = xml.find(open);
    if (start != std::string::npos)
    {
        size_t end = xml.find(close, start);
        if (end == std::string::npos)
            return false;
        // Only the text between the tags is replaced. With <SeverIP> (9 characters) at 10 and its
        // closing tag at 28, that is 28 - 10 - 9 = 9 characters from position 19.
        xml.replace(start + open.size(), end - start - open.size(), value);
        return true;
    }
    size_t root = xml.rfind("</setup>");
    if (root == std::string::npos)
        return false;
    xml.insert(root, open + value + close + "\r\n");
    return true;
}

} // namespace

std::string Utf16Units(const std::wstring& text, size_t units)
{
    // Starting from zeros gives the padding: "AB" in 3 units becomes 41 00 42 00 00 00. Longer
    // text is cut at the given number of units.
    std::string bytes(units * 2, '\0');
    for (size_t i = 0; i < units && i < text.size(); ++i)
    {
        bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return bytes;
}

ScoreServer::ScoreServer() {}

ScoreServer::~ScoreServer()
{
    Stop();
    if (!m_folder.empty())
        RemoveTree(m_folder);
}

bool ScoreServer::Start(Mode mode, const std::vector<std::string>& script, int lifetimeSeconds)
{
    if (m_running)
        return false;
    // A folder of its own for each server, also among servers of one test.
    static int s_count = 0;
    m_folder = NewFolder(L"scoresrv" + std::to_wstring(++s_count) + L"_");
    std::string scriptText;
    for (const std::string& step : script)
        scriptText += step + "\n";
    if (!WriteBytes(m_folder + L"script.txt", scriptText))
        return false;
    const std::string folder = UnixPath(m_folder);
    if (folder.empty())
        return false;
    std::wstring command = Quoted(OVK_PYTHON) + L" " + Quoted(OVK_SCORE_SERVER_SCRIPT) + L" --port-file " +
                           Quoted(folder + "port.txt") + L" --log " + Quoted(folder + "log.txt") + L" --script " +
                           Quoted(folder + "script.txt") + L" --stop-file " + Quoted(folder + "stop") + L" --mode " +
                           ModeWord(mode) + L" --lifetime " + std::to_wstring(lifetimeSeconds);
    STARTUPINFOW si = {sizeof si};
    PROCESS_INFORMATION pi = {};
    // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
    // constant.
    if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // Set before the port is known, so that Stop still tells the process to end when the wait
    // below fails.
    m_running = true;
    // Starting Python on a crowded machine can take many seconds.
    std::string port;
    // The condition keeps the text it read. After a timeout that text is empty, atoi gives 0 and
    // Start returns false.
    WaitUntil([&] { return !(port = ReadBytes(m_folder + L"port.txt")).empty(); }, 3 * kWaitMs);
    m_port = atoi(port.c_str());
    return m_port > 0;
}

void ScoreServer::Stop()
{
    if (!m_running)
        return;
    m_running = false;
    // The file is written empty; the server's answer is "end" as the last line of its log.
    WriteBytes(m_folder + L"stop", "");
    WaitUntil([&] {
        const std::vector<std::string> log = Log();
        return !log.empty() && log.back() == "end";
    });
}

std::string ScoreServer::SetupXml() const
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<setup>\r\n<SeverIP>127.0.0.1</SeverIP>\r\n<SeverPort>" +
           std::to_string(m_port) + "</SeverPort>\r\n</setup>\r\n";
}

bool ScoreServer::PointSetupXml(const std::wstring& path) const
{
    if (!FileExists(path))
        return WriteBytes(path, SetupXml());
    std::string xml = ReadBytes(path);
    // The file is written only after both elements were set in memory, so a text without a usable
    // place for them leaves it untouched.
    return SetElement(xml, "SeverIP", "127.0.0.1") && SetElement(xml, "SeverPort", std::to_string(m_port)) &&
           WriteBytes(path, xml);
}

std::vector<std::string> ScoreServer::Log() const
{
    if (m_folder.empty())
        return {};
    return Lines(ReadBytes(m_folder + L"log.txt"));
}

std::vector<ScoreFrame> ScoreServer::Frames() const
{
    std::vector<ScoreFrame> frames;
    for (const std::string& line : Log())
    {
        std::istringstream in(line);
        ScoreFrame frame;
        std::string word, hex;
        // "1 frame 31 2 0a0b" gives connection 1, type 31, length 2 and two bytes. "1 accept"
        // fails on the word, and a "listen" line fails on the leading number.
        if (!(in >> frame.connection >> word) || word != "frame" || !(in >> frame.type >> frame.length))
            continue;
        in >> hex;
        // A frame without data has no hex word, which leaves hex empty and the data with it.
        frame.data = FromHex(hex);
        frames.push_back(frame);
    }
    return frames;
}

std::vector<int> ScoreServer::Types() const
{
    std::vector<int> types;
    for (const ScoreFrame& frame : Frames())
        types.push_back(frame.type);
    return types;
}

bool ScoreServer::WaitFor(const std::function<bool()>& done, DWORD ms) const
{
    return PumpUntil(done, ms);
}

bool ScoreServer::WaitForLine(const std::string& line, DWORD ms) const
{
    return WaitFor(
        [&] {
            const std::vector<std::string> log = Log();
            // The whole line must match, and a line logged before the call counts too.
            return std::find(log.begin(), log.end(), line) != log.end();
        },
        ms);
}

bool ScoreServer::WaitForFrames(size_t count, DWORD ms) const
{
    // Counts the frames of all connections since the start, not just those arriving during the
    // wait.
    return WaitFor([&] { return Frames().size() >= count; }, ms);
}

} // namespace testkit
