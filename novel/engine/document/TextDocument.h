// One open text of the plain-text reader, made when the reader opens a text
// file and dropped when it closes it.
//
// It owns what the reader shows and nothing it draws with: the file's path,
// the encoding its text was decoded in (its byte-order mark's, else the one
// it was opened in) and the decoded text. The file is read once, when the
// document is made; the window lays out and draws from the text and asks
// the document for the file's name and encoding. Reading a text in another
// encoding is a new document of the same path.
#pragma once

#include <string>

#include "AfxCore.h"

class CTextDocument
{
public:
    CTextDocument() = default;
    CTextDocument(const CTextDocument&) = delete;
    CTextDocument& operator=(const CTextDocument&) = delete;

    // Open results besides 0.
    enum OpenResult
    {
        OPEN_UNREADABLE = 3, // cannot be opened or read, or too large
    };
    // Reads and decodes the file, once for the document: by its byte-order mark, else in nEncoding
    // (0 the system code page, 1 UTF-16LE, 2 UTF-8, else a code page).
    // Decoded by the byte count: a zero unit inside stays a character.
    int Open(LPCTSTR lpszPath, int nEncoding);

    const CString& GetPath() const { return m_strPath; }
    // The file's name without its folder: a text has no title of its own.
    CString GetName() const;
    // The encoding the text was decoded in; as given to Open for an empty
    // file or one without a mark.
    int GetEncoding() const { return m_nEncoding; }
    const std::wstring& GetText() const { return m_text; }

private:
    CString m_strPath;
    int m_nEncoding = 0;
    std::wstring m_text;
};
