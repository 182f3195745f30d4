// The default bodies that draw, track handles, write HTML or run the property sheet. They need the
// drawing surface, the HTML writer and the property sheet; until those exist the operations refuse.

#include "TolvekObj.h"

#include "platform/core/Exceptions.h"

// These bodies end in a throw and have no return statement, so a caller gets an exception rather
// than an invented point, cursor or flag.
CPoint CTolvekObj::GetHandle(int) const {
    AfxThrowNotSupportedException();
}

UINT CTolvekObj::GetHandleCursor(int) const {
    AfxThrowNotSupportedException();
}

void CTolvekObj::OnDoubleClick() {
    AfxThrowNotSupportedException();
}

// Throws rather than returning FALSE, so a caller cannot mistake the missing operation for an
// object that declines to be moved.
BOOL CTolvekObj::BeginMove() {
    AfxThrowNotSupportedException();
}

BOOL CTolvekObj::BeginResize() {
    AfxThrowNotSupportedException();
}

// Throws before touching the stream, so no partial markup is left in the output.
void CTolvekObj::WriteMapArea(CTextOutStream&, const CString&, int) {
    AfxThrowNotSupportedException();
}

void CTolvekObj::Draw(CDC*, const CRect*, BOOL) {
    AfxThrowNotSupportedException();
}

int CTolvekObj::StartDrag(CObject*, int) {
    AfxThrowNotSupportedException();
}

void CTolvekObj::DrawTracker(CDC*, int) {
    AfxThrowNotSupportedException();
}

// The one body here that can answer: 1 when the point lies in the object's rectangle, 0 when it
// does not.
int CTolvekObj::HitTestHandle(int x, int y, CView* view, BOOL selected) {
    // Handles count only for a selected object in a view; with a null view or no selection the
    // plain rectangle test below is enough.
    if (view && selected)
        AfxThrowNotSupportedException();
    // PtInRect takes in the left and top edges but not the right and bottom ones: for a rectangle
    // from (10,10) to (20,20), (10,10) gives 1 and (20,20) gives 0.
    return m_rect.PtInRect(CPoint(x, y)) ? 1 : 0;
}

int CTolvekObj::MoveHandleTo(int, int, int, CView*, UINT) {
    AfxThrowNotSupportedException();
}

void CTolvekObj::WriteDHTMLObjectContents(CTextOutStream&, const CString&, const CString&, int,
                                          const CString&) {
    AfxThrowNotSupportedException();
}

void CTolvekObj::WritePositionedWrapper(CTextOutStream&, const CString&, const CString&, int, const CString&,
                                        int) {
    AfxThrowNotSupportedException();
}

void CTolvekObj::WriteTableCellWrapper(CTextOutStream&, const CString&, const CString&, int, const CString&) {
    AfxThrowNotSupportedException();
}

void CTolvekObj::WriteTableCellContents(CTextOutStream&, const CString&, const CString&, int,
                                        const CString&) {
    AfxThrowNotSupportedException();
}

void CTolvekObj::WriteHeadHtml(CTextOutStream&, const CString&, const CString&) {
    AfxThrowNotSupportedException();
}

void CTolvekObj::WriteBeforeDocTypeHtml(CTextOutStream&, const CString&, const CString&) {
    AfxThrowNotSupportedException();
}

void CTolvekObj::AddPropertyPage(CPtrList&, CPropertyPage*, BOOL) {
    AfxThrowNotSupportedException();
}
