#pragma once
// The graphical alphabet: a typed message spelled in letter pictures from an alphabet folder, composed
// into one picture object. A folder holds one picture per letter, "A.bmp" for a capital and "_a.bmp" for
// a small letter, and "i.bmp", whose width is the width of a space.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

#include <vector>

class CGraphicObject;
class CImageBitmap;
class CTolvekViewBase;

// The longest message the dialog takes.
constexpr int kAlphabetMessageLimit = 50;

// The picture file of a letter A to Z or a to z; empty for any other character.
CString AlphabetLetterFile(char letter);

// The pictures painted side by side on white: each object's non-white pixels at its left edge and the
// image's top. Null when the image cannot be made. The caller owns it.
CImageBitmap* RenderObjectsToImage(const std::vector<CGraphicObject*>& objects, const CRect& rect);

// The message laid out in the folder's letters: letters side by side with their tops at 0, one space
// width for each other character before the last letter. A letter whose picture is missing takes a
// space's place. Null when no letter could be drawn. The caller owns it.
CGraphicObject* BuildGraphicalAlphabet(const CString& message, const CString& folder);

// Puts the message's picture on the view's page at the drop point as one undo step "Add From Gallery",
// squeezed to the page width less a grid step when it is wider, and selects it. FALSE, after telling
// the user, when the message gives no picture.
BOOL InsertGraphicalAlphabetMessage(CTolvekViewBase* view, CPoint drop, const CString& folder,
                                    const CString& message);
