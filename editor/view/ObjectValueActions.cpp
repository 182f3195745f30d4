/*
 * Gives the value actions their record codes, starting values and access functions, while the
 * shared template does the work: its Do reads the old value through the getter and writes the new
 * one through the setter, and its Undo writes the old one back. Background colour and thumbnail
 * have their own Do and Undo, because the first must also remember whether there was a colour at
 * all and the second owns its pictures. In both, what is about to be overwritten must be read
 * before the object is changed.
 */
#include "editor/view/ObjectValueActions.h"

#include "editor/model/bitmaps/DIBObject.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/TolvekObj.h"

namespace {
// A pointer cast answers null for an object that is no picture, where a reference cast would
// throw; the compression and format actions test for that.
CGraphicObject* AsPicture(CTolvekObj& object) {
    return dynamic_cast<CGraphicObject*>(&object);
}
const CGraphicObject* AsPicture(const CTolvekObj& object) {
    return dynamic_cast<const CGraphicObject*>(&object);
}

} // namespace

// A text value: the getter and setter of one text of the object.
#define VANTREL_TEXT_ACTION(Name, code, Get, Set)                                                            \
    Name::Name(CTolvekObj* object, const char* description, CString value)                                   \
        : CObjectValueAction<CString>(                                                                       \
              object, description, code, std::move(value), CString(),                                        \
              [](const CTolvekObj& o) { return CString(o.Get()); },                                          \
              [](CTolvekObj& o, const CString& v) { o.Set(v); }) {}

// The six HTML actions share code 26, so the page's record does not tell them apart. The access
// functions capture nothing, as the template stores them as plain function pointers, and the
// getter's CString is kept by the action as the old value.
VANTREL_TEXT_ACTION(CSetObjectNameAction, 12, GetWizardType, SetWizardType)
VANTREL_TEXT_ACTION(CSetObjectGroupAction, 13, GetGroupName, SetGroupName)
VANTREL_TEXT_ACTION(CSetAltTextAction, 18, GetAltText, SetAltText)
VANTREL_TEXT_ACTION(CSetHtmlBeforeObjectAction, 26, GetHtmlBeforeObject, SetHtmlBeforeObject)
VANTREL_TEXT_ACTION(CSetHtmlBeforeAllTagsAction, 26, GetBeforeTagsHTML, SetBeforeTagsHTML)
VANTREL_TEXT_ACTION(CSetHtmlAfterObjectAction, 26, GetHtmlAfterObject, SetHtmlAfterObject)
VANTREL_TEXT_ACTION(CSetHtmlInObjectTagAction, 26, GetHtmlInsideTag, SetHtmlInsideTag)
VANTREL_TEXT_ACTION(CSetHtmlInDivisionAction, 26, GetHtmlInsideDiv, SetHtmlInsideDiv)
VANTREL_TEXT_ACTION(CSetHtmlInHeaderAction, 26, GetHeadHTML, SetHeadHTML)

#undef VANTREL_TEXT_ACTION

CSetTransparentAction::CSetTransparentAction(CTolvekObj* object, const char* description, int mode)
    : CObjectValueAction<int>(
          object, description, 19, mode, !mode, [](const CTolvekObj& o) { return o.GetTransparency(); },
          [](CTolvekObj& o, const int& v) { o.SetTransparency(v); }) {}

// The old value starts as the opposite of the new one, 0 for level 5 and 1 for level 0, and holds
// until Do reads the real one.
CSetCompressionAction::CSetCompressionAction(CTolvekObj* object, const char* description, int level)
    : CObjectValueAction<int>(
          object, description, 19, level, !level,
          [](const CTolvekObj& o) {
              const CGraphicObject* p = AsPicture(o);
              return p ? p->GetCompression() : 0;
          },
          [](CTolvekObj& o, const int& v) {
              // On an object that is no picture the getter answers 0 and the setter does nothing,
              // so Do and Undo run through without changing it.
              if (CGraphicObject* p = AsPicture(o))
                  p->SetCompression(v);
          }) {}

CSetOutputFormatAction::CSetOutputFormatAction(CTolvekObj* object, const char* description, int format)
    : CObjectValueAction<int>(
          object, description, 19, format, !format,
          [](const CTolvekObj& o) {
              const CGraphicObject* p = AsPicture(o);
              return p ? p->GetOutputFormat() : 0;
          },
          [](CTolvekObj& o, const int& v) {
              if (CGraphicObject* p = AsPicture(o))
                  p->SetOutputFormat(v);
          }) {}

