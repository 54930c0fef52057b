// The records a Flash movie is read into: styles, shapes, bitmaps and the
// timeline's display-list changes. Coordinates are in twips (1/20 pixel).
#pragma once

#include <cstdint>
#include <vector>

struct SwfRgba
{
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// x' = a x + c y + tx, y' = b x + d y + ty
struct SwfMatrix
{
    double a = 1.0, b = 0.0, c = 0.0, d = 1.0;
    double tx = 0.0, ty = 0.0;

    // This after inner: a point goes through inner first.
    SwfMatrix Then(const SwfMatrix& outer) const;
    // False (and the identity) when the matrix cannot be inverted.
    bool Inverse(SwfMatrix* pInverse) const;
    void Apply(double x, double y, double* px, double* py) const
    {
        *px = a * x + c * y + tx;
        *py = b * x + d * y + ty;
    }
};

// Channel' = channel * mult / 256 + add, each kept within 0..255.
struct SwfColorTransform
{
    int mult[4] = {256, 256, 256, 256}; // r, g, b, a
    int add[4] = {0, 0, 0, 0};

    SwfRgba Apply(SwfRgba c) const;
};

struct SwfFillStyle
{
    enum Kind
    {
        kSolid,  // also gradients, drawn in their first colour
        kBitmap, // bitmap pixels through the matrix
    };
    Kind kind = kSolid;
    SwfRgba color;
    uint16_t bitmapId = 0;
    SwfMatrix matrix; // shape space to bitmap pixels, inverted when drawn
    bool clipped = false;
};

struct SwfLineStyle
{
    uint16_t width = 0; // twips
    SwfRgba color;
};

// One straight or curved edge of a shape, with the styles on its two
// sides and its line; indexes into the shape's style lists, -1 for none.
struct SwfEdge
{
    int32_t x0 = 0, y0 = 0, cx = 0, cy = 0, x1 = 0, y1 = 0;
    bool curved = false;
    int fill0 = -1, fill1 = -1, line = -1;
};

struct SwfShape
{
    int32_t xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    std::vector<SwfFillStyle> fills;
    std::vector<SwfLineStyle> lines;
    std::vector<SwfEdge> edges;
};

// Pixels 0xAARRGGBB, not premultiplied, top row first.
struct SwfBitmap
{
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

// One change to the display list.
struct SwfPlacement
{
    bool remove = false;
    uint16_t depth = 0;
    bool move = false; // changes what is at the depth rather than placing anew
    bool hasCharacter = false;
    uint16_t character = 0;
    bool hasMatrix = false;
    SwfMatrix matrix;
    bool hasColorTransform = false;
    SwfColorTransform colorTransform;
};

struct SwfAction
{
    enum Kind
    {
        kStop,
        kPlay,
        kGotoFrame,
    };
    Kind kind = kStop;
    uint16_t frame = 0; // for kGotoFrame, from 0
};

struct SwfFrame
{
    std::vector<SwfPlacement> placements;
    std::vector<SwfAction> actions;
};
