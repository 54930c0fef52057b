// CMovieControl: the movie player control made in process: plays a sound or
// video file through DirectShow, video inside its own window, with an
// optional bar of play/stop and position beneath it.
#pragma once

#include "ControlObject.h"

// {05589FA1-C356-11CE-BF01-00AA0055595A}
extern const CLSID CLSID_MovieControl;

// Dispatch identifiers of its properties (P) and methods (M).
enum MovieDispid : DISPID
{
    kMovieFileName = 11,        // P text: opens the file (and plays it when auto start is on)
    kMovieCurrentPosition = 13, // P seconds
    kMoviePlayCount = 14,       // P times the selection is played; 0 plays it forever
    kMovieSelectionStart = 15,  // P seconds where a play starts and a repeat begins again
    kMovieSelectionEnd = 16,    // P seconds where playing stops; negative: the end of the file
    kMovieShowControls = 23,    // P 1: the play/stop and position bar under the picture
    kMovieWindowSize = 38,      // P 0: the video's own size, 1: double, 2..4: 1/16, 1/4, 1/2 of the screen
    kMovieAutoStart = 40,       // P 1: start playing once a file is opened
    kMovieRun = 0x60020001,     // M plays from the current position
    kMovieStop = 0x60020003,    // M stops and keeps the position
};

// Makes the class known to CWnd::CreateControl in the calling module.
void RegisterMovieControl();
