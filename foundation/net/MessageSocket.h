// A stream socket exchanging message frames with a server: int32 type,
// int32 length of the data in bytes, then the data, little-endian, one frame
// after another.
#pragma once

#include "AfxArchive.h"
#include "AfxSocket.h"
#include "AfxWin.h"

#include <vector>

// Sent (not posted) to the owner window when frames may be waiting; wParam
// 0, lParam the socket.
#define UM_SOCKET_RECEIVE 0x799

class CMessageSocket : public CSocket
{
public:
    // Longest data a frame from the server may announce; anything beyond, or
    // a negative length, means the stream is broken.
    static constexpr int kMaxFrameLength = 64 * 1024;

    // What ReceiveFrame found.
    enum FrameResult
    {
        FRAME_NONE = 0,  // no whole frame has arrived yet
        FRAME_READ = 1,  // one frame taken
        FRAME_ERROR = 2, // broken stream: bad length, or the server closed inside a frame
    };

    CMessageSocket();
    ~CMessageSocket() override;

    // After the socket is created and connected: remembers the owner and
    // makes the sending side. Later calls change nothing. Returns TRUE.
    BOOL Init(CWnd* pOwner);

    // Type, length and, for a length above 0, the data, sent at once. Does
    // nothing before Init or after Abort; a send that fails aborts the
    // sending side.
    void SendFrame(int nType, int nLength, const void* pData);

    // The next whole frame of those arrived, never waiting for more. A frame
    // of type 0 or length 0 gives no buffer; otherwise a new buffer of
    // length + 4 bytes: the data, then zero bytes (so a byte or UTF-16 text
    // in it ends), which the caller frees with delete[]. The whole header is
    // always taken, and a frame is handed out only once all its data is
    // here. pResult, when given, receives a FrameResult.
    BYTE* ReceiveFrame(int& nType, int& nLength, int* pResult = nullptr);

    // Stops sending for good: the buffered bytes are dropped.
    void Abort();

    BOOL CanSend() const { return m_pArchiveOut != nullptr; }

protected:
    void OnReceive(int nErrorCode) override;
    void OnClose(int nErrorCode) override;

private:
    // Takes what the socket holds, without waiting, as long as no frame
    // could still be missing bytes beyond what is held.
    void Fill();
    // Sends UM_SOCKET_RECEIVE; FALSE when this object went during it.
    BOOL TellOwner();
    void Discard();

    CSocketFile* m_pFile;
    CArchive* m_pArchiveOut;
    CWnd* m_pOwner;
    BOOL m_bInitialised;

    std::vector<BYTE> m_inbox; // bytes arrived and not yet handed out
    size_t m_nTaken;           // of m_inbox, already handed out
    BOOL m_bPeerClosed;
    BOOL m_bBroken;
    bool* m_pAlive; // set by a running TellOwner, cleared by the destructor
};
