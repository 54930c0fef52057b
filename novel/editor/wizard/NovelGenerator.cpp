/*
 * Turns the text of a plain novel into page markup and a log in one pass. Generate takes the first
 * two lines for Head, then walks the rest a character at a time: contents entries go straight to
 * the book while the body grows in a string of its own, and the two are joined at the end, so the
 * entries stand before the text they jump to. An entry and its chapter block carry the same label.
 * Titles stay raw until they are written, when AsMarkupText or AsAttributeValue fits them to their
 * place.
 */
#include "NovelGenerator.h"

#include "TextCodec.h"
#include "WholeFile.h"

#include <windows.h>

#include <cstdio>

namespace {

// A chapter title never ends in one of these.
const wchar_t kClosingMarks[] = L"!,.:;*-?]}\x00A8\x00B7\x02C7\x02C9\x2015\x2016\x2019\x201D\x2026\x2236\x3001\x3002"
                                L"\x3003\x3005\x3009\x300B\x300D\x300F\x3011\x3015\x3017\xFF01\xFF02\xFF07\xFF0C"
                                L"\xFF0E\xFF1A\xFF1B\xFF1F\xFF3D\xFF40\xFF5C\xFF5D\xFF5E\xFFE0\xFF0A";
const wchar_t kBlanks[] = L" \t\r\n\x3000";
const wchar_t kLineEnd[] = L"\r\n";

std::wstring Trimmed(const std::wstring& text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::wstring::npos)
        return std::wstring();
    // A character that is not blank exists by now, so the search from the end finds one too: for "
    // Ab " the first is at 2, the last at 3, and two characters are kept.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The characters up to the next LF (CRs left out), at most nMax of them;
// pos moves past that LF, or to the end when there is none.
std::wstring TakeLine(const std::wstring& text, size_t& pos, bool& hadLineEnd)
{
    std::wstring line;
    hadLineEnd = false;
    while (pos < text.size())
    {
        const wchar_t ch = text[pos++];
        if (ch == L'\n')
        {
            hadLineEnd = true;
            break;
        }
        // Characters past the limit are dropped but still read, so pos ends at the next line and
        // not inside the rest of this one.
        if (ch != L'\r' && line.size() < CNovelGenerator::MAX_HEAD_LINE)
            line += ch;
    }
    return line;
}

std::wstring Decimal(long long value)
{
    // Room for the longest 64-bit value, 20 characters with its sign, and the terminator.
    wchar_t digits[24];
    swprintf(digits, 24, L"%lld", value);
    return digits;
}

// At least two digits: 0 gives 00, 9 gives 09, 10 gives 10 and 100 gives 100.
std::wstring Label(int k)
{
    wchar_t digits[16];
    swprintf(digits, 16, k < 10 ? L"%02d" : L"%d", k);
    return digits;
}

} // namespace

CNovelGenerator::CNovelGenerator(const NovelWizardTexts& texts, const NovelWizardSettings& settings)
    : m_texts(texts), m_settings(settings)
{
    // Zero counts as not set; a negative size is passed on as it is.
    if (m_settings.width == 0)
        m_settings.width = 1020;
    if (m_settings.height == 0)
        m_settings.height = 596;
}

bool CNovelGenerator::IsChapterTitle(const std::wstring& line, const std::wstring& marks)
{
    if (line.empty() || line.size() > MAX_CHAPTER_TITLE)
        return false;
    const std::wstring trimmed = Trimmed(line);
    if (trimmed.empty())
        return false;
    // A line of one character is exempt: with * among the marks, "*" can be a title and "**"
    // cannot.
    if (line.size() > 1 && std::wstring(kClosingMarks).find(line.back()) != std::wstring::npos)
        return false;
    // The mark is looked for behind the indent. With no marks given, no line is a title.
    return marks.find(trimmed[0]) != std::wstring::npos;
}

