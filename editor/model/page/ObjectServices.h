#pragma once
// What page objects ask of the editor around them: the user's highlight preferences, the page view in
// which a mouse action runs, the property sheet, drag and drop, the missing-file question and the
// making of text objects. The application installs it; without it objects use the answers noted below,
// which ask nobody.

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Types.h"

class COleDataSource;
class CPropertyPage;
class CTolvekDoc;
class CTolvekObj;

class IObjectServices {
public:
    virtual ~IObjectServices() = default;

    // TRUE while Open Page adds a page file's objects to the project: locked objects then move without
    // asking. Default FALSE.
    virtual BOOL IsMergingPage() = 0;
    // Ends the mouse action running in the active page view (as a released left button would).
    virtual void EndMouseAction() = 0;

    // The preferences that decide which objects get a highlight frame: 0 none, 1 objects with a sound,
    // 2 objects with a link, 3 overlapping objects, 4 overlapping objects and text published as a
    // picture; and the frame's colour. Default 0.
    virtual int GetWhatToHighlight() = 0;
    virtual COLORREF GetHighlightColor() = 0;

    // Clears the help button of a property page.
    virtual void SetPropertyPageHelp(CPropertyPage* page, BOOL withHelp) = 0;
    // Runs the object property sheet with the caption and the pages (CPropertyPage pointers, in order)
    // on the object, recording its changes as one undo step, and deletes every page afterwards. Without
    // services nothing can be edited and the pages are left to the caller.
    virtual void RunPropertySheet(CTolvekObj* object, void* parent, const CString& caption,
                                  CPtrList& pages) = 0;

    // Runs a drag with the copy, move and scroll effects and takes the data source; the drop effect.
    virtual int DoDragDrop(COleDataSource* source) = 0;

    // The "Can't Find a File" question for a file the page needs: 27 Ignore, 28 Ignore All, 2 Cancel,
    // 1 when the user found the file (the path then names it). Default 2.
    virtual int LocateMissingFile(CTolvekDoc* page, CString& path) = 0;

    // A new text object of 1 x 1 pixels at (1, 1), made without a view or font, or null.
    virtual CTolvekObj* CreateDummyTextObject() = 0;
};

// The caller keeps ownership; nullptr removes the services.
void SetObjectServices(IObjectServices* services);
IObjectServices* GetObjectServices();

// The highlight frames of the page's objects; switched off while objects are drawn into a picture.
void SetHighlightDrawing(BOOL on);
BOOL IsHighlightDrawing();

// Kinds of objects that the base behaviour treats apart, found by their run-time class names, so the
// page model needs none of their classes: a text object (one edited in place), a picture object (a
// "CGraphicObject" or a kind of it), and an embedded sound or video.
BOOL IsKindOfClassName(const CObject* object, const char* className);
BOOL IsTextObject(const CTolvekObj* object);
BOOL IsPictureObject(const CTolvekObj* object);
BOOL IsMediaEmbedObject(const CTolvekObj* object);
