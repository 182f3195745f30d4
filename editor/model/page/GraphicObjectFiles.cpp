// The picture object and files: loading a picture file, writing the picture beside a page's HTML in the
// format its settings choose, and the IMG element both page layouts write for it.

#include "editor/model/page/GraphicObject.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/html/HtmlWriter.h"
#include "editor/model/html/SharedPicture.h"
#include "editor/model/page/LinkMap.h"
#include "editor/model/page/PageDrawing.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/paths/Paths.h"

#include "platform/core/Exceptions.h"
#include "platform/gfx/PngPalette.h"

#include <memory>

namespace {
// Library results are compared with the library's own success code. The int answers of this class
// count 0 as success, so the two kinds must not be tested the same way.
bool IsSuccess(int rc) {
    return rc == imaging::kSuccess;
}

// The pointer refers to the buffer of the string passed in, so that string must outlive its use.
const char* OrNull(const CString& text) {
    return text.IsEmpty() ? nullptr : text.c_str();
}
} // namespace

// The file's header information is read first, so that the picture is loaded at the file's own
// colour depth.
BOOL CGraphicObject::LoadFile(const char* path, int) {
    imaging::FileInfo info;
    if (!IsSuccess(CImageBitmap::GetFileInfo(path, &info)))
        return FALSE;
    auto image = std::make_unique<CImageBitmap>();
    if (!IsSuccess(image->LoadFile(path, info.bitsPerPixel, 1)))
        return FALSE;
    // AttachImage answers 0 on success and only then owns the picture. On failure the unique_ptr
    // still holds it and frees it, so release() must come after this test.
    if (AttachImage(image.get()))
        return FALSE;
    image.release();
    if (info.format == imaging::kFormatPng) {
        COLORREF transparent = 0;
        if (ReadPngTransparentColor(path, &transparent) == 0) {
            SetTransparency(1);
            SetTransparentColor(transparent);
        } else {
            // A PNG without a transparent colour turns transparency off. Other formats leave the
            // setting as it stands after AttachImage.
            SetTransparency(0);
        }
    }
    return TRUE;
}

CString CGraphicObject::GetImageFileName(int number) const {
    return MakeNumberedName("GOIM", static_cast<UINT>(number));
}

BOOL CGraphicObject::IsPrinting() const {
    if (!m_pDocument)
        return FALSE;
    POSITION pos = m_pDocument->GetFirstViewPosition();
    if (!pos)
        return FALSE;
    // A view without the drawing interface gives null here and counts as not printing, like an
    // object without a document or a view.
    auto* view = dynamic_cast<IPageViewDrawing*>(m_pDocument->GetNextView(pos));
    return view && view->IsPrintingPage();
}

// Printing takes the best quality whatever the level. Otherwise the level is scaled by 31: level 1
// gives 31 and level 7 gives 217. Level 0 would give 0 and becomes 2; level 8 would give 248 and
// is raised to 255.
int CGraphicObject::GetJpegQuality() const {
    if (IsPrinting())
        return 2;
    if (m_nCompression == 8)
        return 255;
    if (m_nCompression == 0)
        return 2;
    return m_nCompression * 31;
}

void CGraphicObject::ExportImage(CString& folder, CString& name, BOOL resample) {
    // A mirrored rectangle has a negative width or height, so the size is tested on a normalized
    // copy. The object's own rectangle stays mirrored.
    CRect r = m_rect;
    r.NormalizeRect();
    if (r.Width() > 0 && r.Height() > 0)
        WriteImageFile(GetExportImage(), folder, name, resample);
}

