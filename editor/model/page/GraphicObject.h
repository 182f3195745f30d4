#pragma once
// The page object that shows a picture, and the base of every picture kind (buttons, rollovers,
// animations, embedded media, thumbnails, the page background ...).
//
// The picture is held in one of three forms: a device bitmap, a DIB in its holder (the form kept in
// memory) or the imaging engine's picture (the form the picture operations work on, saved as PNG data in
// the page file). Operations pass through the imaging form and come back to the DIB form.
//
// A stored picture that cannot be decoded is shown as a grey box, but its stored bytes stay with the
// object and are written back unchanged until the picture is replaced, so saving never loses it.

#include "editor/model/bitmaps/DIBObject.h"
#include "editor/model/bitmaps/TransparentBitmap.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/res/StringIds.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBitmap;
class CPalette;
class CImageBitmap;

class CGraphicObject : public CTolvekObj {
    DECLARE_SERIAL(CGraphicObject)
public:
    enum ImageKind { noImage = 0, deviceBitmap = 1, dibImage = 2, imagingBitmap = 3 };

    CGraphicObject();
    explicit CGraphicObject(const CRect& position);
    ~CGraphicObject() override;

    // The picture defaults: no picture, no shared index, opaque, JPEG level 1, automatic output format,
    // content type (0, 0).
    void SetDefaults();
    // Frees the picture in whatever form it is held, then applies the picture defaults.
    void FreeImage();

    BOOL HasImage() const { return m_nImageKind != noImage; }
    int GetImageKind() const { return m_nImageKind; }
    int GetCompression() const { return m_nCompression; }
    void SetCompression(int level) { m_nCompression = level; }
    int GetOutputFormat() const { return m_nOutputFormat; }
    void SetOutputFormat(int format) { m_nOutputFormat = format; }
    int GetSharedIndex() const override { return m_nSharedIndex; }
    void SetSharedIndex(int index) override { m_nSharedIndex = index; }
    int GetBitsPerPixel() const;
    CDIBObject* GetDIBHolder() const { return m_pDIB; }
    CImageBitmap* GetImage() const { return m_pImage; }
    CBitmap* GetBitmap() const { return m_pBitmap; }
    // TRUE while the object keeps the stored bytes of a picture it could not decode.
    BOOL HasUndecodedPicture() const { return !m_undecoded.empty(); }

    // Storage forms; 0 on success, 1 on failure (the old form stays). Without a picture they succeed.
    // Like every int answer of this class, 0 is success: the reverse of LoadFile's and CImageBitmap's.
    int ConvertStorage(int kind);
    int ConvertToImage();
    int ConvertToDIB();
    int ConvertToDDB();

    // Ways a picture arrives; 0 on success, 1 on failure, after which the object has no picture.
    int SetImageFromBitmap(CBitmap* bitmap, CPalette* palette = nullptr);
    int SetImageFromDIB(CPackedDIB dib);
    // Copies the other object's picture in its form, with its transparency.
    int CopyImageFrom(CGraphicObject* other);
    // A copy of the picture as a packed DIB; empty without a picture.
    CPackedDIB GetDIB();
    // Replaces the picture by the DIB (nothing for an empty one); the old picture stays when the DIB is
    // refused.
    void SetDIB(CPackedDIB dib);
    // Sizes the object to its picture, keeping a mirrored rectangle mirrored and the object on the page.
    void FitToImageSize();

    // The operations the picture kinds add, in slot order.
    // TRUE when the object links somewhere (its state value not 0, unless forced).
    virtual BOOL HasLinkTarget(BOOL force) const;
    // Takes the picture (ownership passes on success) and sizes the object to it; 0 on success, 1 on
    // failure.
    virtual int AttachImage(CImageBitmap* image);
    // The file name (without extension) a picture is exported under: "GOIM" and the number.
    virtual CString GetImageFileName(int number) const;
    // Writes the picture (which it destroys) into the folder as name + extension; afterwards the folder
    // holds the file's path and the name its extension. CMemoryException for a null picture,
    // CFileException when writing fails.
    virtual void WriteImageFile(CImageBitmap* picture, CString& folder, CString& name, BOOL resample);
    // The picture fitted into the rectangle with its proportions kept, centred.
    virtual void DrawFitted(CDC* dc, const CRect& rect, BOOL transparent, int hueAngle);
    // A copy in the imaging form with the object's transparency; the caller owns it; null without one.
    virtual CImageBitmap* CopyImage();
    // Puts a copy of the picture (which stays the caller's) in place of the object's own; with takeColor
    // the transparent colour is taken from it.
    virtual void ReplaceImage(const CImageBitmap* picture, BOOL takeColor);
    // The picture the export writes; the caller owns it.
    virtual CImageBitmap* GetExportImage();
    // Kinds whose exported picture is composed while exporting never share an exported file.
    virtual BOOL HasComposedImage() const { return FALSE; }

