// Loading a long animation, stopping one in the middle of a long frame, and
// the first draw of a page full of objects from a container against the same
// page's text alone.
#include "AfxWin.h"
#include "BenchClock.h"
#include "GifPicture.h"
#include "GifWriter.h"
#include "HostProtocol.h"
#include "ViewFixtures.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

double Milliseconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Frames of width x height over 256 colours, each a shifted pattern.
std::vector<uint8_t> Animation(int nWidth, int nHeight, int nFrames, int nDelay)
{
    std::vector<uint32_t> palette(256);
    // The shift cancels the top byte of the grey value, so entry 1 is 0x000101 and entry 255 is
    // 0x00FFFF: 256 different colours.
    for (int i = 0; i < 256; ++i)
        palette[i] = (i * 0x010101u) ^ (i << 16);
    GifWriter writer(nWidth, nHeight, palette);
    for (int n = 0; n < nFrames; ++n)
    {
        GifFrameSpec f;
        f.nWidth = nWidth;
        f.nHeight = nHeight;
        f.nDelay = nDelay;
        // Runs 0, 1, 2 and round again, so neighbouring frames differ in their disposal.
        f.nDisposal = n % 3;
        f.indices.resize(static_cast<size_t>(nWidth) * nHeight);
        // The pattern moves left by one pixel per frame. At x 20, y 10 in frame 4 the index is 24
        // / 8 + 40 + 2 = 45; sums above 255 wrap in the cast, so at y 80 the row part of 400
        // counts as 144.
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                f.indices[static_cast<size_t>(y) * nWidth + x] =
                    static_cast<uint8_t>((x + n) / 8 + (y / 8) * 40 + ((x ^ y) & 3));
        writer.Frame(f);
    }
    return writer.Finish();
}

// The block is handed to the caller, who frees it with GlobalFree.
HGLOBAL ToGlobal(const std::vector<uint8_t>& bytes)
{
    HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(GlobalLock(hMem), bytes.data(), bytes.size());
    GlobalUnlock(hMem);
    return hMem;
}

// ---------------------------------------------------------------- a page of objects

typedef CWnd*(__cdecl* PFN_CreateWnd)(CWnd*, int);

// Answers OK at once, so no message box waits for a click while times are taken.
int QuietBox(LPCTSTR, LPCTSTR, UINT)
{
    return IDOK;
}

// A book whose first spread carries `objects` before its text.
std::wstring ObjectBook(const std::wstring& dir, const std::wstring& name, const std::wstring& objects,
                        const std::vector<std::pair<std::wstring, std::string>>& files)
{
    // The source folder is needed only until the container is made from it; the container itself
    // stays in dir until the caller removes that.
    const std::wstring src = viewtest::NewFolder(L"objectsbenchsrc");
    viewtest::WriteBytes(src + L"main.txt", viewtest::NovelPage(objects, 6000));
    for (const auto& file : files)
        viewtest::WriteBytes(src + file.first, file.second);
    const std::wstring path = dir + name;
    viewtest::MakeContainer(path, src, viewtest::BookMessage(L"main.txt", L"Bench"));
    viewtest::RemoveTree(src);
    return path;
}

// Median time of drawing the first spread afresh (coming from the second).
double FirstDrawMs(PFN_CreateWnd create, CWnd& host, const std::wstring& path)
{
    CWnd* view = create(&host, 1);
    // A negative time tells that no view could be made.
    if (!view)
        return -1;
    view->SendMessage(UM_HOST_COMMAND, HC_OPEN, reinterpret_cast<LPARAM>(path.c_str()));
    std::vector<double> times;
    for (int round = 0; round < 15; ++round)
    {
        // Leaving the first spread stays outside the timed part; without it the next command would
        // find that spread already open.
        view->SendMessage(UM_HOST_COMMAND, HC_GO_TO_PAGE, 1);
        // SendMessage returns only when the view has handled the command, so the clock covers that
        // handling, but not work the view puts off until later.
        const double t0 = benchkit::NowMs();
        view->SendMessage(UM_HOST_COMMAND, HC_GO_TO_PAGE, 0);
        times.push_back(benchkit::NowMs() - t0);
    }
    // The window goes first, then the object, which belongs to the caller of create.
    view->DestroyWindow();
    delete view;
    return benchkit::Median(times);
}

