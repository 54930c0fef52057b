// The test kit's own checks: what every other test program leans on.
#include "TestKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AfxMsgBox.h"
#include "HostProtocol.h"

using namespace testkit;

// The tree is two folders deep with a file at the bottom, so the removal has to go down before it
// can take the outer folders.
TEST(TempFiles, RemoveTreeTakesNestedFoldersAndReadOnlyFiles)
{
    const std::wstring root = NewFolder(L"kittree");
    CreateDirectoryW((root + L"a").c_str(), nullptr);
    CreateDirectoryW((root + L"a\\b").c_str(), nullptr);
    ASSERT_TRUE(WriteBytes(root + L"a\\b\\deep.txt", "deep"));
    ASSERT_TRUE(WriteBytes(root + L"top.txt", "top"));
    // DeleteFileW refuses a read-only file, so this one stops a removal that does nothing about
    // the attribute.
    SetFileAttributesW((root + L"a\\b\\deep.txt").c_str(), FILE_ATTRIBUTE_READONLY);
    // The path is tried without and with its trailing backslash. Only the first round has the full
    // tree to remove; the second finds the empty folder made at the end of the first.
    for (const std::wstring& form : {root.substr(0, root.size() - 1), root})
    {
        RemoveTree(form);
        EXPECT_FALSE(FileExists(root)) << Utf8(form);
        CreateDirectoryW(root.c_str(), nullptr);
    }
    // The last round has made the folder once more.
    RemoveTree(root);
}

// NewFolder gives the same path for the same name and empties what it finds there, while two
// TempFolder objects of one name that live together get different paths.
TEST(TempFiles, NewFolderIsEmptiedAndTempFoldersAreTheirOwn)
{
    const std::wstring stale = NewFolder(L"kittemp");
    ASSERT_TRUE(WriteBytes(stale + L"stale.txt", "left by an earlier run"));
    EXPECT_EQ(stale, NewFolder(L"kittemp"));
    EXPECT_FALSE(FileExists(stale + L"stale.txt"));
    RemoveTree(stale);

    // Declared outside the block so the path can still be checked after both folders have been
    // destroyed.
    std::wstring path;
    {
        TempFolder folder(L"kittemp");
        TempFolder other(L"kittemp");
        path = folder.Path();
        EXPECT_NE(path, other.Path());
        EXPECT_EQ(L'\\', path.back());
        ASSERT_TRUE(WriteBytes(folder / L"new.txt", "x"));
        EXPECT_TRUE(FileExists(folder / L"new.txt"));
    }
    EXPECT_FALSE(FileExists(path));
}

TEST(TempFiles, BytesComeBackAsWritten)
{
    TempFolder folder(L"kitbytes");
    // The explicit length of 6 keeps the bytes after the NUL. The CR LF pair would show a
    // text-mode translation, and the long string a read that stops after one small buffer.
    const std::string cases[] = {std::string(), std::string("a\0b\r\n\xFF", 6), std::string(200000, 'z')};
    for (const std::string& bytes : cases)
    {
        ASSERT_TRUE(WriteBytes(folder / L"f.bin", bytes));
        EXPECT_EQ(bytes, ReadBytes(folder / L"f.bin")) << bytes.size();
    }
    // A missing file reads the same as an empty one, so a caller who must tell them apart has to
    // ask FileExists.
    EXPECT_EQ("", ReadBytes(folder / L"missing.bin"));
    // Missing parent folders are not made on the way; the write fails.
    EXPECT_FALSE(WriteBytes(folder / L"no\\such\\folder.bin", "x"));
    // U+4E66 takes three bytes in UTF-8, and both directions are checked against the same bytes.
    EXPECT_EQ("\xE4\xB9\xA6", Utf8(L"\x4E66"));
    EXPECT_EQ(L"\x4E66", Wide("\xE4\xB9\xA6"));
}

