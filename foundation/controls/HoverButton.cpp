/*
 * Runs an owner-drawn button that can show a caption, an icon or bitmap pair, a check state and a
 * drop-down menu. The setters fill two image slots which the button then owns; the second image
 * may be given, or made from the first as a grey or darker copy. Mouse, focus and activation
 * messages change the hover flag and invalidate the button, and DrawItem turns the flags into
 * background, border, image and caption in that order. Icons and bitmaps exclude each other,
 * because each setter first frees every slot.
 */
#include "HoverButton.h"

#include <vector>

namespace {

const int kImageMargin = 3;

bool IsSpecial(const void* h, int code)
{
    // Small negative values in a handle stand for an image to be made, so they must be recognised
    // before a handle is used or deleted.
    return reinterpret_cast<INT_PTR>(h) == -code;
}

// The pixels of a bitmap as top-down 32-bit words 0x00RRGGBB.
bool ReadPixels(HDC hDC, HBITMAP hBitmap, int nWidth, int nHeight, std::vector<DWORD>& pixels)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = nWidth;
    // A negative height asks for the top row first. At 32 bits a pixel the rows need no padding,
    // so width times height words are enough.
    info.bmiHeader.biHeight = -nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    pixels.assign(static_cast<size_t>(nWidth) * nHeight, 0);
    // Fewer lines than asked for count as failure, so a partly read image is not used.
    return GetDIBits(hDC, hBitmap, 0, nHeight, pixels.data(), &info, DIB_RGB_COLORS) == nHeight;
}

// A new bitmap compatible with the screen holding the pixels.
HBITMAP MakeBitmap(HDC hScreen, int nWidth, int nHeight, const std::vector<DWORD>& pixels)
{
    HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, nWidth, nHeight);
    if (hBitmap == nullptr)
        return nullptr;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = nWidth;
    info.bmiHeader.biHeight = -nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    SetDIBits(hScreen, hBitmap, 0, nHeight, pixels.data(), &info, DIB_RGB_COLORS);
    return hBitmap;
}

COLORREF WordToColor(DWORD w)
{
    return RGB((w >> 16) & 0xFF, (w >> 8) & 0xFF, w & 0xFF);
}

DWORD ColorToWord(COLORREF c)
{
    // A COLORREF keeps red in its low byte, while the pixel words keep blue there: RGB(255, 0, 0)
    // is 0x0000FF as a COLORREF and becomes 0xFF0000.
    return (static_cast<DWORD>(GetRValue(c)) << 16) | (static_cast<DWORD>(GetGValue(c)) << 8) | GetBValue(c);
}

// Copies a bitmap through a pixel transform; transparent pixels stay.
template <class Transform>
HBITMAP TransformBitmap(HBITMAP hBitmap, DWORD dwWidth, DWORD dwHeight, COLORREF crTrans, Transform transform)
{
    if (hBitmap == nullptr || dwWidth == 0 || dwHeight == 0)
        return nullptr;
    ScopedClientDC screen(nullptr);
    if (screen == nullptr)
        return nullptr;
    std::vector<DWORD> pixels;
    if (!ReadPixels(screen, hBitmap, static_cast<int>(dwWidth), static_cast<int>(dwHeight), pixels))
        return nullptr;
    // The transparent colour is put into the pixel layout once, so the loop can compare whole
    // words.
    const DWORD trans = ColorToWord(crTrans);
    for (DWORD& p : pixels)
    {
        // The top byte carries no colour, and left in place it could make the comparison with the
        // transparent colour fail.
        p &= 0xFFFFFF;
        if (p != trans)
            p = ColorToWord(transform(WordToColor(p)));
    }
    return MakeBitmap(screen, static_cast<int>(dwWidth), static_cast<int>(dwHeight), pixels);
}

// A copy of an icon whose non-black colour pixels go through a transform.
template <class Transform>
HICON TransformIcon(HICON hIcon, Transform transform)
{
    ICONINFO info = {};
    if (hIcon == nullptr || !GetIconInfo(hIcon, &info))
        return nullptr;
    // The icon's own bitmaps are copies that this function must delete.
    ScopedGdiObject<HBITMAP> mask(info.hbmMask);
    ScopedGdiObject<HBITMAP> color(info.hbmColor);
    // Windows puts an icon's hot spot at its centre, so a 32 x 32 icon reports 16 and 16, and
    // doubling gives the size.
    const int width = static_cast<int>(info.xHotspot) * 2;
    const int height = static_cast<int>(info.yHotspot) * 2;
    ScopedClientDC screen(nullptr);
    std::vector<DWORD> pixels;
    if (screen == nullptr || color == nullptr || width <= 0 || height <= 0 ||
        !ReadPixels(screen, color, width, height, pixels))
        return nullptr;
    for (DWORD& p : pixels)
    {
        p &= 0xFFFFFF;
        // Black is left alone because the transparent parts of an icon's colour bitmap are black,
        // and the mask relies on that to keep the background visible there.
        if (p != 0)
            p = ColorToWord(transform(WordToColor(p)));
    }
    ScopedGdiObject<HBITMAP> made(MakeBitmap(screen, width, height, pixels));
    if (made == nullptr)
        return nullptr;
    // Keeps the mask and the hot spot and swaps only the colour bitmap. CreateIconIndirect copies
    // both bitmaps, so the ones held here can go when the function ends.
    ICONINFO madeInfo = info;
    madeInfo.hbmColor = made;
    return CreateIconIndirect(&madeInfo);
}

