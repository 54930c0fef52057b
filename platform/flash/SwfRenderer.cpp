/*
 * Draws by scan conversion: Render paints the background, works out the matrix from stage to
 * pixels and draws the listed shapes from the lowest depth up. Fills and lines both go through
 * Flatten, which turns edges into straight segments in pixel space, and ScanSpans, which turns
 * segments into runs of covered pixels. The target buffer and its size are members that Render
 * sets first, since the drawing methods read them. ScanSpans clips its runs to that size, and
 * Blend relies on this.
 */
#include "SwfRenderer.h"

#include <algorithm>
#include <cmath>

namespace {
const double kPi = 3.14159265358979323846;

// The casts keep the low byte of each shift: 0x80FF0000 becomes red 255 with alpha 128.
SwfRgba FromArgb(uint32_t v)
{
    SwfRgba c;
    c.a = static_cast<uint8_t>(v >> 24);
    c.r = static_cast<uint8_t>(v >> 16);
    c.g = static_cast<uint8_t>(v >> 8);
    c.b = static_cast<uint8_t>(v);
    return c;
}

// Polygon outline as segments (closed).
void AddPolygon(const double* xy, int n, std::vector<double>& xs, std::vector<double>& ys)
{
    // Only the corners are appended; markPolygon later joins the last one back to the first.
    for (int i = 0; i < n; ++i)
    {
        xs.push_back(xy[2 * i]);
        ys.push_back(xy[2 * i + 1]);
    }
}
} // namespace

void CSwfRenderer::Render(const CSwfMovie& movie, const SwfDisplayList& list, SwfRgba background, uint32_t* pPixels,
                          int width, int height)
{
    Render(movie, list, background, pPixels, width, height, RECT{0, 0, width, height});
}

void CSwfRenderer::Render(const CSwfMovie& movie, const SwfDisplayList& list, SwfRgba background, uint32_t* pPixels,
                          int width, int height, const RECT& part)
{
    m_pPixels = pPixels;
    // These are the part's size, not the picture's: m_width is also the row length of pPixels and
    // of the mask.
    m_width = std::max(0, static_cast<int>(part.right - part.left));
    m_height = std::max(0, static_cast<int>(part.bottom - part.top));
    const uint32_t bg = (background.r << 16) | (background.g << 8) | background.b;
    // Painted before the checks below, so an empty movie still leaves a plain background. The
    // background's alpha is ignored.
    std::fill(pPixels, pPixels + static_cast<size_t>(m_width) * m_height, bg);
    if (movie.IsEmpty() || width <= 0 || height <= 0 || m_width == 0 || m_height == 0)
        return;

    // The stage fits the whole picture, centred; the part is seen from its corner.
    double scale =
        std::min(static_cast<double>(width) / movie.StageWidth(), static_cast<double>(height) / movie.StageHeight());
    SwfMatrix stage;
    stage.a = stage.d = scale;
    // A 2000 x 1600 twip stage in a 300 x 200 picture gets scale min(0.15, 0.125) = 0.125, is 250
    // pixels wide and starts at x = 25. Subtracting the part's corner moves the drawing so that
    // the part begins at pixel 0.
    stage.tx = (width - movie.StageWidth() * scale) / 2 - movie.StageLeft() * scale - part.left;
    stage.ty = (height - movie.StageHeight() * scale) / 2 - movie.StageTop() * scale - part.top;

    for (const auto& entry : list)
    {
        const SwfDisplayItem& item = entry.second;
        // A character without a shape is skipped. The item's own matrix applies first, then the
        // stage's.
        if (const SwfShape* shape = movie.Shape(item.character))
            DrawShape(movie, *shape, item.matrix.Then(stage), item.colorTransform);
    }
}

void CSwfRenderer::DrawShape(const CSwfMovie& movie, const SwfShape& shape, const SwfMatrix& toPixels,
                             const SwfColorTransform& cx)
{
    // Lines come after all the fills, so a fill never covers an outline of its own shape.
    for (int i = 0; i < static_cast<int>(shape.fills.size()); ++i)
        FillStyle(movie, shape, i, toPixels, cx);
    for (int i = 0; i < static_cast<int>(shape.lines.size()); ++i)
        StrokeStyle(shape, i, toPixels, cx);
}

