// Temporary stand-in until the answer widgets land.
#pragma once
#include <functional>
#include <memory>
#include "AfxWin.h"
#include "MediaSlots.h"
using PageFileFetch = std::function<bool(CString& strName)>;
inline std::unique_ptr<CWnd> CreateAnswerWidget(const MediaSlot&, CWnd*, HDC, const PageFileFetch&, const CString*)
{
    return nullptr;
}
