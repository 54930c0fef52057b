// The test-paper view's link to a score server: test result messages sent as
// message frames over one TCP connection for the view's whole life.
#pragma once

#include "MessageSocket.h"

enum TestMessageType
{
    TESTMSG_BYE = 0,
    TESTMSG_HELLO = 1,
    TESTMSG_START = 2,
    TESTMSG_GRADE = 3,
    TESTMSG_NAME = 20,
    TESTMSG_CLASS = 21,
    TESTMSG_SCHOOL = 22,
    TESTMSG_ID = 23,
    TESTMSG_SCORE = 30,
    TESTMSG_TIME = 31
};

// How long opening the link may hold the reader when the server neither
// accepts nor refuses.
constexpr DWORD kScoreConnectWaitMs = 3000;

class CScoreLink
{
public:
    CScoreLink();
    CScoreLink(const CScoreLink&) = delete;
    CScoreLink& operator=(const CScoreLink&) = delete;

    // Reads setup/SeverIP and setup/SeverPort from the settings file,
    // connects (waiting at most nConnectWaitMs) and greets the server with
    // TESTMSG_HELLO. FALSE, with no link, when the file cannot be read or the
    // server cannot be reached; the caller goes on without a link.
    BOOL Open(CWnd* pOwner, LPCTSTR lpszSetupXml, DWORD nConnectWaitMs = kScoreConnectWaitMs);
    // The same from the settings already read (null: none could be read).
    BOOL Open(CWnd* pOwner, const class CXmlDocument* pSettings, DWORD nConnectWaitMs = kScoreConnectWaitMs);
    BOOL IsConnected() const { return m_bConnected; }

    // Each sends only while connected.
    void SendStart();
    void SendGrade();
    void SendScore(LPCWSTR text);
    // The time limit in seconds as decimal digits, of which the frame holds
    // the first 4: limits of 10000 s (about 167 minutes) or more arrive cut.
    void SendTime(int seconds);
    // identity[0..3]: name, identity number, class, school; sent as 20, 23,
    // 21, 22, each only when not empty.
    void SendIdentity(const CString identity[4]);

    // The owner's UM_SOCKET_RECEIVE handler calls this: frames from the
    // server are taken and dropped; a type-0 frame ends the link, a broken
    // stream ends it too.
    void OnReceive();
    // TESTMSG_BYE when connected, then no more sending. Once.
    void Close();

    CMessageSocket& Socket() { return m_socket; }

private:
    void SendText(int nType, LPCWSTR text, int nBytes);
    void SendEmpty(int nType);

    CMessageSocket m_socket;
    CWnd* m_pOwner;
    BOOL m_bConnected;
    BOOL m_bOpened;
    BOOL m_bClosed;
};
