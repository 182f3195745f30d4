#pragma once
// Transparency of palette PNG files: the picture writer leaves it out and the picture reader does not
// report it, so these two functions add it to a written file and find it in a file being read.

#include "platform/core/Types.h"

// Copies the palette PNG at path chunk by chunk into a new file beside it with a tRNS chunk that makes
// the transparent colour (an RGB value, or a palette index with bit 24 set) fully transparent, and puts
// it in the file's place. 0 on success; 1 when the file is not a palette PNG or anything fails, and the
// file is then left as it was.
int RewritePalettePng(const char* path, COLORREF transparent);

// The first fully transparent palette colour of a palette PNG. 0 when found and stored; 1 otherwise.
int ReadPngTransparentColor(const char* path, COLORREF* color);