// A test that changes a shared file and stops at a failed assertion leaves
// it as it found it: changed, deleted or made new, it comes back.
TEST(ScopedFileRestore, PutsASharedFileBackHoweverTheTestEnds)
{
    TempFolder folder(L"kitrestore");
    const std::wstring setup = folder / L"setup.xml";
    const std::wstring made = folder / L"made.xml";
    ASSERT_TRUE(WriteBytes(setup, "<setup>as shipped</setup>"));
    enum Change
    {
        REWRITE,
        DELETE_IT,
        MAKE_NEW,
    };
    for (Change change : {REWRITE, DELETE_IT, MAKE_NEW})
    {
        // A test body: a failed ASSERT returns from it at once.
        const auto body = [&] {
            // Its destructor puts the file back when the body is left, so the checks have to come
            // after the call of body. In the MAKE_NEW round it guards a file that does not exist
            // yet.
            ScopedFileRestore keep(change == MAKE_NEW ? made : setup);
            // A file that was not there has an empty original, the same as an empty file would.
            EXPECT_EQ(change == MAKE_NEW ? "" : "<setup>as shipped</setup>", keep.Original());
            if (change == REWRITE)
                WriteBytes(setup, "<setup>changed</setup>");
            else if (change == DELETE_IT)
                DeleteFileW(setup.c_str());
            else
                WriteBytes(made, "new");
        };
        body();
        // Both files are checked in each round, since the next one starts from what this one
        // leaves.
        EXPECT_EQ("<setup>as shipped</setup>", ReadBytes(setup)) << change;
        EXPECT_FALSE(FileExists(made)) << change;
    }
}

TEST(Canvas, PixelsAndGdiDrawingMeetInBothDepths)
{
    // At 24 bits a row of 7 pixels is 21 bytes, padded to 24; at 32 bits it is 28 and needs no
    // padding.
    for (int bpp : {24, 32})
    {
        SCOPED_TRACE(bpp);
        Canvas canvas(7, 5, bpp, RGB(255, 255, 255)); // 7 * 3 bytes: rows are padded at 24 bits
        EXPECT_EQ(0, canvas.CountOther(RGB(255, 255, 255)));
        // The last pixel of the last row is where a wrong row length would show most.
        canvas.Set(6, 4, RGB(1, 2, 3));
        EXPECT_EQ(RGB(1, 2, 3), canvas.At(6, 4));
        HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
        // The right and bottom edges are not part of a RECT: this one covers columns 2 and 3 of
        // rows 1 and 2, the 4 pixels counted below.
        const RECT r = {2, 1, 4, 3};
        FillRect(canvas.Dc(), &r, red);
        DeleteObject(red);
        EXPECT_EQ(RGB(200, 0, 0), canvas.At(2, 1)); // read after GDI without an explicit flush
        EXPECT_EQ(POINT({2, 1}).x, canvas.Find(RGB(200, 0, 0)).x);
        EXPECT_EQ(4, canvas.Count(RGB(200, 0, 0)));
        // The box takes in the red square and the single pixel at (6, 4). Its right and bottom lie
        // one past the last inked pixel, hence 7 and 5.
        const RECT box = canvas.InkBox(RGB(255, 255, 255));
        EXPECT_EQ((RECT{2, 1, 7, 5}).left, box.left);
        EXPECT_EQ(1, box.top);
        EXPECT_EQ(7, box.right);
        EXPECT_EQ(5, box.bottom);
        EXPECT_EQ(4, canvas.CountOther(r, RGB(255, 255, 255)));
        // A colour that does not occur is reported as x = -1.
        EXPECT_EQ(-1, canvas.Find(RGB(9, 9, 9)).x);
    }
}

TEST(Canvas, BackBufferPictureIsAPngOfItsSize)
{
    TempFolder folder(L"kitpng");
    Canvas canvas(33, 17, 32, RGB(0, 128, 255));
    ASSERT_TRUE(canvas.SavePng(folder / L"back.png"));
    const std::string png = ReadBytes(folder / L"back.png");
    // The height is read from bytes 20 to 23, so a shorter file must end the test here.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(std::string("\x89PNG\r\n\x1A\n", 8), png.substr(0, 8));
    // PNG stores its numbers with the high byte first. The casts keep bytes from 0x80 up from
    // being sign-extended into the higher ones.
    auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    EXPECT_EQ(33u, be32(16)); // IHDR width
    EXPECT_EQ(17u, be32(20)); // IHDR height
    int width = 0, height = 0;
    const std::vector<DWORD> pixels = ReadPixels(canvas.Dc(), width, height);
    ASSERT_EQ(33u * 17u, pixels.size());
    // Pixels come as 0xRRGGBB, the reverse of a COLORREF: RGB(0, 128, 255) is 0x0080FF here. The
    // top byte is masked off and not checked.
    EXPECT_EQ(0x0080FFu, pixels[0] & 0xFFFFFF);
    // A picture without width is refused.
    EXPECT_FALSE(WritePng(folder / L"none.png", pixels, 0, 17));
}

