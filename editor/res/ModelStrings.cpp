// Strings of the page model.
#include "platform/core/StringTable.h"

static const CStringTableRegistrar s_modelStrings = {
    {68, "Graphic Object Properties"},
    {70, "Background Object Properties"},
    {121, "The requested bitmap file is too big."},
    {165, "Untitled"},
    {167, "The sound file could not be opened: "},
    {168, "The sound file could not be read: "},
    {169, "Not enough memory to read the sound file."},
    {175, "An error occurred while reading your Project file. "},
    {176, "An error occurred while saving your web site file. "},
    {183, "Edit Link"},
    {322, "Object Properties"},
    {358, "Merging: "},
    {566, "Mouse is over a selected object. Resize with corner handles, distort with side handles. Double "
          "click to change its properties. Right click for menu."},
    {568, "The mouse is over an object on the page. Click to select it. Double click to change its "
          "properties. Right click for menu."},
    {577, "Mouse is over a Graphic object. Click to select it. Double click to edit its properties. Right "
          "click for menu."},
};
