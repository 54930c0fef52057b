/*
 * Splits the byte stream of a connected socket into frames and writes outgoing frames through an
 * archive. A socket notice runs Fill, which appends the arrived bytes to m_inbox, and then
 * TellOwner, which calls the owner window synchronously so that it can take frames with
 * ReceiveFrame. m_nTaken marks how much of m_inbox has been handed out, so old bytes are dropped
 * in bulk and not after each frame. A bad length sets m_bBroken for good: later bytes are read and
 * thrown away, and ReceiveFrame keeps answering FRAME_ERROR. Init has to come first, since sending
 * and taking frames do nothing without it.
 */
#include "MessageSocket.h"

#include <cstring>

namespace {

constexpr size_t kHeaderBytes = 8;
// Enough for one whole frame of the longest kind, so a frame never waits for
// bytes that Fill declined to take.
constexpr size_t kInboxLimit = CMessageSocket::kMaxFrameLength + kHeaderBytes;

enum class Peeked
{
    Incomplete,
    Whole,
    Bad
};

// Copies instead of casting the pointer, because a frame with an odd length leaves the next header
// unaligned.
int ReadInt32(const BYTE* p)
{
    int n;
    memcpy(&n, p, sizeof n);
    return n;
}

// Consumes nothing, so it can be repeated once more bytes are here. With a length of 10, 17 held
// bytes are Incomplete and 18 are Whole.
Peeked PeekFrame(const BYTE* p, size_t nHeld, int& nType, int& nLength)
{
    if (nHeld < kHeaderBytes)
        return Peeked::Incomplete;
    nType = ReadInt32(p);
    nLength = ReadInt32(p + 4);
    // Must precede the cast below: a length of -1 would wrap to 7 when 8 is added, and the bare
    // header would pass as a whole frame.
    if (nLength < 0 || nLength > CMessageSocket::kMaxFrameLength)
        return Peeked::Bad;
    return nHeld >= kHeaderBytes + static_cast<size_t>(nLength) ? Peeked::Whole : Peeked::Incomplete;
}

} // namespace

CMessageSocket::CMessageSocket()
    : m_pFile(nullptr), m_pArchiveOut(nullptr), m_pOwner(nullptr), m_bInitialised(FALSE), m_nTaken(0),
      m_bPeerClosed(FALSE), m_bBroken(FALSE), m_pAlive(nullptr)
{
}

CMessageSocket::~CMessageSocket()
{
    // Tells a TellOwner still on the call stack that the members are gone.
    if (m_pAlive)
        *m_pAlive = false;
    // Reverse of the order in Init: the archive works on the file, and the file on this socket.
    delete m_pArchiveOut;
    delete m_pFile;
    Close();
}

BOOL CMessageSocket::Init(CWnd* pOwner)
{
    if (m_bInitialised)
        return TRUE;
    m_pOwner = pOwner;
    m_pFile = new CSocketFile(this);
    m_pArchiveOut = new CArchive(m_pFile, CArchive::store, 4096);
    m_bInitialised = TRUE;
    return TRUE;
}

void CMessageSocket::SendFrame(int nType, int nLength, const void* pData)
{
    // A null pointer is accepted with length 0, which sends the 8-byte header alone.
    if (!m_pArchiveOut || nLength < 0 || (nLength > 0 && !pData))
        return;
    *m_pArchiveOut << nType << nLength;
    if (nLength > 0)
        m_pArchiveOut->Write(pData, static_cast<UINT>(nLength));
    // A server that takes nothing more is given nothing more.
    if (!m_pArchiveOut->Flush())
        Abort();
}

void CMessageSocket::Abort()
{
    if (!m_pArchiveOut)
        return;
    m_pArchiveOut->Abort();
    delete m_pArchiveOut;
    m_pArchiveOut = nullptr;
}

void CMessageSocket::Discard()
{
    m_inbox.clear();
    m_nTaken = 0;
}

