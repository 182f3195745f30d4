#pragma once
// Check Spelling of the page view: which text objects a run covers, and the spelling check that the
// text layer installs to check them (its dialog and the text objects' texts live above this layer).

#include "platform/core/Types.h"

#include <vector>

class CTolvekObj;
class CTolvekViewBase;

class IPageSpellingService {
public:
    virtual ~IPageSpellingService() = default;
    // Runs the check over the text objects, in order, for the view; the objects belong to its page.
    virtual void CheckSpelling(CTolvekViewBase& view, const std::vector<CTolvekObj*>& texts) = 0;
};

// Installed by the spelling layer when the program starts; without it the command is disabled.
void SetPageSpellingService(IPageSpellingService* service);
IPageSpellingService* GetPageSpellingService();

// The text objects of a run: with several objects selected, every selected text object in selection
// order; otherwise the text being edited, or else the one selected text object.
std::vector<CTolvekObj*> CollectSpellingObjects(CTolvekViewBase& view);
// The command is enabled while a text object is selected or being edited.
BOOL CanCheckSpelling(CTolvekViewBase& view);
// Gathers the texts, leaves the selection empty and in-place editing only where the check needs it,
// runs the check, and leaves the selection empty again afterwards. FALSE when nothing ran.
BOOL RunPageSpelling(CTolvekViewBase& view);
