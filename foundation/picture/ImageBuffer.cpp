/*
 * Keeps one picture as a 24-bit bottom-up DIB, blue first, with rows filled to 4 bytes, and loads,
 * draws, blends and resizes it. Load chooses a reader by extension; the JPEG and BMP readers
 * deliver top-down RGB rows, which ConvertRgbRows brings into the stored form. Their failures go
 * through Report, which either fills in a fault code for LoadQuietly or shows one box per picture
 * file and contents. CScreenArea lends blending and reading back a 32-bit copy of device pixels,
 * whose rows run top-down while the stored ones run bottom-up. Hence the row arithmetic with
 * m_nHeight - 1 throughout.
 */
#include "ImageBuffer.h"

#include "AfxCore.h"
#include "AfxGdi.h"
#include "BmpFile.h"
#include "ImageLimits.h"
#include "ImageScreen.h"
#include "JpegFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <tchar.h>
#include <cwchar>

// Copies a rectangle of the target into a 32-bit bitmap whose pixels can be changed in memory;
// Write puts it back at the same place. The target and the position are remembered only once the
// bitmap exists.
bool CScreenArea::Read(HDC hTarget, int x, int y, int nWidth, int nHeight)
{
    if (hTarget == nullptr || nWidth <= 0 || nHeight <= 0)
        return false;
    if (m_area.Create(hTarget, nWidth, nHeight, 32) != 0)
        return false;
    m_hTarget = hTarget;
    m_pBits = static_cast<BYTE*>(m_area.GetBits());
    m_x = x;
    m_y = y;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    BitBlt(m_area.GetDC(), 0, 0, nWidth, nHeight, hTarget, x, y, SRCCOPY);
    // GDI may batch its calls; without the flush the bits could be read before the copy has
    // reached them.
    GdiFlush();
    return true;
}

void CScreenArea::Write() const
{
    if (m_hTarget != nullptr)
        BitBlt(m_hTarget, m_x, m_y, m_nWidth, m_nHeight, m_area.GetDC(), 0, 0, SRCCOPY);
}

CImageBuffer::CImageBuffer() : m_nWidth(0), m_nHeight(0), m_pPixels(nullptr) {}

CImageBuffer::~CImageBuffer()
{
    free(m_pPixels);
}

// LoadJpeg, LoadBmp and Allocate begin with this, so a failure there leaves an empty picture and
// not the previous one.
void CImageBuffer::Free()
{
    free(m_pPixels);
    m_pPixels = nullptr;
    m_nWidth = 0;
    m_nHeight = 0;
}

// Describes m_pPixels to GDI. The positive height says that the rows run bottom-up; the image size
// may stay 0 for BI_RGB.
void CImageBuffer::FillHeader(BITMAPINFOHEADER& header) const
{
    memset(&header, 0, sizeof(header));
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = m_nWidth;
    header.biHeight = m_nHeight;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
}

BYTE* CImageBuffer::Load(LPCTSTR lpszPath, CWnd* pOwner)
{
    // Only paths such as C:\a.jpg are sorted by extension. Relative and network paths go to
    // LoadByImageContext whatever they end in.
    if (lpszPath != nullptr && lpszPath[0] != 0 && lpszPath[1] == _T(':'))
    {
        // Searches the whole path, so in C:\a.b\pic the dot of the folder is found, the
        // "extension" matches neither kind, and LoadByImageContext gets the file.
        LPCTSTR lpszDot = _tcsrchr(lpszPath, _T('.'));
        if (lpszDot == nullptr)
        {
            Free();
            return nullptr;
        }
        if (_tcsicmp(lpszDot + 1, _T("JPG")) == 0)
            return LoadJpeg(lpszPath);
        if (_tcsicmp(lpszDot + 1, _T("BMP")) == 0)
            return LoadBmp(lpszPath);
    }
    return LoadByImageContext(lpszPath, pOwner);
}

BYTE* CImageBuffer::LoadQuietly(LPCTSTR lpszPath, CWnd* pOwner, PictureFault& fault)
{
    fault = PICTURE_FAULT_NONE;
    // While this is set, Report writes the fault here and shows no box. It points at the caller's
    // variable and so must be cleared before returning.
    m_pFault = &fault;
    BYTE* pPixels = Load(lpszPath, pOwner);
    m_pFault = nullptr;
    return pPixels;
}

