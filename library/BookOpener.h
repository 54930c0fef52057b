// Opening a book of the shelf in a reader of its own. The shell's file
// association (which the reader writes at every start) comes first; when the
// shell cannot open the book, the reader of the program folder is started
// with it, and when that fails too, one box names the book and says why.
#pragma once

#include "AfxCore.h"

class CBookOpener
{
public:
    // hOwner owns the shell's dialogs and the box. TRUE when a program was
    // started with the book.
    static BOOL Open(HWND hOwner, const CString& strBook);

    // The reader of the program folder, started with the book as its whole
    // command line; FALSE with the system's error in nError.
    static BOOL StartReader(const CString& strBook, DWORD& nError);
};
