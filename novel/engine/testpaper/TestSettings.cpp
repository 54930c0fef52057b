/*
 * Keeps the settings shared by a whole paper, resetting some for each pagination and copying the
 * identity texts from reserved variables in the table.
 */
#include "TestSettings.h"

#include "TestVarTable.h"

namespace {

const COLORREF kDefaultValueColour = RGB(0, 0, 255);

} // namespace

TestSettings::TestSettings() : valueColour(kDefaultValueColour), rightWrong(L"\u221A\u00D7") {}

void TestSettings::ResetForPaper()
{
    valueColour = kDefaultValueColour;
    for (TestPicture& picture : pictures)
        picture.file.Empty();
    for (CString& text : identity)
        text.Empty();
}

void TestSettings::RefreshIdentity(const CTestVarTable& table)
{
    // The TEST_IDENTITY values index both identity and the names in IdentityVarName, so all three
    // must keep the same order.
    for (int k = TEST_IDENTITY_NAME; k <= TEST_IDENTITY_SCHOOL; ++k)
    {
        TestVar v;
        if (table.Get(table.Find(IdentityVarName(k)), v))
            identity[k] = v.text;
    }
}

LPCWSTR IdentityVarName(int identity)
{
    static const LPCWSTR names[] = {L"%NAME%", L"%ID%", L"%CLASS%", L"%SCHOOL%"};
    return identity >= 0 && identity < 4 ? names[identity] : L"";
}
