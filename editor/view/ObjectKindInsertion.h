#pragma once
// The page view's commands that make objects of kinds of the object kinds' own: a Flash movie or a
// HyperStudio stack the user chooses, placed a little inside the visible part of the page, and the
// selected picture turned into a protected graphic (a picture that keeps a link to its file). The kinds
// ask for their files themselves (IGalleryObjectItems) or are made by class name; while they are not
// built in, the commands are off and do nothing.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CTolvekViewBase;

// TRUE when the object kinds can make the object.
BOOL CanInsertFlashMovie();
BOOL CanInsertStack();
BOOL CanMakeProtectedGraphics();

// The kind asks for its file; the object goes onto the page as one undo step and is selected. FALSE when
// the user cancelled or nothing was added.
BOOL InsertFlashFromFile(CTolvekViewBase& view);
BOOL InsertStackFromFile(CTolvekViewBase& view);

// TRUE when exactly one object is selected, it is a picture, and protected graphics can be made.
BOOL CanTurnIntoProtectedGraphic(CTolvekViewBase& view);
// The selected picture, already saved to the file, gives way to a protected graphic of that file in its
// place, as one step. FALSE when nothing changed (the user was told when a step failed).
BOOL TurnIntoProtectedGraphic(CTolvekViewBase& view, const CString& path);