// White is just the old value reported before the first Do; Undo after Do writes back the colour
// that was read.
CSetTransparentColorAction::CSetTransparentColorAction(CTolvekObj* object, const char* description,
                                                       COLORREF color)
    : CObjectValueAction<COLORREF>(
          object, description, 20, color, RGB(255, 255, 255),
          [](const CTolvekObj& o) { return o.GetTransparentColor(); },
          [](CTolvekObj& o, const COLORREF& v) { o.SetTransparentColor(v); }) {}

CLockSizeAction::CLockSizeAction(CTolvekObj* object, const char* description, BOOL lock)
    : CObjectValueAction<BOOL>(
          object, description, 30, lock, FALSE, [](const CTolvekObj& o) { return o.GetSizeLock(); },
          [](CTolvekObj& o, const BOOL& v) { o.SetSizeLock(v); }) {}

CLockPositionAction::CLockPositionAction(CTolvekObj* object, const char* description, BOOL lock)
    : CObjectValueAction<BOOL>(
          object, description, 31, lock, FALSE, [](const CTolvekObj& o) { return o.GetPositionLock(); },
          [](CTolvekObj& o, const BOOL& v) { o.SetPositionLock(v); }) {}

CSetObjectBackColorAction::CSetObjectBackColorAction(CTolvekObj* object, const char* description,
                                                     COLORREF color)
    : CUndoAction(description), m_pObject(object), m_crNew(color) {}

void CSetObjectBackColorAction::Apply(CTolvekObj& object, BOOL has, COLORREF color) {
    // Two cases clear the colour: there was none before, or the colour is the "none" value. So Do
    // with 0xFF000000 takes the colour away, and Undo sets the former one again if there was one.
    if (has && color != kNoColor)
        object.SetBackgroundColor(color);
    else
        object.ClearBackgroundColor();
}

CRect CSetObjectBackColorAction::Do(CTolvekDoc* page) {
    TagDone(page, 27);
    if (!m_pObject)
        return {};
    // Both halves of the old state are read before Apply changes them. The flag decides in Undo;
    // without it the colour read from an object that had none would be set as a real one.
    m_bHadColor = m_pObject->HasBackgroundColor();
    m_crOld = m_pObject->GetBackgroundColor();
    Apply(*m_pObject, TRUE, m_crNew);
    return BoundsOf(m_pObject);
}

CRect CSetObjectBackColorAction::Undo(CTolvekDoc* page) {
    TagUndone(page, 27);
    if (!m_pObject)
        return {};
    Apply(*m_pObject, m_bHadColor, m_crOld);
    return BoundsOf(m_pObject);
}

CSetThumbnailAction::CSetThumbnailAction(CTolvekObj* object, const char* description, CDIBObject* picture)
    : CUndoAction(description), m_pObject(object), m_pNew(picture) {}

CSetThumbnailAction::~CSetThumbnailAction() {
    // The action owns both pictures in either state, done or undone, and either may be null.
    delete m_pNew;
    delete m_pOld;
}

int CSetThumbnailAction::GetMemorySize() const {
    return static_cast<int>((m_pNew ? m_pNew->GetDIBSize() : 0) + (m_pOld ? m_pOld->GetDIBSize() : 0));
}

CRect CSetThumbnailAction::Do(CTolvekDoc* page) {
    TagDone(page, 33);
    // A second Do after Undo would otherwise leak the copy from the first. The pointer is cleared
    // too, since it stays null when the object has no thumbnail, and Undo and the destructor use
    // it later.
    delete m_pOld;
    m_pOld = nullptr;
    if (!m_pObject)
        return {};
    // The copy is made before SetThumbnail replaces the picture that current points to.
    if (const CDIBObject* current = m_pObject->GetThumbnail())
        m_pOld = current->Clone();
    m_pObject->SetThumbnail(m_pNew);
    return {};
}

CRect CSetThumbnailAction::Undo(CTolvekDoc* page) {
    TagUndone(page, 33);
    // A null old picture means there was no thumbnail, so Undo takes the new one away.
    if (m_pObject)
        m_pObject->SetThumbnail(m_pOld);
    return {};
}
