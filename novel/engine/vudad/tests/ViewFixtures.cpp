#include "ViewFixtures.h"

#include <objbase.h>
#include <wincodec.h>

#include "AfxCore.h"
#include "DozazBinder.h"

namespace viewtest {

std::wstring NewFolder(const std::wstring& name)
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring dir = std::wstring(temp) + name + std::to_wstring(GetCurrentProcessId()) + L"\\";
    RemoveTree(dir);
    CreateDirectoryW(dir.c_str(), nullptr);
    return dir;
}

void RemoveTree(const std::wstring& folder)
{
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((folder + L"*").c_str(), &data);
    if (h != INVALID_HANDLE_VALUE)
    {
        do
        {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(folder + name + L"\\");
            else
                DeleteFileW((folder + name).c_str());
        } while (FindNextFileW(h, &data));
        FindClose(h);
    }
    RemoveDirectoryW(folder.c_str());
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(h);
}

std::string ReadBytes(const std::wstring& path)
{
    std::string bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return bytes;
    bytes.resize(GetFileSize(h, nullptr));
    DWORD got = 0;
    ReadFile(h, &bytes[0], static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(h);
    return bytes;
}

std::string Utf8(const std::wstring& text)
{
    const int n =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &out[0], n, nullptr, nullptr);
    return out;
}

std::string NovelPage(const std::wstring& head, int chars)
{
    static const wchar_t kParagraph[] =
        L"\x3000\x3000清晨的雾气还没有散开，小站的站台上只有一盏昏黄的灯。老李推开值班室的门，"
        L"把一壶热水放在炉子旁边，又顺手擦了擦窗户上的水汽。远处的山坡上，几户人家的烟囱已经冒起了白烟。\r\n";
    std::wstring text = L"NOVBOOK" + head + L"\r\n";
    while (static_cast<int>(text.size()) < chars)
        text += kParagraph;
    return "\xEF\xBB\xBF" + Utf8(text);
}

int MakeContainer(const std::wstring& container, const std::wstring& folder, const std::string& info)
{
    CDozazBinder binder;
    return binder.Create(container.c_str(), folder.c_str(), info.data(), static_cast<int>(info.size()), 0);
}

std::string BookMessage(const std::wstring& fileName, const std::wstring& bookName)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<BookMessage>\r\n<Type>NOVBOOK</Type>\r\n<FileName>" +
           Utf8(fileName) + "</FileName>\r\n<BookName>" + Utf8(bookName) + "</BookName>\r\n</BookMessage>\r\n";
}

int CountViewFolders()
{
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    const std::wstring pattern = std::wstring(temp) + L"ovkview" + std::to_wstring(GetCurrentProcessId()) + L"-*";
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW(pattern.c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    int count = 0;
    do
        ++count;
    while (FindNextFileW(h, &data));
    FindClose(h);
    return count;
}

namespace {

void CopyTree(const std::wstring& from, const std::wstring& to, const std::vector<std::wstring>& leave)
{
    CreateDirectoryW(to.c_str(), nullptr);
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((from + L"*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE)
        return;
    do
    {
        const std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        bool skip = false;
        for (const std::wstring& l : leave)
            skip = skip || _wcsicmp(l.c_str(), name.c_str()) == 0;
        if (skip)
            continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        {
            if (name == L"Language")
                CopyTree(from + name + L"\\", to + name + L"\\", leave);
            else if (from.find(L"\\Language\\") != std::wstring::npos)
                CopyTree(from + name + L"\\", to + name + L"\\", leave);
        }
        else
        {
            const size_t dot = name.rfind(L'.');
            const std::wstring ext = dot == std::wstring::npos ? L"" : name.substr(dot);
            if (_wcsicmp(ext.c_str(), L".dll") == 0 || _wcsicmp(ext.c_str(), L".xml") == 0)
                CopyFileW((from + name).c_str(), (to + name).c_str(), FALSE);
        }
    } while (FindNextFileW(h, &data));
    FindClose(h);
}

} // namespace

std::wstring CopyProgramFolder(const std::wstring& name, const std::vector<std::wstring>& leave)
{
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring bin = exe;
    bin = bin.substr(0, bin.rfind(L'\\') + 1);
    const std::wstring dir = NewFolder(name);
    CopyTree(bin, dir, leave);
    return dir;
}

std::vector<DWORD> ReadPixels(HDC hdc, int& width, int& height)
{
    HBITMAP bitmap = static_cast<HBITMAP>(GetCurrentObject(hdc, OBJ_BITMAP));
    BITMAP bm = {};
    GetObjectW(bitmap, sizeof(bm), &bm);
    width = bm.bmWidth;
    height = bm.bmHeight;
    std::vector<DWORD> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    GetDIBits(hdc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS);
    return pixels;
}

bool WritePng(const std::wstring& path, const std::vector<DWORD>& pixels, int width, int height)
{
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    bool ok = false;
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                   reinterpret_cast<void**>(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
        SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
        SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) && SUCCEEDED(frame->Initialize(nullptr)) &&
        SUCCEEDED(frame->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))))
    {
        WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
        ok = SUCCEEDED(frame->SetPixelFormat(&format)) && format == GUID_WICPixelFormat32bppBGR &&
             SUCCEEDED(frame->WritePixels(static_cast<UINT>(height), static_cast<UINT>(width) * 4,
                                          static_cast<UINT>(pixels.size() * 4),
                                          reinterpret_cast<BYTE*>(const_cast<DWORD*>(pixels.data())))) &&
             SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    }
    if (frame)
        frame->Release();
    if (encoder)
        encoder->Release();
    if (stream)
        stream->Release();
    if (factory)
        factory->Release();
    if (com)
        CoUninitialize();
    return ok;
}

} // namespace viewtest
