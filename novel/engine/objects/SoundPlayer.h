// Plays a page's sound from memory, so its file may go at once: the system
// plays nothing from a file deleted right after the call, and says it did.
// The bytes live until the next sound or Stop.
#pragma once

#include <windows.h>

#include <string>

class CSoundPlayer
{
public:
    CSoundPlayer() = default;
    ~CSoundPlayer() { Stop(); }
    CSoundPlayer(const CSoundPlayer&) = delete;
    CSoundPlayer& operator=(const CSoundPlayer&) = delete;

    // Reads the wave file and starts playing it without waiting; false when
    // the file cannot be read or is no sound the system plays.
    bool Play(LPCWSTR lpszPath);
    // Ends the sound playing and frees its bytes.
    void Stop();
    bool HasSound() const { return !m_bytes.empty(); }

private:
    std::string m_bytes;
};
