#pragma once
// The page drop target's gallery items: a dropped gallery-item record goes to DropGalleryItem. Installed
// at start-up.

#include "editor/view/DropServices.h"

class CGalleryDropService : public IGalleryDrops {
public:
    // TRUE when the drop changed the page: some items (shapes, Flash movies) add their object as a step
    // of their own and answer 0, so a new step counts too.
    BOOL DropGalleryItem(CTolvekViewBase& view, const CDropRecord& record, CPoint point) override;
    // Page templates come with the galleries, later: nothing happens.
    BOOL RunPageWizard(const CDropRecord& record) override;
};
