/*
 * Builds the composite picture operations from the bitmap's basic steps, passing on the code of a
 * failed step. Underlay files are found by FindUnderlayFile, whose empty answer the file-based
 * operations turn into a file-not-found code. The frame, the drop shadow and the black fill are
 * composed on separate bitmaps and copied over the picture as their last step. The antique,
 * graffiti, texture, edge and colorize operations work directly on the picture, so a failure
 * halfway can leave it altered; a caller that needs all or nothing passes a copy.
 */
#include "editor/view/effects/PictureRecipes.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;

// A 24-bit picture of the given size and view perspective filled with one colour.
int MakeCanvas(CImageBitmap& canvas, int width, int height, int viewPerspective, COLORREF color) {
    int rc = canvas.Create(0, width, height, 24, 1, nullptr, viewPerspective);
    if (rc != imaging::kSuccess)
        return rc;
    return canvas.Fill(color);
}

} // namespace

CSize GetDisplayedSize(const CImageBitmap& picture) {
    int view = picture.GetViewPerspective();
    // A picture stored as 600 x 400 with one of these views is shown as 400 x 600.
    if (view == 4 || view == 8)
        return CSize(picture.GetHeight(), picture.GetWidth());
    return CSize(picture.GetWidth(), picture.GetHeight());
}

CString FindUnderlayFile(const CString& folder, const CString& name) {
    // Names with a path separator and the two dot names are refused, so the result is an entry of
    // the folder itself.
    if (name.IsEmpty() || folder.IsEmpty() || name == "." || name == ".." || name.FindOneOf("/\\") >= 0)
        return CString();
    std::error_code ec;
    std::filesystem::path exact = std::filesystem::path(folder.str()) / name.str();
    // The exact name is tried first, which avoids reading the folder and prefers it over entries
    // that differ in case. The error_code overload makes a missing folder an ordinary miss instead
    // of an exception.
    if (std::filesystem::is_regular_file(exact, ec))
        return CString(exact.string());
    // Reached when the case differs, as with "EDGE1.BMP" for "EDGE1.bmp" on a case-sensitive file
    // system. If several entries match, the first in the folder's unspecified order wins.
    for (std::filesystem::directory_iterator it(folder.str(), ec), end; !ec && it != end; it.increment(ec)) {
        CString entry(it->path().filename().string());
        if (entry.CompareNoCase(name) == 0 && it->is_regular_file(ec))
            return CString(it->path().string());
    }
    return CString();
}

int ApplyAntiqueEffect(CImageBitmap* picture, const CString& underlayFolder, BOOL hasBackgroundColor,
                       COLORREF backgroundColor) {
    // Any failing step ends the recipe (not only a plain 0): a missing edge file must not pass for an
    // antique picture without its edge.
    int rc = picture->Grayscale();
    if (rc != imaging::kSuccess)
        return rc;
    rc = ColorizeImage(picture, kAntiqueTint);
    if (rc != imaging::kSuccess)
        return rc;
    // Stronger noise in green and red than in blue keeps the tint warm; the noise is a decoration, so
    // the recipe goes on whatever it answered.
    rc = picture->AddNoise(50, 2);
    if (rc == imaging::kSuccess)
        rc = picture->AddNoise(50, 1);
    if (rc == imaging::kSuccess)
        picture->AddNoise(25, 3);
    rc = ApplyEdgeFile(FindUnderlayFile(underlayFolder, "EDGE1.bmp"), picture);
    if (rc != imaging::kSuccess)
        return rc;
    return AddDropShadow(picture, hasBackgroundColor, backgroundColor);
}

int ApplyGrafittiEffect(CImageBitmap* picture, const CString& underlayFolder) {
    int rc = picture->Blur(3);
    if (rc != imaging::kSuccess)
        return rc;
    return ApplyTextureFile(FindUnderlayFile(underlayFolder, "Brick.bmp"), picture, 0);
}

int ApplyTextureFile(const char* path, CImageBitmap* picture, int flags) {
    auto texture = std::make_unique<CImageBitmap>();
    // FindUnderlayFile answers an empty string for an unknown file, so an empty path is reported
    // as not found without trying to load it.
    int rc = (path && *path) ? texture->LoadFile(path, 24, 1) : imaging::kFileNotFound;
    if (rc == imaging::kSuccess)
        rc = picture->Underlay(texture.get(), flags);
    return rc;
}

