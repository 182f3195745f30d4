#pragma once
// The text format toolbar's commands without the toolbar: which attribute each command changes, when
// it is enabled and ticked, the state a click or a key applies, the font size box's reading of what the
// user typed, and the idle refresh cadence.

#include "editor/text/base/TextFormatState.h"

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <vector>

enum class FormatAction {
    Toggle,      // an on/off attribute: the new state comes from the button or the key
    Alignment,   // the alignment becomes the command's own id
    Indent,      // the indent kind becomes the command's value
    HeadingStep, // one heading step up (+1) or down (-1)
    SpecialCharacters,
};

struct CFormatCommand {
    UINT id;
    DWORD mask;
    FormatAction action;
    int value;      // the indent kind or the heading step
    bool hasButton; // the format toolbar has a button for it
};

const std::vector<CFormatCommand>& GetFormatCommands();
const CFormatCommand* FindFormatCommand(UINT id);

struct CFormatUpdate {
    bool enabled = false;
    bool checked = false;
    bool operator==(const CFormatUpdate&) const = default;
};
// The enable and tick of a command from a record filled from the text being edited. Special Characters
// answers from activeTextEditing.
CFormatUpdate GetFormatUpdate(const CFormatCommand& command, const CTextFormatState& state,
                              BOOL activeTextEditing);

// Where a toggle command came from: its own toolbar button (which toggled its tick before the command
// arrived), or a key or menu item (which leave the tick alone).
enum class CommandSource { ToolbarButton, KeyOrMenu };
// The state a toggle applies. A click on a button applies the tick the click gave it; a key or menu (and
// every command without a button) inverts the state the text has now.
int GetNewToggleState(const CFormatCommand& command, int buttonTick, CommandSource source, int currentState);

// The record a command applies through the page view: its mask and the one attribute set; FALSE for a
// command that changes no attribute (Special Characters).
BOOL MakeFormatChange(const CFormatCommand& command, int toggleState, CTextFormatState& change);

// The font size box: its sixteen sizes, and the size of what it holds (a chosen entry, else the number
// typed at the start of the text after blanks and tabs; 0 when there is none). foundIndex gets the entry
// of exactly that size, -1 when the list has none.
const std::vector<int>& GetFontSizes();
int ReadFontSizeEntry(int selection, const char* text, int* foundIndex);
// The entry of a face: the first whose name equals it without case, else the first that begins with it;
// -1 for none.
int FindFaceEntry(const std::vector<CString>& faces, const char* face);

// The toolbar's idle refresh: on the second idle pass and then on every 29th; while the keyboard focus
// is in one of its boxes (or nowhere) the buttons refresh on every pass and the boxes keep what the user
// types. One counter for the whole program.
enum class IdleRefresh { Nothing, ButtonsOnly, ButtonsAndBoxes };
class CFormatIdleCadence {
public:
    static IdleRefresh OnIdlePass(bool focusInBoxOrNowhere);
    static int GetCounter() { return s_counter; }
    static void Reset() { s_counter = 0; }

private:
    static int s_counter;
};
