#pragma once

#include "FlatCombo.h"

// A flat combo box whose items are samples of the line styles (solid, four
// dash patterns, double, zig-zag) or, in arrow mode, of the arrow types. The
// owner adds one blank string per style and selects a style by its index.
class CLineCombo : public CFlatCombo
{
    DECLARE_DYNAMIC(CLineCombo)
    DECLARE_MESSAGE_MAP()

public:
    static constexpr int kItemHeight = 20;
    static constexpr int kArrowBase = 64;

    CLineCombo();
    ~CLineCombo() override;

    // Set before the list is filled.
    void SetArrowMode(BOOL bArrowMode) { m_bArrowMode = bArrowMode; }
    BOOL GetArrowMode() const { return m_bArrowMode; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

protected:
    // A combo from a template measures its items before it is bound here:
    // the height is applied once bound.
    void PreSubclassWindow() override;

    BOOL m_bArrowMode = FALSE;
};