void CGraphicObject::WriteImageFile(CImageBitmap* picture, CString& folder, CString& name, BOOL resample) {
    // Ownership is taken before anything can throw, so the picture is freed on each way out.
    std::unique_ptr<CImageBitmap> owned(picture);
    if (IsPrinting())
        resample = FALSE;
    if (!owned)
        AfxThrowMemoryException();
    const BOOL gallery = m_pDocument && m_pDocument->GetPageKind() == 1;
    // Only a picture shown smaller than its native size is resampled. Gallery pages keep the full
    // picture, as does printing.
    if (resample && IsSmallerThanNative() && !gallery) {
        const CSize shown = GetSize();
        owned->Resample(shown.cx, shown.cy);
    }
    // The extension goes on the name first because the path is built from it: "out" and "pic"
    // become "out/pic.GIF" and "pic.GIF".
    auto target = [&](const char* extension) {
        name += extension;
        folder = folder + "/" + name;
    };
    int failed = 0;
    if (gallery) {
        target(".PNG");
        failed = SaveAsPng(owned.get(), folder, TRUE);
    } else if (m_nOutputFormat == 0) {
        // Automatic format: transparent pictures and those of at most 8 bits become PNG or GIF, as
        // the document prefers; the rest become JPEG. An opaque 24-bit picture is thus written as
        // .JPG, an 8-bit one never.
        if (m_nTransparency || owned->GetBitsPerPixel() <= 8) {
            if (m_pDocument && m_pDocument->UsesPNG()) {
                target(".PNG");
                failed = SaveAsPng(owned.get(), folder, FALSE);
            } else {
                target(".GIF");
                failed = SaveAsGif(owned.get(), folder);
            }
        } else {
            target(".JPG");
            failed = SaveAsJpeg(owned.get(), folder);
        }
    } else if (m_nOutputFormat == 2) {
        target(".GIF");
        failed = SaveAsGif(owned.get(), folder);
    } else if (m_nOutputFormat == 1) {
        target(".JPG");
        failed = SaveAsJpeg(owned.get(), folder);
    }
    owned.reset();
    // By now the folder holds the full file path, so the exception names the file.
    if (failed)
        AfxThrowFileException(CFileException::generic, -1, folder);
}

int CGraphicObject::SaveAsPng(CImageBitmap* picture, const char* path, BOOL keepColors) {
    if (!picture)
        return 1;
    // The transparent colour is put into the palette of the finished file. The picture must
    // therefore be reduced to 8 bits before saving, and the rewrite must follow the save. With
    // keepColors both steps are skipped, even for a transparent object.
    const bool rewrite = m_nTransparency && !keepColors;
    if (rewrite && !IsSuccess(picture->ReduceTo8Bits(FALSE, TRUE)))
        return 1;
    if (!IsSuccess(picture->SaveFile(path, imaging::kFormatPng, 0, 0)))
        return 1;
    if (rewrite && RewritePalettePng(path, m_crTransparent) != 0)
        return 1;
    return 0;
}

// The caller's picture itself is changed: its colours are reduced and its transparency is set.
int CGraphicObject::SaveAsGif(CImageBitmap* picture, const char* path) {
    if (!picture)
        return 1;
    if (m_nTransparency) {
        if (!IsSuccess(picture->ReduceTo8Bits(FALSE, TRUE)))
            return 1;
        picture->SetTransparent(TRUE);
        // The colour is matched after the reduction, because the index must refer to the reduced
        // palette.
        picture->SetTransparentColor(picture->MatchPaletteColor(m_crTransparent));
    } else {
        picture->SetTransparent(FALSE);
    }
    imaging::SaveOptions options;
    CImageBitmap::GetSaveOptions(&options);
    options.screenWidth = picture->GetWidth();
    options.screenHeight = picture->GetHeight();
    // An opaque picture has not been reduced yet, and the palette copied into the options below
    // must be the one that is saved.
    picture->ReduceTo8Bits(FALSE, TRUE);
    options.flags |= imaging::SaveOptions::kGlobalPalette;
    picture->GetPaletteColors(0, 256, options.palette);
    options.flags |= imaging::SaveOptions::kTransparentColor;
    options.transparentColor = picture->MatchPaletteColor(m_crTransparent);
    // The options are set through a static function, not on the picture, so they must be in place
    // before SaveFile.
    CImageBitmap::SetSaveOptions(&options);
    if (!IsSuccess(picture->SaveFile(path, imaging::kFormatGif, 0, 0)))
        return 1;
    return 0;
}

