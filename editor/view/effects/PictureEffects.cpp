/*
 * Maps effect keywords to imaging recipes and runs one of them on a picture. ApplyEffectToImage
 * looks the keyword up in a static table, copies the picture and hands the copy to the recipe,
 * together with a context that gives access to the host, the target size and the argument.
 * Single-step recipes call the bitmap directly, while composite ones use the shared picture
 * operations. The transparent colour is then put back on the copy, which is written over the
 * picture if the two differ.
 */
#include "editor/view/effects/PictureEffects.h"

#include "editor/view/effects/PictureRecipes.h"

#include <functional>
#include <string_view>

namespace {

// Holds the host and the argument by reference, so it is valid for the duration of one
// ApplyEffectToImage call and must not be stored by a recipe.
struct EffectContext {
    IEffectHost& host;
    CSize targetSize;
    const CString& argument;
    CString UnderlayFile() const { return FindUnderlayFile(host.GetUnderlayFolder(), argument); }
    // Zeroes the colour before asking the host, because callers leave their variable uninitialised
    // and pass it on even when the answer is FALSE.
    BOOL BackgroundColor(COLORREF* color) const {
        *color = 0;
        return host.GetPageBackgroundColor(color);
    }
};

using Recipe = std::function<int(CImageBitmap&, const EffectContext&)>;

int Shadow(CImageBitmap& p, const EffectContext& c) {
    COLORREF color;
    BOOL has = c.BackgroundColor(&color);
    return AddDropShadow(&p, has, color);
}

// Adds an edge-filtered copy of the picture onto it.
int EnhanceEdges(CImageBitmap& p) {
    CImageBitmap edges;
    int rc = edges.Copy(p);
    if (rc != imaging::kSuccess)
        return rc;
    edges.EdgeFilter(16);
    return p.Combine(0, 0, edges.GetWidth(), edges.GetHeight(), &edges, 0, 0, imaging::kCombineAdd);
}

// Asks for a colour and runs op with it. A cancelled dialog counts as success with the picture
// untouched, so ApplyEffectToImage finds no difference and reports no change. The mask drops the
// top byte, leaving op a plain RGB value.
int AskedColor(CImageBitmap& p, const EffectContext& c,
               const std::function<int(CImageBitmap&, COLORREF)>& op) {
    COLORREF color = 0;
    if (!c.host.ChooseEffectColor(&color))
        return imaging::kSuccess;
    return op(p, color & 0xFFFFFF);
}

struct KeywordRecipe {
    std::string_view keyword;
    Recipe recipe;
};

// In the order the keywords are tested; the first equal keyword runs.
const std::vector<KeywordRecipe>& Recipes() {
    // Built on the first call and kept until the program ends, so FindRecipe can hand out pointers
    // into it. A keyword added to the effects list needs an entry here as well; without one it is
    // accepted as a keyword, but ApplyEffectToImage answers success and changes nothing.
    static const std::vector<KeywordRecipe> table = {
        {"FLIP", [](CImageBitmap& p, const EffectContext&) { return p.Flip(); }},
        {"PHOTO", [](CImageBitmap& p, const EffectContext& c) { return c.host.RunPhotoWizard(&p); }},
        {"REVERSE", [](CImageBitmap& p, const EffectContext&) { return p.Reverse(); }},
        {"ROTATE", [](CImageBitmap& p,
                      const EffectContext& c) { return p.Rotate(c.host.IsAltKeyDown() ? 15 : 90, 1); }},
        {"EMBOSS", [](CImageBitmap& p, const EffectContext&) { return p.Emboss(1, 500); }},
        {"BLUR_LOW", [](CImageBitmap& p, const EffectContext&) { return p.Blur(2); }},
        {"BLUR_MED", [](CImageBitmap& p, const EffectContext&) { return p.Blur(8); }},
        {"BLUR_HI", [](CImageBitmap& p, const EffectContext&) { return p.Blur(11); }},
        {"POSTERIZE_2", [](CImageBitmap& p, const EffectContext&) { return p.Posterize(2); }},
        {"POSTERIZE_3", [](CImageBitmap& p, const EffectContext&) { return p.Posterize(3); }},
        {"POSTERIZE_4", [](CImageBitmap& p, const EffectContext&) { return p.Posterize(4); }},
        {"POSTERIZE_5", [](CImageBitmap& p, const EffectContext&) { return p.Posterize(5); }},
        {"POSTERIZE_6", [](CImageBitmap& p, const EffectContext&) { return p.Posterize(6); }},
        {"MOSAIC_SMALL", [](CImageBitmap& p, const EffectContext&) { return p.Mosaic(2); }},
        {"MOSAIC_MED", [](CImageBitmap& p, const EffectContext&) { return p.Mosaic(3); }},
        {"MOSAIC_LARGE", [](CImageBitmap& p, const EffectContext&) { return p.Mosaic(5); }},
        {"SHARPEN", [](CImageBitmap& p, const EffectContext&) { return p.Sharpen(700); }},
        {"NOISE", [](CImageBitmap& p, const EffectContext&) { return p.AddNoise(100, 0); }},
        {"COLOR_NOISE",
         [](CImageBitmap& p, const EffectContext&) {
             // Three passes add up on the same picture, and a failing pass skips those after it
             // and gives the recipe its code.
             int rc = p.AddNoise(100, 2);
             if (rc == imaging::kSuccess)
                 rc = p.AddNoise(100, 1);
             if (rc == imaging::kSuccess)
                 rc = p.AddNoise(50, 3);
             return rc;
         }},
        {"EDGE", [](CImageBitmap& p, const EffectContext& c) { return ApplyEdgeFile(c.UnderlayFile(), &p); }},
        {"PICF",
         [](CImageBitmap& p, const EffectContext& c) { return ApplyPictureFrame(c.UnderlayFile(), &p); }},
        {"UNDER",
         [](CImageBitmap& p, const EffectContext& c) {
             // The file is looked up before resampling, so a missing texture costs no resize. The
             // cast gives this return the type int like the others, as a lambda without a declared
             // return type needs one type for all its returns.
             CString path = c.UnderlayFile();
             if (path.IsEmpty())
                 return static_cast<int>(imaging::kFileNotFound);
             int rc = p.Resample(c.targetSize.cx, c.targetSize.cy);
             if (rc != imaging::kSuccess)
                 return rc;
             return ApplyTextureFile(path, &p, 0);
         }},
        // A texture of the underlay folder under the picture as it is (UNDER first sizes it to its object).
        {"TEXTURIZE",
         [](CImageBitmap& p, const EffectContext& c) { return ApplyTextureFile(c.UnderlayFile(), &p, 0); }},
        {"BW",
         [](CImageBitmap& p, const EffectContext&) {
             // The contrast is driven up while the picture is still grey, so most tones are
             // already pushed towards black or white when the depth drops to 1 bit.
             p.Grayscale();
             p.ChangeContrast(1000);
             return p.ChangeColorResolution(&p, 1, 0);
         }},
        {"HALFTONE_1", [](CImageBitmap& p, const EffectContext&) { return p.Halftone(0); }},
        {"HALFTONE_2", [](CImageBitmap& p, const EffectContext&) { return p.Halftone(1); }},
        {"GRAY",
         [](CImageBitmap& p, const EffectContext&) {
             p.Grayscale();
             return p.ChangeColorResolution(&p, 24, 0);
         }},
        {"HUE", [](CImageBitmap& p, const EffectContext&) { return p.ChangeHue(45); }},
        {"INVERT_COLOR", [](CImageBitmap& p, const EffectContext&) { return p.Invert(); }},
        {"EQUALIZE", [](CImageBitmap& p, const EffectContext&) { return p.HistogramEqualize(); }},
        {"LIGHTEN", [](CImageBitmap& p, const EffectContext&) { return p.ChangeBrightness(100); }},
        {"DARKEN", [](CImageBitmap& p, const EffectContext&) { return p.ChangeBrightness(-100); }},
        {"CONTRAST_ADD", [](CImageBitmap& p, const EffectContext&) { return p.ChangeContrast(100); }},
        {"CONTRAST_LESS", [](CImageBitmap& p, const EffectContext&) { return p.ChangeContrast(-100); }},
        {"OIL_PAINT", [](CImageBitmap& p, const EffectContext&) { return p.OilPaint(5); }},
        {"SOLARIZE", [](CImageBitmap& p, const EffectContext&) { return p.Solarize(90); }},
        {"COLORIZE",
         [](CImageBitmap& p, const EffectContext& c) {
             return AskedColor(p, c,
                               [](CImageBitmap& q, COLORREF color) { return ColorizeImage(&q, color); });
         }},
        {"FILL",
         [](CImageBitmap& p, const EffectContext& c) {
             return AskedColor(p, c, [](CImageBitmap& q, COLORREF color) {
                 // At 24 bits per pixel the chosen colour can be stored exactly, whereas a picture
                 // with a palette might not contain it.
                 int rc = q.ChangeColorResolution(&q, 24, 0);
                 return rc == imaging::kSuccess ? q.Fill(color) : rc;
             });
         }},
        {"ENHANCE_EDGES", [](CImageBitmap& p, const EffectContext&) { return EnhanceEdges(p); }},
        {"PAINT_BY_NUMBERS",
         [](CImageBitmap& p, const EffectContext&) {
             // The order shapes the result: the tones are first reduced to flat areas, then
             // smeared, and the borders between them are sharpened last.
             int rc = p.Posterize(6);
             if (rc == imaging::kSuccess)
                 rc = p.OilPaint(5);
             if (rc == imaging::kSuccess)
                 rc = p.Sharpen(900);
             return rc;
         }},
        {"PAINT_WITH_SPARKLES",
         [](CImageBitmap& p, const EffectContext& c) {
             int rc = p.ChangeColorResolution(&p, 8, 0x70008);
             if (rc != imaging::kSuccess)
                 return rc;
             // The shadow comes last, so the edge filter works on the picture alone and not on the
             // margin the shadow adds.
             rc = EnhanceEdges(p);
             if (rc != imaging::kSuccess)
                 return rc;
             return Shadow(p, c);
         }},
        {"SHADOW", Shadow},
        // SATURATION is the list's name of the effect; SATURATE is kept for records that carry it.
        {"SATURATE", [](CImageBitmap& p, const EffectContext&) { return p.ChangeSaturation(50); }},
        {"SATURATION", [](CImageBitmap& p, const EffectContext&) { return p.ChangeSaturation(50); }},
        {"DESATURATE", [](CImageBitmap& p, const EffectContext&) { return p.ChangeSaturation(-25); }},
        {"ANTIQUE",
         [](CImageBitmap& p, const EffectContext& c) {
             COLORREF color;
             BOOL has = c.BackgroundColor(&color);
             return ApplyAntiqueEffect(&p, c.host.GetUnderlayFolder(), has, color);
         }},
        {"GRAFITTI",
         [](CImageBitmap& p, const EffectContext& c) {
             return ApplyGrafittiEffect(&p, c.host.GetUnderlayFolder());
         }},
    };
    return table;
}

// Compares in upper case, as the table's keywords are written, so any case of the argument
// matches. Null means there is no recipe; an empty keyword ends there too, because no entry is
// empty.
const Recipe* FindRecipe(const CString& keyword) {
    CString upper = keyword;
    upper.MakeUpper();
    for (const KeywordRecipe& entry : Recipes())
        if (entry.keyword == upper.view())
            return &entry.recipe;
    return nullptr;
}

} // namespace

