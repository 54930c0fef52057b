// The wizard's last settings, kept in the program's Work\NewNover.xml.
#pragma once

#include "NovelGenerator.h"

#include <windows.h>

#include <string>

struct NovelWizardChoices
{
    std::wstring source; // text file of the novel
    std::wstring book;   // page file to write
    NovelWizardSettings settings;
    int model = 0; // index in the pattern list; 0 none
};

class CNovelWizardFile
{
public:
    // Applies what the file holds; false (choices untouched) when it is
    // missing or not a settings file of this kind.
    static bool Read(LPCWSTR lpszPath, NovelWizardChoices& choices);
    // Through a work file beside it; false when it cannot be written.
    static bool Write(LPCWSTR lpszPath, const NovelWizardChoices& choices);
};
