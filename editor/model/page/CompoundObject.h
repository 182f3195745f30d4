#pragma once
// Several page objects kept together as one gallery item, with a small picture of them. On a page a
// group shows nothing of its own, writes no HTML and cannot be copied; what lands on a page when it is
// dragged out of its gallery is its objects.

#include "editor/model/page/TolvekObj.h"

#include <vector>

class CBitmap;

class CCompoundObject : public CTolvekObj {
    DECLARE_SERIAL(CCompoundObject)
public:
    CCompoundObject();
    // Takes every object of the list over (the list is emptied) and renders their thumbnail; the union of
    // their positions becomes both the extent and the group's position.
    explicit CCompoundObject(CObList& objects);
    ~CCompoundObject() override;

    void Serialize(CArchive& ar) override;
    BOOL CanMergeOverlaps() const override { return FALSE; }
    // The thumbnail fitted into the rectangle: size flag 1 keeps its width, 2 its height.
    void DrawThumbnail(CDC* dc, const CRect& rect, int hueAngle, UINT sizeFlags) override;
    // The group's objects as one object-list record over its extent; null for an empty group.
    COleDataSource* GetDataSource(CObject* context, int value) override;
    void DrawFitted(CDC* dc, const CRect& rect, UINT sizeFlags) { DrawThumbnail(dc, rect, 0, sizeFlags); }
    CTolvekObj* Clone(BOOL) override { return nullptr; }
    DWORD GetMemorySize() const override { return 0; }
    void WriteDHTMLObjectContents(CTextOutStream&, const CString&, const CString&, int,
                                  const CString&) override {}
    void WriteTableCellContents(CTextOutStream&, const CString&, const CString&, int,
                                const CString&) override {}

    const CObList& GetObjects() const { return m_objects; }
    const CRect& GetExtent() const { return m_rectExtent; }
    CBitmap* GetPicture() const { return m_pPicture; }

private:
    void DeleteObjects();

    CBitmap* m_pPicture = nullptr;
    CObList m_objects{10};
    CRect m_rectExtent;
    // The stored bytes of a thumbnail that could not be decoded, written back unchanged.
    std::vector<BYTE> m_undecodedPicture;
};

// The objects drawn on white into a new bitmap the size of the union of their positions (which is
// copied out when asked), without highlight frames; null for an empty list. The caller owns it.
CBitmap* RenderObjectsToBitmap(const CObList& objects, CRect* bounds = nullptr);
// The rendering shrunk into at most maxWidth x maxHeight with its proportions kept, never enlarged.
CBitmap* RenderGroupThumbnail(const CObList& objects, int maxWidth, int maxHeight, CRect* bounds = nullptr);
