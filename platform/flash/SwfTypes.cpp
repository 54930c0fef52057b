/*
 * Matrix and colour arithmetic for drawing, where Then chains mappings and Inverse leads back from
 * pixels to bitmap positions.
 */
#include "SwfTypes.h"

#include <algorithm>
#include <cmath>

SwfMatrix SwfMatrix::Then(const SwfMatrix& o) const
{
    SwfMatrix m;
    m.a = o.a * a + o.c * b;
    m.b = o.b * a + o.d * b;
    m.c = o.a * c + o.c * d;
    m.d = o.b * c + o.d * d;
    m.tx = o.a * tx + o.c * ty + o.tx;
    m.ty = o.b * tx + o.d * ty + o.ty;
    return m;
}

bool SwfMatrix::Inverse(SwfMatrix* p) const
{
    double det = a * d - b * c;
    if (std::fabs(det) < 1e-12)
    {
        *p = SwfMatrix();
        return false;
    }
    p->a = d / det;
    p->b = -b / det;
    p->c = -c / det;
    p->d = a / det;
    // Uses the terms just inverted, so it must follow them; p must not be this matrix.
    p->tx = -(p->a * tx + p->c * ty);
    p->ty = -(p->b * tx + p->d * ty);
    return true;
}

SwfRgba SwfColorTransform::Apply(SwfRgba c) const
{
    auto channel = [&](uint8_t v, int i) {
        // Clamped before narrowing, or 300 would wrap to 44.
        return static_cast<uint8_t>(std::clamp(v * mult[i] / 256 + add[i], 0, 255));
    };
    return {channel(c.r, 0), channel(c.g, 1), channel(c.b, 2), channel(c.a, 3)};
}
