#pragma once
// What page objects ask of the editor around them, one small service for each subsystem that answers:
// the page editor ends a mouse action and runs a drag, the object kinds run the property sheet, the site
// project asks for a missing file, text editing makes the dummy text object, and the application shell
// answers from the user's preferences. Each subsystem installs its own service when the program starts;
// without it objects use the answers noted below, which ask nobody. Callers keep ownership; nullptr
// removes a service.

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Types.h"

class COleDataSource;
class CPropertyPage;
class CTolvekDoc;
class CTolvekObj;

// The page editor. Without it no mouse action is ended and nothing can be dragged.
class IMouseActionService {
public:
    virtual ~IMouseActionService() = default;
    // Ends the mouse action running in the active page view (as a released left button would).
    virtual void EndMouseAction() = 0;
    // Runs a drag with the copy, move and scroll effects and takes the data source; the drop effect.
    virtual int DoDragDrop(COleDataSource* source) = 0;
};
void SetMouseActionService(IMouseActionService* service);
IMouseActionService* GetMouseActionService();

// The object kinds. Without them nothing can be edited and the pages are left to the caller.
class IPropertySheetService {
public:
    virtual ~IPropertySheetService() = default;
    // Clears the help button of a property page.
    virtual void SetPropertyPageHelp(CPropertyPage* page, BOOL withHelp) = 0;
    // Runs the object property sheet with the caption and the pages (CPropertyPage pointers, in order) on
    // the object, recording its changes as one undo step, and deletes every page afterwards.
    virtual void RunPropertySheet(CTolvekObj* object, void* parent, const CString& caption,
                                  CPtrList& pages) = 0;
};
void SetPropertySheetService(IPropertySheetService* service);
IPropertySheetService* GetPropertySheetService();

// The site project. Without it every missing file cancels (2).
class IMissingFileService {
public:
    virtual ~IMissingFileService() = default;
    // The "Can't Find a File" question for a file the page needs: 27 Ignore, 28 Ignore All, 2 Cancel, 1
    // when the user found the file (the path then names it).
    virtual int LocateMissingFile(CTolvekDoc* page, CString& path) = 0;
};
void SetMissingFileService(IMissingFileService* service);
IMissingFileService* GetMissingFileService();

// Text editing. Without it a page gets no dummy text object.
class IDummyTextService {
public:
    virtual ~IDummyTextService() = default;
    // A new text object of 1 x 1 pixels at (1, 1), made without a view or font, or null.
    virtual CTolvekObj* CreateDummyTextObject() = 0;
};
void SetDummyTextService(IDummyTextService* service);
IDummyTextService* GetDummyTextService();

// The application shell: the user's preferences and the application's page-merge switch. Without it
// nothing is highlighted, no sound plays and locked objects always ask.
class IShellPreferences {
public:
    virtual ~IShellPreferences() = default;
    // TRUE while Open Page adds a page file's objects to the project: locked objects then move without
    // asking.
    virtual BOOL IsMergingPage() const = 0;
    // Which objects get a highlight frame: 0 none, 1 objects with a sound, 2 objects with a link, 3
    // overlapping objects, 4 overlapping objects and text published as a picture; and the frame's colour.
    virtual int GetWhatToHighlight() const = 0;
    virtual COLORREF GetHighlightColor() const = 0;
    // The "PlaySounds" preference: sounds play only while it is on.
    virtual BOOL GetPlaySounds() const = 0;
};
void SetShellPreferences(IShellPreferences* preferences);
IShellPreferences* GetShellPreferences();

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