// The inner capture takes the boxes shown while it lives; the outer one then goes on with its own
// list, which never gets the inner box.
TEST(BoxCapture, RecordsAndAnswersEveryBoxAndNests)
{
    BoxCapture outer(IDNO);
    EXPECT_EQ(IDNO, AfxShowMessageBox(nullptr, L"first", L"caption", MB_YESNO | MB_ICONQUESTION));
    {
        BoxCapture inner(IDCANCEL);
        int seen = 0;
        // The handler sees the box's type and picks the answer from it. Here it agrees with the
        // constructor's answer, so the count is what shows that it was called.
        inner.OnBox([&](const Box& box) {
            ++seen;
            return box.type == MB_OKCANCEL ? IDCANCEL : IDOK;
        });
        EXPECT_EQ(IDCANCEL, AfxShowMessageBox(nullptr, L"inner", nullptr, MB_OKCANCEL));
        EXPECT_EQ(1, seen);
        EXPECT_EQ(std::vector<std::wstring>{L"inner"}, inner.Texts());
    }
    // A new answer applies to later boxes and leaves the recorded ones alone.
    outer.SetAnswer(IDYES);
    EXPECT_EQ(IDYES, AfxMessageBox(L"second"));
    ASSERT_EQ(2u, outer.Boxes().size());
    EXPECT_EQ(L"caption", outer.Boxes()[0].caption);
    EXPECT_EQ(static_cast<UINT>(MB_YESNO | MB_ICONQUESTION), outer.Boxes()[0].type);
    EXPECT_EQ((std::vector<std::wstring>{L"first", L"second"}), outer.Texts());
    outer.Clear();
    EXPECT_TRUE(outer.Boxes().empty());
}

TEST(BoxCapture, HookOfTheTestComesBackAfterwards)
{
    // The hook is a plain function pointer, and a lambda converts to one only without captures, so
    // the count has to be static.
    static int answered = 0;
    AFX_MSGBOX_HOOK own = [](LPCTSTR, LPCTSTR, UINT) {
        ++answered;
        return IDRETRY;
    };
    // Setting a hook returns the one before it, which is put back at the end for the tests that
    // follow.
    AFX_MSGBOX_HOOK before = AfxSetMessageBoxHook(own);
    {
        BoxCapture capture;
        AfxMessageBox(L"captured");
    }
    EXPECT_EQ(IDRETRY, AfxMessageBox(L"own"));
    // One call only: the box shown during the capture did not reach this hook.
    EXPECT_EQ(1, answered);
    AfxSetMessageBoxHook(before);
}

// MessageBoxW blocks until it is answered, so the held box needs a thread of its own; the answer
// comes back as the thread's exit code.
DWORD WINAPI ShowHeldBox(void*)
{
    return static_cast<DWORD>(MessageBoxW(nullptr, L"held", L"Kit", MB_OK));
}