// Size of an icon as twice its hot spot; FALSE when it cannot be read.
BOOL MeasureIcon(HICON hIcon, int& nWidth, int& nHeight)
{
    ICONINFO info = {};
    if (!GetIconInfo(hIcon, &info))
        return FALSE;
    ScopedGdiObject<HBITMAP> mask(info.hbmMask);
    ScopedGdiObject<HBITMAP> color(info.hbmColor);
    nWidth = static_cast<int>(info.xHotspot) * 2;
    nHeight = static_cast<int>(info.yHotspot) * 2;
    return TRUE;
}

} // namespace

BEGIN_MESSAGE_MAP(CHoverButton, CButton)
    ON_MESSAGE(BM_SETCHECK, OnSetCheck)
    ON_MESSAGE(BM_GETCHECK, OnGetCheck)
    ON_MESSAGE(BM_SETSTYLE, OnSetStyle)
    ON_WM_GETDLGCODE()
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_ENABLE()
    ON_WM_KILLFOCUS()
    ON_WM_ACTIVATE()
    ON_WM_CANCELMODE()
    ON_WM_MOUSEMOVE()
    ON_WM_MOUSELEAVE()
    ON_CONTROL_REFLECT_EX(BN_CLICKED, OnClicked)
    ON_WM_MENUCHAR()
    ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

CHoverButton::CHoverButton()
{
    // Empty slots first: FreeImages treats each handle that is not null as one to destroy.
    for (IconSlot& icon : m_icons)
        icon = {nullptr, 0, 0};
    for (BitmapSlot& bitmap : m_bitmaps)
        bitmap = {nullptr, 0, 0, nullptr, 0};
    SetDefaultColors(FALSE);
}

CHoverButton::~CHoverButton()
{
    FreeImages(TRUE);
    if (m_ToolTip.GetSafeHwnd() != nullptr)
        m_ToolTip.DestroyWindow();
}

DWORD CHoverButton::SetColor(int nIndex, COLORREF crColor, BOOL bRepaint)
{
    // Returns 3 for an index outside the colour table and 0 on success.
    if (nIndex < 0 || nIndex >= HBC_COUNT)
        return 3;
    m_crColors[nIndex] = crColor;
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
    return 0;
}

DWORD CHoverButton::SetDefaultColors(BOOL bRepaint)
{
    // Even entries get the button face and odd ones the button text, so the HBC_ indices must keep
    // backgrounds on even and text colours on odd places.
    for (int i = 0; i < HBC_COUNT; ++i)
        m_crColors[i] = GetSysColor(i % 2 == 0 ? COLOR_BTNFACE : COLOR_BTNTEXT);
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
    return 0;
}

COLORREF CHoverButton::GetColor(int nIndex) const
{
    return nIndex >= 0 && nIndex < HBC_COUNT ? m_crColors[nIndex] : 0;
}

void CHoverButton::EnsureToolTip()
{
    // Creates the tip control on first need and only once the button has a window. It starts
    // inactive, and SetTooltipText decides whether it shows. A maximum width also lets long tips
    // wrap over several lines.
    EnableToolTips(TRUE);
    if (m_ToolTip.GetSafeHwnd() == nullptr && GetSafeHwnd() != nullptr)
    {
        if (m_ToolTip.Create(this))
        {
            m_ToolTip.Activate(FALSE);
            m_ToolTip.SetMaxTipWidth(400);
        }
    }
}

void CHoverButton::SetTooltipText(LPCTSTR lpszText, BOOL bActivate)
{
    if (lpszText == nullptr)
        return;
    EnsureToolTip();
    if (m_ToolTip.GetSafeHwnd() == nullptr)
        return;
    // The tool is added once, with the client rectangle of that moment; later calls only replace
    // its text.
    if (m_ToolTip.GetToolCount() == 0)
    {
        CRect rect;
        GetClientRect(&rect);
        m_ToolTip.AddTool(this, lpszText, &rect, 1);
    }
    m_ToolTip.UpdateTipText(lpszText, this, 1);
    m_ToolTip.Activate(bActivate);
}

