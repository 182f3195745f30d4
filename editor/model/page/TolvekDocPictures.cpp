// The page's background picture, the drawing of the page (background, grid, objects, handles, guides)
// and reading a page file as one step that either succeeds whole or leaves the page as it was.

#include "editor/model/page/TolvekDoc.h"

#include "editor/model/html/AudioClipTable.h"
#include "editor/model/page/BackgroundObject.h"
#include "editor/model/page/PageDrawing.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/model/paths/SiteProject.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/gfx/DC.h"

#include <memory>

namespace {
COLORREF GuideColor(const CBackgroundObject& background) {
    if (background.HasImage())
        return RGB(64, 64, 64);
    const COLORREF color = background.GetBackgroundColor();
    if (color == RGB(255, 255, 255))
        return RGB(128, 128, 128);
    if (color == RGB(64, 64, 64))
        return RGB(80, 80, 80);
    return RGB(64, 64, 64);
}

// Moves every object of one list to the end of the other.
void MoveObjects(CObList& from, CObList& to) {
    while (!from.IsEmpty())
        to.AddTail(from.RemoveHead());
}
} // namespace

BOOL CTolvekDoc::HasAudioClips() const {
    return m_pAudioClips->HasClipRecords();
}

void CTolvekDoc::SetBackgroundPicture(CGraphicObject* picture) {
    if (!picture) {
        SetBackgroundColor(RGB(255, 255, 255));
        return;
    }
    m_pBackground->CopyImageFrom(picture);
    m_pBackground->SetDocument(this);
    m_pBackground->SetRect(m_rectPage);
    m_pBackground->Invalidate();
}

void CTolvekDoc::ReadPageRecordAtomically(CArchive& ar) {
    // The values the record sets are copied aside; the objects and the background are moved aside, so the
    // page reads into an empty list and a new background.
    auto saved = std::make_unique<CTolvekDoc>();
    auto copyValues = [](CTolvekDoc& to, const CTolvekDoc& from) {
        static_cast<PageRecordValues&>(to) = from;
        // What reading changes beside the stored values.
        to.m_strTitle = from.m_strTitle;
        to.m_rectPage = from.m_rectPage;
        to.m_rectExtent = from.m_rectExtent;
        to.m_nTargetScreen = from.m_nTargetScreen;
        to.m_bModified = from.m_bModified;
    };
    copyValues(*saved, *this);
    MoveObjects(m_objects, saved->m_objects);
    std::swap(m_pBackground, saved->m_pBackground);
    m_pBackground->SetDocument(this);
    auto restore = [&] {
        DeleteAllObjects();
        MoveObjects(saved->m_objects, m_objects);
        std::swap(m_pBackground, saved->m_pBackground);
        copyValues(*this, *saved);
    };
    try {
        ReadPageRecord(ar);
    } catch (const CArchiveException&) {
        restore();
        throw;
    } catch (const CUserException&) {
        // The user cancelled a long load: the page stays as it was.
        restore();
        throw;
    } catch (const CException&) {
        // Whatever part of the file a record could not take, the file is damaged.
        restore();
        AfxThrowArchiveException(CArchiveException::generic,
                                 ar.GetFile() ? ar.GetFile()->GetFilePath().c_str() : nullptr);
    } catch (...) {
        restore();
        throw;
    }
    // The saved document deletes what the page held before.
}

void CTolvekDoc::DrawBackgroundAndGrid(CDC* dc, CView* view) {
    if (!dc)
        return;
    const COLORREF guide = GuideColor(*m_pBackground);
    CSize step(0, 0);
    if (IsSnapToGrid() && m_pSiteDoc)
        step = m_pSiteDoc->GetGridSize();
    if (m_rectExtent.IsRectEmpty())
        return;
    auto* drawing = dynamic_cast<IPageViewDrawing*>(view);
    const int savedState = dc->SaveDC();
    dc->IntersectClipRect(&m_rectExtent);

    const BOOL printing = dc->IsPrinting();
    const BOOL active = drawing && drawing->IsActiveView();
    const BOOL keepCache = !view || active || printing;
    m_pBackground->Draw(dc, &m_rectExtent, keepCache);

    const BOOL clean = drawing ? drawing->TakeCleanDrawingRequest() : FALSE;
    const BOOL decorate = drawing && !clean && active && !printing;
    const BOOL savingPicture = drawing && drawing->IsSavingPagePicture();

    // Grid steps below 1 would never end.
    if (decorate && !savingPicture && IsSnapToGrid() && step.cx >= 1 && step.cy >= 1) {
        CPen pen(PS_SOLID, 1, guide);
        CPen* oldPen = dc->SelectObject(&pen);
        const int oldRop = dc->SetROP2(R2_NOTXORPEN);
        const int arm = step.cx > 17 && step.cy > 17 ? 4 : 0;
        const LONG width = m_sizePage.cx, height = m_sizePage.cy;
        if (step.cx < 35 || step.cy < 35) {
            for (LONG x = 0; x < width; x += step.cx) {
                for (LONG y = 0; y < height; y += step.cy) {
                    dc->MoveTo(x, y - arm);
                    dc->LineTo(x, y + arm);
                    dc->MoveTo(x - arm + 1, y);
                    dc->LineTo(x + arm, y);
                }
            }
        } else {
            for (LONG x = 0; x < width; x += step.cx) {
                dc->MoveTo(x, 0);
                dc->LineTo(x, height);
            }
            for (LONG y = 0; y < height; y += step.cy) {
                dc->MoveTo(0, y);
                dc->LineTo(width, y);
            }
        }
        dc->SetROP2(oldRop);
        dc->SelectObject(oldPen);
    }

    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        auto* object = static_cast<CTolvekObj*>(m_objects.GetNext(pos));
        if (!object)
            continue;
        object->Draw(dc, &m_rectExtent, keepCache);
        if (decorate && drawing->IsObjectSelected(object))
            object->DrawTracker(dc, 1);
    }

    if (decorate && !savingPicture && m_pSiteDoc && m_pSiteDoc->GetTargetScreen() != 7 && m_bShowPageGuides) {
        CPen pen(PS_DOT, 1, guide);
        CPen* oldPen = dc->SelectObject(&pen);
        const int oldRop = dc->SetROP2(R2_NOTXORPEN);
        const CSize s = GetProjectPageSize();
        const CSize m = GetGrid();
        const int w = drawing->GetVerticalScrollBarWidth();
        const LONG h = m_sizePage.cy;
        auto line = [dc](LONG x1, LONG y1, LONG x2, LONG y2) {
            dc->MoveTo(x1, y1);
            dc->LineTo(x2, y2);
        };
        line(s.cx - w - 1, 0, s.cx - w - 1, h);
        line(-1, s.cy - 1, s.cx - w - 1, s.cy - 1);
        line(m.cx, m.cy, m.cx, s.cy - m.cy);
        line(m.cx, m.cy, s.cx - m.cx - w, m.cy);
        line(m.cx, s.cy - m.cy, s.cx - m.cx - w - 1, s.cy - m.cy);
        line(s.cx - m.cx - w, 0, s.cx - m.cx - w, h);
        dc->SetROP2(oldRop);
        dc->SelectObject(oldPen);
    }
    dc->RestoreDC(savedState);
    m_rectExtent.SetRectEmpty();
}
