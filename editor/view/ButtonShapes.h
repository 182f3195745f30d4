#pragma once
// Pictures drawn from a colour swatch: rounded, filleted, flat and oval shapes, the bevelled button, and
// the two studios that turn such a picture into a button or a rollover button. The studios belong to the
// object kinds; until they are installed every studio answers as if the user had cancelled.

#include "editor/model/page/ContentType.h"

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/gfx/GdiTypes.h"

#include <vector>

class CGraphicObject;
class CTolvekObj;

// The studios' dialogs, installed by the object kinds.
class IButtonStudios {
public:
    virtual ~IButtonStudios() = default;
    // The "Rollover Button Studio" loaded from the object: the dialog's result (IDOK, IDCANCEL, ...),
    // with the new rollover object (owned by the caller) in made after IDOK.
    virtual int RunRolloverStudio(CTolvekObj* object, CTolvekObj*& made) = 0;
    // The "Button Studio" loaded from the object and the colour: the same.
    virtual int RunButtonStudio(CTolvekObj* object, COLORREF color, CTolvekObj*& made) = 0;
};
// The caller keeps ownership; nullptr removes the studios.
void SetButtonStudios(IButtonStudios* studios);
IButtonStudios* GetButtonStudios();

// The studios as a drop runs them. The rollover studio takes the object: after OK it is deleted and the
// new rollover returned; after Cancel (any other non-zero result) it is deleted and null returned; a
// result of 0 gives the object back. The button studio leaves the object to the caller and returns the
// new button after OK, else null.
CTolvekObj* OpenRolloverStudio(CTolvekObj* object);
CTolvekObj* OpenButtonStudio(CTolvekObj* object, COLORREF color);

// The colour that becomes transparent around a shape: RGB(20, 0, 0), or pure red for white, black and
// RGB(20, 0, 0) itself (for an oval in black RGB(230, 0, 0)).
COLORREF GetShapeKeyColor(const char* shape, COLORREF color);
// The shapes' size: 100 x 25 for the button kind, else 100 x 100.
CSize GetShapeSize(const CContentType& type);

// The bevel's shades of a colour, outer ring first: lighter ones for the top and left edges, darker ones
// for the bottom and right. Shades that cannot be found step by step fall back to the grey defaults.
struct BevelShades {
    COLORREF light[3];
    COLORREF dark[3];
};
// The lists as found, from the first step outwards (the caller reads them from the end).
std::vector<COLORREF> FindHighlightShades(COLORREF color);
std::vector<COLORREF> FindShadowShades(COLORREF color);
BevelShades GetBevelShades(COLORREF color);

// A new picture object (owned by the caller) of the shape in the colour, with its top-left corner at the
// point; transparent in the key colour for the rounded, filleted and oval shapes. Names compare without
// regard to case; an unknown name gives a plain rectangle. Null when it cannot be drawn.
CGraphicObject* DrawButtonShape(const CContentType& type, const char* shape, COLORREF color, CPoint point);
// The same; for "3DROLLOVER", or with rollover, the picture then goes through the rollover studio and
// the result is what that gives.
CTolvekObj* CreateButtonShapeObject(const CContentType& type, const char* shape, COLORREF color, CPoint point,
                                    BOOL rollover);
