// The plain-text copy of a page file: its text without the kind word and
// without tags, in the encoding of the page.
#pragma once

#include "AfxCore.h"

// The text a reader sees of a page, without layout: the kind word skipped,
// every tag dropped, a backquoted "<" kept as "<".
CString PagePlainText(const CString& strPage);

enum TextCopyResult
{
    TEXT_COPY_DONE = 0,
    TEXT_COPY_NOT_READ = 1,    // the page cannot be read or decoded
    TEXT_COPY_NOT_WRITTEN = 2, // the copy cannot be created or written
};

// Writes the plain text of the page at lpszPage to lpszCopy through a work
// file beside it, in the page's encoding (a byte-order mark kept).
int WritePlainTextCopy(LPCTSTR lpszPage, LPCTSTR lpszCopy);
