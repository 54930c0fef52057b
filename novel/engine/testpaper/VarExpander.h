// The markup that shows a test variable where its VAR tag stands: the value
// in an answer field of VARPOS, in the value colour, with the picture of its
// grade beside it.
#pragma once

#include "TestSettings.h"
#include "TestVarTable.h"

// Replaces every VAR tag of a known variable by the markup that shows it;
// other tags and the text between them stay as they are. noteMode: the page
// is laid out with note marks (its HEAD asks for notes without punctuation).
CString ExpandVarTags(const CString& text, const CTestVarTable& table, const TestSettings& settings,
                      bool noteMode = false);

// The replacement of one VAR tag.
CString VarMarkup(const TestVar& v, const TestSettings& settings, bool noteMode = false);

// What an answer field shows, as markup: nothing before an answer and for the
// hidden types; typed characters come out as text, never as tags.
CString ShownValue(const TestVar& v, const TestSettings& settings, bool noteMode = false);

// A typed text made safe to stand between tags: each '<' becomes the
// backquoted '<' of the markup, and a backquote at the end is kept from
// pairing with the '<' of the tag that follows. The note marks have no
// escape: in note mode they become their full-width forms.
CString EscapeMarkupText(const CString& text, bool noteMode = false);

// Index of the '<' of the "</VARPOS>" that ends the answer field whose text
// starts at `from`, walking as the layout does (a typed "</VARPOS>" is text);
// -1 when there is none.
int FindAnswerFieldEnd(const WCHAR* text, int length, int from);
