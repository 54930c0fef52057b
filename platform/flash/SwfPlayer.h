// CSwfPlayer: the timeline of a movie: the display list of the current
// frame, stepping frame by frame with looping, and the stop, play and
// go-to-frame actions of the frames.
#pragma once

#include "SwfMovie.h"

#include <map>

struct SwfDisplayItem
{
    uint16_t character = 0;
    SwfMatrix matrix;
    SwfColorTransform colorTransform;
};

// By depth, drawn from the lowest.
typedef std::map<uint16_t, SwfDisplayItem> SwfDisplayList;

class CSwfPlayer
{
public:
    // Shows the first frame and runs its actions; the movie must outlive the player.
    void Start(const CSwfMovie* pMovie);
    // The next frame (the first again after the last), when playing;
    // whether anything changed.
    bool Tick();

    bool IsPlaying() const { return m_bPlaying; }
    int CurrentFrame() const { return m_nFrame; }
    const SwfDisplayList& DisplayList() const { return m_list; }

private:
    void GoToFrame(int nFrame);
    void Apply(const SwfFrame& frame);
    void RunActions(const SwfFrame& frame);

    const CSwfMovie* m_pMovie = nullptr;
    SwfDisplayList m_list;
    int m_nFrame = 0;
    bool m_bPlaying = false;
};