// Real boxes (of this process here) are found, read and answered from a
// watcher thread while the box waits; a box can be held open until answered.
TEST(ProcessBoxes, RealBoxesAreReadAndAnsweredAsAUserWould)
{
    ProcessBoxes boxes(GetCurrentProcessId(), IDNO);
    EXPECT_EQ(IDNO, MessageBoxW(nullptr, L"Keep the page?\nline two", L"Kit", MB_YESNO));
    // The answer has to be a button the box has: No for the first box, Cancel for this one.
    boxes.SetAnswer(IDCANCEL);
    EXPECT_EQ(IDCANCEL, MessageBoxW(nullptr, L"\x4E66", L"Kit", MB_OKCANCEL));
    EXPECT_EQ((std::vector<std::wstring>{L"Keep the page?\nline two", L"\x4E66"}), boxes.Texts());

    // An answer of 0 leaves boxes open.
    boxes.SetAnswer(0);
    HANDLE shower = CreateThread(nullptr, 0, ShowHeldBox, nullptr, 0, nullptr);
    // The count runs from the start: two boxes already answered and the held one.
    ASSERT_TRUE(boxes.WaitFor(3));
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(shower, 300)); // left open
    // The new answer also reaches the box that is already open.
    boxes.SetAnswer(IDOK);
    EXPECT_EQ(static_cast<DWORD>(WAIT_OBJECT_0), WaitForSingleObject(shower, 10000));
    DWORD code = 0;
    GetExitCodeThread(shower, &code);
    EXPECT_EQ(static_cast<DWORD>(IDOK), code);
    CloseHandle(shower);
    EXPECT_EQ(3u, boxes.Texts().size());
}

namespace {

// A host and a plug-in window as plain windows: the plug-in answers a page
// command with a status text (sent) and a close request (posted).
LRESULT CALLBACK PlugInProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == UM_HOST_COMMAND && wParam == HC_GO_TO_PAGE)
    {
        SendMessageW(GetParent(hwnd), UM_PLUGIN_NOTIFY, PN_STATUS_TEXT, reinterpret_cast<LPARAM>(L"page \x4E66"));
        // A local is enough: SendMessageW returns only after the host has handled the message. The
        // posted message below outlives this call and so carries no pointer.
        PN_PAIR size = {640, 480};
        SendMessageW(GetParent(hwnd), UM_PLUGIN_NOTIFY, PN_CONTENT_SIZE, reinterpret_cast<LPARAM>(&size));
        PostMessageW(GetParent(hwnd), UM_PLUGIN_NOTIFY, PN_CLOSE, 0);
        return 1;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The plug-in is a real child of the host, because PlugInProc finds the host with GetParent.
// Making a second Pair in the same process fails to register the classes again and uses those
// already there.
struct Pair
{
    HWND host;
    HWND plugIn;
    Pair()
    {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = L"KitHost";
        RegisterClassW(&wc);
        wc.lpfnWndProc = PlugInProc;
        wc.lpszClassName = L"KitPlugIn";
        RegisterClassW(&wc);
        host = CreateWindowW(L"KitHost", L"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        plugIn = CreateWindowW(L"KitPlugIn", L"", WS_CHILD, 0, 0, 10, 10, host, nullptr, nullptr, nullptr);
    }
    // Destroying the host destroys its child window with it.
    ~Pair() { DestroyWindow(host); }
};

} // namespace

TEST(HostRecorder, RecordsBothDirectionsSentAndPostedInOrder)
{
    Pair pair;
    HostRecorder recorder;
    SendMessageW(pair.plugIn, UM_HOST_COMMAND, HC_OPEN, reinterpret_cast<LPARAM>(L"C:\\b.ovk"));
    SendMessageW(pair.plugIn, UM_HOST_COMMAND, HC_GO_TO_PAGE, 5);
    SendMessageW(pair.plugIn, WM_NULL, 0, 0); // not between host and plug-in
    // PN_CLOSE was posted, so it is recorded only now, after everything that was sent.
    Pump();
    EXPECT_TRUE(recorder.Matches({"HC_OPEN C:\\b.ovk", "HC_GO_TO_PAGE 5", "PN_STATUS_TEXT page \xE4\xB9\xA6",
                                  "PN_CONTENT_SIZE 640,480", "PN_CLOSE"}));
    // Bare names match whatever the commands carried, and the filter leaves the notifications out.
    EXPECT_TRUE(recorder.Matches({"HC_OPEN", "HC_GO_TO_PAGE"}, HostRecorder::Commands));
    EXPECT_TRUE(recorder.Contains({"HC_GO_TO_PAGE 5", "PN_CLOSE"}));
    EXPECT_EQ((std::vector<WPARAM>{PN_STATUS_TEXT, PN_CONTENT_SIZE, PN_CLOSE}),
              recorder.Codes(HostRecorder::Notifications));
    recorder.Clear();
    EXPECT_TRUE(recorder.Matches({}));
}

TEST(HostRecorder, FailureShowsExpectedBesideActual)
{
    Pair pair;
    HostRecorder recorder;
    SendMessageW(pair.plugIn, UM_HOST_COMMAND, HC_GO_TO_PAGE, 2);
    Pump();
    const ::testing::AssertionResult wrong =
        recorder.Matches({"HC_GO_TO_PAGE 2", "PN_STATUS_TEXT", "PN_LAYOUT_CHANGED"});
    ASSERT_FALSE(wrong);
    const std::string dump = wrong.message();
    EXPECT_NE(std::string::npos, dump.find("differ at line 3")) << dump;
    EXPECT_NE(std::string::npos, dump.find(" >> PN_LAYOUT_CHANGED")) << dump;
    EXPECT_NE(std::string::npos, dump.find("PN_CONTENT_SIZE 640,480")) << dump;
    // PN_CLOSE is the last message recorded, so nothing is left in which to find the command:
    // having both lines is not enough when their order is wrong.
    const ::testing::AssertionResult missing = recorder.Contains({"PN_CLOSE", "HC_GO_TO_PAGE"});
    ASSERT_FALSE(missing);
    EXPECT_NE(std::string::npos, std::string(missing.message()).find("\"HC_GO_TO_PAGE\" (expected line 2)"));
    EXPECT_EQ("HC_99", HostRecorder::Name(HostRecorder::Commands, 99));
}

// A timer procedure gets no pointer from its user, so the count is global.
int g_ticks = 0;
void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
{
    ++g_ticks;
}

TEST(Pump, TimersAndPostedMessagesRunWhilePumping)
{
    // Without a window SetTimer makes up the id, and KillTimer needs the returned one. The ticks
    // arrive only while this thread dispatches messages.
    const UINT_PTR timer = SetTimer(nullptr, 0, 10, Tick);
    EXPECT_TRUE(PumpUntil([] { return g_ticks >= 2; }, 5000));
    KillTimer(nullptr, timer);
    EXPECT_FALSE(PumpUntil([] { return false; }, 30));
    PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
    int offered = 0;
    PumpWith([&](MSG* msg) {
        // The comparison adds 1 for the posted message and 0 for others that may turn up.
        offered += msg->message == WM_APP;
        return TRUE;
    });
    EXPECT_EQ(1, offered);
    PostThreadMessageW(GetCurrentThreadId(), WM_APP, 0, 0);
    DropMessages();
    MSG msg;
    // Looks without removing, to show that the queue holds no WM_APP any more.
    EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_APP, WM_APP, PM_NOREMOVE));
}

