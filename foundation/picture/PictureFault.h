#pragma once

// Why a picture file gave no picture.
enum PictureFault
{
    PICTURE_FAULT_NONE,
    PICTURE_FAULT_UNREADABLE, // missing, or it cannot be opened
    PICTURE_FAULT_DAMAGED,    // damaged, or not a picture of its kind
    PICTURE_FAULT_TOO_LARGE,  // too large to be held in memory
};
