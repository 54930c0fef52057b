// Event links of hot areas: a seven-character prefix (compared without
// regard to case) and an argument. Page and label links are turned into host
// page indices when the page is laid out; the others are kept as written and
// classified when clicked. Pure computation: the page view acts on the
// result.
#pragma once

#include <functional>
#include <string>

const int kEventPrefixChars = 7;
const int kEventStoredChars = 127;   // the longest event a hot area keeps
const int kEventArgumentChars = 255; // the longest argument acted on

enum EventKind
{
    EVENT_UNKNOWN, // too short, or a prefix of no link
    EVENT_PAGE,    // PAGE:\\ host page index (or, as written, a page number, PREV, NEXT)
    EVENT_LABEL,   // LABE:\\ label name
    EVENT_BOOK,    // BOOK:\\ path of a book for the host to open
    EVENT_FILE,    // FILE:\\ page file of the same book
    EVENT_PICK,    // PICK:\\ file of the book offered to open or save
    EVENT_WAVE,    // WAVE:\\ sound file of the book
    EVENT_PLAY,    // PLAY:\\ start,end of the media player in seconds
    EVENT_HTTP,    // HTTP:// the rest of a web address
};

struct EventLink
{
    EventKind kind = EVENT_UNKNOWN;
    std::wstring argument; // after the prefix, at most kEventArgumentChars
};

EventLink ReadEventLink(const wchar_t* text);

// Where the pages stand when a page or label link is converted.
struct EventPages
{
    int currentSpread = 0;
    int spreadCount = 0;
    bool cover = false;
    // The spread of a label (names without regard to case), below 0 when
    // there is none.
    std::function<int(const wchar_t* name)> findLabel;
    // The spread of a page number; without one, two pages a spread.
    std::function<int(int page)> spreadOfPage;
};

// The event a hot area keeps: page and label links become "PAGE:\\" and a
// host page index, other links stay as written; at most kEventStoredChars.
// False when no hot area is to be made: a text of seven characters or
// fewer, a label that does not exist, a page before the first.
bool ConvertEvent(const wchar_t* text, const EventPages& pages, std::wstring& stored);

// The address an HTTP:// link opens: "http://" and the argument, only when
// that is a well-formed address of a host name (letters, digits, '-' and
// '.', an optional port) and a path of printable characters without
// backslashes, quotes or blanks. False for anything else, such as a drive
// path written after the prefix.
bool MakeHttpAddress(const std::wstring& argument, std::wstring& address);

// start,end of a PLAY:\\ link in decimal seconds; false without a comma.
bool ReadPlayRange(const std::wstring& argument, double& start, double& end);

// True for a file name whose type the shell runs as a program (or hands to
// a program as a script or shortcut) rather than shows as a document.
bool IsRunnableFileName(const std::wstring& name);
