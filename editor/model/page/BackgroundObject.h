#pragma once
// The page background: the page's colour, an optional picture tiled over the page and an optional
// background sound. Every page owns exactly one; it never stands in the page's object list, and its
// record is exactly a picture object's record.

#include "editor/model/page/GraphicObject.h"
#include "editor/res/StringIds.h"

class CBackgroundObject : public CGraphicObject {
    DECLARE_SERIAL(CBackgroundObject)
public:
    CBackgroundObject();
    explicit CBackgroundObject(const CRect& position);

    // Transparency mode 0, white, sound trigger 2.
    void InitDefaults();
    // Drops the picture and takes the colour.
    void SetColor(COLORREF color);

    void Serialize(CArchive& ar) override;
    CTolvekObj* Clone(BOOL keepName) override;
    // Plays the background sound when there is one; otherwise the properties.
    void OnDoubleClick() override;
    BOOL AcceptsThumbnail() const override { return FALSE; }
    BOOL CanResample() const override { return FALSE; }
    BOOL AcceptsFillColor() const override { return FALSE; }
    void RemoveSoundIfOwned() override {}
    // A background is never drawn with a transparent colour.
    void SetTransparency(int mode) override;
    // The picture tiled from the top-left corner over the position, or the colour.
    void Draw(CDC* dc, const CRect* clip, BOOL keepCache) override;
    UINT GetPropertiesTitleId() const override { return IDS_BACKGROUND_PROPERTIES_TITLE; }
    CString GetImageFileName(int number) const override;
    // The background's part of the BODY tag: " BACKGROUND=" with its picture's file (exported here unless
    // the page shares it), else " BGCOLOR=" with its colour.
    void WriteTableCellWrapper(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl,
                               int number, const CString& siteAddress) override;
    void WritePositionedWrapper(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl,
                                int number, const CString& siteAddress, int verticalOffset) override;
    // The background sound's lines, its file written into "_RefFiles" beside the page's folder; nothing
    // without a sound.
    void WriteBackgroundSound(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl);
};