// Installs top-down RGB rows as the picture: red and blue swapped, rows filled
// up to 4 bytes and turned bottom-up.
static BYTE* ConvertRgbRows(BYTE* pRgb, int nWidth, int nHeight, int& nRowBytes)
{
    // The swap works in place on the packed rows. PadRows gives a separate block, so pRgb is freed
    // here even when padding fails, and callers must not free it again. A row of 5 pixels grows
    // from 15 to 16 bytes.
    JpegFile::SwapRedBlue(pRgb, nWidth, nHeight);
    BYTE* pRows = JpegFile::PadRows(pRgb, nWidth, nHeight, nRowBytes);
    free(pRgb);
    if (pRows != nullptr)
        JpegFile::FlipRows(pRows, nRowBytes, nHeight);
    return pRows;
}

namespace {

// The BMP reader's status texts in words for the user.
const struct
{
    // Compared exactly: "Read Error!" comes from the header or palette, while "Read Error" without
    // the mark comes from the gap or the pixel rows.
    const wchar_t* status;
    const wchar_t* words;
} kBmpWords[] = {
    {L"Not a valid BMP File", L"the file is not a BMP picture, or it has no width or height"},
    {L"Read Error!", L"the file ends inside its header"},
    {L"This is a compressed file.", L"compressed BMP pictures are not read"},
    {L"Unsupported bit count", L"only pictures of 1, 4, 8 or 24 bits a pixel are read"},
    {L"Corrupt palette", L"its colour table is damaged"},
    {L"Read Error", L"the file ends before its last row of pixels"},
    {L"Memory alloc Failed", L"the picture is too large to be shown"},
};

const wchar_t* BmpWords(const CString& strStatus)
{
    for (const auto& entry : kBmpWords)
    {
        if (strStatus == entry.status)
            return entry.words;
    }
    // The text for a file that didn't open also contains the path, so only its beginning is
    // compared.
    return strStatus.Find(L"Can't open") == 0 ? L"the file is missing or cannot be opened"
                                              : L"the picture cannot be read";
}

PictureFault BmpFault(const CString& strStatus)
{
    if (strStatus.Find(L"Can't open") == 0)
        return PICTURE_FAULT_UNREADABLE;
    if (strStatus == L"Memory alloc Failed")
        return PICTURE_FAULT_TOO_LARGE;
    // Compressed files and unsupported bit counts count as damaged too.
    return PICTURE_FAULT_DAMAGED;
}

// TRUE the first time this process meets this picture file with these
// contents: a page draws its pictures again and again, and a damaged one is
// reported once. A book's pictures are read from work copies in changing
// folders, so an existing file is known by its name and contents.
BOOL FirstReportOfPicture(LPCTSTR lpszPath)
{
    unsigned long long hash = 14695981039346656037ull;
    // If the file can't be opened, the full path stays the key and the hash keeps its starting
    // value.
    CString strKey = lpszPath;
    HANDLE hFile = ::CreateFileW(lpszPath, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile != INVALID_HANDLE_VALUE)
    {
        BYTE buffer[16384];
        DWORD nRead = 0;
        DWORD nTotal = 0;
        // Reading stops at 64 MB to bound the cost. Two files of the same name that differ only
        // beyond that point count as one.
        while (nTotal < (64u << 20) && ::ReadFile(hFile, buffer, sizeof(buffer), &nRead, nullptr) && nRead > 0)
        {
            for (DWORD i = 0; i < nRead; ++i)
            {
                // The order of xor and multiplication makes the result depend on the position of
                // each byte; unsigned overflow simply wraps.
                hash ^= buffer[i];
                hash *= 1099511628211ull;
            }
            nTotal += nRead;
        }
        ::CloseHandle(hFile);
        // Without a backslash ReverseFind gives -1, and Mid(0) keeps the whole name.
        const int nSlash = strKey.ReverseFind(L'\\');
        strKey = strKey.Mid(nSlash + 1);
    }
    CString strPrefix;
    strPrefix.Format(L"picture|%016llx|", hash);
    // File names ignore case on Windows, so the key does as well.
    strKey.MakeUpper();
    return AfxFirstReport(strPrefix + strKey);
}

// One box for a picture that is not shown: the loader's own text, the file
// (unless the text already names it) and what is wrong in words.
void ReportPicture(LPCTSTR lpszPath, const CString& strText, LPCTSTR lpszWords, LPCTSTR lpszCaption = nullptr,
                   UINT nIcon = MB_ICONWARNING)
{
    // Asked before the text is built, so a repeated failure costs no more than reading the file
    // for its hash.
    if (!FirstReportOfPicture(lpszPath))
        return;
    CString strMessage = strText;
    strMessage.TrimRight(L"\n");
    // The BMP reader's "Can't open" text already ends with the path and gets no second copy.
    if (strMessage.Find(lpszPath) < 0)
        strMessage += CString(L"\n") + lpszPath;
    strMessage += CString(L"\n") + lpszWords;
    // An empty caption is passed on as null, the same as none given.
    AfxShowMessageBox(nullptr, strMessage, lpszCaption && *lpszCaption ? lpszCaption : nullptr, nIcon);
}

} // namespace

