#include "ScoreLink.h"

#include "XmlDamageReport.h"
#include "XmlDocument.h"

#include <cwchar>

namespace {

// Frames one notice may take; the rest wait for a notice posted again, so a
// chatty server cannot hold the reader inside one handler.
constexpr int kFramesPerNotice = 256;

} // namespace

CScoreLink::CScoreLink() : m_pOwner(nullptr), m_bConnected(FALSE), m_bOpened(FALSE), m_bClosed(FALSE) {}

BOOL CScoreLink::Open(CWnd* pOwner, LPCTSTR lpszSetupXml, DWORD nConnectWaitMs)
{
    if (m_bOpened)
        return m_bConnected;
    CXmlDocument doc;
    const bool bRead = lpszSetupXml && doc.Open(lpszSetupXml) == 0 && doc.Parse() == 0;
    ReportXmlTagFault(doc.GetFault());
    return Open(pOwner, bRead ? &doc : nullptr, nConnectWaitMs);
}

BOOL CScoreLink::Open(CWnd* pOwner, const CXmlDocument* pSettings, DWORD nConnectWaitMs)
{
    if (m_bOpened)
        return m_bConnected;
    m_bOpened = TRUE;
    if (!pSettings)
        return FALSE;
    CString strAddress, strPort;
    pSettings->GetValue({L"setup", L"SeverIP"}, strAddress);
    pSettings->GetValue({L"setup", L"SeverPort"}, strPort);
    int nPort = _wtoi(strPort);
    if (nPort < 0 || nPort > 0xFFFF)
        return FALSE;
    if (!m_socket.Create(0, SOCK_STREAM, CAsyncSocket::kAllEvents))
        return FALSE;
    // A server that drops the connection request would otherwise hold the
    // reader for minutes while the system retries.
    m_socket.SetWaitLimit(nConnectWaitMs);
    if (!m_socket.Connect(strAddress, static_cast<UINT>(nPort)))
    {
        m_socket.Close();
        return FALSE;
    }
    m_pOwner = pOwner;
    m_bConnected = TRUE;
    m_socket.SetWaitLimit(CSocket::kDefaultWaitLimit);
    m_socket.Init(pOwner);
    SendEmpty(TESTMSG_HELLO);
    return TRUE;
}

void CScoreLink::SendEmpty(int nType)
{
    if (m_bConnected)
        m_socket.SendFrame(nType, 0, nullptr);
}

// The text goes in a buffer of nBytes code units, cut to nBytes - 1 of them
// with zeros after; the frame carries the buffer's first nBytes bytes, that
// is its first nBytes / 2 units. A text that fills them arrives without a
// terminating zero: that is what the server reads.
void CScoreLink::SendText(int nType, LPCWSTR text, int nBytes)
{
    if (!m_bConnected)
        return;
    WCHAR buffer[32] = {};
    if (text)
        wcsncpy(buffer, text, static_cast<size_t>(nBytes - 1));
    m_socket.SendFrame(nType, nBytes, buffer);
}

void CScoreLink::SendStart()
{
    SendEmpty(TESTMSG_START);
}

void CScoreLink::SendGrade()
{
    SendEmpty(TESTMSG_GRADE);
}

void CScoreLink::SendScore(LPCWSTR text)
{
    SendText(TESTMSG_SCORE, text, 16);
}

void CScoreLink::SendTime(int seconds)
{
    WCHAR digits[16];
    swprintf(digits, 16, L"%d", seconds);
    SendText(TESTMSG_TIME, digits, 8);
}

void CScoreLink::SendIdentity(const CString identity[4])
{
    static const struct
    {
        int nIndex, nType, nBytes;
    } kOrder[] = {{0, TESTMSG_NAME, 16}, {1, TESTMSG_ID, 8}, {2, TESTMSG_CLASS, 16}, {3, TESTMSG_SCHOOL, 32}};
    for (const auto& item : kOrder)
    {
        if (!identity[item.nIndex].IsEmpty())
            SendText(item.nType, identity[item.nIndex], item.nBytes);
    }
}

void CScoreLink::OnReceive()
{
    for (int i = 0; i < kFramesPerNotice; ++i)
    {
        int nType = 0, nLength = 0, nResult = CMessageSocket::FRAME_NONE;
        delete[] m_socket.ReceiveFrame(nType, nLength, &nResult);
        if (nResult == CMessageSocket::FRAME_NONE)
            return;
        if (nResult == CMessageSocket::FRAME_ERROR)
        {
            // Nothing after a broken frame can be trusted: the link ends.
            m_socket.Abort();
            m_bConnected = FALSE;
            return;
        }
        if (nType == TESTMSG_BYE)
        {
            m_socket.Abort();
            m_bConnected = FALSE;
            return;
        }
    }
    if (m_pOwner && ::IsWindow(m_pOwner->GetSafeHwnd()))
        ::PostMessageW(m_pOwner->GetSafeHwnd(), UM_SOCKET_RECEIVE, 0, reinterpret_cast<LPARAM>(&m_socket));
}

void CScoreLink::Close()
{
    if (m_bClosed)
        return;
    m_bClosed = TRUE;
    if (m_bConnected)
    {
        SendEmpty(TESTMSG_BYE);
        m_socket.Abort();
    }
    if (m_socket.m_hSocket != INVALID_SOCKET)
        m_socket.ShutDown(CAsyncSocket::sends);
}
