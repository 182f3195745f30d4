#pragma once
// What the main window, the application and the format toolbar ask of a page view beyond its
// selection. The page view implements it; the window layer finds it behind the active view.

#include "editor/model/page/PageView.h"
#include "platform/core/Types.h"

class CTextFormatState;
class CTolvekDoc;

class IPageViewCommands : public IPageView {
public:
    virtual CTolvekDoc* GetPageDocument() = 0;
    // TRUE while Print Page runs.
    virtual BOOL IsPrinting() const = 0;
    // Every text object that is not selected leaves in-place editing (before a preview build).
    virtual void DeactivateUnselectedText() = 0;
    // Selects every object, cuts them and pastes them back in place, so that they become new objects.
    virtual void CutAndPasteAll() = 0;
    // Fills the record's attributes from the text being edited; leaves it alone when none is.
    virtual void GetTextFormat(CTextFormatState& state) = 0;
    // Applies the record to the edited text's selection, else to every selected text object as one
    // undo step.
    virtual void ApplyTextFormat(const CTextFormatState& state) = 0;
    // The page's text object being edited exists and its editing control is active.
    virtual BOOL IsActiveTextEditing() = 0;
    virtual BOOL HasActiveText() = 0;
    // Pastes the characters the clipboard holds into the text being edited.
    virtual void PasteSpecialCharacters() = 0;
    virtual void OnPrintPage() = 0;
    virtual void OnPageProperties() = 0;
    // Builds the page and publishes it; 0 on success, as the site build answers.
    virtual int OnSavePageToInternet() = 0;
};

// The preview view's one service the main window uses.
class IPreviewViewCommands {
public:
    virtual ~IPreviewViewCommands() = default;
    virtual void PrintPage() = 0;
};
