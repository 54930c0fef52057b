// Temporary stand-in until the answer widgets land.
#pragma once
#define UM_WIDGET_VALUE 0x784