int ApplyEdgeFile(const char* path, CImageBitmap* picture) {
    auto edge = std::make_unique<CImageBitmap>();
    int rc = (path && *path) ? edge->LoadFile(path, 24, 1) : imaging::kFileNotFound;
    if (rc == imaging::kSuccess)
        rc = picture->Underlay(edge.get(), 1);
    if (rc == imaging::kSuccess)
        rc = picture->Underlay(edge.get(), 1);
    return rc;
}

int ApplyPictureFrame(const char* path, CImageBitmap* picture) {
    if (!path || !*path)
        return imaging::kFileNotFound;
    imaging::FileInfo info;
    int rc = CImageBitmap::GetFileInfo(path, &info);
    if (rc != imaging::kSuccess)
        return rc;
    CImageBitmap frame;
    rc = frame.LoadFile(path, 24, 0);
    if (rc != imaging::kSuccess)
        return rc;
    CSize shown = GetDisplayedSize(*picture);
    long long openingWidth = kFrameOpeningWidth, openingHeight = kFrameOpeningHeight;
    // The frame is turned to match a picture taller than wide, and the opening's sides are
    // exchanged with it. A square picture uses the frame as it is.
    if (shown.cy > shown.cx) {
        rc = frame.Rotate(90, 1);
        if (rc != imaging::kSuccess)
            return rc;
        std::swap(openingWidth, openingHeight);
    }
    CSize frameShown = GetDisplayedSize(frame);
    // In 64 bits: a large picture times a large frame passes the range of int.
    long long width = shown.cx * static_cast<long long>(frameShown.cx) / openingWidth;
    long long height = shown.cy * static_cast<long long>(frameShown.cy) / openingHeight;
    // A tiny picture can round down to 0 and a huge one can exceed the limit; both are refused
    // before the cast to int.
    if (width <= 0 || height <= 0 || width > 65535 || height > 65535)
        return imaging::kInvalidParameter;
    rc = frame.Resample(static_cast<int>(width), static_cast<int>(height));
    if (rc != imaging::kSuccess)
        return rc;
    CImageBitmap work;
    rc = picture->ChangeColorResolution(&work, 24, 0);
    if (rc != imaging::kSuccess)
        return rc;
    CSize framed = GetDisplayedSize(frame);
    // Centres the picture, which assumes an opening in the middle of the frame: with a 600 x 480
    // frame and a 400 x 280 picture both offsets are 100.
    rc = frame.Combine((framed.cx - shown.cx) / 2, (framed.cy - shown.cy) / 2, shown.cx, shown.cy, &work, 0,
                       0, imaging::kCombineCopy);
    if (rc != imaging::kSuccess)
        return rc;
    return picture->Copy(frame);
}

int AddDropShadow(CImageBitmap* picture, BOOL hasBackgroundColor, COLORREF backgroundColor) {
    const int d = kShadowOffset;
    COLORREF shadowColor = hasBackgroundColor ? backgroundColor & 0xFFFFFF : kNoBackgroundShadowColor;
    CImageBitmap source;
    int rc = picture->ChangeColorResolution(&source, 24, 0);
    if (rc != imaging::kSuccess)
        return rc;
    const int width = source.GetWidth(), height = source.GetHeight(), view = source.GetViewPerspective();
    // The shadow: the picture's non-white pixels in black, d pixels down and right, blurred softly and
    // tinted so that its light parts take the page's colour.
    CImageBitmap shadow;
    // The canvas grows by 16 pixels each way, so 100 x 80 becomes 116 x 96. With the shadow
    // shifted by 4, 12 pixels remain at the right and bottom for the blur to fade out.
    rc = MakeCanvas(shadow, width + 4 * d, height + 4 * d, view, kWhite);
    if (rc == imaging::kSuccess)
        rc = shadow.Combine(d, d, width, height, &source, 0, 0, imaging::kCombineCopy);
    // Selects everything that is not white, so the fill blackens the picture's shape while its
    // white parts cast no shadow.
    if (rc == imaging::kSuccess)
        rc = shadow.SetColorRegion(kWhite, imaging::kRegionSetNot);
    if (rc == imaging::kSuccess)
        rc = shadow.Fill(0);
    // Released whether or not the steps before succeeded. The blurs have to spread past the
    // blackened pixels, so the region must be gone before them.
    shadow.FreeRegion();
    if (rc == imaging::kSuccess)
        rc = shadow.Blur(2 * d);
    if (rc == imaging::kSuccess)
        rc = shadow.Blur(d);
    if (rc == imaging::kSuccess)
        rc = ColorizeImage(&shadow, shadowColor);
    // The picture itself on top, at the top-left corner.
    if (rc == imaging::kSuccess)
        rc = shadow.Combine(0, 0, width, height, &source, 0, 0, imaging::kCombineCopy);
    if (rc != imaging::kSuccess)
        return rc;
    // The canvas is a new bitmap, so the picture's flags, transparency and delay have to be
    // carried over before it replaces the picture.
    shadow.SetFlags(source.GetFlags());
    shadow.SetTransparentColor(source.GetTransparentColor());
    shadow.SetTransparencyMode(source.GetTransparencyMode());
    shadow.SetDelay(source.GetDelay());
    return picture->Copy(shadow);
}

