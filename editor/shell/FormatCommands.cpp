/*
 * Maps format command ids to text attributes through one constant table and works out what the
 * toolbar shows and applies. A command's row drives both directions: GetFormatUpdate turns the
 * text's state into enable and tick, while GetNewToggleState and then MakeFormatChange turn a
 * click or key into a change record. The font box functions only read their arguments and the size
 * list. The idle cadence is the one part with changing state, a single static counter.
 */
#include "FormatCommands.h"

#include "editor/res/CommandIds.h"

#include <cstdlib>

int CFormatIdleCadence::s_counter = 0;

namespace {
// Rows may share a mask: the four alignments differ by id, the indent kinds and heading steps by
// value. The mask of a Toggle row must have a case in MakeFormatChange, or the command changes
// nothing.
const std::vector<CFormatCommand> kCommands = {
    {ID_FORMAT_BOLD, TFS_BOLD, FormatAction::Toggle, 0, true},
    {ID_FORMAT_ITALIC, TFS_ITALIC, FormatAction::Toggle, 0, true},
    {ID_FORMAT_UNDERLINE, TFS_UNDERLINE, FormatAction::Toggle, 0, true},
    {ID_FORMAT_HYPERLINK, TFS_HYPERLINK, FormatAction::Toggle, 0, false},
    {ID_FORMAT_BULLETS, TFS_BULLETS, FormatAction::Toggle, 0, false},
    {ID_FORMAT_INCREASE_INDENT, TFS_INCREASE_INDENT, FormatAction::Toggle, 0, true},
    {ID_FORMAT_DECREASE_INDENT, TFS_DECREASE_INDENT, FormatAction::Toggle, 0, true},
    {ID_FORMAT_ALIGN_LEFT, TFS_ALIGNMENT, FormatAction::Alignment, 0, true},
    {ID_FORMAT_ALIGN_CENTER, TFS_ALIGNMENT, FormatAction::Alignment, 0, true},
    {ID_FORMAT_ALIGN_RIGHT, TFS_ALIGNMENT, FormatAction::Alignment, 0, true},
    {ID_FORMAT_ALIGN_FULL, TFS_ALIGNMENT, FormatAction::Alignment, 0, true},
    {ID_FORMAT_FIRST_LINE_INDENT, TFS_INDENT, FormatAction::Indent, INDENT_FIRST_LINE, true},
    {ID_FORMAT_HANGING_INDENT, TFS_INDENT, FormatAction::Indent, INDENT_HANGING, false},
    // Every line of the paragraph indented: the text side's kind 3.
    {ID_FORMAT_PARAGRAPH_INDENT, TFS_INDENT, FormatAction::Indent, INDENT_ALL_LINES, true},
    {ID_FORMAT_HEADING, TFS_HEADING, FormatAction::Toggle, 0, true},
    {ID_FORMAT_HEADING_UP, TFS_HEADING, FormatAction::HeadingStep, 1, false},
    {ID_FORMAT_HEADING_DOWN, TFS_HEADING, FormatAction::HeadingStep, -1, false},
    {ID_FORMAT_SPECIAL_CHARACTERS, 0, FormatAction::SpecialCharacters, 0, true},
};

const std::vector<int> kSizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
} // namespace

const std::vector<CFormatCommand>& GetFormatCommands() {
    return kCommands;
}

// The result points into the constant table, so the caller must not delete it; an unknown id gives
// null.
const CFormatCommand* FindFormatCommand(UINT id) {
    for (const CFormatCommand& c : kCommands) {
        if (c.id == id)
            return &c;
    }
    return nullptr;
}

CFormatUpdate GetFormatUpdate(const CFormatCommand& command, const CTextFormatState& state,
                              BOOL activeTextEditing) {
    CFormatUpdate u;
    switch (command.action) {
    case FormatAction::Alignment:
        u.enabled = state.GetState(TFS_ALIGNMENT) != -1;
        // The state holds the alignment as a command id, so the id itself is compared.
        u.checked = state.GetAlignment() == command.id;
        break;
    case FormatAction::Indent:
        // The button of the paragraph's indent kind shows ticked.
        u.enabled = state.GetFirstIndent() != -1;
        u.checked = u.enabled && state.GetIndentKind() == command.value;
        break;
    case FormatAction::SpecialCharacters:
        u.enabled = activeTextEditing != FALSE;
        break;
    case FormatAction::Toggle:
    case FormatAction::HeadingStep: {
        // A state of -1 disables the command and leaves it unticked. The heading steps go by the
        // same heading state as the heading toggle.
        int s = state.GetState(command.mask);
        u.enabled = s != -1;
        u.checked = s == 1;
        break;
    }
    }
    return u;
}