void CMessageSocket::Fill()
{
    if (m_hSocket == INVALID_SOCKET)
        return;
    BYTE chunk[4096];
    for (;;)
    {
        size_t nHeld = m_inbox.size() - m_nTaken;
        // Tested before each read, so up to 4095 bytes beyond the limit may be held. A broken
        // stream stores nothing and needs no limit.
        if (!m_bBroken && nHeld >= kInboxLimit)
            return; // the rest stays with the socket until frames are taken
        int n = Receive(chunk, sizeof chunk);
        // An orderly close and a real error end the stream alike; frames already held can still be
        // taken.
        if (n == 0 || (n == SOCKET_ERROR && GetLastError() != WSAEWOULDBLOCK))
        {
            m_bPeerClosed = TRUE;
            return;
        }
        if (n == SOCKET_ERROR)
            return;
        // After a broken stream nothing that follows can be framed.
        if (!m_bBroken)
            m_inbox.insert(m_inbox.end(), chunk, chunk + n);
    }
}

BYTE* CMessageSocket::ReceiveFrame(int& nType, int& nLength, int* pResult)
{
    nType = 0;
    nLength = 0;
    int nResult = FRAME_NONE;
    BYTE* pBuffer = nullptr;
    if (m_bInitialised && m_bBroken)
        nResult = FRAME_ERROR;
    else if (m_bInitialised)
    {
        int nPeekType = 0, nPeekLength = 0;
        Peeked state = PeekFrame(m_inbox.data() + m_nTaken, m_inbox.size() - m_nTaken, nPeekType, nPeekLength);
        // Held bytes are used up first; the socket is read only when they don't make a whole
        // frame.
        if (state == Peeked::Incomplete)
        {
            Fill();
            state = PeekFrame(m_inbox.data() + m_nTaken, m_inbox.size() - m_nTaken, nPeekType, nPeekLength);
        }
        // A server that closes exactly between two frames leaves no bytes over, and the result
        // stays FRAME_NONE.
        if (state == Peeked::Incomplete && m_bPeerClosed && m_inbox.size() > m_nTaken)
            state = Peeked::Bad; // the server left in the middle of a frame
        if (state == Peeked::Bad)
        {
            m_bBroken = TRUE;
            Discard();
            nResult = FRAME_ERROR;
        }
        else if (state == Peeked::Whole)
        {
            nType = nPeekType;
            nLength = nPeekLength;
            const BYTE* pData = m_inbox.data() + m_nTaken + kHeaderBytes;
            // A frame of type 0 still reports its length, and its data is stepped over below.
            if (nType != 0 && nLength > 0)
            {
                pBuffer = new BYTE[static_cast<size_t>(nLength) + 4];
                memcpy(pBuffer, pData, static_cast<size_t>(nLength));
                memset(pBuffer + nLength, 0, 4);
            }
            // pData points into m_inbox, so the copy above has to be finished before the bytes are
            // dropped. Erasing waits until kInboxLimit bytes are taken, which spares moving the
            // rest for each small frame.
            m_nTaken += kHeaderBytes + static_cast<size_t>(nLength);
            if (m_nTaken == m_inbox.size())
                Discard();
            else if (m_nTaken >= kInboxLimit)
            {
                m_inbox.erase(m_inbox.begin(), m_inbox.begin() + static_cast<std::ptrdiff_t>(m_nTaken));
                m_nTaken = 0;
            }
            nResult = FRAME_READ;
        }
    }
    if (pResult)
        *pResult = nResult;
    return pBuffer;
}

BOOL CMessageSocket::TellOwner()
{
    // Never from inside the owner's own handling of an earlier notice.
    if (!m_pOwner || m_pAlive || !::IsWindow(m_pOwner->GetSafeHwnd()))
        return TRUE;
    // The owner may delete this socket while handling the message. The flag lives on the stack, so
    // it can still be read afterwards, when m_pAlive itself cannot.
    bool bAlive = true;
    m_pAlive = &bAlive;
    ::SendMessageW(m_pOwner->GetSafeHwnd(), UM_SOCKET_RECEIVE, 0, reinterpret_cast<LPARAM>(this));
    if (!bAlive)
        return FALSE;
    m_pAlive = nullptr;
    return TRUE;
}

void CMessageSocket::OnReceive(int nErrorCode)
{
    Fill();
    // FALSE means this object no longer exists, so even the base class must not be called.
    if (!m_bBroken && !TellOwner())
        return;
    CSocket::OnReceive(nErrorCode);
}

void CMessageSocket::OnClose(int nErrorCode)
{
    // Bytes that came before the close are collected first, so the owner can still take the last
    // frames.
    Fill();
    m_bPeerClosed = TRUE;
    if (!m_bBroken && !TellOwner())
        return;
    CSocket::OnClose(nErrorCode);
}
