// The files the pages of one open book name for the layout (backgrounds,
// patterns, covers), decoded once for the document and kept: a page turn
// draws them from memory. The files themselves are still fetched for each
// spread that shows them, as the page views always did (a container's copy
// is written from the bytes its document holds, not taken out again).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "PageLayout.h"

class CBookDocument;

class CDocumentResources : public CPageResources
{
public:
    explicit CDocumentResources(CBookDocument& document) : m_document(document) {}

    bool ReadFile(LPCWSTR name, std::vector<BYTE>& bytes) override;
    // A CBufferPicture; null when the name gives no file or no picture.
    std::shared_ptr<const CPagePicture> LoadPicture(LPCWSTR name) override;
    std::shared_ptr<const std::wstring> ReadPattern(LPCWSTR name, int charSet) override;

    // Decoded pictures above this many pixels in all are let go, the
    // oldest first.
    static const long long kKeptPixels = 16LL << 20;

private:
    // The path of the named file for this spread (listed with the page's
    // work copies); empty when there is none.
    CString Fetch(LPCWSTR name);

    CBookDocument& m_document;
    std::map<std::wstring, std::shared_ptr<const CPagePicture>> m_pictures;
    std::vector<std::wstring> m_pictureOrder;
    long long m_nKeptPixels = 0;
    std::map<std::wstring, std::shared_ptr<const std::wstring>> m_patterns;
};
