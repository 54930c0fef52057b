// CSwfBits: reads the little-endian bytes and big-endian bit fields of a
// Flash movie. Reading past the end gives zeros and marks the reader
// failed, so a damaged movie is found by one check at the end of a record.
#pragma once

#include "SwfTypes.h"

#include <cstddef>
#include <cstdint>

class CSwfBits
{
public:
    CSwfBits(const uint8_t* pData, size_t size) : m_pData(pData), m_size(size) {}

    bool Failed() const { return m_failed; }
    size_t Position() const { return m_pos; }
    size_t Remaining() const { return m_failed ? 0 : m_size - m_pos; }

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    uint32_t UBits(int n);
    int32_t SBits(int n);
    // Bit fields end at a byte boundary before the next byte field.
    void Align() { m_nBits = 0; }
    // n bytes from here, or null (and failed) when fewer remain.
    const uint8_t* Bytes(size_t n);
    void Skip(size_t n) { Bytes(n); }

    void ReadRect(int32_t* xMin, int32_t* xMax, int32_t* yMin, int32_t* yMax);
    SwfMatrix ReadMatrix();
    SwfColorTransform ReadColorTransform(bool withAlpha);
    SwfRgba ReadRgb();
    SwfRgba ReadRgba();

private:
    const uint8_t* m_pData;
    size_t m_size;
    size_t m_pos = 0;
    uint8_t m_byte = 0;
    int m_nBits = 0; // bits of m_byte not yet read
    bool m_failed = false;
};
