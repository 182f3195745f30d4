#pragma once
// Undo actions that set one plain value of a page object: its names, alternate text, own HTML,
// transparency, compression, output format, locks, background colour and gallery thumbnail. Each Do
// reads the value it is about to overwrite afresh, so Redo after Undo records what stands then; Undo
// writes that value back. Do and Undo answer the object's bounds.

#include "editor/view/UndoAction.h"

#include "platform/gfx/GdiTypes.h"

class CDIBObject;
class CGraphicObject;
class CTolvekObj;

// The shared shape: the target, the page's record code, the new value and the value Do found.
template <class Value> class CObjectValueAction : public CUndoAction {
public:
    using Getter = Value (*)(const CTolvekObj&);
    using Setter = void (*)(CTolvekObj&, const Value&);

    CRect Do(CTolvekDoc* page) override {
        TagDone(page, m_code);
        m_pPage = page;
        if (!m_pObject)
            return {};
        m_old = m_get(*m_pObject);
        m_set(*m_pObject, m_new);
        return BoundsOf(m_pObject);
    }
    CRect Undo(CTolvekDoc* page) override {
        TagUndone(page, m_code);
        m_pPage = page;
        if (!m_pObject)
            return {};
        m_set(*m_pObject, m_old);
        return BoundsOf(m_pObject);
    }
    const Value& GetNewValue() const { return m_new; }
    const Value& GetOldValue() const { return m_old; }

protected:
    CObjectValueAction(CTolvekObj* object, const char* description, DWORD code, Value newValue,
                       Value oldValue, Getter get, Setter set)
        : CUndoAction(description), m_pObject(object), m_code(code), m_new(std::move(newValue)),
          m_old(std::move(oldValue)), m_get(get), m_set(set) {}

    CTolvekObj* m_pObject;
    CTolvekDoc* m_pPage = nullptr;

private:
    DWORD m_code;
    Value m_new;
    Value m_old;
    Getter m_get;
    Setter m_set;
};

#define VANTREL_OBJECT_VALUE_ACTION(Name, Value)                                                             \
    class Name : public CObjectValueAction<Value> {                                                          \
    public:                                                                                                  \
        Name(CTolvekObj* object, const char* description, Value value);                                      \
    };

// The object's page-wizard type text, which the selection values call its name.
VANTREL_OBJECT_VALUE_ACTION(CSetObjectNameAction, CString)
VANTREL_OBJECT_VALUE_ACTION(CSetObjectGroupAction, CString)
VANTREL_OBJECT_VALUE_ACTION(CSetAltTextAction, CString)
// Transparency mode (0 off). The other three act on picture objects only; other objects stay as they are.
VANTREL_OBJECT_VALUE_ACTION(CSetTransparentAction, int)
VANTREL_OBJECT_VALUE_ACTION(CSetCompressionAction, int)
// 0 automatic, 1 JPEG, 2 GIF.
VANTREL_OBJECT_VALUE_ACTION(CSetOutputFormatAction, int)
VANTREL_OBJECT_VALUE_ACTION(CSetTransparentColorAction, COLORREF)
// The object's own HTML at each of its places.
VANTREL_OBJECT_VALUE_ACTION(CSetHtmlBeforeObjectAction, CString)
VANTREL_OBJECT_VALUE_ACTION(CSetHtmlBeforeAllTagsAction, CString)
VANTREL_OBJECT_VALUE_ACTION(CSetHtmlAfterObjectAction, CString)
VANTREL_OBJECT_VALUE_ACTION(CSetHtmlInObjectTagAction, CString)
VANTREL_OBJECT_VALUE_ACTION(CSetHtmlInDivisionAction, CString)
VANTREL_OBJECT_VALUE_ACTION(CSetHtmlInHeaderAction, CString)
VANTREL_OBJECT_VALUE_ACTION(CLockSizeAction, BOOL)
VANTREL_OBJECT_VALUE_ACTION(CLockPositionAction, BOOL)

#undef VANTREL_OBJECT_VALUE_ACTION

// The background colour; 0xFF000000 stands for none, which a text object shows as transparent. Undo on
// an object that had no colour takes the colour away again rather than leaving grey.
class CSetObjectBackColorAction : public CUndoAction {
public:
    static constexpr COLORREF kNoColor = 0xFF000000;
    CSetObjectBackColorAction(CTolvekObj* object, const char* description, COLORREF color);
    CRect Do(CTolvekDoc* page) override;
    CRect Undo(CTolvekDoc* page) override;

private:
    static void Apply(CTolvekObj& object, BOOL has, COLORREF color);

    CTolvekObj* m_pObject;
    COLORREF m_crNew;
    COLORREF m_crOld = RGB(255, 255, 255);
    BOOL m_bHadColor = FALSE;
};

// The picture the galleries show for the object. The action keeps its own copies of the new and the
// replaced picture; the object always gets a copy. Do and Undo answer an empty rectangle.
class CSetThumbnailAction : public CUndoAction {
public:
    // Takes the picture; null takes the thumbnail away.
    CSetThumbnailAction(CTolvekObj* object, const char* description, CDIBObject* picture);
    ~CSetThumbnailAction() override;
    int GetMemorySize() const override;
    CRect Do(CTolvekDoc* page) override;
    CRect Undo(CTolvekDoc* page) override;

private:
    CTolvekObj* m_pObject;
    CDIBObject* m_pNew;
    CDIBObject* m_pOld = nullptr;
};
