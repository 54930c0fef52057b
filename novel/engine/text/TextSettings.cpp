/*
 * Moves the reader's settings between the XML document and TextReaderSettings. Two tables pair an
 * element name with the member it belongs to, and reading and writing both walk them; the two
 * strings are handled by name. Reading overwrites just the members whose element is found, then
 * clamps the whole struct, so values kept from before are brought into range too. Writing stores
 * the values as they stand, without clamping.
 */
#include "TextSettings.h"

#include <algorithm>

#include "Settings.h"
#include "XmlDocument.h"

namespace {

struct IntKey
{
    LPCTSTR name;
    int TextReaderSettings::*value;
};

// One row serves both directions: a number without a row is neither read nor written.
const IntKey kIntKeys[] = {
    {L"FontSize", &TextReaderSettings::fontSize},     {L"FontStyle", &TextReaderSettings::fontStyle},
    {L"FontSmooth", &TextReaderSettings::fontSmooth}, {L"PageUp", &TextReaderSettings::pageUp},
    {L"PageDown", &TextReaderSettings::pageDown},     {L"PageLeft", &TextReaderSettings::pageLeft},
    {L"PageRight", &TextReaderSettings::pageRight},   {L"PageBrow", &TextReaderSettings::pageBrow},
    {L"PageFoot", &TextReaderSettings::pageFoot},     {L"LineStep", &TextReaderSettings::lineStep},
    {L"WordStep", &TextReaderSettings::wordStep},     {L"ParagraphStep", &TextReaderSettings::paragraphStep},
    {L"Format", &TextReaderSettings::format},
};

struct ColorKey
{
    LPCTSTR name;
    COLORREF TextReaderSettings::*value;
};

const ColorKey kColorKeys[] = {
    {L"FontColor", &TextReaderSettings::fontColor},
    {L"BKColor", &TextReaderSettings::bkColor},
};

bool Read(const CXmlDocument& doc, LPCTSTR key, CString& value)
{
    // Any result other than 1 counts as absent, and the caller then leaves its member alone.
    return doc.GetValue({L"setup", L"novel", key}, value) == 1;
}

CString Trimmed(CString value)
{
    value.TrimLeft();
    value.TrimRight();
    return value;
}

int Within(int value, int low, int high)
{
    // The lower limit is applied last: 2000 within 0 .. 1024 gives 1024, -5 gives 0.
    return std::max(low, std::min(value, high));
}

} // namespace

void TextReaderSettings::Clamp()
{
    // The limit counts the terminator, so a name of 40 units is cut to 31.
    if (fontFace.GetLength() >= kFaceUnits)
        fontFace = fontFace.Left(kFaceUnits - 1);
    fontSize = Within(fontSize, 1, kMaxMargin);
    // Keeps the four style bits: 17 becomes 1.
    fontStyle &= 15;
    fontSmooth = Within(fontSmooth, 0, 3);
    for (int* value : {&pageUp, &pageDown, &pageLeft, &pageRight, &pageBrow, &pageFoot, &wordStep, &paragraphStep})
        *value = Within(*value, 0, kMaxMargin);
    // Lines one pixel apart at least: a step of 0 never fills a page.
    lineStep = Within(lineStep, 1, kMaxMargin);
    format = format != 0 ? 1 : 0;
    // Drops the top byte: a colour read as -1 is 0xFFFFFFFF and becomes white, 0xFFFFFF.
    fontColor &= 0xFFFFFF;
    bkColor &= 0xFFFFFF;
}

bool ReadTextSettings(CSettings& file, TextReaderSettings& settings)
{
    const CXmlDocument* doc = file.Get();
    // Leaves before the clamp as well, so the caller's values stay exactly as they were.
    if (!doc)
        return false;
    ReadTextSettings(*doc, settings);
    return true;
}

void ReadTextSettings(const CXmlDocument& doc, TextReaderSettings& settings)
{
    CString value;
    // Text that does not begin with a number reads as 0, so a FontSize of "abc" ends up as 1 after
    // the clamp.
    for (const IntKey& key : kIntKeys)
        if (Read(doc, key.name, value))
            settings.*key.value = _wtoi(value);
    for (const ColorKey& key : kColorKeys)
        if (Read(doc, key.name, value))
            settings.*key.value = static_cast<COLORREF>(_wtoi(value));
    // The file keeps texts on lines of their own: the blanks around are not
    // part of them.
    if (Read(doc, L"FontFace", value))
        settings.fontFace = Trimmed(value);
    if (Read(doc, L"BKPic", value))
        settings.bkPic = Trimmed(value);
    settings.Clamp();
}

namespace {

// Every key whose element exists, into the document read.
bool WriteKeys(CXmlDocument& doc, const TextReaderSettings& settings)
{
    CString text;
    for (const IntKey& key : kIntKeys)
    {
        text.Format(L"%d", settings.*key.value);
        doc.SetValue({L"setup", L"novel", key.name}, text);
    }
    for (const ColorKey& key : kColorKeys)
    {
        // A clamped colour is at most 16777215, which fits an int and so reads back unchanged
        // through _wtoi.
        text.Format(L"%u", static_cast<unsigned>(settings.*key.value));
        doc.SetValue({L"setup", L"novel", key.name}, text);
    }
    doc.SetValue({L"setup", L"novel", L"FontFace"}, settings.fontFace);
    doc.SetValue({L"setup", L"novel", L"BKPic"}, settings.bkPic);
    return true;
}

} // namespace

bool WriteTextSettings(CSettings& file, const TextReaderSettings& settings)
{
    return file.Change([&](CXmlDocument& doc) { return WriteKeys(doc, settings); }) == 0;
}
