/*
 * Takes drags over the page view and turns what is dropped into page objects, links, effects or
 * backgrounds. OnDragEnter closes an open text editor and resets the state, OnDragOver answers the
 * effect and draws the frame, and OnDragLeave undoes both; OnDrop runs OnDragLeave first and then
 * reads the record. Dispatch chooses by the program's own record, or else by the foreign formats
 * offered, and files end in DropOneFile, which OnDropFiles reaches directly. Points arrive in view
 * coordinates and become page coordinates by adding the scroll origin once, at the entry points.
 * Page size, modified flag and views are brought up to date after a successful drop.
 */
#include "PageDropTarget.h"

#include "BackgroundActions.h"
#include "DropData.h"
#include "DropServices.h"
#include "DroppedFiles.h"
#include "EffectDropPage.h"
#include "PageTransferDrops.h"
#include "PictureInsertion.h"
#include "SelectionTool.h"
#include "SetPictureAction.h"
#include "TolvekViewBase.h"
#include "UndoGroup.h"
#include "UndoHistory.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/bitmaps/RectHelpers.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/FileHelpers.h"
#include "editor/model/paths/Paths.h"
#include "editor/res/StringIds.h"

#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"

#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

// With rolloverOnly set, a plain button does not count, so a dropped button can still be made into
// a rollover, while a dropped rollover is left as it is in both cases.
BOOL IsButtonOrRollover(const CTolvekObj* object, BOOL rolloverOnly) {
    return IsKindOfClassName(object, "CRolloverObject") ||
           (!rolloverOnly && IsKindOfClassName(object, "CButtonObject"));
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::vector<CString> ParseUriList(const std::string& text, std::vector<CString>* refused) {
    std::vector<CString> files;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        // Lines may end in CR LF and the text in a zero byte; left on, these would become part of
        // the file name.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\0'))
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::string rest;
        bool local = false;
        for (const char* prefix : {"file:///", "file://localhost/"})
            if (line.compare(0, std::strlen(prefix), prefix) == 0) {
                rest = line.substr(std::strlen(prefix) - 1);
                local = true;
                break;
            }
        std::string path;
        for (size_t i = 0; local && i < rest.size(); ++i) {
            if (rest[i] != '%') {
                path += rest[i];
                continue;
            }
            // Both digits must lie inside the text, so a "%4" at the end counts as broken. For
            // "%20" the digits are 2 and 0, and 2 * 16 + 0 = 32 is a space.
            const int high = i + 2 < rest.size() ? HexValue(rest[i + 1]) : -1;
            const int low = high >= 0 ? HexValue(rest[i + 2]) : -1;
            // A broken escape or an encoded zero byte names no file.
            if (low < 0 || (high == 0 && low == 0)) {
                local = false;
                break;
            }
            path += static_cast<char>(high * 16 + low);
            // Steps over the two digits; the loop itself steps over the percent sign.
            i += 2;
        }
        if (local && !path.empty())
            files.emplace_back(path.c_str());
        else if (refused)
            refused->emplace_back(line.c_str());
    }
    return files;
}

DWORD CPageDropTarget::EffectFor(const CDropHeader& header, CTolvekObj* objectUnder, BOOL acceptsData) {
    if (objectUnder) {
        // Over an object the drop is refused only when all four tests fail. Page templates and
        // objects are taken wherever they land, as they do not need the object's consent.
        if (header.kind != HEADER_PAGE_TEMPLATE && !header.HoldsObjects() &&
            !objectUnder->AcceptsDropKind(header.kind) && !acceptsData)
            return DROPEFFECT_NONE;
    } else if (header.kind == HEADER_ANCHOR_LINK) {
        // An anchor needs an object to sit on.
        return DROPEFFECT_NONE;
    }
    return DROPEFFECT_COPY;
}

void CPageDropTarget::ShowFrame(const CRect& pageRect) {
    m_view.ShowFeedback(pageRect);
}

void CPageDropTarget::HideFrame() {
    if (m_view.HasFeedback())
        m_view.HideFeedback();
}

