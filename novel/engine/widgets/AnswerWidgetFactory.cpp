/*
 * Builds a ready, visible answer widget from a slot, or returns null and frees whatever was made
 * so far. ReadAnswerObject decides the kind; a line widget only needs its colour, while an icon
 * widget first has its picture fetched and loaded. Both then pass through Finish, which sets the
 * shared state, stored links included, and creates the window last.
 */
#include "AnswerWidgetFactory.h"

#include "AnswerObject.h"
#include "DragIconBoxWidget.h"
#include "Resource.h"

namespace {

// Settings both kinds share; the window comes last, so that its first
// drawing shows the whole stored answer.
std::unique_ptr<CWnd> Finish(std::unique_ptr<CAnswerWidget> pWidget, const AnswerObject& answer, CWnd* pView,
                             HDC hPageDC, const CString* pStoredLinks, UINT nID)
{
    pWidget->SetName(answer.name);
    pWidget->SetFrames(answer.frames);
    // Counts come before items and links: setting them sizes both lists anew, with empty
    // rectangles and no links, and would wipe anything set earlier.
    pWidget->SetCounts(answer.left, answer.right);
    pWidget->SetItems(answer.items.data());
    // The offset is the widget's own place in the view, so the background copied from the page
    // lines up with what surrounds it.
    pWidget->SetPage(hPageDC, POINT{answer.rect.left, answer.rect.top});
    if (pStoredLinks)
        pWidget->SetLinks(*pStoredLinks);
    if (!pWidget->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, answer.rect, pView, nID))
        return nullptr;
    return pWidget;
}

std::unique_ptr<CDragIconWidget> MakeIconWidget(const AnswerObject& answer, CWnd* pView, const PageFileFetch& fetch)
{
    CString strFile = answer.iconFile.c_str();
    // The call rewrites strFile from the page's name to a local path, and its result says whether
    // that file must be deleted here.
    const bool bWorkCopy = fetch(strFile);
    if (strFile.IsEmpty())
        return nullptr;
    std::unique_ptr<CDragIconWidget> pWidget;
    if (answer.kind == ANSWER_ICON_BOXES)
    {
        std::unique_ptr<CDragIconBoxWidget> pBoxes(new CDragIconBoxWidget);
        // Set while the pointer still has the box type, since the base class has no fill order.
        pBoxes->SetFillOrder(answer.fillOrder);
        pWidget = std::move(pBoxes);
    }
    else
        pWidget.reset(new CDragIconWidget);
    const BOOL bLoaded = pWidget->LoadIcons(strFile, pView);
    // Deleted before the load result is tested, so a work copy does not stay behind when the
    // picture cannot be read.
    if (bWorkCopy)
        DeleteFileW(strFile);
    if (!bLoaded)
        return nullptr;
    // The icon size must be known before Finish calls SetItems, which uses it to size the icon
    // homes.
    pWidget->SetIconSize(answer.iconSize);
    pWidget->SetKey(answer.key, answer.tolerance);
    return pWidget;
}

} // namespace

std::unique_ptr<CWnd> CreateAnswerWidget(const MediaSlot& object, CWnd* pView, HDC hPageDC, const PageFileFetch& fetch,
                                         const CString* pStoredLinks)
{
    AnswerObject answer;
    if (!ReadAnswerObject(object, answer))
        return nullptr;
    if (answer.kind == ANSWER_LINES)
    {
        std::unique_ptr<CAnswerWidget> pWidget(new CAnswerWidget);
        pWidget->SetColour(answer.colour);
        return Finish(std::move(pWidget), answer, pView, hPageDC, pStoredLinks, IDC_ENGINE_LINK_WIDGET);
    }
    std::unique_ptr<CDragIconWidget> pWidget = MakeIconWidget(answer, pView, fetch);
    if (!pWidget)
        return nullptr;
    return Finish(std::move(pWidget), answer, pView, hPageDC, pStoredLinks, IDC_ENGINE_DRAG_WIDGET);
}
