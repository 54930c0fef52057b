// The media slots of a page view: slot 0 is the media player's (a MEDIA tag
// or the background music), slots 1 to 62 hold the objects a drawn page needs
// as child windows (animated GIF, Flash, and the kinds other views make of
// OBJECT tags). The table records what to make; the view owns the windows.
// A slot whose file is a work copy owns it: the copy is deleted when the
// slot is emptied, never while its object lives.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

const int kMediaSlots = 64;
const int kSlotsFull = 63;        // the slot count at which no slot is free
const int kSlotKindChars = 15;    // a kind keeps at most this many characters
const int kSlotParameters = 1020; // the most values an OBJECT's ARRAY gives

// The media player's parameters, in slot 0.
enum PlayerParameter
{
    PLAYER_DISPLAY_MODE, // 0 from MEDIA, -1 for background music
    PLAYER_CONTROL,      // 1 shows the player's controls
    PLAYER_PLAY_COUNT,
    PLAYER_LIFE, // 1 survives page changes
    PLAYER_AUTO, // 1 starts playing at once
    PLAYER_PARAMETERS
};

struct MediaSlot
{
    std::wstring kind; // empty: free
    std::wstring file; // the file to show, or an OBJECT's TEXT
    RECT rect = {0, 0, 0, 0};
    std::vector<int> parameters;
    bool ownsFile = false;

    int Parameter(int nIndex) const
    {
        return nIndex >= 0 && nIndex < static_cast<int>(parameters.size()) ? parameters[nIndex] : 0;
    }
};

class CMediaSlots
{
public:
    CMediaSlots();

    MediaSlot& Player() { return m_slots[0]; }
    const MediaSlot& Player() const { return m_slots[0]; }
    // Slot 0 as a MEDIA tag starts it: a 100 x 100 player at the pen,
    // display mode 0, controls shown, 255 plays, ending with the page,
    // starting at once; no file yet.
    void SetPlayerDefaults(POINT pen);
    // Slot 0 as an invisible player of background music that survives page
    // changes. A work copy held before is handed back for deletion.
    void SetBackgroundMusic(const std::wstring& file, bool ownsFile, std::vector<std::wstring>& toDelete);
    // Gives slot 0 a file; a work copy held before is handed back.
    void SetPlayerFile(const std::wstring& file, bool ownsFile, std::vector<std::wstring>& toDelete);

    bool IsFull() const { return m_nCount >= kSlotsFull; }
    // The next free slot, emptied, or null when all are used. It counts only
    // after Take.
    MediaSlot* Next();
    void Take() { ++m_nCount; }
    int GetCount() const { return m_nCount; }
    MediaSlot& At(int nIndex) { return m_slots[nIndex]; }
    const MediaSlot& At(int nIndex) const { return m_slots[nIndex]; }

    // Empties slots 1 to count - 1 and sets the count back to 1; their work
    // copies are handed back for deletion.
    void ReleaseObjects(std::vector<std::wstring>& toDelete);
    // Empties slot 0's file (its kind stays "MEDIA").
    void ReleasePlayer(std::vector<std::wstring>& toDelete);

private:
    static void Release(MediaSlot& slot, std::vector<std::wstring>& toDelete);

    MediaSlot m_slots[kMediaSlots];
    int m_nCount = 1;
};