int CGraphicObject::SaveAsJpeg(CImageBitmap* picture, const char* path) {
    if (!picture)
        return 1;
    // Colour pictures below 24 bits, such as 8-bit palette ones, are saved at 24 bits. Greyscale
    // pictures and deeper ones pass 0, as the other writers do.
    const int bits = picture->IsGrayscale() || picture->GetBitsPerPixel() >= 24 ? 0 : 24;
    return IsSuccess(picture->SaveFile(path, imaging::kFormatJpeg, bits, GetJpegQuality())) ? 0 : 1;
}

void CGraphicObject::WriteTableCellContents(CTextOutStream& out, const CString& pageFolder,
                                            const CString& folderUrl, int number,
                                            const CString& siteAddress) {
    WritePictureHtml(out, pageFolder, folderUrl, number, siteAddress, FALSE);
}

void CGraphicObject::WriteDHTMLObjectContents(CTextOutStream& out, const CString& pageFolder,
                                              const CString& folderUrl, int number,
                                              const CString& siteAddress) {
    WritePictureHtml(out, pageFolder, folderUrl, number, siteAddress, TRUE);
}

// The output order matters: the link map, the start of the anchor table, the IMG element, then the
// anchor rows that complete the table.
void CGraphicObject::WritePictureHtml(CTextOutStream& out, const CString& pageFolder,
                                      const CString& folderUrl, int number, const CString& siteAddress,
                                      BOOL positioned) {
    CString source;
    CObArray* shared = m_pDocument ? &m_pDocument->GetLayoutRows() : nullptr;
    // A valid shared index means the picture's address is already listed in the document, so no
    // file is written. The default of -1 leads to an export of its own.
    if (m_nSharedIndex >= 0 && shared && m_nSharedIndex < shared->GetSize()) {
        source = static_cast<CNamedRect*>(shared->GetAt(m_nSharedIndex))->GetName();
    } else {
        CString name = GetImageFileName(number);
        // ExportImage overwrites the folder with the file's path, so it gets a copy; the map
        // writers below still need pageFolder.
        CString folder = pageFolder;
        ExportImage(folder, name, TRUE);
        // The name has its extension only after the export. No separator is added here, so
        // folderUrl must bring its own.
        source = folderUrl + name;
    }
    CRect bounds;
    GetBounds(bounds, FALSE);

    CLinkMap* map = GetLinkMap();
    // Without a map the flags are 0, which also keeps the IMG call below from using the null map.
    const int flags = map ? map->GetAreaContentFlags() : 0;
    CTolvekDoc* areas = nullptr;
    if (map) {
        if (flags & (CLinkMap::areaHasLink | CLinkMap::areaHasSound)) {
            if (positioned)
                map->WriteDHTMLObjectContents(out, pageFolder, folderUrl, number, siteAddress);
            else
                map->WriteTableCellContents(out, pageFolder, folderUrl, number, siteAddress);
        }
        if (flags & CLinkMap::areaHasAnchor) {
            CTolvekDoc& document = map->GetAreaDocument();
            // The rows are built in the map's document and must be cleared again: at once when
            // there are none, otherwise after they are written. A non-null areas records that the
            // table has been started.
            document.BuildAnchorRows(bounds.Height());
            if (document.GetAnchorRowCount() > 0) {
                document.WriteAnchorTableStart(out, bounds.Width());
                areas = &document;
            } else {
                document.ClearAnchorRows();
            }
        }
    }
    const int border = m_pDocument && m_pDocument->GetBorderLinkedImages() && HasLink() ? 1 : 0;
    const CString insideTag = GetHtmlInsideTag();
    WriteHtmlIndent(out);
    // The IMG element names the map only when it has a link area; a map with nothing but sounds or
    // anchors is not referenced.
    WriteImgTag(out, source, nullptr, nullptr, bounds.Width(), bounds.Height(), border, OrNull(GetAltText()),
                (flags & CLinkMap::areaHasLink) ? map->GetName().c_str() : nullptr, OrNull(insideTag));
    WriteNewLines(out, 1);
    if (areas) {
        areas->WriteAnchorRows(out);
        areas->ClearAnchorRows();
    }
}
