/*
 * Exercises the string list, the arrays and their failure behaviour through small sequences of
 * edits. The two Join helpers flatten a container into one string, so a single comparison checks
 * both content and order. Within a test each step builds on the state left by the one before, so
 * changing an edit shifts the expectations after it.
 */
#include "AfxCore.h"

#include <gtest/gtest.h>

namespace {

CString Join(const CStringList& list)
{
    // A comma follows every element, the last included, so empty elements stay visible: "C", ""
    // and "A" give "C,,A,".
    CString s;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        s += list.GetNext(pos) + L",";
    return s;
}

CString Join(const CStringArray& arr)
{
    CString s;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        s += arr[i] + L",";
    return s;
}

TEST(CStringList, PositionsWalkInsertAndRemove)
{
    CStringList list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    POSITION b = list.AddTail(L"b");
    list.AddHead(L"a");
    list.AddTail(L"d");
    list.InsertAfter(b, L"c");
    list.InsertBefore(list.GetHeadPosition(), L"0");
    EXPECT_EQ(Join(list), L"0,a,b,c,d,");
    EXPECT_EQ(list.GetCount(), 5);
    EXPECT_EQ(list.GetHead(), L"0");
    EXPECT_EQ(list.GetTail(), L"d");

    EXPECT_EQ(list.Find(L"c"), list.FindIndex(3));
    EXPECT_EQ(list.Find(L"z"), nullptr);
    EXPECT_EQ(list.Find(L"a", list.Find(L"a")), nullptr); // searches after the start
    EXPECT_EQ(list.FindIndex(5), nullptr);

    // The position taken when "b" was added must still name that node after insertions on both
    // sides of it.
    list.RemoveAt(b);
    list.SetAt(list.Find(L"c"), L"C");
    EXPECT_EQ(list.RemoveHead(), L"0");
    EXPECT_EQ(list.RemoveTail(), L"d");
    EXPECT_EQ(Join(list), L"a,C,");

    CString back;
    for (POSITION pos = list.GetTailPosition(); pos;)
        back += list.GetPrev(pos);
    EXPECT_EQ(back, L"Ca");

    CStringList copy(list);
    list.AddTail(&list); // appending itself doubles it once
    EXPECT_EQ(Join(list), L"a,C,a,C,");
    EXPECT_EQ(Join(copy), L"a,C,");
    list.RemoveAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
}

TEST(CStringArray, AddInsertRemoveAndGrow)
{
    CStringArray arr;
    EXPECT_EQ(arr.GetUpperBound(), -1);
    EXPECT_EQ(arr.Add(L"a"), 0);
    EXPECT_EQ(arr.Add(L"c"), 1);
    arr.InsertAt(1, L"b");
    arr.InsertAt(0, L"-", 2);
    EXPECT_EQ(Join(arr), L"-,-,a,b,c,");
    arr.RemoveAt(0, 2);
    arr.SetAt(2, L"C");
    arr[0] = L"A";
    EXPECT_EQ(Join(arr), L"A,b,C,");
    // The argument refers into the array's own storage, which growing may move, so the value has
    // to survive the growth. Five elements result, with index 3 filled by an empty string.
    arr.SetAtGrow(4, arr[0]); // an element of the array itself
    EXPECT_EQ(Join(arr), L"A,b,C,,A,");
    arr.InsertAt(7, L"x"); // past the end grows first
    EXPECT_EQ(arr.GetSize(), 8);
    EXPECT_EQ(arr.GetUpperBound(), 7);

    CStringArray other;
    other.Copy(arr);
    EXPECT_EQ(other.Append(arr), 8);
    EXPECT_EQ(other.GetCount(), 16);
    // Inserting 8 elements at index 1 of 16 gives 24, and index 1 now holds the first element of
    // arr, "A".
    other.InsertAt(1, &arr);
    EXPECT_EQ(other.GetSize(), 24);
    EXPECT_EQ(other[1], L"A");
    other.SetSize(2);
    EXPECT_EQ(Join(other), L"A,A,");
    other.RemoveAll();
    EXPECT_TRUE(other.IsEmpty());
}

TEST(CArray, PlainElementsAreZeroedAndContiguous)
{
    CUIntArray arr;
    arr.SetSize(4);
    arr.SetAt(1, 7);
    const UINT* data = arr.GetData();
    EXPECT_EQ(data[0] + data[1] + data[2] + data[3], 7u);

    CPtrArray ptrs;
    int value = 5;
    ptrs.Add(&value);
    ptrs.Add(nullptr);
    EXPECT_EQ(*static_cast<int*>(ptrs[0]), 5);
    EXPECT_EQ(ptrs.GetAt(1), nullptr);

    CArray<CPoint, CPoint> points;
    points.Add(CPoint(1, 2));
    points.ElementAt(0).x = 3;
    EXPECT_EQ(points[0], CPoint(3, 2));
}

TEST(CArrayDeathTest, OutOfRangeIndexEndsTheProcess)
{
    CStringArray arr;
    arr.Add(L"a");
    // The statement runs in a child process, so the test itself carries on afterwards.
    EXPECT_DEATH(arr.GetAt(1), "");
    CStringList list;
    EXPECT_DEATH(list.RemoveHead(), "");
}

} // namespace
