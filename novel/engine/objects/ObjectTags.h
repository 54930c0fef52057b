// What the object tags of a page ask for: IMAGE, HOTKEY, HOTAREA, MEDIA and
// OBJECT read into plain records, and a picture drawn with the IMAGE options.
// The page view fetches the files, makes hot areas and slots of them.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "MediaSlots.h"
#include "PageMarkup.h"

class CImageBuffer;

const int kObjectNameChars = 31; // IMAGE names keep at most this many characters

struct ImageTagOptions
{
    std::wstring name;
    POINT position = {0, 0};
    SIZE size = {0, 0}; // 0: the picture's own
    bool hasSource = false;
    RECT source = {0, 0, 0, 0}; // x, y, width, height
    int scale = 0;              // percent; 0 leaves the size to WIDTH and HEIGHT
    int gray = 0;
    int turn = 0;        // 1 left, 2 right, 3 half a turn, 4 mirror, 5 flip
    int translucent = 0; // percent of the page kept
    bool hasKey = false;
    COLORREF key = 0; // transparent colour
    int tolerance = 0;
    std::wstring event;
    std::wstring message;
};

// The options of an IMAGE tag, the pen being where the picture goes unless
// the tag says otherwise.
ImageTagOptions ReadImageTag(const TagRecord& record, POINT pen);

// The upper-case text after the last '.', empty when there is none.
std::wstring FileExtension(const std::wstring& name);

// Draws a loaded picture as the options ask (grey, turned, translucent,
// with a transparent colour, scaled or stretched) at their position and sets
// options.size to the size drawn. The picture itself is left as it is.
void DrawImageTagPicture(HDC hDC, const CImageBuffer& picture, ImageTagOptions& options);

// Plays an enhanced metafile into the picture's rectangle (100 for a side of
// 0); false when the file is no metafile.
bool DrawMetafile(HDC hDC, LPCWSTR lpszPath, const ImageTagOptions& options);

struct HotKeyTagOptions
{
    int length = 0; // characters covered
    std::wstring event;
    std::wstring message;
};
HotKeyTagOptions ReadHotKeyTag(const TagRecord& record);

struct HotAreaTagOptions
{
    RECT rect = {0, 0, 0, 0}; // relative to the text rectangle's top-left corner
    std::wstring event;
    std::wstring message;
    int tooltip = 0;
};
HotAreaTagOptions ReadHotAreaTag(const TagRecord& record);

// A MEDIA tag over slot 0 (already set to the player defaults); the name of
// its file is returned for the view to fetch.
std::wstring ReadMediaTag(const TagRecord& record, MediaSlot& player);

// An OBJECT tag into an emptied slot whose left and top are the pen. Its
// FILE or TEXT, whichever comes later, goes into the slot's file; true when
// that is a FILE name for the view to fetch.
bool ReadObjectTag(const TagRecord& record, MediaSlot& slot);