DWORD CPageDropTarget::OnDragEnter(IDropData& data, DWORD keyState, CPoint point) {
    CTolvekObj* active = m_view.GetActiveTextObject();
    auto* text = dynamic_cast<IInPlaceText*>(active);
    if (text && text->IsActiveText()) {
        // The editor would take the drop for itself: it stays closed while the drag lasts.
        m_bEditingSuspended = TRUE;
        // Remembered so that OnDragLeave can open the editor again; it checks first that the
        // object is still on the page.
        m_pSuspendedText = active;
        text->StopEditing();
    }
    const CPoint origin = m_view.GetScrollOrigin();
    // The rectangle starts without a size, at the pointer in page coordinates. Clearing
    // m_bAnswered makes the OnDragOver call below work out a fresh answer even though the point is
    // the same.
    m_rectDrop = CRect(point.x + origin.x, point.y + origin.y, point.x + origin.x, point.y + origin.y);
    m_pDropTarget = nullptr;
    m_dwLastEffect = DROPEFFECT_NONE;
    m_bAnswered = FALSE;
    return OnDragOver(data, keyState, point);
}

DWORD CPageDropTarget::OnDragOver(IDropData& data, DWORD keyState, CPoint point) {
    // Stored ahead of the early return, so that OnDrop sees keys pressed while the pointer rested.
    m_dwKeys = keyState;
    const CPoint origin = m_view.GetScrollOrigin();
    // The candidate takes over the last rectangle's size, so comparing the two compares the
    // pointer's position alone.
    CRect candidate(CPoint(point.x + origin.x, point.y + origin.y), m_rectDrop.Size());
    // Nothing moved: the answer stands and nothing is drawn again.
    if (m_bAnswered && candidate == m_rectDrop)
        return m_dwLastEffect;
    m_bAnswered = TRUE;
    // Without the program's own record there is no header to judge by: anything Dispatch could
    // use, be it files, a picture or text, is answered with copy, and no frame is drawn.
    if (!data.IsOffered(dropformat::kRecord)) {
        m_rectDrop = candidate;
        m_dwLastEffect = data.OffersText() || data.OffersBitmap() || data.IsOffered(dropformat::kUriList)
                             ? DROPEFFECT_COPY
                             : DROPEFFECT_NONE;
        return m_dwLastEffect;
    }
    // The old frame goes before the new target is known, since some of the paths below draw none.
    HideFrame();
    const CDropHeader header = ReadDropHeader(data);
    CTolvekDoc* page = m_view.GetPageDocument();
    CTolvekObj* under = page ? page->ObjectAtPoint(candidate.TopLeft(), FALSE) : nullptr;
    if (m_pDropTarget && m_pDropTarget != under)
        m_pDropTarget = nullptr;
    BOOL acceptsData = FALSE;
    if (under)
        if (ITextDrops* text = GetTextDrops()) {
            CDropRecord record;
            CString reason;
            // The record itself is read only over an object and with a text service present; the
            // service may accept data whose header kind the object would refuse.
            acceptsData = ReadDropRecord(data, record, reason) && text->AcceptsDropData(under, record);
        }
    DWORD effect = DROPEFFECT_COPY;
    // Control goes before Alt, and with either key held the object under the pointer is not asked,
    // so EffectFor cannot refuse.
    if (keyState & DRAGKEY_CONTROL)
        effect = DROPEFFECT_COPY;
    else if (keyState & DRAGKEY_ALT)
        effect = DROPEFFECT_MOVE;
    else if (header.kind != 0)
        effect = EffectFor(header, under, acceptsData);
    // Without its header (a drag from another window lists one format until the drop) the record's kind
    // is not known yet: the drag is taken, and the drop decides by the record itself.
    m_rectDrop = candidate;
    if (effect != DROPEFFECT_NONE) {
        if (under && (under->AcceptsDropKind(header.kind) || acceptsData)) {
            // The frame goes round the receiving object, and the drop rectangle shrinks to the
            // pointer, as nothing new will take up room on the page.
            m_pDropTarget = under;
            CRect bounds;
            under->GetBounds(bounds, FALSE);
            ShowFrame(bounds);
            m_rectDrop = CRect(m_rectDrop.TopLeft(), m_rectDrop.TopLeft());
        } else if (header.HoldsObjects() || header.kind == HEADER_LINK_FOLDER || header.kind == HEADER_LINK) {
            // The rectangle takes the size of what is dragged: with the pointer at (30, 40), a
            // scroll origin of (0, 200) and a 100 by 50 header rectangle, it runs from (30, 240)
            // to (130, 290).
            m_rectDrop = CRect(m_rectDrop.TopLeft(), header.rect.Size());
            if (m_rectDrop.Width() != 0) {
                // The snap moves the drawn frame only. m_rectDrop keeps the pointer's own
                // position, which the next call compares with.
                const CPoint snap = CSelectionTool::SnapRectOffset(&m_view, m_rectDrop);
                CRect shown = m_rectDrop;
                shown.OffsetRect(snap);
                ShowFrame(shown);
            }
        }
    }
    m_dwLastEffect = effect;
    return effect;
}

