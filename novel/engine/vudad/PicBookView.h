// The page view of PICBOOK books: pages cut only where the text has an
// ENDPAGE tag, each drawn full-size from the default layout state, so text
// never flows from one page to the next.
#pragma once

#include "NovelView.h"

class CPicBookView : public CNovelView
{
public:
    CPicBookView();

    void Paginate() override;
    void DrawPage(BOOL bFirst) override;
    // Kinds of book built on picture books read their own tags in the
    // layout's PreScanTag hook, which cutting pages at ENDPAGE calls.

protected:
    // One page a host page.
    int PageNumberToHostIndex(int nPage) const override;
};
