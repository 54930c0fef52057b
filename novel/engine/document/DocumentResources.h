// The files the pages of one open book name (backgrounds, patterns, covers,
// the pictures of IMAGE tags), decoded once for the document and kept: a
// page turn, and every tag of a page that names the same picture, draws from
// memory. The files of backgrounds, covers and patterns are still fetched
// for each spread that shows them, as the page views always did (a
// container's copy is written from the bytes its document holds, not taken
// out again); an IMAGE tag's picture is fetched once, to be decoded.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "PageLayout.h"
#include "PictureFault.h"

class CBookDocument;
class CBufferPicture;
class CWnd;

class CDocumentResources : public CPageResources
{
public:
    // Pictures are decoded under pOwner, the view's window (see
    // CBufferPicture::Load).
    CDocumentResources(CBookDocument& document, CWnd* pOwner) : m_document(document), m_pOwner(pOwner) {}

    bool ReadFile(LPCWSTR name, std::vector<BYTE>& bytes) override;
    // Picture(name), its file fetched for the spread.
    std::shared_ptr<const CPagePicture> LoadPicture(LPCWSTR name) override;
    // The named file decoded; null when the name gives no file or no
    // picture, which is not tried again for the document.
    std::shared_ptr<const CBufferPicture> Picture(LPCWSTR name);
    // Who tells the reader of a file of the book that gave no picture (its
    // name in the book and the fault); without one the picture loaders show
    // their own boxes.
    void SetPictureFaultHandler(std::function<void(const std::wstring&, PictureFault)> handler)
    {
        m_onPictureFault = std::move(handler);
    }
    std::shared_ptr<const std::wstring> ReadPattern(LPCWSTR name, int charSet) override;

    // Decoded pictures above this many pixels in all are let go, the
    // oldest first.
    static const long long kKeptPixels = 16LL << 20;

private:
    // The path of the named file for this spread (listed with the page's
    // work copies); empty when there is none.
    CString Fetch(LPCWSTR name);

    CBookDocument& m_document;
    CWnd* m_pOwner;
    std::function<void(const std::wstring&, PictureFault)> m_onPictureFault;
    // Null for a name that gave no picture.
    std::map<std::wstring, std::shared_ptr<const CBufferPicture>> m_pictures;
    std::vector<std::wstring> m_pictureOrder;
    long long m_nKeptPixels = 0;
    std::map<std::wstring, std::shared_ptr<const std::wstring>> m_patterns;
};