// With FALSE the slots merely forget their handles, without destroying them; with TRUE the button
// gives up the images it owns. Either way the slots end up empty, so a second call does no harm.
void CHoverButton::FreeImages(BOOL bDestroy)
{
    if (bDestroy)
    {
        for (IconSlot& icon : m_icons)
            if (icon.hIcon != nullptr)
                DestroyIcon(icon.hIcon);
        for (BitmapSlot& bitmap : m_bitmaps)
        {
            if (bitmap.hBitmap != nullptr)
                DeleteObject(bitmap.hBitmap);
            if (bitmap.hMask != nullptr)
                DeleteObject(bitmap.hMask);
        }
    }
    for (IconSlot& icon : m_icons)
        icon = {nullptr, 0, 0};
    for (BitmapSlot& bitmap : m_bitmaps)
        bitmap = {nullptr, 0, 0, nullptr, 0};
}

// Takes ownership of both icons. The old images go first, and a null first icon just leaves the
// button without images. The result is 0 on success and 1 when an icon cannot be measured or made,
// in which case all slots are emptied again.
DWORD CHoverButton::SetIconImages(HICON hIcon0, HICON hIcon1)
{
    FreeImages(TRUE);
    if (hIcon0 == nullptr)
    {
        if (GetSafeHwnd() != nullptr)
            Invalidate();
        return 0;
    }
    m_icons[0].hIcon = hIcon0;
    if (!MeasureIcon(hIcon0, m_icons[0].nWidth, m_icons[0].nHeight))
    {
        FreeImages(TRUE);
        return 1;
    }
    // Remembered before hIcon1 is overwritten, since a null result means failure only when a copy
    // was asked for; a null passed by the caller simply means no second icon.
    const bool made = IsSpecial(hIcon1, HB_IMAGE_DARKER) || IsSpecial(hIcon1, HB_IMAGE_GRAY);
    if (IsSpecial(hIcon1, HB_IMAGE_DARKER))
        hIcon1 = CreateDarkerIcon(hIcon0);
    else if (IsSpecial(hIcon1, HB_IMAGE_GRAY))
        hIcon1 = CreateGrayIcon(hIcon0);
    if (made && hIcon1 == nullptr)
    {
        FreeImages(TRUE);
        return 1;
    }
    if (hIcon1 != nullptr)
    {
        m_icons[1].hIcon = hIcon1;
        if (!MeasureIcon(hIcon1, m_icons[1].nWidth, m_icons[1].nHeight))
        {
            FreeImages(TRUE);
            return 1;
        }
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return 0;
}

DWORD CHoverButton::LoadIconImages(UINT nId0, int cx0, int cy0, UINT nId1, int cx1, int cy1)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HICON hIcon0 = static_cast<HICON>(LoadImageW(hInst, MAKEINTRESOURCEW(nId0), IMAGE_ICON, cx0, cy0, 0));
    HICON hIcon1 = nullptr;
    // The special ids become special handles, and SetIconImages then makes the copy from the first
    // icon.
    if (nId1 == HB_GRAY_ID)
        hIcon1 = HB_GRAY_ICON;
    else if (nId1 == HB_DARKER_ID)
        hIcon1 = HB_DARKER_ICON;
    else if (nId1 != 0)
        hIcon1 = static_cast<HICON>(LoadImageW(hInst, MAKEINTRESOURCEW(nId1), IMAGE_ICON, cx1, cy1, 0));
    // Without a first icon the second one is not handed on, so it is destroyed here unless it is
    // only a marker.
    if (hIcon0 == nullptr && hIcon1 != nullptr && !IsSpecial(hIcon1, HB_IMAGE_GRAY) &&
        !IsSpecial(hIcon1, HB_IMAGE_DARKER))
        DestroyIcon(hIcon1);
    return SetIconImages(hIcon0, hIcon0 != nullptr ? hIcon1 : nullptr);
}

DWORD CHoverButton::LoadIconImages(UINT nId0, UINT nId1)
{
    return LoadIconImages(nId0, 0, 0, nId1, 0, 0);
}

