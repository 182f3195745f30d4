// Strings of the shell's dialogs: the project progress, the tip of the day, graphic compression and the
// progress window of long operations.
#include "platform/core/StringTable.h"

static const CStringTableRegistrar s_dialogStrings = {
    {105, "Please wait while your Project is being saved."},
    {118, "Saving Page:"},
    {232, "Set Graphic Compression"},
    {256, "Tips file does not exist in the Vantrel directory"},
    {258, "Trouble reading the tips file"},
    {677, "Opening Project: "},
    {679, "Please wait while your Project is being opened."},
    {20038, "Do you really want to cancel the current operation?"},
    {20039, "Canceling operation..."},
};
