// CFlashControl: the Flash movie control made in process: plays the
// movies CSwfMovie reads in its own window, frame by frame at the movie's
// rate, looping.
#pragma once

#include "ControlObject.h"

// {D27CDB6E-AE6D-11CF-96B8-444553540000}
extern const CLSID CLSID_FlashControl;

// Dispatch identifiers of its properties (P) and methods (M).
enum FlashDispid : DISPID
{
    kFlashBackgroundColor = 123, // P 0xRRGGBB, drawn behind the movie; -1 takes the movie's own
    kFlashMenu = 135,            // P 1: the context menu is offered
    kFlashLoadMovie = 142,       // M (layer, file): layer 0 replaces the movie
};

// Makes the class known to CWnd::CreateControl in the calling module.
void RegisterFlashControl();
