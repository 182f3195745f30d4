#pragma once
// The two directions between a format record and the editing layer's formatting (TextFormat.js): the
// change a record asks for, written as the layer's argument, and the layer's reading of a selection
// turned back into a record. Headless, so the rules are checked without a web view.

#include "editor/text/base/TextFormatState.h"

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <vector>

// The undo step texts a format change is named by, with their string ids.
enum : UINT {
    IDS_UNDO_FONT_CHANGE = 202,
    IDS_UNDO_TEXT_COLOR = 203,
    IDS_UNDO_INDENTATION_CHANGE = 205,
    IDS_UNDO_TEXT_STYLE_CHANGE = 206,
    IDS_UNDO_JUSTIFICATION_CHANGE = 207,
    IDS_UNDO_TEXT_SIZE = 208,
    IDS_UNDO_REMOVE_LINKS = 242,
    IDS_UNDO_FONT_CHANGES = 487,
};
// The text of one of those ids; empty for any other.
const char* GetFormatStepText(UINT id);

// Where the list part of a change stands: no list asked for, asked for (the bullet choice must be made
// first), or chosen.
enum class BulletChoice { None, Cancelled, Remove, Disc, Circle, Square };
// TRUE when the change asks for bullets (its bullets or second list attribute is set).
BOOL WantsBullets(const CTextFormatState& change);

// The argument of the layer's applyFormat for a change: a script object literal, "{}" when the change
// asks for nothing. backwards is the Ctrl key: indents step back and headings get smaller. whole applies
// the change to all of the text.
CString MakeFormatChangeScript(const CTextFormatState& change, BOOL backwards, BulletChoice bullets,
                               BOOL whole = FALSE);

// The string id of what the layer reports it did: the one change's id, "Font Changes" for several, 0 for
// none.
UINT GetFormatAnswer(const CString& layerAnswer);

// Fills the record from the layer's reading of the format; a reading that failed (no answer, no range)
// leaves it alone. The record's mask stays as it was.
void ReadFormatAnswer(const CString& layerAnswer, CTextFormatState& state);

// Small readers of the layer's JSON answers: a number, a string, a boolean, or a list of strings by key
// at the top level; FALSE when the key is missing or holds another kind (null among them).
BOOL ReadJsonNumber(const CString& json, const char* key, double& value);
BOOL ReadJsonString(const CString& json, const char* key, CString& value);
// The JSON string whose opening quote stands at the position: its text, escapes undone; empty when no
// whole string starts there.
CString ReadJsonStringAt(const CString& json, int at);
BOOL ReadJsonBool(const CString& json, const char* key, BOOL& value);
BOOL ReadJsonStrings(const CString& json, const char* key, std::vector<CString>& values);
// A text as a script string literal: quotes, backslashes and control characters escaped, the other
// characters as they are (UTF-8).
CString QuoteScriptString(const CString& text);
