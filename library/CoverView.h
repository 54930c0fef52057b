// The bookshelf's cover view: books and categories as covers, a page at a
// time.
#pragma once

#include "ShelfPageView.h"

class CCoverView : public CShelfPageView
{
};
