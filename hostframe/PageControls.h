// The page slider and the previous-page and next-page buttons of the
// reader's and the editor's status bars look and behave alike.
#pragma once

#include "RoundButton.h"
#include "SkinSlider.h"

// The slider's set-up after its creation: hand cursor, thumb and channel
// pictures of the resource module, an empty range.
void InitPageSlider(CSkinSlider& slider);
// The colours, rounded frame and tool tip (string nTip) of a page button
// made 16 x 16.
void InitPageButton(CRoundButton& button, UINT nTip);
// Puts the slider with its left edge at nSliderLeft and the two buttons
// beside it, the previous-page one left of it and the next-page one right.
void PlacePageControls(CWnd& slider, CWnd& previous, CWnd& next, int nSliderLeft);
