#pragma once
// What the page view's property commands do to the selected objects and the page, without a window:
// transparency, transparent colour, fill, colour reduction, resampling, text background, sounds, the
// page background and merging, each recorded as one undo step; and the reading and writing of one
// property of every selected object by position. The window's command family shows the dialogs and
// calls these; their enable rules are here so that menus and tests ask the same thing.

#include "platform/core/CString.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"
#include "platform/gfx/GdiTypes.h"

#include <vector>

class CGraphicObject;
class CTolvekDoc;
class CTolvekObj;
class CTolvekViewBase;
class CUndoAction;

// One element of the selection values: the field the code names is used.
struct CSelectionValue {
    CString text;          // codes 0, 1, 6, 7
    long value = 0;        // codes 2, 3, 8
    CSize pair;            // codes 4, 10 (width, height) and 5 (left, top)
    std::vector<BYTE> dib; // code 9: a packed DIB
};
using CSelectionValues = std::vector<CSelectionValue>;

namespace SelectionProperties {

// Kinds of objects as the commands tell them apart.
BOOL IsPictureObject(const CTolvekObj* object);
// Pictures (and later their replaceable kinds) whose picture the user may exchange or make transparent.
BOOL HasReplaceablePicture(const CTolvekObj* object);
// Only plain pictures can be cropped, filled and reduced.
BOOL CanCrop(const CTolvekObj* object);
// Groups, buttons and rollovers keep their parts; they cannot be merged into one picture.
BOOL IsMergeable(const CTolvekObj* object);
BOOL IsTextObject(const CTolvekObj* object);

// Element i belongs to the i-th selected object. Both answer the number of selected objects; Get sizes
// the array to it (codes 0 to 9); Set reads only as many elements as the array holds, each change its
// own undo step (codes 0 to 10). Other codes change nothing.
int GetSelectionValues(CTolvekViewBase& view, int code, CSelectionValues& values);
int SetSelectionValues(CTolvekViewBase& view, int code, const CSelectionValues& values);

// Transparent (no colour: every selected picture takes the opposite of the first one's mode) and
// Transparent White / a chosen colour (colour, then mode on). One step.
void SetSelectionTransparency(CTolvekViewBase& view, const COLORREF* color);
// The picture Choose Color works on: the first selected picture with a replaceable picture, or null.
CGraphicObject* GetTransparencyColorTarget(CTolvekViewBase& view);
// Records what the dialog changed on the working copy: the picture, transparency on, the colour. One
// step "Transparent Color"; nothing when nothing differs. TRUE when a step was recorded.
BOOL ApplyTransparencyChoice(CTolvekViewBase& view, CGraphicObject* target, CGraphicObject* copy);
// Fills every selected picture that can be cropped with the colour at 24 bits per pixel. One step.
void FillSelection(CTolvekViewBase& view, COLORREF color);
// Reduces every selected picture that can be cropped to 256 colours with transparency on and white as
// the transparent colour, all in one step "Color Resolution".
void ReduceSelectionColors(CTolvekViewBase& view);
// Resamples every selected picture to the size it is shown at. One step.
void ResampleSelection(CTolvekViewBase& view);
// Gives every selected text object, and the one being edited, the background colour
// (CSetObjectBackColorAction::kNoColor: none). One step with the description's string id; nothing is
// recorded when there is no such text.
void SetTextBackground(CTolvekViewBase& view, COLORREF color, UINT descriptionId);
// With a selection, the sounds of the selected objects; without, the page background's sound.
void RemoveSounds(CTolvekViewBase& view);
// The page becomes plain white without a picture.
void RemoveBackground(CTolvekViewBase& view);
// TRUE when merging loses a link, sound, anchor or image map, or an object cannot be merged.
BOOL MergeLosesSomething(CTolvekViewBase& view);
// Replaces the selection by one picture, one step; the selection is emptied.
void MergeSelection(CTolvekViewBase& view);

// Enable rules. The number of selected text objects, the active one counted when none is selected.
int CountSelectedText(CTolvekViewBase& view);
// check: the first replaceable picture's mode (0 or 1), 0 without one.
BOOL CanSetTransparent(CTolvekViewBase& view, int* check);
BOOL CanChooseTransparentColor(CTolvekViewBase& view);
BOOL CanFill(CTolvekViewBase& view);
// pageSound: set when the command speaks of the page's sound (nothing selected).
BOOL CanRemoveSounds(CTolvekViewBase& view, BOOL* pageSound);
BOOL CanEditObjectProperties(CTolvekViewBase& view);
BOOL CanInsertMediaFile(CTolvekViewBase& view);
BOOL CanRemoveBackground(CTolvekViewBase& view);
BOOL CanMerge(CTolvekViewBase& view);

} // namespace SelectionProperties
