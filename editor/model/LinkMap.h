#pragma once
// A client-side image map laid over a page object. Its areas live in a page document of their own, so
// they are stored, listed and ordered exactly like the objects of a page.

#include "TolvekDoc.h"
#include "TolvekObj.h"

class CLinkMap : public CTolvekObj {
    DECLARE_SERIAL(CLinkMap)
public:
    enum AreaContent { areaHasLink = 1, areaHasAnchor = 2, areaHasSound = 4 };

    CLinkMap();
    explicit CLinkMap(CSize size);
    ~CLinkMap() override;

    void Serialize(CArchive& ar) override;
    // A copy with the same name and areas; naming it anew is left to the owning object's copy.
    CTolvekObj* Clone(BOOL keepName) override;
    // Moves every area by the move of the top-left corner; the new size is ignored.
    void SetRect(const CRect& rect) override;
    void OnDoubleClick() override {}

    // Appends a rectangle or polygon area that has a link, an anchor or a sound (TRUE: the map owns it
    // now); the areas of another map are copied in (the other map stays the caller's).
    BOOL AddArea(CTolvekObj* area);
    void AddAreasFrom(CLinkMap* other);
    // The map's rectangle becomes the union of its areas' bounds.
    void RecalcBounds();
    // areaHasLink, areaHasAnchor and areaHasSound of the areas; 0 without areas.
    int GetAreaContentFlags() const;

    CTolvekDoc& GetAreaDocument() { return m_areaDoc; }
    const CTolvekDoc& GetAreaDocument() const { return m_areaDoc; }
    const CObList& GetAreas() const { return m_areaDoc.GetObjectList(); }

private:
    CTolvekDoc m_areaDoc;
};