int ColorizeImage(CImageBitmap* picture, COLORREF color) {
    CImageBitmap tint;
    // The tint is made before the picture is touched, so a failure to create it leaves the picture
    // unchanged.
    int rc = MakeCanvas(tint, picture->GetWidth(), picture->GetHeight(), picture->GetViewPerspective(),
                        color & 0xFFFFFF);
    if (rc != imaging::kSuccess)
        return rc;
    rc = picture->Grayscale();
    if (rc != imaging::kSuccess)
        return rc;
    // The grey picture needs separate colour channels before the tint can be multiplied in.
    rc = picture->ChangeColorResolution(picture, 24, 0);
    if (rc != imaging::kSuccess)
        return rc;
    // Multiplying turns white into the tint and keeps black black. With the antique tint, a grey
    // of 128 becomes about red 128, green 116, blue 103.
    return picture->Combine(0, 0, picture->GetWidth(), picture->GetHeight(), &tint, 0, 0,
                            imaging::kCombineMultiply);
}

int FillBlackWithPicture(CImageBitmap* target, const CImageBitmap* dropped) {
    if (!dropped)
        return imaging::kSuccess;
    CImageBitmap tile;
    int rc = tile.Copy(*dropped);
    if (rc == imaging::kSuccess)
        rc = tile.ChangeColorResolution(&tile, 24, 0);
    if (rc != imaging::kSuccess)
        return rc;
    // On a copy, so a failing tile leaves the target as it was.
    CImageBitmap work;
    rc = work.Copy(*target);
    // The black pixels are selected once, before any tile is drawn, so black inside a tile does
    // not widen the area to fill.
    if (rc == imaging::kSuccess)
        rc = work.SetColorRegion(0, imaging::kRegionSet);
    CSize tileSize = GetDisplayedSize(tile), area = GetDisplayedSize(work);
    // A tile without width or height would keep the loops below from advancing.
    if (tileSize.cx <= 0 || tileSize.cy <= 0)
        rc = imaging::kInvalidParameter;
    // Tiles start at the top-left corner and may run over the right and bottom edges: a 250 x 100
    // target with a 100 x 80 tile takes x = 0, 100, 200 and y = 0, 80, six tiles in all.
    for (int y = 0; rc == imaging::kSuccess && y < area.cy; y += tileSize.cy)
        for (int x = 0; rc == imaging::kSuccess && x < area.cx; x += tileSize.cx)
            rc = work.Combine(x, y, tileSize.cx, tileSize.cy, &tile, 0, 0, imaging::kCombineCopyInRegion);
    work.FreeRegion();
    if (rc != imaging::kSuccess)
        return rc;
    return target->Copy(work);
}

std::unique_ptr<CImageBitmap> CopyAs24Bits(CImageBitmap* source) {
    auto copy = std::make_unique<CImageBitmap>();
    if (source->ChangeColorResolution(copy.get(), 24, 0) != imaging::kSuccess)
        return nullptr;
    // Freed after the conversion has succeeded, so a failure leaves the caller with its original.
    source->Free();
    return copy;
}
