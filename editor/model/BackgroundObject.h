#pragma once
// The page background: the page's colour, an optional picture tiled over the page and an optional
// background sound. Every page owns exactly one; it never stands in the page's object list.
//
// The picture part (storage kind, picture, JPEG level, output format) and its record are those every
// picture object has. Here a picture is held as the page file gave it: a DIB in its holder, or the bytes
// of a device-dependent bitmap or of PNG data, written back unchanged.

#include "DIBObject.h"
#include "TolvekObj.h"

#include <vector>

class CBackgroundObject : public CTolvekObj {
    DECLARE_SERIAL(CBackgroundObject)
public:
    enum ImageKind { noImage = 0, deviceBitmap = 1, dibImage = 2, imagingBitmap = 3 };

    CBackgroundObject();
    explicit CBackgroundObject(const CRect& position);
    ~CBackgroundObject() override;

    // Transparency mode 0, white, sound trigger 2.
    void InitDefaults();
    // Drops the picture and takes the colour.
    void SetColor(COLORREF color);

    void Serialize(CArchive& ar) override;
    CTolvekObj* Clone(BOOL keepName) override;
    void RemoveSoundIfOwned() override {}
    // A background is never drawn with a transparent colour.
    void SetTransparency(int mode) override;
    BOOL IsPictureKind() const override { return TRUE; }
    BOOL SupportsTransparency() const override { return TRUE; }
    BOOL CanShareImage() const override { return HasImage(); }
    CSize GetNativeSize() const override;
    CTolvekObj* GetMergePicture() override { return this; }
    BOOL UsesSpacerLink() const override { return GetSpacerLink(); }
    BOOL AcceptsDropKind(int kind) const override;
    CString GetStatusText() const override;
    UINT GetPropertiesTitleId() const override { return 70; }
    DWORD GetMemorySize() const override;
    // The background's part of the BODY tag: its BACKGROUND picture or its BGCOLOR. A background picture
    // written by the background itself needs the picture export, which is not here yet.
    void WriteTableCellWrapper(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl,
                               int number, const CString& siteAddress) override;
    void WritePositionedWrapper(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl,
                                int number, const CString& siteAddress, int verticalOffset) override;
    void ExportImage(CString& folder, CString& name, BOOL resample) override;
    // The background sound's lines in the page head; nothing without a sound.
    void WriteBackgroundSound(CTextOutStream& out, const CString& pageFolder, const CString& folderUrl);

    // The picture part.
    BOOL HasImage() const { return m_nImageKind != noImage; }
    int GetImageKind() const { return m_nImageKind; }
    // Frees the picture and applies the picture defaults (transparency 0, JPEG level 1, automatic
    // output format, content type (0, 0)).
    void FreeImage();
    // Takes a packed DIB as the picture and sizes the object to it; 0 on success, 1 when the DIB was
    // refused (the object then has no picture).
    int SetImageFromDIB(CPackedDIB dib);
    CDIBObject* GetDIBHolder() const { return m_pDIB; }
    // The stored bytes of a picture held as a device-dependent bitmap or as PNG data.
    const std::vector<BYTE>& GetStoredPictureBytes() const { return m_storedPicture; }
    int GetCompression() const { return m_nCompression; }
    void SetCompression(int level) { m_nCompression = level; }
    int GetOutputFormat() const { return m_nOutputFormat; }
    void SetOutputFormat(int format) { m_nOutputFormat = format; }
    int GetSharedIndex() const override { return m_nSharedIndex; }
    void SetSharedIndex(int index) override { m_nSharedIndex = index; }

private:
    void SetPictureDefaults();
    void FitToImageSize();

    int m_nImageKind = noImage;
    CDIBObject* m_pDIB = nullptr;
    // Kind 1: the 24-byte BITMAP record; kinds 1 and 3: the picture's bytes.
    BYTE m_bitmapRecord[24] = {};
    std::vector<BYTE> m_storedPicture;
    int m_nSharedIndex = -1;
    int m_nCompression = 1;
    int m_nOutputFormat = 0;
};