BOOL HasEffectRecipe(const CString& keyword) {
    return FindRecipe(keyword) != nullptr;
}

// The cheap properties are compared first, because the last step builds a complete DIB of both
// pictures. Transparent colours are compared after resolving them, so two different stored values
// count as equal when they stand for the same colour.
BOOL IsSamePicture(const CImageBitmap& a, const CImageBitmap& b) {
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight() ||
        a.GetBitsPerPixel() != b.GetBitsPerPixel() || a.IsTransparent() != b.IsTransparent() ||
        a.HasData() != b.HasData())
        return FALSE;
    if (a.IsTransparent() &&
        a.ResolveColor(a.GetTransparentColor()) != b.ResolveColor(b.GetTransparentColor()))
        return FALSE;
    return a.ToDIB() == b.ToDIB();
}

int ApplyEffectToImage(IEffectHost& host, CSize targetSize, CImageBitmap* picture, const CString& keyword,
                       const CString& argument, BOOL* changed) {
    // Set before the first return, so the caller gets a defined answer on every path, including
    // the failures.
    if (changed)
        *changed = FALSE;
    const Recipe* recipe = FindRecipe(keyword);
    if (!picture || !picture->HasData() || !recipe)
        return imaging::kSuccess;
    // Taken before the recipe runs, since an effect may change the depth or the palette and with
    // them what the stored value stands for.
    const BOOL transparent = picture->IsTransparent();
    const COLORREF stored = picture->GetTransparentColor();
    const COLORREF resolved = picture->ResolveColor(stored);

    CImageBitmap work;
    int rc = work.Copy(*picture);
    if (rc != imaging::kSuccess)
        return rc;
    EffectContext context{host, targetSize, argument};
    // A code other than success leaves the function before the picture is touched. That covers a
    // cancelled photo wizard too: its 0 is passed on to the caller as the result.
    rc = (*recipe)(work, context);
    if (rc != imaging::kSuccess)
        return rc;
    if (transparent) {
        work.SetTransparent(TRUE);
        // If the stored value resolved to 0x0000FF before the effect and still does, it is kept.
        // If it now resolves to 0x808080, the plain colour 0x0000FF is stored in its place.
        work.SetTransparentColor(work.ResolveColor(stored) == resolved ? stored : resolved);
    }
    // Compared after the transparency is restored, so losing it along the way does not count as a
    // change. Flipping a symmetrical picture, for example, ends here with *changed still FALSE.
    if (IsSamePicture(work, *picture))
        return imaging::kSuccess;
    rc = picture->Copy(work);
    if (rc == imaging::kSuccess && changed)
        *changed = TRUE;
    return rc;
}
