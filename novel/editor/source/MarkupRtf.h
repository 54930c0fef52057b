// Page markup turned into RTF that colours its tags: a walk over the text
// with three states (outside a tag, inside a tag, inside a quoted value)
// and a flag for a '<' that no '>' closes on its line.
#pragma once

#include "AfxCore.h"
#include "SyntaxColours.h"
#include "TagNameList.h"

#include <string>

struct MarkupRtfScheme
{
    CString strPrologue; // opens the outer group and declares font 0
    SyntaxColours colours;
    const CTagNameList* pNames = nullptr; // may be null: no tag is known
};

class CMarkupRtf
{
public:
    // How far a '<' looks for its '>'.
    static constexpr int kLookAhead = 1022;

    // RTF of nLength characters of text (prologue, colour table, body, the
    // closing brace), one byte per RTF character, all of them ASCII. With
    // bExpand set, short tag names become their full names.
    static std::string Build(LPCWSTR pText, int nLength, const MarkupRtfScheme& scheme, BOOL bExpand);

private:
    static void AppendHeader(std::string& out, const MarkupRtfScheme& scheme);
    static void AppendBody(std::string& out, LPCWSTR pText, int nLength, const CTagNameList* pNames, BOOL bExpand);
};