std::wstring CNovelGenerator::DecodeSource(const std::string& bytes)
{
    std::wstring text;
    bool hasNul = false;
    CTextCodec::Decode(bytes, CTextCodec::ENCODING_SYSTEM, text, hasNul);
    return text;
}

std::wstring CNovelGenerator::AsMarkupText(const std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (wchar_t ch : text)
    {
        // The backquote is an extra character, a<b becoming a`<b, so lengths have to be taken from
        // the raw text.
        if (ch == L'<')
            out += L'`';
        out += ch;
    }
    return out;
}

std::wstring CNovelGenerator::AsAttributeValue(const std::wstring& text)
{
    std::wstring out(text);
    for (wchar_t& ch : out)
        if (ch == L'"')
            ch = 0xFF02;
    return out;
}

std::wstring CNovelGenerator::Head(const std::wstring& nameLine, const std::wstring& authorLine,
                                   bool hasAuthorLine) const
{
    const std::wstring name = Trimmed(nameLine);
    const std::wstring author = Trimmed(authorLine);
    std::wstring head = L"NOVBOOK<HEAD NAME=\"" + AsAttributeValue(name) + L"\"";
    if (hasAuthorLine)
        head += L" AUTHOR=\"" + AsAttributeValue(author) + L"\"";
    head += L" SORT=\"" + Decimal(m_settings.categoryId) + L"\"";
    if (!m_settings.cover.empty())
        head += L" COVER=\"" + AsAttributeValue(m_settings.cover) + L"\"";
    if (!m_settings.largeCover.empty())
        head += L" LCOVER=\"" + AsAttributeValue(m_settings.largeCover) + L"\"";
    head += L" WIDTH=" + Decimal(m_settings.width) + L" HEIGHT=" + Decimal(m_settings.height) + L" FORMAT=" +
            Decimal(m_settings.pageFormat) + L">";
    // The percent signs are plain text here: head is only ever joined, not used as a format
    // string.
    head += L"<BACKGROUND COLOR=\"255,255,233\" AFTERPATTERN=\"%ap%.txt\" BEFOREPATTERN=\"%bp%.txt\">"
            L"<PAGE LINESTEP=24 WORDSTEP=0><FONT NAME=\"" +
            AsAttributeValue(m_texts.titleFont) + L"\" SIZE=32 COLOR=\"0,0,0\">" + kLineEnd;
    head += std::wstring(L"<ENDPAGE>") + kLineEnd;
    head += L"<ALIGN MODE=\"CENTERED\">" + AsMarkupText(name) + L"<FONT NAME=\"" + AsAttributeValue(m_texts.bodyFont) +
            L"\" SIZE=16>" + kLineEnd;
    // The label has no digits, so no chapter number from Label can collide with it.
    head += L"<TITLE NAME=\"" + AsAttributeValue(m_texts.contents) + L"\"><LABEL NAME=\"Content\">" + kLineEnd;
    if (hasAuthorLine)
        head += L"<ALIGN MODE=\"CENTERED\">" + AsMarkupText(m_texts.authorLabel + author) + kLineEnd;
    head += L"<FONT NAME=\"" + AsAttributeValue(m_texts.titleFont) + L"\" SIZE=24>" + kLineEnd;
    head += L"<ALIGN MODE=\"CENTERED\">" + AsMarkupText(m_texts.contents) + kLineEnd;
    // The left indent holds for the contents entries that Generate appends next; Generate sets it
    // back to 0 before the body.
    head += L"<FONT NAME=\"" + AsAttributeValue(m_texts.bodyFont) + L"\" SIZE=16><PAGE LEFTINDENT=60>" + kLineEnd;
    return head;
}

