#pragma once
// What the page model asks of a text object: its in-place editing and the links and anchors that live
// in its text. The text object implements it next to its CTolvekObj base.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

class CHyperLink;
class ITextObjectEditor;

class IInPlaceText {
public:
    virtual ~IInPlaceText() = default;
    // TRUE while the text is being edited in place.
    virtual BOOL IsActiveText() = 0;
    virtual void StopEditing() = 0;
    // TRUE when the in-place editor holds a non-empty selection.
    virtual BOOL HasSelectedText() = 0;
    // The link or anchor at the text's selection, or null.
    virtual CHyperLink* GetSelectedLink() = 0;
    virtual CHyperLink* GetSelectedAnchor() = 0;
    // Applies the link or anchor to the text at its selection.
    virtual void InsertHyperLink(CHyperLink* link) = 0;
    virtual void InsertAnchor(CHyperLink* anchor) = 0;
    // TRUE when the text holds at least one link.
    virtual BOOL HasLinks() { return FALSE; }
    // TRUE when the text is published as a picture in the given layout (positioned or table).
    virtual BOOL IsRenderedAsGraphic(BOOL /*positioned*/) { return FALSE; }
    // The text as HTML and as plain text (markup left out, entities decoded), for saving it to a file.
    virtual CString GetTextHTML() { return CString(); }
    virtual CString GetInnerText() { return CString(); }
    // The text's in-place editor, or null while the editor layer is not there.
    virtual ITextObjectEditor* GetTextControl() { return nullptr; }
};
