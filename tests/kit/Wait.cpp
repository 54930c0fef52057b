/*
 * Polls windows, the screen and a message queue until a condition holds or a deadline passes. The
 * waits on pixels, painting, position and a posted marker run through WaitUntil, which blocks the
 * calling thread in short sleeps. Painting counts as settled when no update region is pending and
 * two successive screen reads match. The marker wait shares an atomic between the hook, which
 * stores the token it sees, and the waiting thread, which compares it.
 */
#include "Wait.h"

#include "Canvas.h"

#include <atomic>
#include <cstdlib>

namespace testkit {

namespace {

struct PaintSearch
{
    HWND hParent;
    RECT rc;
    bool clean;
};

// EnumChildWindows also visits grandchildren. TRUE moves on to the next window; FALSE ends the
// search at the first one over rc with painting due.
BOOL CALLBACK FindChildToPaint(HWND hChild, LPARAM lParam)
{
    PaintSearch& search = *reinterpret_cast<PaintSearch*>(lParam);
    RECT child, overlap;
    if (!IsWindowVisible(hChild) || !GetWindowRect(hChild, &child))
        return TRUE;
    // GetWindowRect gives screen coordinates, so both corners are mapped to the parent's client
    // area, where rc is measured.
    MapWindowPoints(nullptr, search.hParent, reinterpret_cast<POINT*>(&child), 2);
    if (!IntersectRect(&overlap, &child, &search.rc) || !GetUpdateRect(hChild, nullptr, FALSE))
        return TRUE;
    search.clean = false;
    return FALSE;
}

// Whether hWnd, and each visible child over rc (client coordinates of
// hWnd), has nothing left to paint. Children elsewhere do not count: an
// animation away from rc repaints all the time.
bool NothingToPaint(HWND hWnd, const RECT& rc)
{
    if (GetUpdateRect(hWnd, nullptr, FALSE))
        return false;
    PaintSearch search = {hWnd, rc, true};
    EnumChildWindows(hWnd, FindChildToPaint, reinterpret_cast<LPARAM>(&search));
    return search.clean;
}

const UINT g_marker = RegisterWindowMessageW(L"OvkTestKitMarker");
std::atomic<LONG> g_markerSeen{0};

LRESULT CALLBACK SeeMarker(int code, WPARAM wParam, LPARAM lParam)
{
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && msg->message == g_marker)
        g_markerSeen = static_cast<LONG>(msg->wParam);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

size_t CountDifferences(const std::vector<DWORD>& a, const std::vector<DWORD>& b)
{
    // Looks of different sizes can't be compared pixel by pixel: an empty one against 100 pixels
    // counts as 100.
    if (a.size() != b.size())
        return a.size() > b.size() ? a.size() : b.size();
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i] ? 1 : 0;
    return n;
}

bool WaitForPostedMessages(HWND hWnd, DWORD timeoutMs)
{
    static std::atomic<LONG> s_count{0};
    const DWORD thread = GetWindowThreadProcessId(hWnd, nullptr);
    // Without a module handle the hook must be for a thread of this process; for a window of
    // another, or one that is gone, the wait fails at once.
    HHOOK hHook = thread ? SetWindowsHookExW(WH_GETMESSAGE, SeeMarker, nullptr, thread) : nullptr;
    if (!hHook)
        return false;
    // A new token for each call keeps a marker left over from a timed-out wait from ending this
    // one.
    const LONG token = ++s_count;
    const bool seen = PostMessageW(hWnd, g_marker, static_cast<WPARAM>(token), 0) &&
                      WaitUntil([&] { return g_markerSeen.load() == token; }, timeoutMs);
    UnhookWindowsHookEx(hHook);
    return seen;
}

bool WaitUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    for (;;)
    {
        if (done())
            return true;
        // Unsigned subtraction survives the tick count's wrap: from 0xFFFFFFF0 to 0x10 is 32 ms.
        // The condition is tested first, so a zero timeout still gets one check.
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(10);
    }
}

std::vector<DWORD> ScreenPixels(HWND hWnd, const RECT& rc)
{
    const int width = rc.right - rc.left, height = rc.bottom - rc.top;
    if (!IsWindow(hWnd) || width <= 0 || height <= 0)
        return {};
    // Read from the screen, not the window's own context: the window may be
    // another process's, and the test checks what the user sees.
    POINT origin = {rc.left, rc.top};
    ClientToScreen(hWnd, &origin);
    const RECT shown = {origin.x, origin.y, origin.x + width, origin.y + height};
    HDC hScreen = GetDC(nullptr);
    std::vector<DWORD> pixels = CopyPixels(hScreen, shown);
    ReleaseDC(nullptr, hScreen);
    return pixels;
}

bool WaitForChange(HWND hWnd, const RECT& rc, const std::vector<DWORD>& before, size_t minPixels, DWORD timeoutMs)
{
    return WaitUntil([&] { return CountDifferences(before, ScreenPixels(hWnd, rc)) > minPixels; }, timeoutMs);
}

bool WaitForPainted(HWND hWnd, const RECT& rc, DWORD timeoutMs)
{
    std::vector<DWORD> last;
    return WaitUntil(
        [&] {
            if (!IsWindowVisible(hWnd) || !NothingToPaint(hWnd, rc))
            {
                // After a pending paint, two fresh looks must match; an older one no longer
                // counts.
                last.clear();
                return false;
            }
            std::vector<DWORD> now = ScreenPixels(hWnd, rc);
            // Two empty reads are no match, so an empty rc waits out the timeout.
            const bool same = !now.empty() && now == last;
            last.swap(now);
            if (!same)
                Sleep(90); // the second look comes about 100 ms after the first
            return same;
        },
        timeoutMs);
}

bool WaitForPainted(HWND hWnd, DWORD timeoutMs)
{
    RECT rc = {};
    GetClientRect(hWnd, &rc);
    return WaitForPainted(hWnd, rc, timeoutMs);
}

bool RoundTrip(HWND hWnd, DWORD timeoutMs)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(hWnd, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &result) != 0;
}

POINT WaitCentredOver(HWND hWnd, HWND hOver)
{
    const auto centre = [](HWND h) {
        RECT rc{};
        GetWindowRect(h, &rc);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    };
    POINT offset{};
    WaitUntil([&] {
        const POINT a = centre(hWnd), b = centre(hOver);
        // Kept outside the lambda so the last measurement survives a timeout; centres at 402 and
        // 400 pass, 403 and 400 do not.
        offset = {a.x - b.x, a.y - b.y};
        return std::abs(offset.x) <= 2 && std::abs(offset.y) <= 2;
    });
    return offset;
}

} // namespace testkit
