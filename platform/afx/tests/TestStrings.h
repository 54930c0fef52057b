// String resources of the class-library tests.
#pragma once

#define IDS_TEST_PLAIN  101
#define IDS_TEST_CJK    102
#define IDS_TEST_FORMAT 103