void CSwfRenderer::Flatten(const SwfEdge& e, const SwfMatrix& m, std::vector<Segment>& out)
{
    double x0, y0, x1, y1;
    m.Apply(e.x0, e.y0, &x0, &y0);
    m.Apply(e.x1, e.y1, &x1, &y1);
    if (!e.curved)
    {
        out.push_back({x0, y0, x1, y1});
        return;
    }
    double cx, cy;
    // The points are transformed before the curve is split, so its length is in pixels and an
    // enlarged curve gets more pieces: about one per 3 pixels, 30 pixels giving 10, within 2 to
    // 64.
    m.Apply(e.cx, e.cy, &cx, &cy);
    double length = std::hypot(cx - x0, cy - y0) + std::hypot(x1 - cx, y1 - cy);
    int n = std::clamp(static_cast<int>(length / 3.0), 2, 64);
    double px = x0, py = y0;
    for (int i = 1; i <= n; ++i)
    {
        // At i = n, u is 0 and the last piece ends exactly on x1, y1, so the outline stays closed
        // where the next edge begins.
        double t = static_cast<double>(i) / n, u = 1.0 - t;
        double qx = u * u * x0 + 2 * u * t * cx + t * t * x1;
        double qy = u * u * y0 + 2 * u * t * cy + t * t * y1;
        out.push_back({px, py, qx, qy});
        px = qx;
        py = qy;
    }
}

// Rows are walked top down with the segments that cross them: segments
// are taken on in order of their tops and dropped below their bottoms.
template <class F>
void CSwfRenderer::ScanSpans(const std::vector<Segment>& segments, F span) const
{
    std::vector<const Segment*> byTop;
    byTop.reserve(segments.size());
    for (const Segment& s : segments)
    {
        // A horizontal segment crosses no row of centres, and its zero height would divide by zero
        // below.
        if (s.y0 != s.y1)
            byTop.push_back(&s);
    }
    if (byTop.empty())
        return;
    auto top = [](const Segment* s) { return std::min(s->y0, s->y1); };
    auto bottom = [](const Segment* s) { return std::max(s->y0, s->y1); };
    std::sort(byTop.begin(), byTop.end(), [&](const Segment* a, const Segment* b) { return top(a) < top(b); });
    int y = std::max(0, static_cast<int>(std::floor(top(byTop[0]))));
    size_t next = 0;
    std::vector<const Segment*> active;
    std::vector<double> xs;
    for (; y < m_height && (next < byTop.size() || !active.empty()); ++y)
    {
        const double yc = y + 0.5;
        // A segment counts while top <= yc < bottom, so a corner lying exactly on a row's centre
        // line is not counted twice where one edge ends and the next begins. Taking on comes
        // before dropping, so segments wholly above the picture leave again in the first row.
        while (next < byTop.size() && top(byTop[next]) <= yc)
            active.push_back(byTop[next++]);
        active.erase(std::remove_if(active.begin(), active.end(), [&](const Segment* s) { return bottom(s) <= yc; }),
                     active.end());
        xs.clear();
        for (const Segment* s : active)
            xs.push_back(s->x0 + (yc - s->y0) * (s->x1 - s->x0) / (s->y1 - s->y0));
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
        {
            // Rounding both ends alike lets neighbouring areas meet without gap or overlap:
            // crossings at 10.0 and 20.0 give pixels 10 to 19.
            int xb = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
            int xe = std::min(m_width, static_cast<int>(std::ceil(xs[i + 1] - 0.5)));
            if (xb < xe)
                span(y, xb, xe);
        }
    }
}

// Does no bounds check: x and y must lie inside the part.
void CSwfRenderer::Blend(int x, int y, SwfRgba c)
{
    uint32_t& p = m_pPixels[static_cast<size_t>(y) * m_width + x];
    if (c.a == 255)
    {
        p = (c.r << 16) | (c.g << 8) | c.b;
        return;
    }
    if (c.a == 0)
        return;
    // Adding 127 rounds to nearest: 255 over 0 at alpha 128 gives 128.
    auto mix = [&](uint32_t under, uint32_t over) { return (over * c.a + under * (255 - c.a) + 127) / 255; };
    uint32_t r = mix((p >> 16) & 0xFF, c.r), g = mix((p >> 8) & 0xFF, c.g), b = mix(p & 0xFF, c.b);
    p = (r << 16) | (g << 8) | b;
}

