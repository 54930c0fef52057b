/*
 * Records which media a page needs and which work copies have to go. Slot 0 stays in use for the
 * player, so the count starts at 1; an object slot is filled through Next and counts only once
 * Take is called. No file is deleted here: the paths of owned copies are appended to the caller's
 * toDelete list.
 */
#include "MediaSlots.h"

namespace {

const int kPlayerSide = 100;
const int kPlayForever = 255;

} // namespace

CMediaSlots::CMediaSlots()
{
    m_slots[0].kind = L"MEDIA";
}

void CMediaSlots::SetPlayerDefaults(POINT pen)
{
    MediaSlot& player = Player();
    player.rect = {pen.x, pen.y, pen.x + kPlayerSide, pen.y + kPlayerSide};
    player.parameters.assign(PLAYER_PARAMETERS, 0);
    player.parameters[PLAYER_CONTROL] = 1;
    player.parameters[PLAYER_PLAY_COUNT] = kPlayForever;
    player.parameters[PLAYER_AUTO] = 1;
}

void CMediaSlots::SetBackgroundMusic(const std::wstring& file, bool ownsFile, std::vector<std::wstring>& toDelete)
{
    MediaSlot& player = Player();
    player.rect = {0, 0, 0, 0};
    player.parameters.assign(PLAYER_PARAMETERS, 0);
    player.parameters[PLAYER_DISPLAY_MODE] = -1;
    player.parameters[PLAYER_PLAY_COUNT] = kPlayForever;
    player.parameters[PLAYER_LIFE] = 1;
    player.parameters[PLAYER_AUTO] = 1;
    SetPlayerFile(file, ownsFile, toDelete);
}

void CMediaSlots::SetPlayerFile(const std::wstring& file, bool ownsFile, std::vector<std::wstring>& toDelete)
{
    MediaSlot& player = Player();
    // Setting the same path again must not queue it, or the file now in use would be deleted.
    if (player.ownsFile && !player.file.empty() && player.file != file)
        toDelete.push_back(player.file);
    player.file = file;
    player.ownsFile = ownsFile;
}

MediaSlot* CMediaSlots::Next()
{
    if (IsFull())
        return nullptr;
    MediaSlot& slot = m_slots[m_nCount];
    // Clears what a filling without a following Take left behind.
    slot = MediaSlot();
    return &slot;
}

void CMediaSlots::Release(MediaSlot& slot, std::vector<std::wstring>& toDelete)
{
    if (slot.ownsFile && !slot.file.empty())
        toDelete.push_back(slot.file);
    slot.file.clear();
    // Ownership ends with the hand-over, so a second release queues nothing.
    slot.ownsFile = false;
}

void CMediaSlots::ReleaseObjects(std::vector<std::wstring>& toDelete)
{
    for (int i = 1; i < m_nCount; ++i)
    {
        Release(m_slots[i], toDelete);
        m_slots[i].kind.clear();
        m_slots[i].parameters.clear();
    }
    m_nCount = 1;
}

void CMediaSlots::ReleasePlayer(std::vector<std::wstring>& toDelete)
{
    Release(Player(), toDelete);
}
