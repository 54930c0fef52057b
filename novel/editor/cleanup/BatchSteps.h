// Batches of clean-up steps: each step is one text, its kind number, a line
// feed, then its parameter lines separated by CR LF. Batch files are XML:
// MAKEBOOKBAT holding one UI per step with its ID, TITLE and PARA lines.
#pragma once

#include "AfxWin.h"

#include <string>
#include <vector>

class CBatchSteps
{
public:
    enum Kind
    {
        BATCH_REPLACE_ALL = 0,
        BATCH_TO_SIMPLIFIED = 1,
        BATCH_TO_TRADITIONAL = 2,
        BATCH_STRIP_HTML = 3,
        BATCH_SWAP_QUOTES = 4,
        BATCH_PAIR_QUOTES = 5,
        BATCH_JOIN_NUMBERED = 6,
        BATCH_JOIN_FOLDER = 7,
        KIND_COUNT = 8,
    };

    // The program's own batch: Work\MakeBat.xml in the program folder.
    static CString DefaultPath();
    // The kind number before the first line feed (-1 when there is none).
    static int KindOf(const std::wstring& step);
    // The parameter lines after the first line feed, split at CR LF (the
    // last piece, possibly empty, is a line too).
    static std::vector<std::wstring> LinesOf(const std::wstring& step);
    // A new step of a kind, without parameters.
    static std::wstring NewStep(int nKind);
    // The name of a kind for lists; an unknown kind shows its number.
    static CString KindName(int nKind);

    enum LoadResult
    {
        LOAD_OK = 0,
        LOAD_NO_FILE = 1,     // the steps are as they were
        LOAD_NOT_A_BATCH = 2, // the steps are as they were
        LOAD_DAMAGED = 3,     // the steps read before the damage
    };
    // strError gets, for a file that is no batch or is damaged, its path and
    // what is wrong (the line of the damage); nothing is shown here.
    static int Load(LPCWSTR lpszPath, std::vector<std::wstring>& steps, CString& strError);
    // Through a work file beside it; false when it cannot be written.
    static bool Save(LPCWSTR lpszPath, const std::vector<std::wstring>& steps);
};
