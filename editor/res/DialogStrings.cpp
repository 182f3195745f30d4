// Strings of the shell's dialogs: the project progress, the tip of the day, graphic compression and the
// progress window of long operations.
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"

static const CStringTableRegistrar s_dialogStrings = {
    {IDS_SAVING_WAIT, "Please wait while your Project is being saved."},
    {IDS_SAVING_ACTION, "Saving Page:"},
    {IDS_SET_COMPRESSION, "Set Graphic Compression"},
    {IDS_TIP_NO_FILE, "Tips file does not exist in the Vantrel directory"},
    {IDS_TIP_TROUBLE, "Trouble reading the tips file"},
    {IDS_OPENING_ACTION, "Opening Project: "},
    {IDS_OPENING_WAIT, "Please wait while your Project is being opened."},
    {IDS_CANCEL_QUESTION, "Do you really want to cancel the current operation?"},
    {IDS_CANCELLING, "Canceling operation..."},
};
