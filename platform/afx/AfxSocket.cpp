/*
 * Runs Winsock sockets on window messages. Create opens and binds a socket, enters it in the
 * calling thread's table and asks Winsock to post its events to that thread's hidden window, whose
 * procedure finds the object and calls the matching On handler. Table and window belong to one
 * thread, so a socket must be created, selected and closed on the same thread, and that thread
 * must pump messages for events to arrive. CSocket adds waiting to connecting and sending, and
 * CSocketFile offers such a socket as a byte stream.
 */
#include "AfxSocket.h"

#include "AfxModule.h"
#include "AfxWin.h"

#include <map>

// The events of every socket a thread created arrive at that thread's hidden
// window as kSocketNotify (wParam the socket, lParam event and error); the
// window hands them to the socket's object, when it still exists.
struct AfxSocketDispatch
{
    static constexpr UINT kSocketNotify = WM_USER + 1;

    HWND hWnd = nullptr;
    // Holds the open sockets of this thread and does not own the objects. Create adds an entry and
    // Close removes it, so an entry's object is alive while it is listed.
    std::map<SOCKET, CAsyncSocket*> sockets;

    static AfxSocketDispatch& ForThread()
    {
        // One per thread for the thread's whole life: its window goes with
        // the thread.
        static thread_local AfxSocketDispatch* s_pState = nullptr;
        if (!s_pState)
            s_pState = new AfxSocketDispatch;
        return *s_pState;
    }

    static LRESULT CALLBACK WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
    {
        if (nMsg != kSocketNotify)
            return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
        return AfxGuardWndProc(hWnd, nMsg, [&]() -> LRESULT {
            // Messages are handled on the thread that owns the window, so this is the same table
            // that Create filled.
            AfxSocketDispatch& state = ForThread();
            auto it = state.sockets.find(static_cast<SOCKET>(wParam));
            // An event may still be queued after its socket was closed. It then finds no entry and
            // is dropped. Nothing may use the iterator after the call, because the handler can
            // close the socket and erase the entry.
            if (it != state.sockets.end())
                it->second->DoCallBack(WSAGETSELECTEVENT(lParam), WSAGETSELECTERROR(lParam));
            return 0;
        });
    }