void CImageBuffer::Report(PictureFault fault, LPCTSTR lpszPath, const CString& strText, LPCTSTR lpszWords,
                          LPCTSTR lpszCaption, UINT nIcon)
{
    // One or the other, never both: a quiet load gets the code alone, and the texts are dropped.
    if (m_pFault != nullptr)
        *m_pFault = fault;
    else
        ReportPicture(lpszPath, strText, lpszWords, lpszCaption, nIcon);
}

BYTE* CImageBuffer::LoadJpeg(LPCTSTR lpszPath)
{
    Free();
    int nWidth = 0, nHeight = 0;
    JpegFile::Problem problem;
    BYTE* pRgb = JpegFile::ReadToRgb(lpszPath, nWidth, nHeight, problem);
    if (pRgb == nullptr)
    {
        Report(problem.fault, lpszPath, problem.text.c_str(), problem.words.c_str(), problem.caption.c_str(),
               MB_ICONERROR);
        return nullptr;
    }
    int nRowBytes = 0;
    BYTE* pRows = ConvertRgbRows(pRgb, nWidth, nHeight, nRowBytes);
    if (pRows == nullptr)
    {
        CString strText;
        // Reached when the file was decoded but its padded rows could not be made.
        strText.Format(_T("Error: [%s] no found!"), lpszPath);
        Report(PICTURE_FAULT_TOO_LARGE, lpszPath, strText, L"there is no memory to show the picture");
        return nullptr;
    }
    // Pixels and size are set together, only after everything has succeeded.
    m_pPixels = pRows;
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    return m_pPixels;
}

BYTE* CImageBuffer::LoadBmp(LPCTSTR lpszPath)
{
    Free();
    BmpFile reader;
    int nWidth = 0, nHeight = 0;
    BYTE* pRgb = reader.Load(lpszPath, nWidth, nHeight);
    // The pixels are accepted only with the status "OK"; free takes the null of the usual failure
    // without harm.
    if (pRgb == nullptr || reader.GetStatus() != _T("OK"))
    {
        free(pRgb);
        Report(BmpFault(reader.GetStatus()), lpszPath, reader.GetStatus(), BmpWords(reader.GetStatus()));
        return nullptr;
    }
    int nRowBytes = 0;
    // On failure this stores null while Free has already set the size to 0, so the picture is
    // consistently empty.
    m_pPixels = ConvertRgbRows(pRgb, nWidth, nHeight, nRowBytes);
    if (m_pPixels == nullptr)
    {
        Report(PICTURE_FAULT_TOO_LARGE, lpszPath, _T("Memory alloc Failed"), L"there is no memory to show the picture");
        return nullptr;
    }
    m_nWidth = nWidth;
    m_nHeight = nHeight;
    return m_pPixels;
}

