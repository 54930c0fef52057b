#include "SoundPlayer.h"

#include <mmsystem.h>

#include "WholeFile.h"

namespace {

const ULONGLONG kMaxSoundBytes = 64ull << 20;

} // namespace

bool CSoundPlayer::Play(LPCWSTR lpszPath)
{
    Stop();
    std::string bytes;
    // Asynchronous playing reads the bytes only later: what is no wave file
    // is refused here.
    if (!ReadWholeFile(lpszPath, kMaxSoundBytes, bytes) || bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 ||
        bytes.compare(8, 4, "WAVE") != 0)
        return false;
    m_bytes.swap(bytes);
    if (PlaySoundW(reinterpret_cast<LPCWSTR>(m_bytes.data()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT))
        return true;
    m_bytes.clear();
    return false;
}

void CSoundPlayer::Stop()
{
    if (m_bytes.empty())
        return;
    // The system reads the bytes while it plays: it lets go of them first.
    PlaySoundW(nullptr, nullptr, 0);
    std::string().swap(m_bytes);
}
