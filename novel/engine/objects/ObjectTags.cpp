/*
 * Turns tag attributes into plain option records and draws pictures from them. Each reader starts
 * from defaults and lets ForHandledAttributes hand it one attribute at a time, so omitted
 * attributes keep their defaults and, of two that set the same field, the later one wins.
 * DrawImageTagPicture first applies grey and turn, then settles the size, then picks exactly one
 * way of drawing; it writes the drawn size back into the options for the caller. Metafiles take a
 * separate path, straight from the file.
 */
#include "ObjectTags.h"

#include <algorithm>
#include <cwchar>
#include <cstring>
#include <cwctype>

#include "ImageBuffer.h"
#include "TextEdits.h"

namespace {

bool Is(const WCHAR* name, const WCHAR* full)
{
    return wcscmp(name, full) == 0;
}

const int kDefaultObjectSide = 100;

LONG OrDefault(LONG side)
{
    return side ? side : kDefaultObjectSide;
}

} // namespace

ImageTagOptions ReadImageTag(const TagRecord& record, POINT pen)
{
    ImageTagOptions o;
    o.position = pen;
    ForHandledAttributes(record, [&o](const TagAttribute& a) {
        RECT rc;
        if (Is(a.name, L"NAME") || Is(a.name, L"FILE"))
            o.name.assign(a.value, std::min(wcslen(a.value), static_cast<size_t>(kObjectNameChars)));
        else if (Is(a.name, L"RECT") && ReadTagRect(a.value, rc))
        {
            // A rectangle with left 10, top 20, right 110 and bottom 80 becomes position 10,20 and
            // size 100 x 60.
            o.position = {rc.left, rc.top};
            o.size = {rc.right - rc.left, rc.bottom - rc.top};
        }
        else if (Is(a.name, L"SRCRECT") && ReadTagRect(a.value, rc))
        {
            o.hasSource = true;
            // Here right and bottom hold a width and a height, not edges: left 5, top 5, right 25,
            // bottom 35 is stored as 5, 5, 20, 30.
            o.source = {rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top};
        }
        else if (Is(a.name, L"X"))
            o.position.x = a.integer;
        else if (Is(a.name, L"Y"))
            o.position.y = a.integer;
        else if (Is(a.name, L"WIDTH"))
            o.size.cx = a.integer;
        else if (Is(a.name, L"HEIGHT"))
            o.size.cy = a.integer;
        else if (Is(a.name, L"SCALE"))
            o.scale = a.integer;
        else if (Is(a.name, L"GRAY"))
            o.gray = a.integer;
        else if (Is(a.name, L"TRUN"))
            o.turn = a.integer;
        else if (Is(a.name, L"TRANS"))
            o.translucent = a.integer;
        else if (Is(a.name, L"TRANSCOLOR"))
            o.hasKey = ReadTagColor(a.value, o.key) || o.hasKey;
        else if (Is(a.name, L"TRANSCM"))
            o.tolerance = a.integer;
        else if (Is(a.name, L"EVENT"))
            o.event = a.value;
        else if (Is(a.name, L"MESSAGE"))
            o.message = a.value;
    });
    return o;
}

std::wstring FileExtension(const std::wstring& name)
{
    // Only the last dot counts: "a.b.gif" gives "GIF", and a name ending in a dot gives an empty
    // text.
    const size_t dot = name.rfind(L'.');
    if (dot == std::wstring::npos)
        return std::wstring();
    std::wstring ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](wchar_t c) { return static_cast<wchar_t>(towupper(c)); });
    return ext;
}

void DrawImageTagPicture(HDC hDC, const CImageBuffer& original, ImageTagOptions& o)
{
    // Grey and turns work on a copy: the picture a document keeps draws
    // every other tag of it as it is.
    CImageBuffer changed;
    // A turn outside 1 to 5 means none, matching the switch below, and so costs no copy.
    const bool bTurned = o.turn >= 1 && o.turn <= 5;
    if (o.gray || bTurned)
    {
        changed.Allocate(original.GetWidth(), original.GetHeight());
        // Without memory for the copy nothing is drawn, and o.size stays as the tag gave it.
        if (changed.IsEmpty())
            return;
        // The rows go over as one block, which relies on two buffers of equal width and height
        // having the same row layout.
        memcpy(changed.GetPixels(), original.GetPixels(),
               static_cast<size_t>(original.GetRowBytes()) * original.GetHeight());
    }
    if (o.gray)
        changed.ConvertToGray();
    switch (o.turn)
    {
    case 1:
        changed.RotateLeft();
        break;
    case 2:
        changed.RotateRight();
        break;
    case 3:
        changed.Rotate180();
        break;
    case 4:
        changed.Mirror();
        break;
    case 5:
        changed.Flip();
        break;
    default:
        break;
    }
    const CImageBuffer& picture = o.gray || bTurned ? changed : original;
    // A side left at 0 takes the picture's, as it is drawn (after a turn).
    if (o.size.cx == 0)
        o.size.cx = picture.GetWidth();
    if (o.size.cy == 0)
        o.size.cy = picture.GetHeight();
    const int x = o.position.x, y = o.position.y;
    // Taken from the turned copy where there is one: a 120 x 90 picture after a quarter turn is 90
    // x 120 here.
    const SIZE whole = {picture.GetWidth(), picture.GetHeight()};
    // The ways of drawing exclude each other, in this order: translucency, transparent colour,
    // SCALE, then WIDTH and HEIGHT. The first two draw at the picture's full size, so they
    // overwrite any size asked for.
    if (o.translucent)
    {
        picture.DrawTranslucent(hDC, x, y, o.translucent);
        o.size = whole;
    }
    else if (o.hasKey)
    {
        picture.DrawTransparent(hDC, x, y, o.key, o.tolerance);
        o.size = whole;
    }
    else if (o.scale)
    {
        // SCALE replaces WIDTH and HEIGHT: 50 percent of 120 x 90 is 60 x 45. A side that rounds
        // to 0, or a negative scale, draws nothing.
        o.size = {MulDiv(whole.cx, o.scale, 100), MulDiv(whole.cy, o.scale, 100)};
        if (o.size.cx > 0 && o.size.cy > 0)
            picture.Draw(hDC, x, y, o.size.cx, o.size.cy);
    }
    else if (o.size.cx > 0 && o.size.cy > 0)
    {
        // A source without a positive width and height is ignored, and the whole picture is
        // stretched instead.
        if (o.hasSource && o.source.right > 0 && o.source.bottom > 0)
            picture.Draw(hDC, x, y, o.size.cx, o.size.cy, o.source.left, o.source.top, o.source.right, o.source.bottom);
        else
            picture.Draw(hDC, x, y, o.size.cx, o.size.cy);
    }
}