// The source position counts from the top left of the picture. A source size of 0 reaches to the
// edge, and a larger one is cut there; a target size of 0 takes the visible source size. Returns 0
// when nothing was drawn, otherwise a height in rows.
int CImageBuffer::Draw(HDC hDC, int x, int y, int nWidth, int nHeight, int nSrcX, int nSrcY, int nSrcWidth,
                       int nSrcHeight) const
{
    if (IsEmpty() || hDC == nullptr || nSrcX < 0 || nSrcY < 0)
        return 0;
    int nVisibleWidth = m_nWidth - nSrcX;
    if (nSrcWidth != 0 && nSrcWidth < nVisibleWidth)
        nVisibleWidth = nSrcWidth;
    int nVisibleHeight = m_nHeight - nSrcY;
    if (nSrcHeight != 0 && nSrcHeight < nVisibleHeight)
        nVisibleHeight = nSrcHeight;
    // Also catches a start beyond the edge and a negative source size.
    if (nVisibleWidth <= 0 || nVisibleHeight <= 0)
        return 0;
    // With a height of 100, nSrcY 10 and 20 visible rows, the DIB source row below is 100 - 10 -
    // 20 = 70.
    BITMAPINFO info;
    FillHeader(info.bmiHeader);
    // DIB source rows count from the bottom.
    const int nDibSrcY = m_nHeight - nSrcY - nVisibleHeight;
    // A given target size is not reduced when the source was cut: 40 remaining columns drawn with
    // nWidth 100 are stretched to 100.
    const int nDstWidth = nWidth ? nWidth : nVisibleWidth;
    const int nDstHeight = nHeight ? nHeight : nVisibleHeight;
    if (nDstWidth == nVisibleWidth && nDstHeight == nVisibleHeight)
    {
        // At its own size the picture is copied: the same pixels as a
        // stretch, for a fraction of its cost, and a page may draw one
        // picture thousands of times.
        const int nRows = SetDIBitsToDevice(hDC, x, y, nVisibleWidth, nVisibleHeight, nSrcX, nDibSrcY, 0,
                                            static_cast<UINT>(m_nHeight), m_pPixels, &info, DIB_RGB_COLORS);
        // Returns the visible height rather than the count from GDI, which only decides between
        // success and failure.
        return nRows > 0 ? nVisibleHeight : 0;
    }
    SetStretchBltMode(hDC, HALFTONE);
    // Windows requires the brush origin to be set again after HALFTONE is chosen, or its dither
    // patterns may not line up.
    SetBrushOrgEx(hDC, 0, 0, nullptr);
    const int nRows = StretchDIBits(hDC, x, y, nDstWidth, nDstHeight, nSrcX, nDibSrcY, nVisibleWidth, nVisibleHeight,
                                    m_pPixels, &info, DIB_RGB_COLORS, SRCCOPY);
    return nRows > 0 ? nRows : 0;
}

int CImageBuffer::Draw(CPaintDC* pDC, int x, int y, int nWidth, int nHeight, int nSrcX, int nSrcY, int nSrcWidth,
                       int nSrcHeight) const
{
    if (pDC == nullptr)
        return 0;
    return Draw(pDC->GetSafeHdc(), x, y, nWidth, nHeight, nSrcX, nSrcY, nSrcWidth, nSrcHeight);
}

int CImageBuffer::DrawBlend(HDC hDC, int x, int y, int c0, int c1, int c2) const
{
    // Zeros for the area select the whole picture.
    return DrawBlend(hDC, x, y, 0, 0, 0, 0, c0, c1, c2);
}