int GetNewToggleState(const CFormatCommand& command, int buttonTick, CommandSource source, int currentState) {
    if (command.hasButton && source == CommandSource::ToolbarButton)
        return buttonTick ? 1 : 0;
    // A key or menu inverts what the text shows now: the button's tick may be some idle passes old.
    return currentState == 1 ? 0 : 1;
}

BOOL MakeFormatChange(const CFormatCommand& command, int toggleState, CTextFormatState& change) {
    // The caller's record is overwritten before the action is looked at, so its old contents are
    // lost even when the answer is FALSE. toggleState matters only to Toggle commands.
    change = CTextFormatState(command.mask);
    switch (command.action) {
    case FormatAction::Toggle:
        switch (command.mask) {
        case TFS_BOLD:
            change.SetBold(toggleState);
            break;
        case TFS_ITALIC:
            change.SetItalic(toggleState);
            break;
        case TFS_UNDERLINE:
            change.SetUnderline(toggleState);
            break;
        case TFS_HYPERLINK:
            change.SetHyperlink(toggleState);
            break;
        case TFS_BULLETS:
            change.SetBullets(toggleState);
            break;
        case TFS_INCREASE_INDENT:
            change.SetIncreaseIndent(toggleState);
            break;
        case TFS_DECREASE_INDENT:
            change.SetDecreaseIndent(toggleState);
            break;
        case TFS_HEADING:
            change.SetHeading(toggleState);
            break;
        default:
            return FALSE;
        }
        return TRUE;
    case FormatAction::Alignment:
        change.SetAlignment(command.id, 1);
        return TRUE;
    case FormatAction::Indent:
        change.SetIndentKind(command.value);
        return TRUE;
    case FormatAction::HeadingStep:
        change.SetHeading(command.value);
        return TRUE;
    case FormatAction::SpecialCharacters:
        break;
    }
    return FALSE;
}

const std::vector<int>& GetFontSizes() {
    return kSizes;
}

int ReadFontSizeEntry(int selection, const char* text, int* foundIndex) {
    int found = -1;
    int size = 0;
    // A valid list selection wins and the text is not read: selection 4 gives size 12. Any other
    // index, such as -1, falls through to the text.
    if (selection >= 0 && selection < static_cast<int>(kSizes.size())) {
        size = kSizes[static_cast<size_t>(selection)];
        found = selection;
    } else {
        const char* p = text ? text : "";
        while (*p == ' ' || *p == '\t')
            ++p;
        int value = 0;
        bool digits = false;
        // Reading stops at the first non-digit, so "12pt" gives 12 and "10.5" gives 10. The bound
        // lets in at most six significant digits, which keeps the value far from overflowing an
        // int: "1234567" gives 123456.
        while (*p >= '0' && *p <= '9' && value < 100000) {
            value = value * 10 + (*p - '0');
            digits = true;
            ++p;
        }
        size = digits ? value : 0;
        // Only an entry of exactly that size is shown chosen: "1" must not look like "10".
        for (size_t i = 0; size != 0 && i < kSizes.size(); ++i) {
            if (kSizes[i] == size) {
                found = static_cast<int>(i);
                break;
            }
        }
    }
    if (foundIndex)
        *foundIndex = found;
    return size;
}

int FindFaceEntry(const std::vector<CString>& faces, const char* face) {
    CString wanted = face ? face : "";
    // An empty name would match the first face as a prefix in the second loop.
    if (wanted.IsEmpty())
        return -1;
    // Whole names are tried over the full list first, so "Arial" finds its own entry even when
    // "Arial Black" stands earlier.
    for (size_t i = 0; i < faces.size(); ++i) {
        if (faces[i].CompareNoCase(wanted) == 0)
            return static_cast<int>(i);
    }
    for (size_t i = 0; i < faces.size(); ++i) {
        if (faces[i].GetLength() >= wanted.GetLength() &&
            faces[i].Left(wanted.GetLength()).CompareNoCase(wanted) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// From 0, the first pass only counts and the second refreshes. The counter then goes to 3, and 28
// silent passes bring it to 31, so the 29th refreshes again.
IdleRefresh CFormatIdleCadence::OnIdlePass(bool focusInBoxOrNowhere) {
    if (s_counter == 1 || s_counter > 30) {
        // The counter is left alone here, so the refresh stays due: the buttons refresh on each
        // pass, and the boxes on the first pass after the focus has left them. Before it is due,
        // focus makes no difference.
        if (focusInBoxOrNowhere)
            return IdleRefresh::ButtonsOnly;
        s_counter = 3;
        return IdleRefresh::ButtonsAndBoxes;
    }
    ++s_counter;
    return IdleRefresh::Nothing;
}
