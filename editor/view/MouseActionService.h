#pragma once
// What page objects ask of the page editor: ending the mouse gesture of the active page view (a locked
// object that the user would not unlock ends it) and running a drag. The page editor installs its one
// service when the program starts.

#include "editor/model/page/ObjectServices.h"

class CMouseActionService : public IMouseActionService {
public:
    // Posts a released left button to the active page view.
    void EndMouseAction() override;
    // Without a window nothing can be dragged: the source is deleted and the effect is none (0). The page
    // view's window part runs real drags.
    int DoDragDrop(COleDataSource* source) override;
};
