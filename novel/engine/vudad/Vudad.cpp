// The page engine plug-in library.
#include "DashLine.h"
