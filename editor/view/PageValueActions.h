#pragma once
// Undo actions that set one value of the page itself: its own HTML at each of its places and whether it
// is built without the program's HTML tags. The page is the one Do and Undo are given; both answer the
// page rectangle. Like the object value actions, Do reads the value it overwrites afresh.

#include "editor/view/UndoAction.h"

template <class Value> class CPageValueAction : public CUndoAction {
public:
    using Getter = Value (*)(const CTolvekDoc&);
    using Setter = void (*)(CTolvekDoc&, const Value&);

    CRect Do(CTolvekDoc* page) override {
        TagDone(page, m_code);
        if (!page)
            return {};
        m_old = m_get(*page);
        m_set(*page, m_new);
        return PageRect(page);
    }
    CRect Undo(CTolvekDoc* page) override {
        TagUndone(page, m_code);
        if (!page)
            return {};
        m_set(*page, m_old);
        return PageRect(page);
    }

protected:
    CPageValueAction(const char* description, DWORD code, Value newValue, Value oldValue, Getter get,
                     Setter set)
        : CUndoAction(description), m_code(code), m_new(std::move(newValue)), m_old(std::move(oldValue)),
          m_get(get), m_set(set) {}

private:
    static CRect PageRect(const CTolvekDoc* page);

    DWORD m_code;
    Value m_new;
    Value m_old;
    Getter m_get;
    Setter m_set;
};

#define VANTREL_PAGE_VALUE_ACTION(Name, Value)                                                               \
    class Name : public CPageValueAction<Value> {                                                            \
    public:                                                                                                  \
        Name(const char* description, Value value);                                                          \
    };

VANTREL_PAGE_VALUE_ACTION(CSetPageHtmlInHeaderAction, CString)
VANTREL_PAGE_VALUE_ACTION(CSetPageHtmlBodyStartAction, CString)
VANTREL_PAGE_VALUE_ACTION(CSetPageHtmlInBodyTagAction, CString)
VANTREL_PAGE_VALUE_ACTION(CSetPageHtmlBeforeAllTagsAction, CString)
VANTREL_PAGE_VALUE_ACTION(CSetPageHtmlBeforeBodyAction, CString)
// 1: the page is built without the program's HTML tags.
VANTREL_PAGE_VALUE_ACTION(CSetPageHtmlModeAction, int)

#undef VANTREL_PAGE_VALUE_ACTION
