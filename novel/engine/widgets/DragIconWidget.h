// The icon dragging answer widget: icons from a strip picture are dragged
// from their home places into targets holding one icon each.
#pragma once

#include "AnswerWidget.h"
#include "ImageBuffer.h"

const int kDefaultIconTolerance = 20;

class CDragIconWidget : public CAnswerWidget
{
public:
    CDragIconWidget();

    void SetIconSize(SIZE size) { m_iconSize = size; }
    void SetKey(COLORREF crKey, int nTolerance);
    // The targets, then the icon homes, which take the icon size.
    void SetItems(const RECT* pRects) override;
    // The strip of icons side by side, icon k at x = k * icon width; false
    // when no picture could be read. pOwner decodes kinds the file readers
    // do not know.
    BOOL LoadIcons(LPCTSTR lpszPath, CWnd* pOwner = nullptr);

    void Render() override;

protected:
    explicit CDragIconWidget(AnswerKind kind);

    void OnPress(CPoint point) override;
    void OnDrag(CPoint point) override;
    void OnHover(CPoint point) override;
    void OnRelease(CPoint point) override;

    void DrawIcon(int nIcon, int x, int y);
    void SetIconCursor(bool bOverIcon);

    CImageBuffer m_icons;
    SIZE m_iconSize = {0, 0};
    COLORREF m_crKey = RGB(0, 0, 0);
    int m_nTolerance = kDefaultIconTolerance;
    int m_nDragIcon = -1; // the icon taken up while dragging
};
