// Feeding a whole text to a rich-edit control through EM_STREAMIN, the road
// by which Wine's control takes a large text in time that grows with its
// length (setting the window text of a control that already holds text
// costs time growing faster than the square of the line count: the control
// takes its old paragraphs apart one by one).
//
// The text goes in as pieces, each put at the end of what came before: a
// single stream spends most of its time laying the lines out after its last
// byte, where nobody can be told how far it has come or stop it; between
// pieces the progress is told and may stop the load.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// Told how far a load has come; answers whether to go on.
class IStreamProgress
{
public:
    virtual ~IStreamProgress() = default;
    virtual BOOL Continue(size_t nDone, size_t nTotal) = 0;
};

class CRichStreamIn
{
public:
    // Plain text is UTF-16 (SF_TEXT | SF_UNICODE), RTF pieces are documents
    // of their own (SF_RTF).
    enum Format
    {
        PLAIN_UTF16,
        RTF,
    };
    // About this many bytes a piece: a fraction of a second of the control's
    // work.
    static constexpr size_t kPieceBytes = 256 * 1024;

    // Streams the pieces one after another in place of the control's empty
    // selection; FALSE when the progress stopped it or the control did not
    // take all the bytes (the control then holds part of the text).
    static BOOL Load(HWND hRich, const std::vector<std::string>& pieces, Format format, IStreamProgress* pProgress);

    // The UTF-16 bytes of a text in pieces of about nBytes, each ending
    // after a line break where the text has one within reach (a CR LF pair
    // and a surrogate pair are never cut).
    static std::vector<std::string> PlainPieces(LPCWSTR pText, size_t nLength, size_t nBytes = kPieceBytes);
};
