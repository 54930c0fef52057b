// Sockets: CAsyncSocket hears of its socket's events through a hidden window
// of the thread that created it; CSocket waits where a call cannot finish at
// once, for a bounded time and without dispatching messages, so no window
// handler runs in the middle of a socket call.
#pragma once

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>

#include "AfxFile.h"
#include "AfxString.h"

class CAsyncSocket
{
public:
    enum
    {
        receives = 0,
        sends = 1,
        both = 2
    };
    static constexpr long kAllEvents = FD_READ | FD_WRITE | FD_OOB | FD_ACCEPT | FD_CONNECT | FD_CLOSE;

    CAsyncSocket();
    CAsyncSocket(const CAsyncSocket&) = delete;
    CAsyncSocket& operator=(const CAsyncSocket&) = delete;
    // Closes the socket.
    virtual ~CAsyncSocket();

    // A non-blocking socket bound to the port (0: any) and address (null:
    // any), reporting lEvent to this object.
    BOOL Create(UINT nSocketPort = 0, int nSocketType = SOCK_STREAM, long lEvent = kAllEvents,
                LPCTSTR lpszSocketAddress = nullptr);
    BOOL AsyncSelect(long lEvent = kAllEvents);
    // The host is a dotted IPv4 address or a name. FALSE with
    // WSAEWOULDBLOCK from GetLastError while the connection is being made
    // (OnConnect tells the outcome).
    virtual BOOL Connect(LPCTSTR lpszHostAddress, UINT nHostPort);
    // Bytes sent or received; SOCKET_ERROR (WSAEWOULDBLOCK: try again later).
    virtual int Send(const void* lpBuf, int nBufLen, int nFlags = 0);
    virtual int Receive(void* lpBuf, int nBufLen, int nFlags = 0);
    BOOL ShutDown(int nHow = sends);
    BOOL IOCtl(long lCommand, DWORD* lpArgument);
    virtual void Close();
    static int GetLastError() { return ::WSAGetLastError(); }

    operator SOCKET() const { return m_hSocket; }

    SOCKET m_hSocket;

protected:
    virtual void OnReceive(int nErrorCode);
    virtual void OnSend(int nErrorCode);
    virtual void OnOutOfBandData(int nErrorCode);
    virtual void OnAccept(int nErrorCode);
    virtual void OnConnect(int nErrorCode);
    virtual void OnClose(int nErrorCode);

    // The IPv4 address of a dotted address or host name; FALSE when there is
    // none.
    static BOOL ResolveAddress(LPCTSTR lpszHostAddress, UINT nPort, sockaddr_in& address);

private:
    friend struct AfxSocketDispatch;
    void DoCallBack(long lEvent, int nErrorCode);
};

// Waits where the call would otherwise come back unfinished: a connection
// until it is made or refused, a send until every byte has gone; each wait
// ends after the wait limit.
class CSocket : public CAsyncSocket
{
public:
    static constexpr DWORD kDefaultWaitLimit = 3000;

    CSocket();

    // TRUE once connected; FALSE when refused, unreachable or not made
    // within the wait limit (GetLastError: WSAETIMEDOUT).
    BOOL Connect(LPCTSTR lpszHostAddress, UINT nHostPort) override;
    // nBufLen, or SOCKET_ERROR when the bytes could not all go (on timeout
    // part of them may have gone).
    int Send(const void* lpBuf, int nBufLen, int nFlags = 0) override;

    void SetWaitLimit(DWORD nMilliseconds) { m_nWaitLimit = nMilliseconds; }
    DWORD GetWaitLimit() const { return m_nWaitLimit; }

protected:
    // TRUE when the socket became writable (or, with bConnect, its
    // connection failed: then FALSE and the error is set) within the limit.
    BOOL WaitWritable(BOOL bConnect);

    DWORD m_nWaitLimit;
};

// A file over a connected socket, for an archive.
class CSocketFile : public CFile
{
public:
    explicit CSocketFile(CSocket* pSocket);

    // What arrived so far, at most nCount bytes; 0 when nothing or failure.
    UINT Read(void* lpBuf, UINT nCount) override;
    BOOL Write(const void* lpBuf, UINT nCount) override;
    BOOL Flush() override { return m_pSocket != nullptr; }

protected:
    CSocket* m_pSocket;
};
