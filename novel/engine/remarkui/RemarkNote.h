// Texts of a remark's note and its replies as the dialogs show and change
// them. A note is its visible text, then each reply after a U+0001.
#pragma once

#include "AfxCore.h"

namespace RemarkNote {

constexpr WCHAR kReplySeparator = 0x0001;
constexpr int kMaxUserName = 80;

// The visible text with the note's replies (from its first separator on).
CString JoinReplies(const CString& strVisible, const CString& strNote);
// The whole note with each separator shown as a line break.
CString ForDisplay(const CString& strNote);
// The visible text on one line, as a list row shows it: each line break
// (CR LF, CR or LF) becomes one space.
CString OnOneLine(const CString& strVisible);
// Appends a reply: separator, "【user】 ", the time as y/m/d h:m:s, a line
// break and the text.
CString AppendReply(const CString& strNote, const CString& strUser, int nTime, const CString& strText);
// Local time of a remark (seconds since 1970) in a format taking year,
// month, day, hour, minute, second; "" for a time the system cannot convert.
CString FormatTime(int nTime, LPCTSTR lpszFormat);
// Format of the list and replies, and of the dialogs' headings.
constexpr LPCTSTR kTimeFormat = L"%d/%d/%d %d:%d:%d";
constexpr LPCTSTR kHeadingTimeFormat = L"%d/%d/%d  %d:%d:%d";
// A user's name as a remark keeps it: at most kMaxUserName units, never
// ending in half of a surrogate pair; "NONAME" for an empty one.
CString CutUserName(const CString& strName);
// This user's name, cut so; "NONAME" when unreadable.
CString LocalUserName();

} // namespace RemarkNote
