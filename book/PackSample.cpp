// Build step: makes the sample book the way the packing tool's make-book page
// does: the BookMessage document imported, the main page's folder packed,
// the fields of the make step set for the day.
// Usage: PackSample <main page> <BookMessage file> <container>
#include "BookMaker.h"
#include "AfxPath.h"
#include "DozazBinder.h"

#include <cstdio>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 4)
    {
        fprintf(stderr, "usage: PackSample <main page> <BookMessage file> <container>\n");
        return 2;
    }
    const CString strMain = AfxFullPath(argv[1]), strInfo = AfxFullPath(argv[2]), strOut = AfxFullPath(argv[3]);
    if (::GetFileAttributesW(strInfo) == INVALID_FILE_ATTRIBUTES)
    {
        fprintf(stderr, "PackSample: cannot read the BookMessage file\n");
        return 3;
    }
    CBookMaker maker;
    maker.Import(strInfo);
    SYSTEMTIME today = {};
    ::GetLocalTime(&today);
    ::DeleteFileW(strOut);
    CDozazBinder binder;
    BookMakeReport report;
    const int nResult = maker.Make(binder, strOut, strMain, 0, today, report);
    if (nResult != BOOK_MADE)
    {
        fprintf(stderr, "PackSample: the book could not be made, code %d\n", nResult);
        return 1;
    }
    return 0;
}