namespace {

// A window painted in one colour by a thread of its own, as another
// program's would be; WM_APP gives it a new colour.
LRESULT CALLBACK PainterProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_APP:
        // The colour is stored at once but painted later, when WM_PAINT comes. A waiting test
        // therefore has to tell a handled message from a finished repaint.
        SetWindowLongPtrW(hWnd, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
        InvalidateRect(hWnd, nullptr, FALSE);
        return 0;
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        HDC hdc = BeginPaint(hWnd, &ps);
        HBRUSH hBrush = CreateSolidBrush(static_cast<COLORREF>(GetWindowLongPtrW(hWnd, GWLP_USERDATA)));
        FillRect(hdc, &ps.rcPaint, hBrush);
        DeleteObject(hBrush);
        EndPaint(hWnd, &ps);
        return 0;
    }
    case WM_DESTROY:
        // Ends the GetMessageW loop of the painter thread, without which the join in the test
        // would never return.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hWnd, message, wParam, lParam);
}

} // namespace

TEST(Wait, ARepaintIsWaitedForAndAConditionNeverMetEndsAtItsDeadline)
{
    WNDCLASSW wc = {};
    wc.lpfnWndProc = PainterProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KitPainter";
    RegisterClassW(&wc);
    // Written by the painter thread and polled by the test's.
    std::atomic<HWND> hPainter{nullptr};
    std::thread painter([&] {
        // A window's messages go to the thread that made it, so it is created and pumped in the
        // same thread.
        HWND hWnd = CreateWindowExW(WS_EX_TOPMOST, L"KitPainter", L"", WS_POPUP, 20, 20, 100, 100, nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
        // Set before the window is shown, so the first paint is already red.
        SetWindowLongPtrW(hWnd, GWLP_USERDATA, RGB(255, 0, 0));
        ShowWindow(hWnd, SW_SHOWNA);
        hPainter = hWnd;
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0)
            DispatchMessageW(&msg);
    });
    ASSERT_TRUE(WaitUntil([&] { return hPainter.load() != nullptr; }));
    const HWND hWnd = hPainter;
    // 20 by 20 pixels, the 400 compared below.
    const RECT rc = {10, 10, 30, 30};
    EXPECT_TRUE(WaitForPainted(hWnd, rc));
    const std::vector<DWORD> red = ScreenPixels(hWnd, rc);
    EXPECT_EQ(std::vector<DWORD>(400, 0xFF0000), red);
    PostMessageW(hWnd, WM_APP, RGB(0, 0, 255), 0);
    EXPECT_TRUE(WaitForPostedMessages(hWnd));
    // The message has been handled, but the new colour need not be on the screen yet; the waits
    // below are for that.
    EXPECT_EQ(RGB(0, 0, 255), static_cast<COLORREF>(GetWindowLongPtrW(hWnd, GWLP_USERDATA)));
    EXPECT_TRUE(WaitForChange(hWnd, rc, red, 399));
    EXPECT_TRUE(WaitForPainted(hWnd));
    EXPECT_EQ(std::vector<DWORD>(400, 0x0000FF), ScreenPixels(hWnd, rc));
    EXPECT_TRUE(RoundTrip(hWnd));
    // DefWindowProcW answers WM_CLOSE by destroying the window, which posts the quit message and
    // lets the thread end.
    PostMessageW(hWnd, WM_CLOSE, 0, 0);
    painter.join();

    const DWORD start = GetTickCount();
    EXPECT_FALSE(WaitUntil([] { return false; }, 200));
    // The unsigned difference stays right even when the tick count wraps between the two calls.
    EXPECT_GE(GetTickCount() - start, 200u);
    EXPECT_FALSE(RoundTrip(hWnd)) << "the window is gone";
}

