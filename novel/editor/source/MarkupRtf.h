// Page markup turned into RTF that colours its tags: a walk over the text
// with three states (outside a tag, inside a tag, inside a quoted value)
// and a flag for a '<' that no '>' closes on its line.
#pragma once

#include "AfxCore.h"
#include "SyntaxColours.h"
#include "TagNameList.h"

#include <string>
#include <vector>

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

    // Where a whole RTF can be cut into documents of their own: a place
    // right after a paragraph mark of the body, and the colour in force
    // there.
    struct Cut
    {
        size_t nAt;
        int nColour;
    };
    // As Build, noting a cut after the first paragraph mark once at least
    // nEvery bytes of body have passed since the last cut.
    static std::string Build(LPCWSTR pText, int nLength, const MarkupRtfScheme& scheme, BOOL bExpand, size_t nEvery,
                             std::vector<Cut>& cuts);
    // The whole RTF (as Build made it, with its cuts) as documents that,
    // put one after another at the end of a control's text, give the text
    // and colours the whole gives: each has the header and starts in the
    // colour in force at its cut.
    static std::vector<std::string> Split(const std::string& rtf, const std::vector<Cut>& cuts);

private:
    static void AppendHeader(std::string& out, const MarkupRtfScheme& scheme);
    static void AppendBody(std::string& out, LPCWSTR pText, int nLength, const CTagNameList* pNames, BOOL bExpand,
                           size_t nEvery, std::vector<Cut>* pCuts);
};
