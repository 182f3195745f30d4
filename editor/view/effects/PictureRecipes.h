#pragma once
// The multi-step picture operations behind the composite special effects and the texture fill of a
// picture dropped on black text. Each works in place on one picture and answers the imaging engine's
// code (1 for success). The edge, frame and texture pictures are files of the underlay folder.

#include "editor/model/bitmaps/ImageBitmap.h"
#include "platform/core/CString.h"

#include <memory>

// The antique tint (red 255, green 231, blue 206), the drop shadow's offset, the frame's reference
// opening for a landscape picture (a portrait one turns it) and the shadow colour of a page without a
// background colour.
constexpr COLORREF kAntiqueTint = 0xCEE7FF;
constexpr int kShadowOffset = 4;
constexpr int kFrameOpeningWidth = 200;
constexpr int kFrameOpeningHeight = 140;
constexpr COLORREF kNoBackgroundShadowColor = 0xFFFFFF;

// Width and height as the picture is shown: exchanged for the view perspectives that turn it.
CSize GetDisplayedSize(const CImageBitmap& picture);

// The path of a file of the underlay folder, found whatever the case of its name (gallery items carry
// names in upper case). Empty when the name is empty, leaves the folder or names no file there.
CString FindUnderlayFile(const CString& folder, const CString& name);

// Grey, antique tint, noise, "EDGE1.bmp" of the underlay folder and a drop shadow.
int ApplyAntiqueEffect(CImageBitmap* picture, const CString& underlayFolder, BOOL hasBackgroundColor,
                       COLORREF backgroundColor);
// A light blur laid over "Brick.bmp" of the underlay folder.
int ApplyGrafittiEffect(CImageBitmap* picture, const CString& underlayFolder);
// Lays the picture over the texture file (tiled; stretched with flags 1); -1 when the texture
// cannot be created.
int ApplyTextureFile(const char* path, CImageBitmap* picture, int flags);
// Lays the picture twice over the edge file stretched to its size.
int ApplyEdgeFile(const char* path, CImageBitmap* picture);
// Puts the picture into the opening of the frame file, scaled so the opening fits the picture.
int ApplyPictureFrame(const char* path, CImageBitmap* picture);
// A soft shadow in the page's background colour (white without one), 4 pixels off; the picture grows
// by 16 pixels each way and keeps its top-left corner. Answers 1, or the code of a step that failed
// (the picture then stays as it was).
int AddDropShadow(CImageBitmap* picture, BOOL hasBackgroundColor, COLORREF backgroundColor);
// Turns the picture grey and tints it with the colour; the picture ends at 24 bits per pixel.
int ColorizeImage(CImageBitmap* picture, COLORREF color);
// Fills the black pixels of the target with tiles of the dropped picture; other pixels stay. The
// target stays as it was when a step fails.
int FillBlackWithPicture(CImageBitmap* target, const CImageBitmap* dropped);
// A new 24-bit picture of the source, whose pixel data is then freed; null on failure (the source then
// stays whole).
std::unique_ptr<CImageBitmap> CopyAs24Bits(CImageBitmap* source);
