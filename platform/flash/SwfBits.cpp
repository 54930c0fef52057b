/*
 * Takes numbers, bit fields and small records off a byte buffer. Each read comes down to U8 or
 * Bytes, which test for the end and set m_failed for good. Both also drop the bits left in m_byte,
 * so a byte read after a bit field starts at the next whole byte.
 */
#include "SwfBits.h"

uint8_t CSwfBits::U8()
{
    m_nBits = 0;
    if (m_failed || m_pos >= m_size)
    {
        m_failed = true;
        return 0;
    }
    return m_pData[m_pos++];
}

uint16_t CSwfBits::U16()
{
    uint16_t lo = U8();
    return static_cast<uint16_t>(lo | (U8() << 8));
}

uint32_t CSwfBits::U32()
{
    uint32_t lo = U16();
    return lo | (static_cast<uint32_t>(U16()) << 16);
}

uint32_t CSwfBits::UBits(int n)
{
    uint32_t v = 0;
    for (int i = 0; i < n; ++i)
    {
        if (m_nBits == 0)
        {
            m_byte = U8();
            // Set after the call, because U8 itself clears m_nBits.
            m_nBits = 8;
        }
        --m_nBits;
        v = (v << 1) | ((m_byte >> m_nBits) & 1u);
    }
    return v;
}

// The top bit of the field is its sign: with n = 3 the bits 101 read as 5, are joined with ~0u <<
// 3 and become -3. At 32 bits the value is complete, and a shift by 32 would be undefined.
int32_t CSwfBits::SBits(int n)
{
    if (n <= 0)
        return 0;
    uint32_t v = UBits(n);
    if (n < 32 && (v & (1u << (n - 1))))
        v |= ~0u << n; // sign extension
    return static_cast<int32_t>(v);
}

const uint8_t* CSwfBits::Bytes(size_t n)
{
    m_nBits = 0;
    // m_pos never passes m_size, so this subtraction cannot wrap, while m_pos + n could.
    if (m_failed || n > m_size - m_pos)
    {
        m_failed = true;
        return nullptr;
    }
    const uint8_t* p = m_pData + m_pos;
    m_pos += n;
    return p;
}

void CSwfBits::ReadRect(int32_t* xMin, int32_t* xMax, int32_t* yMin, int32_t* yMax)
{
    Align();
    int n = static_cast<int>(UBits(5));
    *xMin = SBits(n);
    *xMax = SBits(n);
    *yMin = SBits(n);
    *yMax = SBits(n);
    Align();
}

SwfMatrix CSwfBits::ReadMatrix()
{
    Align();
    SwfMatrix m;
    if (UBits(1))
    {
        int n = static_cast<int>(UBits(5));
        // The field is 16.16 fixed point: 32768 becomes 0.5.
        m.a = SBits(n) / 65536.0;
        m.d = SBits(n) / 65536.0;
    }
    if (UBits(1))
    {
        int n = static_cast<int>(UBits(5));
        m.b = SBits(n) / 65536.0;
        m.c = SBits(n) / 65536.0;
    }
    int n = static_cast<int>(UBits(5));
    m.tx = SBits(n);
    m.ty = SBits(n);
    Align();
    return m;
}

SwfColorTransform CSwfBits::ReadColorTransform(bool withAlpha)
{
    Align();
    SwfColorTransform t;
    bool hasAdd = UBits(1) != 0;
    bool hasMult = UBits(1) != 0;
    int n = static_cast<int>(UBits(4));
    int channels = withAlpha ? 4 : 3;
    if (hasMult)
    {
        for (int i = 0; i < channels; ++i)
            t.mult[i] = SBits(n);
    }
    if (hasAdd)
    {
        for (int i = 0; i < channels; ++i)
            t.add[i] = SBits(n);
    }
    Align();
    return t;
}

SwfRgba CSwfBits::ReadRgb()
{
    SwfRgba c;
    c.r = U8();
    c.g = U8();
    c.b = U8();
    return c;
}

SwfRgba CSwfBits::ReadRgba()
{
    SwfRgba c = ReadRgb();
    c.a = U8();
    return c;
}
