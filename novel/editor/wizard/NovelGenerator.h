// The new-novel wizard's generator: a plain text novel (title on the first
// line, author on the second, chapters after) becomes a page file with a
// book head, a blank first page, a title and contents page whose entries
// jump to the chapters, and the text with a new page and a heading at every
// chapter title.
#pragma once

#include <string>

// Texts of the language module that the generated page uses.
struct NovelWizardTexts
{
    std::wstring nameLabel;   // log: before the title line
    std::wstring authorLabel; // log and title page: before the author
    std::wstring bodyFont;    // face of the text
    std::wstring titleFont;   // face of the titles
    std::wstring contents;    // heading of the contents page
};

struct NovelWizardSettings
{
    std::wstring cover;
    std::wstring largeCover;
    std::wstring chapterMarks; // characters that can begin a chapter title
    int width = 1020;
    int height = 596;
    int pageFormat = 0;
    unsigned categoryId = 10000;
    bool contents = true; // make the contents page and chapter pages
};

class CNovelGenerator
{
public:
    enum
    {
        MAX_HEAD_LINE = 65,     // characters of the title and author lines
        MAX_CHAPTER_TITLE = 96, // a longer line is no chapter title
    };

    CNovelGenerator(const NovelWizardTexts& texts, const NovelWizardSettings& settings);
    // The page text (without byte-order mark) and the progress lines.
    void Generate(const std::wstring& novel, std::wstring& book, std::wstring& log) const;

    // Whether a line of the novel (without its line end) starts a chapter.
    static bool IsChapterTitle(const std::wstring& line, const std::wstring& marks);
    // The text of a source file: a UTF-16LE or UTF-8 byte-order mark decides,
    // else the system's ANSI code page.
    static std::wstring DecodeSource(const std::string& bytes);
    // Text as it stands in page markup: a '<' is written in its backquoted form.
    static std::wstring AsMarkupText(const std::wstring& text);
    // Text inside a quoted attribute value: a straight double quote, which
    // would end the value, becomes a full-width one.
    static std::wstring AsAttributeValue(const std::wstring& text);
    // Writes the page text as UTF-16LE with its byte-order mark to a work file
    // beside lpszPath and moves it into place; false (and nothing changed)
    // when that fails.
    static bool SaveBook(const wchar_t* lpszPath, const std::wstring& book);

private:
    std::wstring Head(const std::wstring& nameLine, const std::wstring& authorLine, bool hasAuthorLine) const;
    std::wstring ChapterBlock(const std::wstring& title, const std::wstring& label) const;

    NovelWizardTexts m_texts;
    NovelWizardSettings m_settings;
};
