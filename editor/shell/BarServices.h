#pragma once
// What the main window's commands ask of its two docked bars. The page list bar and the gallery bar
// implement these next to their window classes; the commands find them behind the frame's bar slots.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

class ILinksGallery;
class ISiteProject;

// A docked bar's show and hide from the View menu.
class IToggleBar {
public:
    virtual ~IToggleBar() = default;
    // Hides the bar when it shows, shows it otherwise.
    virtual void ToggleBar() = 0;
    virtual BOOL IsBarVisible() const = 0;
};

// The page list: one row per project page, in project order.
class IPageListRows {
public:
    virtual ~IPageListRows() = default;
    // The first selected row, or -1.
    virtual int GetSelectedRow() const = 0;
    virtual int GetRowCount() const = 0;
    virtual CString GetRowText(int row) const = 0;
    virtual void SetRowText(int row, const char* name) = 0;
    // Image 0 marks the home page, 1 any other page.
    virtual void InsertRow(int index, const char* name, int image) = 0;
    // FALSE when the row cannot be added.
    virtual BOOL AppendRow(const char* name, int image) = 0;
    virtual void DeleteRow(int row) = 0;
    virtual void DeleteAllRows() = 0;
    // The first row whose text is the name, compared without case.
    virtual void DeleteRowByName(const char* name) = 0;
    // Sets every row's picture from the project and redraws the list.
    virtual void UpdatePageIcons(const ISiteProject& project) = 0;
    // A page name no row bears: the base (or "Untitled" when null) and a number from start on.
    virtual CString MakeUniqueName(const char* base, int start) = 0;
    // TRUE when the row may take the new name; tells the user why not otherwise.
    virtual BOOL ValidatePageName(int row, const char* newName, const char* oldName) = 0;
    // Repaints the rows at once.
    virtual void RedrawRows() = 0;
};

// The gallery bar's tabs.
class IGalleryTabsAccess {
public:
    virtual ~IGalleryTabsAccess() = default;
    // The content kind of the current tab when it is the first tab of its kind; -1 otherwise (also
    // without a current tab).
    virtual int GetCurrentFirstTabKind() const = 0;
    // Sends a command to the current tab's page, as a menu would.
    virtual void SendCommandToCurrentTab(UINT command) = 0;
    // The links gallery (first tab of kind 5), or null.
    virtual ILinksGallery* GetLinksGallery() = 0;
    virtual void RecalcTabSizes() = 0;
    virtual void MoveToFit(BOOL force) = 0;
    // Adds a page file to the current tab's templates gallery under the name.
    virtual BOOL AddPageTemplate(const char* pagePath, const char* fileName, const char* templateName) = 0;
};