void CPageDropTarget::OnDragLeave() {
    HideFrame();
    if (m_bEditingSuspended) {
        // The flag and, further down, the pointer are cleared so that a second call, such as the
        // one from OnDrop, does not open the editor twice.
        m_bEditingSuspended = FALSE;
        CTolvekDoc* page = m_view.GetPageDocument();
        // The editor opens again on the text it left, when the text is still on the page.
        if (m_pSuspendedText && page && page->GetObjectList().Find(m_pSuspendedText))
            m_pSuspendedText->OnDoubleClick();
    }
    m_pSuspendedText = nullptr;
    m_dwLastEffect = DROPEFFECT_NONE;
    m_pDropTarget = nullptr;
    m_rectDrop = CRect(0, 0, 0, 0);
    m_bAnswered = FALSE;
}

BOOL CPageDropTarget::OnDrop(IDropData& data, DWORD, CPoint point) {
    // The key state passed to OnDrop is not used; what counts is the one OnDragOver last saw, held
    // here across the clean-up.
    const DWORD keys = m_dwKeys;
    OnDragLeave();
    m_dwKeys = keys;
    CTolvekDoc* page = m_view.GetPageDocument();
    if (!page)
        return FALSE;
    page->SetLastAction(0);
    const CPoint origin = m_view.GetScrollOrigin();
    point.Offset(origin.x, origin.y);
    CDropRecord record;
    CString reason;
    // The drop ends here only if the read failed with a reason. A failure without one goes on to
    // Dispatch, where other formats may serve.
    if (data.IsOffered(dropformat::kRecord) && !ReadDropRecord(data, record, reason) && !reason.IsEmpty()) {
        // A damaged record is refused as a whole: the page stays as it was.
        GetUserPrompts().ShowError(reason);
        return FALSE;
    }
    if (!Dispatch(data, record, point))
        return FALSE;
    FinishDrop();
    return TRUE;
}

void CPageDropTarget::FinishDrop() {
    CTolvekDoc* page = m_view.GetPageDocument();
    if (!page)
        return;
    // The size is worked out before the views are told, so that they redraw with the new one.
    page->RecalcPageSize();
    page->SetModifiedFlag(TRUE);
    page->UpdateAllViews(nullptr, 0, nullptr);
}

BOOL CPageDropTarget::Dispatch(IDropData& data, const CDropRecord& record, CPoint point) {
    ITransferDrops& transfer = GetTransferDrops();
    // A record without data counts as kind 0 and so reaches the foreign formats below, whatever
    // its header says.
    const int headerKind = record.dataKind ? record.header.kind : 0;
    switch (headerKind) {
    case HEADER_OBJECT:
    case HEADER_OBJECT_LIST:
        // The header only says that objects are coming; the data kind decides who builds them. The
        // gallery and gadget cases answer FALSE when their service is absent.
        switch (record.dataKind) {
        case DATA_OBJECT:
        case DATA_OBJECT_LIST:
        case DATA_PICTURE_FILE:
            return DropObjects(record, point);
        case DATA_GALLERY_ITEM:
            return GetGalleryDrops() && GetGalleryDrops()->DropGalleryItem(m_view, record, point);
        case DATA_GADGET:
            return GetObjectKindDrops() && GetObjectKindDrops()->InsertGadgetObject(m_view, record, point);
        default:
            return FALSE;
        }
    case HEADER_LINK_FOLDER:
        return !record.GetString(0).IsEmpty() &&
               transfer.DropFileOnPage(m_view, record.GetString(0), record.header.kind, point);
    case HEADER_LINK:
    case HEADER_ANCHOR_LINK:
        return transfer.DropLinkOnPage(m_view, record, point);
    case HEADER_EFFECT:
        return ApplyDroppedEffect(m_view, record.GetString(0), record.GetString(1), point);
    case HEADER_PAGE_TEMPLATE:
        return GetGalleryDrops() && GetGalleryDrops()->RunPageWizard(record);
    default:
        break;
    }
    // From another program: files, a picture, or text.
    if (data.IsOffered(dropformat::kUriList)) {
        std::vector<BYTE> bytes;
        // If the bytes cannot be had, the picture and text formats get their turn.
        if (data.GetBytes(dropformat::kUriList, bytes)) {
            std::vector<CString> refused;
            const std::vector<CString> files =
                ParseUriList(std::string(bytes.begin(), bytes.end()), &refused);
            if (!refused.empty()) {
                CString text = "Only files on this computer can be dropped on a page. Not added:";
                for (const CString& line : refused)
                    text += "\n" + line;
                GetUserPrompts().ShowError(text);
            }
            BOOL any = FALSE;
            // The call stands to the left of the "or", so a file is still dropped after an earlier
            // one succeeded; the other way round, the first success would stop the rest.
            for (size_t i = 0; i < files.size(); ++i)
                any = DropOneFile(files[i], static_cast<int>(i), point, (m_dwKeys & DRAGKEY_CONTROL) != 0) ||
                      any;
            // Once the list was read its result is final, even if nothing was added; otherwise the
            // addresses could be inserted as text.
            return any;
        }
    }
    if (data.OffersBitmap())
        return transfer.PasteGraphicFromData(m_view, 0, point, data);
    if (data.OffersText())
        return GetTextDrops() && GetTextDrops()->InsertTextObjectFromData(m_view, point, data);
    return FALSE;
}

