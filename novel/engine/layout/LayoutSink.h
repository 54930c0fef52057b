// Where the layout walk sends what it draws. The measure sink draws nothing;
// a draw sink renders onto a drawing context. The walk makes every decision
// itself, so both sinks see the same layout.
#pragma once

#include <windows.h>

// A picture the page resources loaded; a draw sink knows how to show it.
class CPagePicture
{
public:
    virtual ~CPagePicture() {}
    virtual SIZE GetSize() const = 0;
    // Draws the picture stretched into dst.
    virtual void Draw(HDC hdc, const RECT& dst) const = 0;
    // Draws the picture at its size blended with the page by (c0, c1, c2).
    virtual void DrawBlend(HDC hdc, int x, int y, int c0, int c1, int c2) const = 0;
};

enum GraphicsShape
{
    GS_NONE,
    GS_LINE,
    GS_RECT,
    GS_BAR,
    GS_ROUNDRECT,
    GS_ELLIPSE,
};

// A GRAPHICS tag resolved to page coordinates.
struct GraphicsItem
{
    int shape;
    POINT from;
    POINT to;
    COLORREF lineColor;
    COLORREF fillColor;
    int width;
    int fill; // fill and line style value
};

class CLayoutSink
{
public:
    virtual ~CLayoutSink() {}
    virtual bool Draws() const = 0;

    // The current font: its description, text and background colours.
    virtual void SelectFont(const LOGFONTW& /*font*/, COLORREF /*text*/, COLORREF /*back*/) {}
    // One character (one unit, or a surrogate pair as two) with its cell's
    // top-left corner at (x, y); turned lies on its side (vertical writing).
    virtual void DrawChar(int /*x*/, int /*y*/, const WCHAR* /*units*/, int /*count*/, bool /*turned*/) {}
    // A line of width 1 (underline, strikeout, fraction bar).
    virtual void DrawThinLine(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/, COLORREF /*color*/) {}
    // The small red ring of a removed punctuation mark.
    virtual void DrawRemovedMark(const RECT& /*rect*/, int /*penWidth*/) {}
    virtual void DrawGraphics(const GraphicsItem& /*item*/) {}
    virtual void DrawSearchMarker(int /*x*/, int /*y*/) {}
    virtual void FillRect(const RECT& /*rect*/, COLORREF /*color*/) {}
    virtual void DrawPicture(const CPagePicture& /*picture*/, const RECT& /*dst*/) {}
    virtual void DrawPictureBlend(const CPagePicture& /*picture*/, int /*x*/, int /*y*/, int /*c0*/, int /*c1*/,
                                  int /*c2*/)
    {
    }
};

class CMeasureSink : public CLayoutSink
{
public:
    bool Draws() const override { return false; }
};