    BOOL EnsureWindow()
    {
        // The handle alone is not enough: the window may have been destroyed from outside, and
        // then a new one is made.
        if (hWnd && ::IsWindow(hWnd))
            return TRUE;
        static const wchar_t kClass[] = L"OvkSocketWindow";
        WNDCLASSW wc = {};
        wc.lpfnWndProc = WndProc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = kClass;
        ::RegisterClassW(&wc); // fails harmlessly once registered
        // A parent of HWND_MESSAGE makes a message-only window: it is never shown and receives no
        // broadcasts.
        hWnd = ::CreateWindowExW(0, kClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        return hWnd != nullptr;
    }

    // The window and its class belong to the module that made them, and a
    // plug-in library is unloaded once its sockets are closed: with the last
    // socket they go, and with the window the events still queued for it.
    void ReleaseWindowWhenIdle()
    {
        // The window serves all the thread's sockets, so it stays while one is left.
        if (!sockets.empty())
            return;
        if (hWnd)
            ::DestroyWindow(hWnd);
        // Cleared so that the next Create makes a new window. The window has to go before its
        // class, since a class with open windows cannot be unregistered.
        hWnd = nullptr;
        ::UnregisterClassW(L"OvkSocketWindow", AfxGetInstanceHandle());
    }
};

CAsyncSocket::CAsyncSocket() : m_hSocket(INVALID_SOCKET) {}

CAsyncSocket::~CAsyncSocket()
{
    // Closing also removes the table entry, so no later event can reach the destroyed object.
    if (m_hSocket != INVALID_SOCKET)
        CAsyncSocket::Close();
}

BOOL CAsyncSocket::Create(UINT nSocketPort, int nSocketType, long lEvent, LPCTSTR lpszSocketAddress)
{
    // One object holds one socket; a second Create needs a Close first.
    if (m_hSocket != INVALID_SOCKET)
    {
        ::WSASetLastError(WSAEISCONN);
        return FALSE;
    }
    AfxSocketDispatch& state = AfxSocketDispatch::ForThread();
    // The window must exist before AsyncSelect, which passes its handle to Winsock.
    if (!state.EnsureWindow())
        return FALSE;
    SOCKET s = ::socket(AF_INET, nSocketType, 0);
    if (s == INVALID_SOCKET)
        return FALSE;
    sockaddr_in local = {};
    local.sin_family = AF_INET;
    local.sin_port = htons(static_cast<u_short>(nSocketPort));
    // By default the socket listens on all local interfaces; port 0 lets the system choose a free
    // port.
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (lpszSocketAddress && *lpszSocketAddress && !ResolveAddress(lpszSocketAddress, nSocketPort, local))
    {
        ::closesocket(s);
        ::WSASetLastError(WSAEINVAL);
        return FALSE;
    }
    if (::bind(s, reinterpret_cast<sockaddr*>(&local), sizeof local) == SOCKET_ERROR)
    {
        // closesocket can change the last error, so the cause of the bind failure is saved and put
        // back for the caller.
        int nError = ::WSAGetLastError();
        ::closesocket(s);
        ::WSASetLastError(nError);
        return FALSE;
    }
    // The member and the table entry are set before AsyncSelect, which uses the handle and may
    // cause events at once. From here on a failure is undone by Close, which removes both.
    m_hSocket = s;
    state.sockets[s] = this;
    // WSAAsyncSelect makes the socket non-blocking as well.
    if (!AsyncSelect(lEvent))
    {
        int nError = ::WSAGetLastError();
        Close();
        ::WSASetLastError(nError);
        return FALSE;
    }
    return TRUE;
}

BOOL CAsyncSocket::AsyncSelect(long lEvent)
{
    AfxSocketDispatch& state = AfxSocketDispatch::ForThread();
    // Each call replaces the socket's earlier event selection, so lEvent must name all the events
    // still wanted; 0 stops them.
    return ::WSAAsyncSelect(m_hSocket, state.hWnd, AfxSocketDispatch::kSocketNotify, lEvent) != SOCKET_ERROR;
}

BOOL CAsyncSocket::ResolveAddress(LPCTSTR lpszHostAddress, UINT nPort, sockaddr_in& address)
{
    if (!lpszHostAddress || !*lpszHostAddress)
        return FALSE;
    ADDRINFOW hints = {};
    // Only IPv4 addresses are asked for, as the result is stored in a sockaddr_in.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    ADDRINFOW* pFound = nullptr;
    // Takes a host name or a dotted address. A name lookup blocks the calling thread until it is
    // answered.
    if (::GetAddrInfoW(lpszHostAddress, nullptr, &hints, &pFound) != 0 || !pFound)
        return FALSE;
    // The first address found is used and the others are ignored. This overwrites the whole
    // structure, so the port is set afterwards.
    address = *reinterpret_cast<sockaddr_in*>(pFound->ai_addr);
    address.sin_port = htons(static_cast<u_short>(nPort));
    ::FreeAddrInfoW(pFound);
    return TRUE;
}

BOOL CAsyncSocket::Connect(LPCTSTR lpszHostAddress, UINT nHostPort)
{
    sockaddr_in remote = {};
    // The port is checked before it is narrowed to 16 bits: 65537 would otherwise become port 1.
    if (nHostPort > 0xFFFF || !ResolveAddress(lpszHostAddress, nHostPort, remote))
    {
        ::WSASetLastError(WSAEADDRNOTAVAIL);
        return FALSE;
    }
    // On a non-blocking socket FALSE with WSAEWOULDBLOCK means the attempt is under way; its
    // outcome comes as FD_CONNECT.
    return ::connect(m_hSocket, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != SOCKET_ERROR;
}

int CAsyncSocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    // May accept fewer bytes than asked, so callers must look at the count returned.
    return ::send(m_hSocket, static_cast<const char*>(lpBuf), nBufLen, nFlags);
}

int CAsyncSocket::Receive(void* lpBuf, int nBufLen, int nFlags)
{
    // Returns 0 when the peer has closed the connection, and SOCKET_ERROR with WSAEWOULDBLOCK when
    // no data is waiting.
    return ::recv(m_hSocket, static_cast<char*>(lpBuf), nBufLen, nFlags);
}

BOOL CAsyncSocket::ShutDown(int nHow)
{
    return ::shutdown(m_hSocket, nHow) != SOCKET_ERROR;
}

BOOL CAsyncSocket::IOCtl(long lCommand, DWORD* lpArgument)
{
    // DWORD and u_long are both 32 bits on Windows, so the pointer can be passed on.
    return ::ioctlsocket(m_hSocket, lCommand, reinterpret_cast<u_long*>(lpArgument)) != SOCKET_ERROR;
}

void CAsyncSocket::Close()
{
    // Makes a repeated Close harmless.
    if (m_hSocket == INVALID_SOCKET)
        return;
    AfxSocketDispatch& state = AfxSocketDispatch::ForThread();
    // The entry is removed while m_hSocket still holds its key, before the handle is given up.
    state.sockets.erase(m_hSocket);
    ::closesocket(m_hSocket);
    m_hSocket = INVALID_SOCKET;
    // Comes last, since it must see the table without this socket to tell whether the window is
    // still needed.
    state.ReleaseWindowWhenIdle();
}

void CAsyncSocket::DoCallBack(long lEvent, int nErrorCode)
{
    // Winsock posts one event per message, so lEvent is compared as a single value, not as a mask.
    // After FD_READ no further one is posted until the handler calls Receive.
    switch (lEvent)
    {
    case FD_READ:
        OnReceive(nErrorCode);
        break;
    case FD_WRITE:
        OnSend(nErrorCode);
        break;
    case FD_OOB:
        OnOutOfBandData(nErrorCode);
        break;
    case FD_ACCEPT:
        OnAccept(nErrorCode);
        break;
    case FD_CONNECT:
        OnConnect(nErrorCode);
        break;
    case FD_CLOSE:
        OnClose(nErrorCode);
        break;
    }
}

void CAsyncSocket::OnReceive(int) {}
void CAsyncSocket::OnSend(int) {}
void CAsyncSocket::OnOutOfBandData(int) {}
void CAsyncSocket::OnAccept(int) {}
void CAsyncSocket::OnConnect(int) {}
void CAsyncSocket::OnClose(int) {}

CSocket::CSocket() : m_nWaitLimit(kDefaultWaitLimit) {}

// Waits until the socket can take data or, with bConnect, until a pending connection is decided.
// The wait blocks the thread without pumping messages, so socket events stay queued meanwhile.
BOOL CSocket::WaitWritable(BOOL bConnect)
{
    fd_set writable, failed;
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    FD_SET(m_hSocket, &writable);
    FD_SET(m_hSocket, &failed);
    // Splits milliseconds into seconds and microseconds: 2500 gives 2 and 500000.
    timeval wait = {static_cast<long>(m_nWaitLimit / 1000), static_cast<long>(m_nWaitLimit % 1000 * 1000)};
    // Winsock ignores the first argument. It reports a failed connection attempt in the third set,
    // so that set is passed only when connecting.
    int n = ::select(0, nullptr, &writable, bConnect ? &failed : nullptr, &wait);
    if (n == SOCKET_ERROR)
        return FALSE;
    if (n == 0)
    {
        ::WSASetLastError(WSAETIMEDOUT);
        return FALSE;
    }
    if (bConnect && FD_ISSET(m_hSocket, &failed))
    {
        // select says only that the attempt failed; SO_ERROR holds the reason, which is made the
        // last error for the caller.
        int nError = 0;
        int nSize = sizeof nError;
        ::getsockopt(m_hSocket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&nError), &nSize);
        ::WSASetLastError(nError ? nError : WSAECONNREFUSED);
        return FALSE;
    }
    return TRUE;
}

