/*
 * Gives the frame tests the numbers by which they load their resources and tell commands, a button
 * and recent files apart.
 */
#pragma once
#define IDD_TEST_BAR           100
#define IDC_TEST_BUTTON        1001
#define IDB_TEST_STRIP         200
#define IDR_TEST_TOOLBAR       300
#define IDR_TEST_FRAME         400
#define ID_TEST_ONE            40001
#define ID_TEST_TWO            40002
#define ID_TEST_THREE          40003
#define ID_TEST_EXIT           40004
#define ID_TEST_UNUSED         40009
#define ID_FILE_MRU_FILE1_TEST 0xE110
