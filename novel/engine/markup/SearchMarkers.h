// Search hits marked in a page text: the find command puts a marker tag
// before every hit, and the layout draws the marker where the hit lands.
#pragma once

#include <windows.h>

#include <string>

const WCHAR kSearchMarker[] = L"<$S>";
const int kSearchMarkerLength = 4;

// Copies text into out with the markers of an earlier search removed and a
// marker put before each occurrence of find in the body (after the type
// word, outside tags); returns the number of hits. A find text holding '<'
// never hits, since a hit must not reach into a tag.
int InsertSearchMarkers(const std::wstring& text, const std::wstring& find, std::wstring& out);