BOOL CPageDropTarget::DropObjects(const CDropRecord& record, CPoint point) {
    const BOOL pictureRecord = record.dataKind == DATA_PICTURE_FILE || record.dataKind == DATA_OBJECT;
    // Textures and button pictures are tried first. A button picture that comes back unhandled
    // goes on to the ordinary paste below; a texture never does.
    if (pictureRecord && record.GetContentKind() == CONTENT_BACKGROUND)
        return DropBackgroundTexture(record, point);
    if (pictureRecord && record.GetContentKind() == CONTENT_BUTTON) {
        BOOL handled = FALSE;
        const BOOL changed = DropButtonPicture(record, point, (m_dwKeys & DRAGKEY_ALT) != 0, handled);
        if (handled)
            return changed;
    }
    CRect out;
    CTolvekDoc* page = m_view.GetPageDocument();
    if (!GetTransferDrops().PasteObjects(m_view, record, IDS_ADD_FROM_GALLERY, out))
        return FALSE;
    // The inserted objects keep their places among each other; their group's corner lands on the point.
    for (POSITION pos = m_view.GetSelection().GetHeadPosition(); pos;) {
        auto* object = static_cast<CTolvekObj*>(m_view.GetSelection().GetNext(pos));
        const CRect rect = object->GetRect();
        // The shift is the same for the whole group: with its corner at (50, 20) and the point at
        // (200, 100), an object at (70, 30) goes to (220, 110).
        object->MoveTo(CPoint(point.x + rect.left - out.left, point.y + rect.top - out.top));
    }
    if (page)
        page->UpdateAllViews(nullptr, 0, nullptr);
    return TRUE;
}

// The answer tells whether the page changed, handled whether the caller must stop. It stays FALSE
// when there is no studio service, no object could be made or the object is already of the wanted
// kind.
BOOL CPageDropTarget::DropButtonPicture(const CDropRecord& record, CPoint point, BOOL rollover,
                                        BOOL& handled) {
    handled = FALSE;
    IObjectKindDrops* kinds = GetObjectKindDrops();
    if (!kinds)
        return FALSE;
    std::unique_ptr<CTolvekObj> picture(GetTransferDrops().MakePageObject(record));
    if (!picture || IsButtonOrRollover(picture.get(), rollover))
        return FALSE;
    // Set before the studio opens, so that cancelling does not end in the picture being pasted
    // plainly.
    handled = TRUE;
    picture->MoveTo(point);
    CTolvekObj* made = kinds->OpenButtonStudio(picture.get(), rollover);
    // A cancelled studio leaves the page as it was.
    if (!made)
        return FALSE;
    // If the studio gave back the same object, the smart pointer must let go of it, or it would be
    // deleted on return while on the page. If it made a new one, the dropped picture is freed.
    if (made == picture.get())
        picture.release();
    CObList objects(10);
    objects.AddTail(made);
    const CContentType type = made->GetContentType();
    return AddObjectsToPage(&m_view, type, objects, 0, 0, IDS_SET_BACKGROUND, FALSE, FALSE, TRUE);
}