// Works like SetIconImages, but each bitmap also needs its size and a mask made from its
// transparent colour. The result is 1 when a bitmap cannot be read or made and 2 when a mask
// fails; both empty the slots.
DWORD CHoverButton::SetBitmapImages(HBITMAP hBitmap0, COLORREF crTrans0, HBITMAP hBitmap1, COLORREF crTrans1)
{
    FreeImages(TRUE);
    if (hBitmap0 == nullptr)
    {
        if (GetSafeHwnd() != nullptr)
            Invalidate();
        return 0;
    }
    m_bitmaps[0].hBitmap = hBitmap0;
    m_bitmaps[0].crTrans = crTrans0;
    BITMAP info = {};
    if (GetObjectW(hBitmap0, sizeof(info), &info) == 0)
    {
        FreeImages(TRUE);
        return 1;
    }
    m_bitmaps[0].nWidth = info.bmWidth;
    m_bitmaps[0].nHeight = info.bmHeight;
    // The copy has to be made before the mask, because CreateBitmapMask blackens the transparent
    // pixels of the bitmap it is given, and the transform could then no longer tell them by their
    // colour.
    const bool made = IsSpecial(hBitmap1, HB_IMAGE_DARKER) || IsSpecial(hBitmap1, HB_IMAGE_GRAY);
    if (IsSpecial(hBitmap1, HB_IMAGE_DARKER))
        hBitmap1 = CreateDarkerBitmap(hBitmap0, info.bmWidth, info.bmHeight, crTrans0);
    else if (IsSpecial(hBitmap1, HB_IMAGE_GRAY))
        hBitmap1 = CreateGrayBitmap(hBitmap0, info.bmWidth, info.bmHeight, crTrans0, 0);
    // A made copy keeps the first bitmap's transparent pixels, so its mask must look for that
    // colour and not for the one passed in.
    if (made)
        crTrans1 = crTrans0;
    if (made && hBitmap1 == nullptr)
    {
        FreeImages(TRUE);
        return 1;
    }
    m_bitmaps[0].hMask = CreateBitmapMask(hBitmap0, info.bmWidth, info.bmHeight, crTrans0);
    if (m_bitmaps[0].hMask == nullptr)
    {
        // The second bitmap is not in a slot yet, so FreeImages would miss it.
        if (hBitmap1 != nullptr)
            DeleteObject(hBitmap1);
        FreeImages(TRUE);
        return 2;
    }
    if (hBitmap1 != nullptr)
    {
        m_bitmaps[1].hBitmap = hBitmap1;
        m_bitmaps[1].crTrans = crTrans1;
        BITMAP info1 = {};
        if (GetObjectW(hBitmap1, sizeof(info1), &info1) == 0)
        {
            FreeImages(TRUE);
            return 1;
        }
        m_bitmaps[1].nWidth = info1.bmWidth;
        m_bitmaps[1].nHeight = info1.bmHeight;
        m_bitmaps[1].hMask = CreateBitmapMask(hBitmap1, info1.bmWidth, info1.bmHeight, crTrans1);
        if (m_bitmaps[1].hMask == nullptr)
        {
            FreeImages(TRUE);
            return 2;
        }
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate();
    return 0;
}

DWORD CHoverButton::LoadBitmapImages(UINT nId0, COLORREF crTrans0, UINT nId1, COLORREF crTrans1)
{
    HINSTANCE hInst = AfxGetResourceHandle();
    HBITMAP hBitmap0 = static_cast<HBITMAP>(LoadImageW(hInst, MAKEINTRESOURCEW(nId0), IMAGE_BITMAP, 0, 0, 0));
    HBITMAP hBitmap1 = nullptr;
    if (nId1 == HB_GRAY_ID)
        hBitmap1 = HB_GRAY_BITMAP;
    else if (nId1 == HB_DARKER_ID)
        hBitmap1 = HB_DARKER_BITMAP;
    else if (nId1 != 0)
        hBitmap1 = static_cast<HBITMAP>(LoadImageW(hInst, MAKEINTRESOURCEW(nId1), IMAGE_BITMAP, 0, 0, 0));
    // As with icons, a second bitmap that will not be handed on is deleted here, but a marker is
    // not a real handle and must not be.
    if (hBitmap0 == nullptr && hBitmap1 != nullptr && !IsSpecial(hBitmap1, HB_IMAGE_GRAY) &&
        !IsSpecial(hBitmap1, HB_IMAGE_DARKER))
        DeleteObject(hBitmap1);
    return SetBitmapImages(hBitmap0, crTrans0, hBitmap0 != nullptr ? hBitmap1 : nullptr, crTrans1);
}

HBITMAP CHoverButton::CreateGrayBitmap(HBITMAP hBitmap, DWORD dwWidth, DWORD dwHeight, COLORREF crTrans, int nOffset)
{
    return TransformBitmap(hBitmap, dwWidth, dwHeight, crTrans, [nOffset](COLORREF c) {
        // The weights add up to 0.8, so white turns into 204. An offset of 80 would make that 284,
        // which the limit brings back to 255.
        int g = static_cast<int>(0.2 * GetRValue(c) + 0.4 * GetGValue(c) + 0.2 * GetBValue(c)) + nOffset;
        if (g > 255)
            g = 255;
        if (g < 0)
            g = 0;
        return RGB(g, g, g);
    });
}

HBITMAP CHoverButton::CreateDarkerBitmap(HBITMAP hBitmap, DWORD dwWidth, DWORD dwHeight, COLORREF crTrans)
{
    return TransformBitmap(hBitmap, dwWidth, dwHeight, crTrans, [](COLORREF c) { return DarkenColor(c, 0.25); });
}

COLORREF CHoverButton::DarkenColor(COLORREF crColor, double dFactor)
{
    // A factor outside the range above 0 up to 1 leaves the colour as it is. With 0.25 a channel
    // of 200 becomes 150, and 1.0 gives black.
    if (dFactor <= 0.0 || dFactor > 1.0)
        return crColor;
    auto darken = [dFactor](int c) { return static_cast<int>(c - c * dFactor); };
    return RGB(darken(GetRValue(crColor)), darken(GetGValue(crColor)), darken(GetBValue(crColor)));
}

HICON CHoverButton::CreateGrayIcon(HICON hIcon)
{
    return TransformIcon(hIcon, [](COLORREF c) {
        // These weights add up to 1, so brightness is kept: pure red becomes 76 in each channel.
        int g = static_cast<int>(0.299 * GetRValue(c) + 0.587 * GetGValue(c) + 0.114 * GetBValue(c));
        return RGB(g, g, g);
    });
}

HICON CHoverButton::CreateDarkerIcon(HICON hIcon)
{
    return TransformIcon(hIcon, [](COLORREF c) { return DarkenColor(c, 0.25); });
}

// Returns a one-bit mask, 1 where the pixel has the transparent colour, and changes the given
// bitmap too: its transparent pixels turn black, as the OR copy in DrawBitmapImage needs. The
// caller owns the mask.
HBITMAP CHoverButton::CreateBitmapMask(HBITMAP hBitmap, DWORD dwWidth, DWORD dwHeight, COLORREF crTrans)
{
    if (hBitmap == nullptr || dwWidth == 0 || dwHeight == 0)
        return nullptr;
    ScopedGdiObject<HBITMAP> mask(CreateBitmap(static_cast<int>(dwWidth), static_cast<int>(dwHeight), 1, 1, nullptr));
    ScopedMemoryDC src(nullptr);
    ScopedMemoryDC dst(nullptr);
    if (mask == nullptr || src == nullptr || dst == nullptr)
        return nullptr;
    {
        ScopedSelect srcBitmap(src, hBitmap);
        ScopedSelect dstBitmap(dst, mask);
        const int w = static_cast<int>(dwWidth), h = static_cast<int>(dwHeight);
        // Copying colour to one bit sets a bit where the pixel equals the source's background
        // colour, so the transparent colour goes there.
        SetBkColor(src, crTrans);
        BitBlt(dst, 0, 0, w, h, src, 0, 0, SRCCOPY);
        // From one bit to colour, 0 takes the text colour and 1 the background colour. The AND
        // therefore keeps opaque pixels (white) and clears transparent ones (black).
        SetTextColor(src, RGB(255, 255, 255));
        SetBkColor(src, RGB(0, 0, 0));
        BitBlt(src, 0, 0, w, h, dst, 0, 0, SRCAND);
    }
    // Handed out only after the block above has ended and the bitmap is no longer selected.
    return mask.Release();
}

void CHoverButton::PreSubclassWindow()
{
    // The type must be read before ModifyStyle writes BS_OWNERDRAW over the same bits. BS_CHECKBOX
    // (2) and BS_AUTOCHECKBOX (3) carry the 0x2 bit, while a plain push button (0) and a default
    // one (1) do not.
    const DWORD style = GetStyle();
    m_nButtonType = style & 0x1F;
    if (style & 0x2)
        m_bCheckBoxMode = TRUE;
    if (m_nButtonType == BS_DEFPUSHBUTTON)
    {
        m_bIsDefault = TRUE;
        m_nButtonType = 0;
    }
    ModifyStyle(0x1F, BS_OWNERDRAW, SWP_FRAMECHANGED);
    CButton::PreSubclassWindow();
}

BOOL CHoverButton::PreTranslateMessage(MSG* pMsg)
{
    EnsureToolTip();
    if (m_ToolTip.GetSafeHwnd() != nullptr)
        m_ToolTip.RelayEvent(pMsg);
    // The second press of a fast double click is treated as an ordinary press, so quick clicking
    // counts each time.
    if (pMsg->message == WM_LBUTTONDBLCLK)
        pMsg->message = WM_LBUTTONDOWN;
    return CButton::PreTranslateMessage(pMsg);
}

LRESULT CHoverButton::OnSetCheck(WPARAM wParam, LPARAM)
{
    if (!m_bCheckBoxMode)
        return 0;
    // There is no third state: indeterminate is stored as checked.
    m_bChecked = wParam == BST_CHECKED || wParam == BST_INDETERMINATE;
    Invalidate();
    return 0;
}

LRESULT CHoverButton::OnGetCheck(WPARAM, LPARAM)
{
    return m_bChecked;
}

LRESULT CHoverButton::OnSetStyle(WPARAM wParam, LPARAM lParam)
{
    // Only the default state is taken from the request. Clearing 0x14 and adding BS_OWNERDRAW
    // (0x0B) makes the five type bits 0x0B whatever came in, so a dialog that moves its default
    // button cannot end the owner drawing.
    const UINT type = static_cast<UINT>(wParam) & 0x1F;
    if (type == BS_DEFPUSHBUTTON)
        m_bIsDefault = TRUE;
    else if (type == BS_PUSHBUTTON)
        m_bIsDefault = FALSE;
    return DefWindowProc(BM_SETSTYLE, (wParam & ~static_cast<WPARAM>(0x14)) | BS_OWNERDRAW, lParam);
}

UINT CHoverButton::OnGetDlgCode()
{
    UINT code = static_cast<UINT>(Default());
    // The style bits no longer tell a default button from a plain one, so the dialog manager gets
    // the answer from the remembered flag.
    code |= m_bIsDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON;
    return code;
}

HBRUSH CHoverButton::CtlColor(CDC*, UINT)
{
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

void CHoverButton::OnSysColorChange()
{
    CButton::OnSysColorChange();
    // Fills the whole colour table anew, so colours given through SetColor are replaced as well.
    SetDefaultColors(TRUE);
}

void CHoverButton::OnEnable(BOOL bEnable)
{
    CButton::OnEnable(bEnable);
    if (!bEnable)
    {
        HWND hParent = ::GetParent(m_hWnd);
        HWND hNext = hParent != nullptr ? ::GetNextDlgTabItem(hParent, m_hWnd, FALSE) : nullptr;
        if (hNext != nullptr && hNext != m_hWnd)
            ::SetFocus(hNext);
        else if (hParent != nullptr)
            ::SetFocus(hParent);
        CancelHover();
    }
}

void CHoverButton::OnKillFocus(CWnd* pNewWnd)
{
    CButton::OnKillFocus(pNewWnd);
    CancelHover();
}

void CHoverButton::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    CButton::OnActivate(nState, pWndOther, bMinimized);
    if (nState == WA_INACTIVE)
        CancelHover();
}

void CHoverButton::OnCancelMode()
{
    CButton::OnCancelMode();
    CancelHover();
}

void CHoverButton::CancelHover()
{
    // Repaints only when the state really changes, so the many messages that end here cost nothing
    // while the button is idle.
    if (m_bHovering)
    {
        m_bHovering = FALSE;
        Invalidate();
    }
}

void CHoverButton::OnMouseMove(UINT nFlags, CPoint point)
{
    CButton::OnMouseMove(nFlags, point);
    // A drag that began elsewhere does not light up the button.
    if ((nFlags & MK_LBUTTON) && !m_bHovering)
        return;
    POINT cursor;
    GetCursorPos(&cursor);
    // While the button holds the mouse, moves from outside arrive here too, so the window under
    // the cursor decides.
    if (::WindowFromPoint(cursor) == m_hWnd)
    {
        if (!m_bHovering)
        {
            m_bHovering = TRUE;
            Invalidate();
            // A leave request is used up by one leave message, so each new hover asks again.
            TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&track);
        }
    }
    else
    {
        CancelHover();
    }
}

