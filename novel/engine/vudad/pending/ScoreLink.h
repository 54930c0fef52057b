// Temporary stand-in until the score link lands.
#pragma once
#include "AfxWin.h"
// Never connects: Open returns FALSE and IsConnected stays FALSE. The sending methods, OnReceive
// and Close have empty bodies, so calling them in any order has no effect.
enum TestMessageType { TESTMSG_BYE = 0, TESTMSG_HELLO = 1, TESTMSG_START = 2, TESTMSG_GRADE = 3,
                       TESTMSG_NAME = 20, TESTMSG_CLASS = 21, TESTMSG_SCHOOL = 22, TESTMSG_ID = 23,
                       TESTMSG_SCORE = 30, TESTMSG_TIME = 31 };
class CScoreLink {
public:
    BOOL Open(CWnd*, LPCTSTR) { return FALSE; }
    BOOL IsConnected() const { return FALSE; }
    void SendStart() {} void SendGrade() {} void SendScore(LPCWSTR) {} void SendTime(int) {}
    void SendIdentity(const CString*) {}
    void OnReceive() {}
    void Close() {}
};
