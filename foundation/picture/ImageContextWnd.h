#pragma once

#include "AfxWin.h"

class CImageContext;

// Hidden window that drives one image-context decode: made on the stack,
// created, waited on, rendered to a bitmap and destroyed.
class CImageContextWnd : public CWnd
{
public:
    CImageContextWnd();
    ~CImageContextWnd() override;

    // "file://" + path for local paths (relative ones from the program
    // folder); other URLs unchanged. Every backslash becomes '/'.
    CString BuildUrl(LPCTSTR lpszPath) const;
    // Creates the image-context object and asks it to load the path.
    HRESULT OpenImage(LPCTSTR lpszPath);
    // 1 when the decode has finished (complete, error or stopped); the
    // palette and the size are then stored.
    int PollState();
    // The decoded picture on the system window colour, in a display-compatible
    // bitmap of the stored size; null without a picture.
    HBITMAP RenderToBitmap();

    SIZE GetImageSize() const { return m_size; }

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CImageContext* m_pImageContext;
    HPALETTE m_hPalette;
    SIZE m_size;
    TCHAR m_szUrlPrefix[8];
};