void CHoverButton::OnMouseLeave()
{
    CancelHover();
}

// Toggles the check or opens the menu. The result is FALSE in each case, so the reflected click
// goes on to the parent as well.
BOOL CHoverButton::OnClicked()
{
    SetFocus();
    if (m_bCheckBoxMode)
    {
        m_bChecked = !m_bChecked;
        Invalidate();
        return FALSE;
    }
    if (m_pMenu)
    {
        m_bMenuOpen = TRUE;
        Invalidate();
        // Paints the pressed look now, because tracking the menu does not return until it closes.
        UpdateWindow();
        // Tracked with the button as the owner window, so the kit's items
        // are measured and keyed through the button.
        CMenu* pPopup = m_pMenu->GetDrawnSubMenu(0);
        // Sent and not posted, so the receiver can adjust the popup before it appears. It gets the
        // popup as WPARAM, which can be null.
        if (m_hMenuCallbackWnd != nullptr)
            ::SendMessageW(m_hMenuCallbackWnd, m_nMenuCallbackMessage, reinterpret_cast<WPARAM>(pPopup),
                           m_lMenuCallbackParam);
        CRect rect;
        GetWindowRect(&rect);
        // TPM_RETURNCMD gives back the chosen command instead of sending it, and 0 means nothing
        // was chosen. The command is then posted to the menu's owner, which need not be the
        // button's parent.
        const UINT command =
            pPopup != nullptr
                ? static_cast<UINT>(pPopup->TrackPopupMenu(
                      TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, rect.left, rect.bottom, this))
                : 0;
        m_bMenuOpen = FALSE;
        Invalidate();
        if (command != 0 && m_hMenuOwner != nullptr)
            ::PostMessageW(m_hMenuOwner, WM_COMMAND, LOWORD(command), 0);
    }
    return FALSE;
}

