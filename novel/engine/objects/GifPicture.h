// The child window of a picture object on a page. An animated GIF plays its
// frames with their own delays on a player thread of its own; a GIF of one
// frame, or a picture of another format the system's picture object reads,
// is drawn once. Every frame is decoded when the file is loaded; playing
// only composes the stored frames into the frame buffer.
#pragma once

#include "AfxBackBuffer.h"
#include "AfxWin.h"
#include "GifComposer.h"
#include "GifDecoder.h"

#include <atomic>
#include <memory>

struct IPicture;

class CGifPicture : public CStatic
{
    DECLARE_MESSAGE_MAP()

public:
    CGifPicture();
    ~CGifPicture() override;

    // True when a picture is ready. Others may read the file meanwhile.
    BOOL Load(LPCTSTR lpszPath);
    BOOL LoadFromMemory(HGLOBAL hMem, DWORD dwSize);
    // Stops the player and releases the picture, its frames and buffers.
    void UnLoad();
    // Animated GIF: starts the player and gives 0. Otherwise draws the picture
    // into the frame buffer: 1, or 0 when there is nothing to draw.
    BOOL Draw();
    // Ends the player and waits for its thread, at most kStopWaitMs: the
    // frames stay valid until it is gone. Playing again continues at the
    // same frame.
    void Stop();
    static const DWORD kStopWaitMs = 5000;
    CSize GetSize() const { return CSize(m_nWidth, m_nHeight); }
    BOOL IsAnimatedGif() const { return m_bIsGif && m_image.frames.size() > 1; }
    void SetBkColor(COLORREF colour);
    // The frame the player shows next.
    int GetCurrentFrame() const { return m_nCurrentFrame; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnDestroy();

private:
    BOOL LoadPicture(HGLOBAL hMem, DWORD dwSize);
    BOOL PrepareBuffer(int nWidth, int nHeight);
    void FreeBuffer();
    static DWORD WINAPI PlayerProc(LPVOID pParam);
    void Play();
    // Composes under the buffer's lock, then asks for a repaint.
    void ShowFrame(const GifFrame& frame);
    void DisposeFrame(const GifFrame& frame);

    int m_nWidth = 0, m_nHeight = 0;
    COLORREF m_crBackground = RGB(255, 255, 255);
    std::atomic<int> m_nCurrentFrame{0};
    bool m_bIsGif = false;
    bool m_bReady = false;
    std::atomic<bool> m_bPlaying{false};
    std::atomic<bool> m_bStopRequested{false};
    // Counts the player runs Stop ended: a player of an earlier run stops.
    std::atomic<int> m_nRun{0};
    GifImage m_image;
    IPicture* m_pPicture = nullptr;
    // The frame buffer: a 32-bit top-down DIB the composer writes into.
    CBackBuffer m_frame;
    uint32_t* m_pPixels = nullptr;
    std::unique_ptr<GifComposer> m_pComposer;
    CCriticalSection m_bufferLock;
    HANDLE m_hPlayer = nullptr;
    HANDLE m_hStopEvent = nullptr;
};
