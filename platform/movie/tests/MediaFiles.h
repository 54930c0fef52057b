// Small sound and video files written by the tests themselves.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace mediatest {

// A mono 16-bit PCM wave of a 440 Hz tone (or silence at amplitude 0).
std::string MakeWave(double seconds, int amplitude = 8000, int rate = 22050);

// An uncompressed 24-bit video without sound: one colour per frame.
std::string MakeAvi(int width, int height, int framesPerSecond, const std::vector<COLORREF>& frames);

} // namespace mediatest
