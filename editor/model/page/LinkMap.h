#pragma once
// A client-side image map laid over a page object. Its areas live in a page document of their own, so
// they are stored, listed and ordered exactly like the objects of a page.

#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"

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

    // The MAP element with an AREA for each area that has a link or a sound (nothing without areas);
    // files of download links are copied into the page folder. Mode 1 positioned, 0 table layout.
    void WriteMap(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl, int mode);
    // Copies an area's download file ("%20" read as a blank, "$" expanded) into the page folder; a
    // missing file asks the user, and Cancel ends the export with CFileException.
    void CopyLinkedFile(const CString& pageFolder, const CString& linkPath, CTolvekObj& area);
    void WriteDHTMLObjectContents(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl,
                                  int number, const CString& siteAddress) override;
    void WriteTableCellContents(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl,
                                int number, const CString& siteAddress) override;

    CTolvekDoc& GetAreaDocument() { return m_areaDoc; }
    const CTolvekDoc& GetAreaDocument() const { return m_areaDoc; }
    const CObList& GetAreas() const { return m_areaDoc.GetObjectList(); }

private:
    CTolvekDoc m_areaDoc;
};