    // The page object's operations.
    void Serialize(CArchive& ar) override;
    CString GetStatusText() const override;
    CSize GetNativeSize() const override;
    BOOL AcceptsThumbnail() const override { return TRUE; }
    BOOL CanResample() const override { return TRUE; }
    BOOL IsPictureKind() const override { return TRUE; }
    BOOL SupportsTransparency() const override { return TRUE; }
    BOOL AcceptsFillColor() const override { return TRUE; }
    BOOL IsSameImage(CTolvekObj* other) override;
    BOOL CanShareImage() const override { return HasImage(); }
    void SetTransparency(int mode) override;
    void SetTransparentColor(COLORREF color) override;
    CTolvekObj* GetMergePicture() override { return this; }
    void Draw(CDC* dc, const CRect* clip, BOOL transparent) override;
    void DrawHueShifted(CDC* dc, const CRect& rect, BOOL transparent, int hueAngle) override;
    void DrawContent(CDC* dc, const CRect& rect) override;
    void DrawThumbnail(CDC* dc, const CRect& rect, int hueAngle, UINT sizeFlags) override;
    // The data of a drag or copy of the picture: a record holding the object, or its picture file when it
    // names one; null for gallery pictures of a kind this editor cannot carry yet, and on failure.
    COleDataSource* GetDataSource(CObject* context, int hueShift) override;
    // Takes the picture of pasted or dropped data (the DIB); TRUE on success.
    BOOL SetImageFromDataObject(COleDataObject* data);
    void SetRect(const CRect& rect) override;
    CTolvekObj* Clone(BOOL keepName) override;
    DWORD GetMemorySize() const override;
    // Loads a picture file; 1 on success, 0 on failure (the object then keeps no new picture). The
    // reverse of the int answers above, which count 0 as success.
    BOOL LoadFile(const char* path, int flag) override;
    BOOL AcceptsDropKind(int kind) const override;
    void ChangeHue(int angle) override;
    void WriteDHTMLObjectContents(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl,
                                  int number, const CString& siteAddress) override;
    void WriteTableCellContents(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl,
                                int number, const CString& siteAddress) override;
    // Writes the picture into the folder under the name (when the object has a size); the folder then
    // holds the file's path and the name its extension.
    void ExportImage(CString& folder, CString& name, BOOL resample) override;
    BOOL UsesSpacerLink() const override { return GetSpacerLink(); }
    UINT GetPropertiesTitleId() const override { return IDS_GRAPHIC_PROPERTIES_TITLE; }
    // A screen-depth copy on palette displays; TRUE when one is ready.
    BOOL UpdateDisplayCopy() override;
    // A new picture object showing this one with the other drawn over it, or null.
    CTolvekObj* MergeWith(CTolvekObj* other) override;

    // Picture files.
    // The JPEG quality factor of the compression level (2 best ... 255 smallest).
    int GetJpegQuality() const;
    // TRUE while the page's first view prints the page.
    BOOL IsPrinting() const;
    // The picture writers: 0 on success, 1 on failure. An existing file is replaced only by a complete
    // new one, never deleted first (a failed build keeps the previous page's pictures); a transparent
    // PNG whose palette rewrite fails is left opaque, as the imaging library wrote it.
    int SaveAsPng(CImageBitmap* picture, const char* path, BOOL keepColors);
    int SaveAsGif(CImageBitmap* picture, const char* path);
    int SaveAsJpeg(CImageBitmap* picture, const char* path);

    // Drops the cached drawings (transparent drawing and display copy).
    void ClearImageCache();

protected:
    // Copies this object's record into the copy (the picture as it is held) and renames the copy unless
    // keepName; the copy, not this object, then gives up the anchor, since anchor names must stay unique.
    void CopyPictureInto(CGraphicObject& copy, BOOL keepName);
    // The HTML of both layouts; mapWriter chooses the image map's writer.
    void WritePictureHtml(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl,
                          int number, const CString& siteAddress, BOOL positioned);

    CTransparentBitmap m_transparentDrawer;

private:
    void ReleasePicture();
    void ReadPicture(CArchive& ar, DWORD kind, DWORD version);
    void WritePicture(CArchive& ar);
    // The PNG data the next save writes without encoding the picture again: the data last read or
    // written for it, as long as the picture has not changed since. Null otherwise.
    const std::vector<BYTE>* GetStoredPng() const;
    // Decodes the stored bytes of a picture; FALSE when they are not a picture this program can show.
    BOOL DecodeStoredPicture(DWORD kind, const std::vector<BYTE>& bytes);
    void ShowGreyBox(DWORD kind, std::vector<BYTE> bytes, const CArchive& ar);
    // ReplaceImage without repainting and keeping the stored bytes (drawing uses it).
    void ExchangeImage(const CImageBitmap* picture, BOOL takeColor);
    void DropDisplayCopy();
    // A new imaging picture of the DIB holder's picture, or null.
    std::unique_ptr<CImageBitmap> ImageFromHolder() const;

    int m_nImageKind = noImage;
    CBitmap* m_pBitmap = nullptr;
    CDIBObject* m_pDIB = nullptr;
    CImageBitmap* m_pImage = nullptr;
    int m_nSharedIndex = -1;
    BOOL m_bCloning = FALSE;
    int m_nCompression = 1;
    int m_nOutputFormat = 0;
    CImageBitmap* m_pDisplayCopy = nullptr;
    int m_nDisplayDepth = 0;
    // The storage kind and stored bytes of a picture that could not be decoded.
    DWORD m_dwUndecodedKind = 0;
    std::vector<BYTE> m_undecoded;
    // The PNG data last read or written and the content stamp of the DIB it shows (0: none).
    std::vector<BYTE> m_storedPng;
    std::uint64_t m_nStoredPngStamp = 0;
};

// "Error Reading a Graphic" and the other failures met while pictures are read are told to the user
// unless a copy is being made (the original was already reported).
class CQuietPictureErrors {
public:
    CQuietPictureErrors();
    ~CQuietPictureErrors();
    CQuietPictureErrors(const CQuietPictureErrors&) = delete;
    CQuietPictureErrors& operator=(const CQuietPictureErrors&) = delete;
    static BOOL IsQuiet();
};

// The data offers a picture: a DIB without a palette of its own, or a bitmap.
BOOL CanPasteBitmap(COleDataObject* data);