BOOL CSocket::Connect(LPCTSTR lpszHostAddress, UINT nHostPort)
{
    if (CAsyncSocket::Connect(lpszHostAddress, nHostPort))
        return TRUE;
    // Only an attempt still under way is worth waiting for; other errors are final.
    if (GetLastError() != WSAEWOULDBLOCK)
        return FALSE;
    return WaitWritable(TRUE);
}

// Sends the whole buffer or fails. The wait limit applies to each pause, not to the whole call,
// and after SOCKET_ERROR part of the data may already have gone out.
int CSocket::Send(const void* lpBuf, int nBufLen, int nFlags)
{
    const char* p = static_cast<const char*>(lpBuf);
    int nLeft = nBufLen;
    while (nLeft > 0)
    {
        int n = CAsyncSocket::Send(p, nLeft, nFlags);
        if (n == SOCKET_ERROR)
        {
            // A full send buffer is no failure: once there is room, the same piece is tried again.
            if (GetLastError() != WSAEWOULDBLOCK || !WaitWritable(FALSE))
                return SOCKET_ERROR;
            continue;
        }
        // Goes on after the part that was accepted: if 4096 of 10000 bytes were taken, 5904
        // remain.
        p += n;
        nLeft -= n;
    }
    return nBufLen;
}

CSocketFile::CSocketFile(CSocket* pSocket) : m_pSocket(pSocket) {}

UINT CSocketFile::Read(void* lpBuf, UINT nCount)
{
    if (!m_pSocket)
        return 0;
    int n = m_pSocket->Receive(lpBuf, static_cast<int>(nCount));
    // A closed connection and an error both read as 0; the socket's last error tells more about a
    // failure.
    return n > 0 ? static_cast<UINT>(n) : 0;
}

BOOL CSocketFile::Write(const void* lpBuf, UINT nCount)
{
    // A missing socket or an incomplete send gives FALSE.
    return m_pSocket && m_pSocket->Send(lpBuf, static_cast<int>(nCount)) == static_cast<int>(nCount);
}
