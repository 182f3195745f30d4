#pragma once
// Runs one special-effect keyword on a picture. The work is done on a copy that replaces the picture
// only when every step succeeded, so a failing effect leaves the picture exactly as it was.

#include "editor/model/bitmaps/ImageBitmap.h"
#include "platform/core/CString.h"

// What an effect asks of the page it runs on and of the user.
class IEffectHost {
public:
    virtual ~IEffectHost() = default;
    // The folder of the edge, frame and texture pictures.
    virtual CString GetUnderlayFolder() const = 0;
    // TRUE while the Alt key is held (ROTATE then turns by 15 degrees instead of 90).
    virtual BOOL IsAltKeyDown() const = 0;
    // TRUE when the page's background has a colour of its own, which it then gives.
    virtual BOOL GetPageBackgroundColor(COLORREF* color) const = 0;
    // The colour dialog; FALSE when the user cancels it.
    virtual BOOL ChooseEffectColor(COLORREF* color) = 0;
    // The photo-correction wizard on the picture: 1 after Finish, 0 after Cancel.
    virtual int RunPhotoWizard(CImageBitmap* picture) = 0;
};

// The imaging code of the keyword's recipe, 1 on success; only then may the picture have changed, and
// *changed (when given) tells whether it did. A keyword without a recipe, an empty keyword and an empty
// picture answer 1 and change nothing. A transparent picture stays transparent, with its transparent
// colour kept as stored where that value still stands for the same colour. targetSize is the size of
// the object that shows the picture (UNDER resizes the picture to it).
int ApplyEffectToImage(IEffectHost& host, CSize targetSize, CImageBitmap* picture, const CString& keyword,
                       const CString& argument, BOOL* changed = nullptr);

// TRUE when the keyword has a recipe of its own (the others change nothing).
BOOL HasEffectRecipe(const CString& keyword);

// TRUE when the two pictures have the same size, depth, transparency and pixels.
BOOL IsSamePicture(const CImageBitmap& a, const CImageBitmap& b);
