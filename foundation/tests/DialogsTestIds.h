/*
 * Numbers the raw-data resource the book fixture writes out as its cover.
 */
#pragma once

#define IDR_TEST_COVER 301