std::wstring CNovelGenerator::ChapterBlock(const std::wstring& title, const std::wstring& label) const
{
    // Size 24 and bold cover the title line only, as the last tag sets 18 without bold for the
    // text after it. No line end follows that tag, because Generate adds it.
    return L"<ENDPAGE><TITLE NAME=\"" + AsAttributeValue(title) + L"\"><LABEL NAME=\"" + label + L"\"><FONT NAME=\"" +
           AsAttributeValue(m_texts.bodyFont) + L"\" SIZE=24 BOLD=1>" + kLineEnd + AsMarkupText(title) + kLineEnd +
           L"<FONT SIZE=18 BOLD=0>";
}

void CNovelGenerator::Generate(const std::wstring& novel, std::wstring& book, std::wstring& log) const
{
    book.clear();
    log.clear();
    size_t pos = 0;
    bool hadLineEnd = false;
    // pos carries on from call to call: title first, then author, and the body starts where the
    // author line ended.
    const std::wstring nameLine = TakeLine(novel, pos, hadLineEnd);
    log += m_texts.nameLabel + nameLine + kLineEnd;
    // Without a line end after the title there is no author line either.
    std::wstring authorLine;
    if (hadLineEnd)
        authorLine = TakeLine(novel, pos, hadLineEnd);
    log += m_texts.authorLabel + authorLine + kLineEnd;
    book = Head(nameLine, authorLine, !authorLine.empty());
    if (!hadLineEnd)
        pos = novel.size();

    // The body is built apart and follows the contents entries. A chapter
    // title replaces the line end before it and its own line with the
    // chapter block.
    std::wstring body;
    // Size of body just before its latest line end. It is 0 while there is none, so a title on the
    // first body line cuts back to an empty body.
    size_t lastLineEnd = 0;
    std::wstring line;
    size_t lineLength = 0;
    int chapters = 0;
    for (; pos < novel.size(); ++pos)
    {
        const wchar_t ch = novel[pos];
        if (ch == L'\r')
            continue;
        if (ch != L'\n')
        {
            body += ch == L'<' ? L"`<" : std::wstring(1, ch);
            // line stops growing at the limit while lineLength counts on; otherwise a line of 200
            // characters would pass for one of 96.
            if (lineLength++ < MAX_CHAPTER_TITLE)
                line += ch;
            continue;
        }
        // Only a line feed leads here, so a last line without one stays plain text.
        if (m_settings.contents && lineLength <= MAX_CHAPTER_TITLE && IsChapterTitle(line, m_settings.chapterMarks))
        {
            const std::wstring label = Label(chapters);
            log += Decimal(chapters) + L": " + line + kLineEnd;
            // The length comes from the raw title, before any backquote is added: 10 characters
            // give 21.
            book += L"<HOTKEY LENGTH=" + Decimal(2 * static_cast<long long>(line.size()) + 1) + L" EVENT=\"LABE:\\\\" +
                    label + L"\">" + AsMarkupText(line) + kLineEnd;
            // After Intro and a title line #One, body holds Intro, CR, LF, #One and lastLineEnd is
            // 5: the cut leaves Intro, and the block follows it directly.
            body.resize(lastLineEnd);
            body += ChapterBlock(line, label);
            ++chapters;
        }
        // Taken after a chapter block has been added, so when the next line is a title as well,
        // the cut spares the first one's block.
        lastLineEnd = body.size();
        body += kLineEnd;
        line.clear();
        lineLength = 0;
    }
    // Has to stand between the entries and the body: it ends the indent of the contents page.
    book += L"<PAGE LINESTEP=24 WORDSTEP=1 LEFTINDENT=0>";
    book += body;
}

bool CNovelGenerator::SaveBook(const wchar_t* lpszPath, const std::wstring& book)
{
    std::string bytes("\xFF\xFE");
    // On Windows a wchar_t is two bytes, low byte first, so the memory already has the form the
    // mark announces.
    bytes.append(reinterpret_cast<const char*>(book.data()), book.size() * sizeof(wchar_t));
    return WriteWholeFile(lpszPath, bytes) != FALSE;
}