void CSwfRenderer::FillStyle(const CSwfMovie& movie, const SwfShape& shape, int style, const SwfMatrix& toPixels,
                             const SwfColorTransform& cx)
{
    // An edge between two areas of this style is inside it and drawn by neither.
    std::vector<Segment> segments;
    for (const SwfEdge& e : shape.edges)
    {
        // Drawn only when exactly one side has this style; direction does not matter under the
        // even-odd rule.
        if ((e.fill0 == style) != (e.fill1 == style))
            Flatten(e, toPixels, segments);
    }
    const SwfFillStyle& fill = shape.fills[style];
    if (fill.kind == SwfFillStyle::kSolid)
    {
        SwfRgba c = cx.Apply(fill.color);
        ScanSpans(segments, [&](int y, int xb, int xe) {
            for (int x = xb; x < xe; ++x)
                Blend(x, y, c);
        });
        return;
    }
    const SwfBitmap* bitmap = movie.Bitmap(fill.bitmapId);
    // Runs from pixels back to the bitmap, so each covered pixel looks up its own colour. If the
    // bitmap is missing or the matrix cannot be inverted, nothing is drawn.
    SwfMatrix toBitmap;
    if (!bitmap || bitmap->width <= 0 || !fill.matrix.Then(toPixels).Inverse(&toBitmap))
        return;
    ScanSpans(segments, [&](int y, int xb, int xe) {
        for (int x = xb; x < xe; ++x)
        {
            double bx, by;
            toBitmap.Apply(x + 0.5, y + 0.5, &bx, &by);
            int ix = static_cast<int>(std::floor(bx)), iy = static_cast<int>(std::floor(by));
            if (fill.clipped)
            {
                ix = std::clamp(ix, 0, bitmap->width - 1);
                iy = std::clamp(iy, 0, bitmap->height - 1);
            }
            else
            {
                // The remainder of a negative number is negative in C++, hence the second step:
                // with width 4, -1 becomes 3.
                ix = ((ix % bitmap->width) + bitmap->width) % bitmap->width;
                iy = ((iy % bitmap->height) + bitmap->height) % bitmap->height;
            }
            Blend(x, y, cx.Apply(FromArgb(bitmap->pixels[static_cast<size_t>(iy) * bitmap->width + ix])));
        }
    });
}

// Each piece of the line is a rectangle of the line's width with a round
// cap at its ends; their union is marked, then blended once.
void CSwfRenderer::StrokeStyle(const SwfShape& shape, int style, const SwfMatrix& toPixels, const SwfColorTransform& cx)
{
    std::vector<Segment> pieces;
    for (const SwfEdge& e : shape.edges)
    {
        if (e.line == style)
            Flatten(e, toPixels, pieces);
    }
    if (pieces.empty())
        return;
    // The square root of the area scale gives one width for all directions, even under uneven
    // scaling. The floor of 0.5 keeps thin lines about a pixel wide.
    double scale = std::sqrt(std::fabs(toPixels.a * toPixels.d - toPixels.b * toPixels.c));
    double half = std::max(0.5, shape.lines[style].width * scale / 2.0);
    // Cleared for each style. Marking first keeps a translucent line from darkening where its
    // pieces overlap.
    m_mask.assign(static_cast<size_t>(m_width) * m_height, 0);
    std::vector<Segment> outline;
    auto markPolygon = [&](const std::vector<double>& xs, const std::vector<double>& ys) {
        outline.clear();
        for (size_t i = 0; i < xs.size(); ++i)
        {
            size_t j = (i + 1) % xs.size();
            outline.push_back({xs[i], ys[i], xs[j], ys[j]});
        }
        ScanSpans(outline, [&](int y, int xb, int xe) {
            std::fill(m_mask.begin() + static_cast<size_t>(y) * m_width + xb,
                      m_mask.begin() + static_cast<size_t>(y) * m_width + xe, 1);
        });
    };
    std::vector<double> xs, ys;
    for (const Segment& s : pieces)
    {
        double dx = s.x1 - s.x0, dy = s.y1 - s.y0, len = std::hypot(dx, dy);
        // A piece without length has no direction to divide by; its caps alone still draw a dot.
        if (len > 0)
        {
            double nx = -dy / len * half, ny = dx / len * half;
            double quad[] = {s.x0 + nx, s.y0 + ny, s.x1 + nx, s.y1 + ny, s.x1 - nx, s.y1 - ny, s.x0 - nx, s.y0 - ny};
            xs.clear();
            ys.clear();
            AddPolygon(quad, 4, xs, ys);
            markPolygon(xs, ys);
        }
        for (int end = 0; end < 2; ++end)
        {
            double px = end ? s.x1 : s.x0, py = end ? s.y1 : s.y0;
            xs.clear();
            ys.clear();
            // The cap is a twelve-sided polygon around the end point; caps also fill the wedge
            // where two pieces meet at an angle.
            for (int k = 0; k < 12; ++k)
            {
                xs.push_back(px + half * std::cos(k * kPi / 6));
                ys.push_back(py + half * std::sin(k * kPi / 6));
            }
            markPolygon(xs, ys);
        }
    }
    SwfRgba c = cx.Apply(shape.lines[style].color);
    for (int y = 0; y < m_height; ++y)
    {
        for (int x = 0; x < m_width; ++x)
        {
            if (m_mask[static_cast<size_t>(y) * m_width + x])
                Blend(x, y, c);
        }
    }
}
