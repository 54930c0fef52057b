// The files that pages name (backgrounds, patterns, covers), for the
// layout: each name is turned into a local file by the view's fetch.
#pragma once

#include <functional>

#include "AfxWin.h"
#include "PageLayout.h"

class CViewResources : public CPageResources
{
public:
    // The path of a local file for a bare name; empty when there is none.
    using Fetch = std::function<CString(const CString& strName)>;

    explicit CViewResources(Fetch fetch) : m_fetch(std::move(fetch)) {}

    bool ReadFile(LPCWSTR name, std::vector<BYTE>& bytes) override;
    // A CBufferPicture; null when the name gives no file or no picture.
    std::unique_ptr<CPagePicture> LoadPicture(LPCWSTR name) override;

private:
    CString Path(LPCWSTR name) const;

    Fetch m_fetch;
};