bool DrawMetafile(HDC hDC, LPCWSTR lpszPath, const ImageTagOptions& o)
{
    HENHMETAFILE hMeta = GetEnhMetaFileW(lpszPath);
    if (!hMeta)
        return false;
    const RECT rc = {o.position.x, o.position.y, o.position.x + OrDefault(o.size.cx),
                     o.position.y + OrDefault(o.size.cy)};
    PlayEnhMetaFile(hDC, hMeta, &rc);
    // Frees the handle only; the file on disk stays.
    DeleteEnhMetaFile(hMeta);
    // True says that the file opened as a metafile, whatever playing it returned.
    return true;
}

HotKeyTagOptions ReadHotKeyTag(const TagRecord& record)
{
    HotKeyTagOptions o;
    ForHandledAttributes(record, [&o](const TagAttribute& a) {
        if (Is(a.name, L"LENGTH"))
            o.length = a.integer;
        else if (Is(a.name, L"EVENT"))
            o.event = a.value;
        else if (Is(a.name, L"MESSAGE"))
            o.message = a.value;
    });
    return o;
}

HotAreaTagOptions ReadHotAreaTag(const TagRecord& record)
{
    HotAreaTagOptions o;
    ForHandledAttributes(record, [&o](const TagAttribute& a) {
        if (Is(a.name, L"RECT"))
            ReadTagRect(a.value, o.rect);
        else if (Is(a.name, L"EVENT"))
            o.event = a.value;
        else if (Is(a.name, L"MESSAGE"))
            o.message = a.value;
        else if (Is(a.name, L"TOPTIP"))
            o.tooltip = a.integer;
    });
    return o;
}

// Writes the parameters by index without a size check, so SetPlayerDefaults must have sized the
// vector first.
std::wstring ReadMediaTag(const TagRecord& record, MediaSlot& player)
{
    std::wstring name;
    ForHandledAttributes(record, [&](const TagAttribute& a) {
        if (Is(a.name, L"MODE"))
            player.parameters[PLAYER_DISPLAY_MODE] = a.integer;
        else if (Is(a.name, L"CONTROL"))
            player.parameters[PLAYER_CONTROL] = a.integer;
        else if (Is(a.name, L"PLAYCOUNT"))
            player.parameters[PLAYER_PLAY_COUNT] = a.integer;
        else if (Is(a.name, L"LIFE"))
            player.parameters[PLAYER_LIFE] = a.integer;
        else if (Is(a.name, L"AUTO"))
            player.parameters[PLAYER_AUTO] = a.integer;
        else if (Is(a.name, L"FILE") || Is(a.name, L"NAME"))
            name = a.value;
    });
    return name;
}

// The slot keeps edges, not sizes: with left at 10, a WIDTH of 50 makes right 60. That is why left
// and top must hold the pen before the call.
bool ReadObjectTag(const TagRecord& record, MediaSlot& slot)
{
    bool fetch = false;
    ForHandledAttributes(record, [&](const TagAttribute& a) {
        RECT rc;
        if (Is(a.name, L"TYPE"))
            slot.kind.assign(a.value, std::min(wcslen(a.value), static_cast<size_t>(kSlotKindChars)));
        else if (Is(a.name, L"X"))
            slot.rect.left = a.integer;
        else if (Is(a.name, L"Y"))
            slot.rect.top = a.integer;
        else if (Is(a.name, L"WIDTH"))
            slot.rect.right = slot.rect.left + a.integer;
        else if (Is(a.name, L"HEIGHT"))
            slot.rect.bottom = slot.rect.top + a.integer;
        else if (Is(a.name, L"RECT") && ReadTagRect(a.value, rc))
            slot.rect = rc;
        else if (Is(a.name, L"FILE") || Is(a.name, L"TEXT"))
        {
            slot.file = a.value;
            // Set both ways, so a TEXT after a FILE turns fetching off again.
            fetch = Is(a.name, L"FILE");
        }
        else if (Is(a.name, L"ARRAY"))
        {
            // The full length first, to give ParseIntList room to write into, then cut to the
            // count it returns. An ARRAY of three values leaves three, and Parameter answers 0 for
            // any index beyond them.
            slot.parameters.assign(kSlotParameters, 0);
            slot.parameters.resize(static_cast<size_t>(ParseIntList(a.value, slot.parameters.data(), kSlotParameters)));
        }
    });
    return fetch;
}