void PageOfObjects()
{
    AfxSetMessageBoxHook(QuietBox);
    HMODULE module = LoadLibraryW((AfxGetProgramDir() + L"Vudad.dll").GetString());
    auto create = module ? reinterpret_cast<PFN_CreateWnd>(reinterpret_cast<void*>(GetProcAddress(module, "CreateWnd")))
                         : nullptr;
    // One test covers both a module that did not load and one without the export.
    if (!create)
    {
        fprintf(stderr, "Vudad.dll not loaded\n");
        return;
    }
    CWnd host;
    // Created without WS_VISIBLE, so the host never appears by itself; it serves as the parent of
    // the views.
    host.CreateEx(0, AfxRegisterWndClass(0), L"bench", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr);
    const std::wstring dir = viewtest::NewFolder(L"objectsbench");

    // 20 pictures of 120 x 90 (ten BMP, ten PNG), two animations of 64 x 64
    // in three frames, each with an event, and five more hot areas.
    std::vector<std::pair<std::wstring, std::string>> files;
    std::wstring objects;
    std::vector<DWORD> pixels(120 * 90);
    // Neighbouring pixels get far apart values, which leaves a PNG no long runs to pack: pixel 0
    // is 0, pixel 1 is 0x3779B1.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<DWORD>(i * 2654435761u) & 0xFFFFFF;
    const std::wstring png = dir + L"p.png";
    viewtest::WritePng(png, pixels, 120, 90);
    // One PNG is encoded and its bytes serve all ten odd-numbered pictures.
    const std::string pngBytes = viewtest::ReadBytes(png);
    for (int i = 0; i < 20; ++i)
    {
        const std::wstring name = L"pic" + std::to_wstring(i) + (i % 2 ? L".png" : L".bmp");
        files.push_back({name, i % 2 ? pngBytes : viewtest::SolidBmp(200, 100, 50, 120, 90)});
        // Eight pictures to a row, with 5 pixels between them: picture 9 is in column 1 of row 1,
        // at 135,105. Three rows end at y 290, above the animations at 400.
        objects += L"<IMAGE NAME=" + name + L" X=" + std::to_wstring(10 + 125 * (i % 8)) + L" Y=" +
                   std::to_wstring(10 + 95 * (i / 8)) + L" EVENT=\"PAGE:\\\\" + std::to_wstring(i + 3) + L"\">";
    }
    for (int i = 0; i < 2; ++i)
    {
        const std::vector<uint8_t> gif = Animation(64, 64, 3, 10);
        files.push_back({L"anim" + std::to_wstring(i) + L".gif", std::string(gif.begin(), gif.end())});
        objects += L"<IMAGE NAME=anim" + std::to_wstring(i) + L".gif X=" + std::to_wstring(300 + 80 * i) +
                   L" Y=400 EVENT=\"WAVE:\\\\s.wav\">";
    }
    // Areas 20 pixels wide at steps of 30: number 1 spans 30 to 50. They start at y 500, below the
    // animations, which end at 464, so no two rectangles on the page overlap.
    for (int i = 0; i < 5; ++i)
        objects += L"<HOTAREA RECT=\"" + std::to_wstring(30 * i) + L",500," + std::to_wstring(30 * i + 20) +
                   L",520\" EVENT=\"PAGE:\\\\NEXT\" MESSAGE=m" + std::to_wstring(i) + L">";

    // The book is made before FirstDrawMs starts, so packing it is not in the time.
    const double withObjects = FirstDrawMs(create, host, ObjectBook(dir, L"objects.ovk", objects, files));
    // The same 6000 given to NovelPage but no objects, so the difference printed below is what the
    // objects cost.
    const double textAlone = FirstDrawMs(create, host, ObjectBook(dir, L"text.ovk", L"", {}));
    printf("page_first_draw_text_alone: %.1f ms\n", textAlone);
    printf("page_first_draw_20_pictures_2_gifs: %.1f ms\n", withObjects);
    printf("page_objects_extra: %.1f ms\n", withObjects - textAlone);
    host.DestroyWindow();
    viewtest::RemoveTree(dir);
}

} // namespace

int main()
{
    const std::vector<uint8_t> bytes = Animation(320, 240, 100, 500);
    HGLOBAL hMem = ToGlobal(bytes);
    CGifPicture picture;
    // The best of a few runs: the machine is shared.
    double best = 1e9;
    for (int i = 0; i < 5; ++i)
    {
        const auto start = std::chrono::steady_clock::now();
        // Each run loads into the same picture from the same block, so the block must outlive the
        // loop.
        if (!picture.LoadFromMemory(hMem, static_cast<DWORD>(bytes.size())))
            return 1;
        const double ms = Milliseconds(start);
        best = ms < best ? ms : best;
    }
    printf("gif_file_size: %.2f MB\n", bytes.size() / 1048576.0);
    printf("gif_load_100_frames_320x240: %.1f ms\n", best);

    // Frames of 5 s: Stop comes while the player waits in the first one.
    picture.Draw();
    // Gives the player time to reach its wait, and is far shorter than the frame's 5 s, so Stop
    // has to break into that wait.
    Sleep(100);
    const auto start = std::chrono::steady_clock::now();
    picture.Stop();
    printf("gif_stop_in_long_delay: %.2f ms\n", Milliseconds(start));
    // Freed only after Stop, when nothing plays any more from the picture loaded out of it.
    GlobalFree(hMem);

    PageOfObjects();
    return 0;
}