BOOL CPageDropTarget::DropBackgroundTexture(const CDropRecord& record, CPoint point) {
    std::unique_ptr<CTolvekObj> dropped(GetTransferDrops().MakePageObject(record));
    if (!dropped)
        return FALSE;
    CTolvekDoc* page = m_view.GetPageDocument();
    // The history is asked for before anything is touched, so a page without one is left
    // unchanged.
    CUndoHistory* history = page ? GetPageHistory(page) : nullptr;
    if (!history)
        return FALSE;
    CTolvekObj* target = page->ObjectAtPoint(point, FALSE);
    auto* droppedPicture = dynamic_cast<CGraphicObject*>(dropped.get());
    if (auto* picture = dynamic_cast<CGraphicObject*>(target)) {
        // A picture takes the texture under its own picture; buttons and rollovers keep theirs.
        if (IsButtonOrRollover(picture, FALSE) || !droppedPicture || !picture->GetImage())
            return FALSE;
        // The texture is laid under a copy, so the picture on the page keeps its image if this
        // fails. On success the copy goes to the undo action, which makes the change.
        std::unique_ptr<CImageBitmap> mine(picture->CopyImage());
        std::unique_ptr<CImageBitmap> texture(droppedPicture->CopyImage());
        if (!mine || !texture || mine->Underlay(texture.get(), 0) != imaging::kSuccess)
            return FALSE;
        return RecordAction(
            page, new CSetPictureAction(picture, LoadStringById(IDS_SPECIAL_EFFECT), mine.release()));
    }
    // The text service only borrows the dropped object. If it declines, the object is still owned
    // here and can become the page background.
    if (target && dynamic_cast<IInPlaceText*>(target))
        if (ITextDrops* text = GetTextDrops();
            text && text->FillTextWithTexture(m_view, target, dropped.get()))
            return TRUE;
    if (!droppedPicture)
        return FALSE;
    // Anywhere else the texture becomes the page's background.
    CObList objects(10);
    // Ownership leaves the smart pointer only now, after the last return that would have to free
    // the object.
    objects.AddTail(dropped.release());
    return AddObjectsToPage(&m_view, CContentType(CONTENT_BACKGROUND, 0), objects, 0, 0, IDS_SET_BACKGROUND,
                            FALSE, FALSE, TRUE);
}

// Takes paths directly, so no record is read; the Control key comes from the caller rather than
// from an earlier drag.
BOOL CPageDropTarget::OnDropFiles(const std::vector<CString>& paths, CPoint point, BOOL ctrlHeld) {
    const CPoint origin = m_view.GetScrollOrigin();
    point.Offset(origin.x, origin.y);
    BOOL any = FALSE;
    for (size_t i = 0; i < paths.size(); ++i)
        any = DropOneFile(paths[i], static_cast<int>(i), point, ctrlHeld) || any;
    if (any)
        FinishDrop();
    return any;
}

BOOL CPageDropTarget::DropOneFile(const CString& path, int index, CPoint point, BOOL ctrlHeld) {
    struct stat st {};
    // Missing files and folders are reported by name and answered with FALSE, so the other files
    // of the same drop still go ahead.
    if (::stat(path, &st) != 0) {
        CString text;
        text.Format("The dropped file \"%s\" could not be found.", path.c_str());
        GetUserPrompts().ShowError(text);
        return FALSE;
    }
    if (S_ISDIR(st.st_mode)) {
        CString text;
        text.Format("\"%s\" is a folder. Only files can be dropped on a page.", path.c_str());
        GetUserPrompts().ShowError(text);
        return FALSE;
    }
    int kind = ClassifyDroppedFile(path);
    const int kindFlag = kind == DROPPED_PICTURE && IsAnimatedImageFile(path) ? 3 : 0;
    // Control turns a file of any kind, pictures included, into a download link by sending it to
    // the default case.
    if (ctrlHeld)
        kind = DROPPED_OTHER;
    // The file's index in the drop goes into its position, so that several files need not cover
    // each other. Stack, sound and video files are given the plain point instead.
    const CPoint cascaded = GetCascadeOffset(point, index);
    ITransferDrops& transfer = GetTransferDrops();
    IObjectKindDrops* kinds = GetObjectKindDrops();
    switch (kind) {
    case DROPPED_PICTURE:
        return transfer.DropFileAsPicture(m_view, cascaded, path, kindFlag, TRUE);
    case DROPPED_FLASH:
        // Kinds that need an optional service answer FALSE without it, and the caller counts the
        // file as not added.
        return kinds && kinds->DropFlashFile(m_view, cascaded, path);
    case DROPPED_STACK:
        return kinds && kinds->DropStackFile(m_view, point, path);
    case DROPPED_SOUND:
    case DROPPED_VIDEO:
        return transfer.DropFileOnPage(m_view, path, HEADER_LINK_FOLDER, point);
    case DROPPED_HTML:
        return kinds && kinds->DropHtmlFile(m_view, cascaded, path);
    case DROPPED_TEXT:
        return GetTextDrops() && GetTextDrops()->InsertDroppedTextFile(m_view, cascaded, path);
    default:
        // Anything else is offered for download through a link.
        return transfer.DropLinkOnPage(m_view, MakeDownloadLinkRecord(path), cascaded);
    }
}