DWORD CHoverButton::SetDropDownMenu(UINT nMenu, CWnd* pOwner, int nOption, UINT nToolBar, int cx, int cy,
                                    COLORREF crMask, BOOL bRepaint)
{
    // The old menu and its owner go first, so a failed load returns 1 and leaves the button with
    // no menu. The new one is stored only when it is complete.
    m_pMenu.reset();
    m_hMenuOwner = nullptr;
    if (nMenu != 0)
    {
        CDrawnMenu::SetMenuOption(nOption);
        auto pMenu = std::make_unique<CDrawnMenu>();
        if (!pMenu->LoadMenu(nMenu))
            return 1;
        if (nToolBar != 0)
        {
            // The mask colour and icon size are set before the toolbar is loaded.
            pMenu->SetBitmapBackground(crMask);
            pMenu->SetIconSize(cx, cy);
            if (!pMenu->LoadToolBar(nToolBar))
                return 1;
        }
        m_pMenu = std::move(pMenu);
        m_hMenuOwner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    }
    if (bRepaint && GetSafeHwnd() != nullptr)
        Invalidate();
    return 0;
}

DWORD CHoverButton::SetMenuCallback(CWnd* pWnd, UINT nMessage, LPARAM lParam)
{
    m_hMenuCallbackWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    m_nMenuCallbackMessage = nMessage;
    m_lMenuCallbackParam = lParam;
    return 0;
}

