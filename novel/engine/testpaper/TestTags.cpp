/*
 * Applies VAR and SET tags to the variable table and the paper's settings. Both readers first
 * gather all attributes and act afterwards, so the order of attributes in a tag does not matter. A
 * VAR tag builds a complete TestVar and adds it if its identifier is new. A SET tag is routed by
 * its NAME: reserved names change a setting or the time limit, and any other name is looked up as
 * a variable.
 */
#include "TestTags.h"

#include <climits>
#include <cwchar>

#include "DecimalText.h"
#include "TextEdits.h"

namespace {

bool Is(const WCHAR* name, const WCHAR* expected)
{
    return wcscmp(name, expected) == 0;
}

// What a SET tag says, read before its name decides what it changes.
struct SetTagValues
{
    CString name;
    CString text;
    int array[3] = {0, 0, 20}; // offsets and tolerance of a picture
    COLORREF colour = RGB(255, 255, 255);
    int varInteger = 0;
    float varReal = 0;
};

SetTagValues ReadSetValues(const TagRecord& tag)
{
    SetTagValues s;
    ForHandledAttributes(tag, [&](const TagAttribute& a) {
        if (Is(a.name, L"NAME"))
            s.name = a.value;
        else if (Is(a.name, L"TEXT"))
            s.text = a.value;
        else if (Is(a.name, L"ARRAY"))
        {
            const int defaults[3] = {0, 0, 20};
            int values[3];
            const int read = ParseIntList(a.value, values, 3);
            // Missing numbers take their defaults: a list of just 5 and 8 gives offsets 5, 8 and
            // tolerance 20.
            for (int k = 0; k < 3; ++k)
                s.array[k] = k < read ? values[k] : defaults[k];
        }
        else if (Is(a.name, L"COLOR"))
        {
            // Room for a fourth number lets an overlong list be told from one of exactly three;
            // any count but 3 leaves the colour as it was.
            int rgb[4];
            if (ParseIntList(a.value, rgb, 4) == 3)
                s.colour = RGB(rgb[0], rgb[1], rgb[2]);
        }
        else if (Is(a.name, L"VAR"))
        {
            s.varInteger = a.integer;
            s.varReal = a.real;
        }
    });
    return s;
}

int PictureOfName(const CString& name)
{
    if (name == L"RIGHTIMAGE")
        return TEST_PICTURE_RIGHT;
    if (name == L"ERRORIMAGE")
        return TEST_PICTURE_ERROR;
    if (name == L"PARTIMAGE")
        return TEST_PICTURE_PART;
    return -1;
}

} // namespace

// Cuts at the same length as SetTestVarId, so the result matches the identifier stored by
// ReadVarTag.
CString VarTagId(const TagRecord& tag)
{
    CString id;
    ForTagAttributes(tag, kTagAttributes, [&](const TagAttribute& a) {
        if (Is(a.name, L"ID"))
            id = CString(a.value, static_cast<int>(wcsnlen(a.value, kTestVarIdUnits)));
    });
    return id;
}

void ReadVarTag(const TagRecord& tag, CTestVarTable& table)
{
    TestVar v;
    CString init;
    ForTagAttributes(tag, kTagAttributes, [&](const TagAttribute& a) {
        if (Is(a.name, L"ID"))
            SetTestVarId(v, a.value);
        else if (Is(a.name, L"TYPE"))
            v.type = a.integer;
        else if (Is(a.name, L"ML"))
            v.fieldWidth = a.integer;
        else if (Is(a.name, L"KEY"))
            v.key = a.value;
        else if (Is(a.name, L"DESVAR"))
            v.scoreTargets = a.value;
        else if (Is(a.name, L"SCORE"))
            v.score = a.real;
        else if (Is(a.name, L"COLOR") && ReadTagColor(a.value, v.colour))
            v.colourFlag = 1;
        else if (Is(a.name, L"INIT"))
            init = a.value;
    });
    // INIT waits until the loop is over because its meaning depends on TYPE, which may follow it.
    // The text is read in all three forms and the type picks: "3" for TVT_CHOICE gives item 3 and
    // letter "D". The variable still counts as unanswered.
    if (!init.IsEmpty())
        SetValueFromMarkup(v, init, ReadDecimalInt(init), ReadDecimalDouble(init));
    if (table.Find(TestVarIdText(v)) == -1)
        table.Add(v);
}

SetTagEffect ReadSetTag(const TagRecord& tag, CTestVarTable& table, TestSettings& settings)
{
    SetTagEffect effect = {FALSE, 0, 0};
    const SetTagValues s = ReadSetValues(tag);
    const int picture = PictureOfName(s.name);
    if (s.name == L"VARCOLOR")
        settings.valueColour = s.colour;
    else if (s.name == L"RWC")
        settings.rightWrong = s.text;
    else if (s.name == L"TIME")
    {
        effect.timeSet = TRUE;
        effect.minutes = s.varInteger;
        // Multiplied in 64 bits and then clamped, since 40000000 minutes would overflow an int.
        // The minutes themselves are passed on unclamped.
        const long long seconds = static_cast<long long>(s.varInteger) * 60;
        effect.seconds = seconds > INT_MAX ? INT_MAX : seconds < INT_MIN ? INT_MIN : static_cast<int>(seconds);
    }
    else if (picture >= 0)
    {
        // Every field is replaced, so an attribute left out returns to its default, and a tag
        // without TEXT removes the picture.
        TestPicture& p = settings.pictures[picture];
        p.file = s.text.Left(kTestPictureNameUnits);
        p.key = s.colour;
        p.x = s.array[0];
        p.y = s.array[1];
        p.tolerance = s.array[2];
    }
    else
    {
        TestVar v;
        // Reached only for names not reserved above, so a variable called TIME cannot be set by a
        // tag. An unknown name changes nothing.
        const int i = table.Find(s.name);
        if (table.Get(i, v))
        {
            SetValueFromMarkup(v, s.text, s.varInteger, s.varReal);
            table.Set(i, v);
        }
    }
    return effect;
}