// A program's own settings file keeps everything else it holds.
TEST(ScoreServer, PointsASettingsFileAtItselfAndStopsWhenTold)
{
    ScoreServer server;
    ASSERT_TRUE(server.Start(ScoreServer::Mode::Refuse));
    ASSERT_GT(server.Port(), 0);
    const std::string port = std::to_string(server.Port());
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n<setup>\r\n<language>auto</language>\r\n";
    // Both texts follow the common head, which must come back unchanged. Existing values are
    // replaced where they stand, missing ones are put in before the closing tag, and without a
    // file the whole default text is written.
    const struct
    {
        const char* name;
        const char* before; // nullptr: no file
        std::string after;
    } cases[] = {
        {"no file", nullptr, server.SetupXml()},
        {"both named", "<SeverIP>10.0.0.9</SeverIP>\r\n<SeverPort>6000</SeverPort>\r\n</setup>\r\n",
         "<SeverIP>127.0.0.1</SeverIP>\r\n<SeverPort>" + port + "</SeverPort>\r\n</setup>\r\n"},
        {"neither named", "</setup>\r\n",
         "<SeverIP>127.0.0.1</SeverIP>\r\n<SeverPort>" + port + "</SeverPort>\r\n</setup>\r\n"},
    };
    TempFolder folder(L"kitscore");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::wstring path = folder / L"setup.xml";
        // Each case starts from its own file or from none, not from the result of the case before.
        DeleteFileW(path.c_str());
        if (c.before)
            ASSERT_TRUE(WriteBytes(path, head + c.before));
        ASSERT_TRUE(server.PointSetupXml(path));
        EXPECT_EQ(c.before ? head + c.after : c.after, ReadBytes(path));
    }
    EXPECT_NE(std::string::npos, server.SetupXml().find("<SeverPort>" + port + "</SeverPort>"));
    // The log is read after the stop, when "end" has become its last line.
    server.Stop();
    ASSERT_FALSE(server.Log().empty());
    EXPECT_EQ("listen " + port, server.Log().front());
    EXPECT_EQ("end", server.Log().back());
}