LRESULT CHoverButton::OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu)
{
    // Only menus the kit knows take its key handling; others get the standard one.
    if (m_pMenu && pMenu && CDrawnMenu::FromKitHandle(pMenu->GetSafeHmenu()))
        return CDrawnMenu::MenuChar(nChar, nFlags, pMenu);
    return CButton::OnMenuChar(nChar, nFlags, pMenu);
}

void CHoverButton::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    if (!CDrawnMenu::MeasureMenuItem(lpMeasureItemStruct))
        CButton::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

void CHoverButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const BOOL selected = (lpDIS->itemState & ODS_SELECTED) != 0;
    // A check box stays pressed while checked, and a menu button while its menu is open.
    if (m_bCheckBoxMode)
        m_bPressed = selected || m_bChecked;
    else
        m_bPressed = selected || (m_pMenu && m_bMenuOpen);
    m_bFocused = (lpDIS->itemState & ODS_FOCUS) != 0;
    m_bDisabled = (lpDIS->itemState & ODS_DISABLED) != 0;

    CRect item = lpDIS->rcItem;
    pDC->SetBkMode(TRANSPARENT);
    DrawBackground(pDC, &item);
    DrawBorder(pDC, &item);

    CString caption;
    GetWindowText(caption);
    // The image step moves the left edge of this rectangle past the image, so the caption must be
    // drawn last.
    CRect captionRect = item;
    const BOOL hasCaption = !caption.IsEmpty();
    if (m_icons[0].hIcon != nullptr)
        DrawIconImage(pDC, hasCaption, &item, &captionRect, m_bPressed, m_bDisabled);
    if (m_bitmaps[0].hBitmap != nullptr)
    {
        // The one-bit mask is drawn with these colours: its 1 bits must come out white and its 0
        // bits black for the AND copy to work.
        pDC->SetBkColor(RGB(255, 255, 255));
        pDC->SetTextColor(RGB(0, 0, 0));
        DrawBitmapImage(pDC, hasCaption, &item, &captionRect, m_bPressed, m_bDisabled);
    }
    if (hasCaption)
        DrawCaption(pDC, caption, &item, &captionRect, m_bPressed, m_bDisabled);
}

DWORD CHoverButton::DrawBackground(CDC* pDC, CRect* pRect)
{
    COLORREF colour;
    if (m_bHovering || m_bPressed)
        colour = m_crColors[HBC_BK_HOVER];
    else if (m_bFocused)
        colour = m_crColors[HBC_BK_FOCUS];
    else
        colour = m_crColors[HBC_BK_NORMAL];
    pDC->FillSolidRect(pRect, colour);
    return 0;
}

DWORD CHoverButton::DrawBorder(CDC* pDC, CRect* pRect)
{
    // Shadow on the top left looks sunken and highlight there looks raised; an idle button gets no
    // border.
    if (m_bPressed)
        pDC->Draw3dRect(pRect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHILIGHT));
    else if (m_bHovering)
        pDC->Draw3dRect(pRect, GetSysColor(COLOR_BTNHILIGHT), GetSysColor(COLOR_BTNSHADOW));
    return 0;
}

CRect CHoverButton::PrepareImageRect(BOOL bHasCaption, const CRect* pItem, CRect* pCaption, BOOL bPressed, int nWidth,
                                     int nHeight) const
{
    CRect image = *pItem;
    if (bHasCaption)
    {
        // With a caption, a 16 pixel image sits 3 pixels from the left and the caption starts 19
        // pixels in. Without one, the image is centred: in a width of 100 it starts at 42.
        image.left += kImageMargin;
        pCaption->left += nWidth + kImageMargin;
    }
    else
    {
        image.left += (pItem->Width() - nWidth) / 2;
    }
    image.top += (pItem->Height() - nHeight) / 2;
    image.right = image.left + nWidth;
    image.bottom = image.top + nHeight;
    if (bPressed && !m_bCheckBoxMode)
        image.OffsetRect(1, 1);
    return image;
}