// Adds the picture to what is on the device and subtracts the key, so a picture value equal to the
// key leaves the device unchanged. With key 128, picture 140 over screen 100 gives 112; 250 over
// 200 gives 322 and is held at 255.
int CImageBuffer::DrawBlend(HDC hDC, int x, int y, int nSrcX, int nSrcY, int nWidth, int nHeight, int c0, int c1,
                            int c2) const
{
    if (IsEmpty() || nSrcX < 0 || nSrcY < 0)
        return 0;
    int nAreaWidth = m_nWidth - nSrcX;
    if (nWidth != 0 && nWidth < nAreaWidth)
        nAreaWidth = nWidth;
    int nAreaHeight = m_nHeight - nSrcY;
    if (nHeight != 0 && nHeight < nAreaHeight)
        nAreaHeight = nHeight;
    if (nAreaWidth <= 0 || nAreaHeight <= 0)
        return 0;
    // In stored byte order: c0 is for blue, c1 for green, c2 for red. -1 in c1 or c2 repeats c0.
    const int key[3] = {c0, c1 == -1 ? c0 : c1, c2 == -1 ? c0 : c2};
    CScreenArea screen;
    if (!screen.Read(hDC, x, y, nAreaWidth, nAreaHeight))
        return 0;
    const int nRowBytes = GetRowBytes();
    for (int row = 0; row < nAreaHeight; ++row)
    {
        // Stored rows run bottom-up: with a height of 100 and nSrcY 10, area row 0 is stored row
        // 89.
        const BYTE* pSource = m_pPixels + static_cast<size_t>(m_nHeight - 1 - nSrcY - row) * nRowBytes + nSrcX * 3;
        for (int col = 0; col < nAreaWidth; ++col)
        {
            BYTE* pScreen = screen.Pixel(col, row);
            for (int k = 0; k < 3; ++k)
                pScreen[k] = static_cast<BYTE>(std::clamp(pSource[3 * col + k] + pScreen[k] - key[k], 0, 255));
        }
    }
    // Until here only the copy has changed, so the device gets the finished area in one step.
    screen.Write();
    return 1;
}

// Gives a black picture, or an empty one if the size is not positive, is refused by
// ImageBlockBytes or finds no memory. There is no return value, so callers have to test for
// emptiness.
void CImageBuffer::Allocate(int nWidth, int nHeight)
{
    Free();
    const size_t nBytes = nWidth > 0 && nHeight > 0 ? ImageBlockBytes(ImageRowBytes(nWidth), nHeight) : 0;
    m_pPixels = nBytes ? static_cast<BYTE*>(calloc(1, nBytes)) : nullptr;
    if (m_pPixels != nullptr)
    {
        m_nWidth = nWidth;
        m_nHeight = nHeight;
    }
}

// Fills the picture at its present size, so Allocate or a load must come first. If the area can't
// be read, the old pixels stay.
void CImageBuffer::ReadFromDC(HDC hDC, int x, int y)
{
    if (IsEmpty())
        return;
    CScreenArea screen;
    if (!screen.Read(hDC, x, y, m_nWidth, m_nHeight))
        return;
    const int nRowBytes = GetRowBytes();
    for (int row = 0; row < m_nHeight; ++row)
    {
        BYTE* pTarget = m_pPixels + static_cast<size_t>(m_nHeight - 1 - row) * nRowBytes;
        // Clears the filler bytes as well, which the pixel loop doesn't reach: byte 15 in a row of
        // 5 pixels.
        memset(pTarget, 0, nRowBytes);
        // Pixels are copied one by one because the source has 4 bytes each and the picture 3.
        for (int col = 0; col < m_nWidth; ++col)
            memcpy(pTarget + 3 * col, screen.Pixel(col, row), 3);
    }
}

void CImageBuffer::Resize(int nWidth, int nHeight)
{
    if (IsEmpty() || nWidth <= 0 || nHeight <= 0 || (nWidth == m_nWidth && nHeight == m_nHeight))
        return;
    // Checked while the old picture still exists. Allocate frees it first, so a refusal there
    // would lose it.
    if (ImageBlockBytes(ImageRowBytes(nWidth), nHeight) == 0)
        return;
    ScopedClientDC screen(nullptr);
    if (screen == nullptr)
        return;
    // Made compatible with the screen, since a new memory DC holds a monochrome bitmap and would
    // yield another one. Declared before the memory DC, it is destroyed after it; a bitmap can't
    // be deleted while selected into a DC.
    ScopedGdiObject<HBITMAP> bitmap(CreateCompatibleBitmap(screen, nWidth, nHeight));
    ScopedMemoryDC memory(screen);
    if (memory == nullptr || bitmap == nullptr)
        return;
    ScopedSelect select(memory, bitmap);
    // Has to run before Allocate, which frees the pixels being drawn. If Allocate then finds no
    // memory, the picture is empty and ReadFromDC returns at once.
    Draw(memory, 0, 0, nWidth, nHeight);
    Allocate(nWidth, nHeight);
    ReadFromDC(memory, 0, 0);
}