int CHoverButton::ChooseSlot(BOOL bPressed, BOOL bSlot1Set) const
{
    // Slot 0 is the active image and slot 1 the idle one, with slot 0 standing in when slot 1 is
    // empty. A check box ignores hovering here.
    const BOOL active = m_bCheckBoxMode ? bPressed : (bPressed || m_bHovering);
    if (active)
        return 0;
    return bSlot1Set ? 1 : 0;
}

DWORD CHoverButton::DrawIconImage(CDC* pDC, BOOL bHasCaption, const CRect* pItem, CRect* pCaption, BOOL bPressed,
                                  BOOL bDisabled)
{
    const int slot = ChooseSlot(bPressed, m_icons[1].hIcon != nullptr);
    const IconSlot& icon = m_icons[slot];
    // Placed by the size of slot 0 whichever slot is drawn, so the caption does not move when the
    // images change.
    CRect image = PrepareImageRect(bHasCaption, pItem, pCaption, bPressed, m_icons[0].nWidth, m_icons[0].nHeight);
    pDC->DrawState(image.TopLeft(), CSize(icon.nWidth, icon.nHeight), icon.hIcon,
                   DST_ICON | (bDisabled ? DSS_DISABLED : DSS_NORMAL), static_cast<HBRUSH>(nullptr));
    return 0;
}

DWORD CHoverButton::DrawBitmapImage(CDC* pDC, BOOL bHasCaption, const CRect* pItem, CRect* pCaption, BOOL bPressed,
                                    BOOL bDisabled)
{
    const int slot = ChooseSlot(bPressed, m_bitmaps[1].hBitmap != nullptr);
    const BitmapSlot& bitmap = m_bitmaps[slot];
    CRect image = PrepareImageRect(bHasCaption, pItem, pCaption, bPressed, m_bitmaps[0].nWidth, m_bitmaps[0].nHeight);
    ScopedGdiObject<HBITMAP> gray(bDisabled ? CreateGrayBitmap(m_bitmaps[0].hBitmap, m_bitmaps[0].nWidth,
                                                               m_bitmaps[0].nHeight, m_bitmaps[0].crTrans, 80)
                                            : nullptr);
    const HBITMAP hDraw = gray != nullptr ? gray.Get() : bitmap.hBitmap;
    ScopedMemoryDC mem(pDC->m_hDC);
    if (mem != nullptr)
    {
        ScopedSelect mask(mem, bitmap.hMask);
        // The AND copy clears the opaque pixels and keeps the background where the mask is 1; the
        // OR copy then fills in the picture, whose transparent pixels are black.
        BitBlt(pDC->m_hDC, image.left, image.top, bitmap.nWidth, bitmap.nHeight, mem, 0, 0, SRCAND);
        ScopedSelect picture(mem, hDraw);
        BitBlt(pDC->m_hDC, image.left, image.top, bitmap.nWidth, bitmap.nHeight, mem, 0, 0, SRCPAINT);
    }
    return 0;
}

DWORD CHoverButton::DrawCaption(CDC* pDC, LPCTSTR lpszCaption, const CRect*, CRect* pCaption, BOOL bPressed,
                                BOOL bDisabled)
{
    if (bPressed && !m_bCheckBoxMode)
        pCaption->OffsetRect(1, 1);
    CRect centred = *pCaption;
    // Only measures: the rectangle shrinks to the wrapped text, and the offset then centres it.
    // Text 40 wide in a caption of 100 moves 30 to the right.
    pDC->DrawText(lpszCaption, -1, &centred, DT_WORDBREAK | DT_CENTER | DT_CALCRECT);
    centred.OffsetRect((pCaption->Width() - centred.Width()) / 2, (pCaption->Height() - centred.Height()) / 2);
    if (bDisabled)
    {
        // A highlight copy one pixel down and right, with the shadow copy over it, gives the
        // engraved look of disabled text.
        centred.OffsetRect(1, 1);
        pDC->SetTextColor(GetSysColor(COLOR_3DHILIGHT));
        pDC->DrawText(lpszCaption, -1, &centred, DT_WORDBREAK | DT_CENTER);
        centred.OffsetRect(-1, -1);
        pDC->SetTextColor(GetSysColor(COLOR_3DSHADOW));
        pDC->DrawText(lpszCaption, -1, &centred, DT_WORDBREAK | DT_CENTER);
        return 0;
    }
    int fg = HBC_FG_NORMAL, bk = HBC_BK_NORMAL;
    // The same order as in DrawBackground, so the text colour belongs to the background that was
    // filled.
    if (m_bHovering || bPressed)
    {
        fg = HBC_FG_HOVER;
        bk = HBC_BK_HOVER;
    }
    else if (m_bFocused)
    {
        fg = HBC_FG_FOCUS;
        bk = HBC_BK_FOCUS;
    }
    pDC->SetTextColor(m_crColors[fg]);
    pDC->SetBkColor(m_crColors[bk]);
    pDC->DrawText(lpszCaption, -1, &centred, DT_WORDBREAK | DT_CENTER);
    return 0;
}
