#pragma once
// The editor's pictures: those known by number (registered as "#" and the number) and those known by
// name. A bitmap button's four pictures are its caption followed by "U", "O", "D" and "X".

#include "platform/core/IdList.h"
#include "platform/core/Types.h"

#define VANTREL_BITMAP_IDS(BITMAP)                                                                           \
    BITMAP(IDB_PAGE_IMAGES, 231) /* the page list's row pictures */                                          \
    BITMAP(IDB_SPLASH, 329)

enum : UINT { VANTREL_BITMAP_IDS(VANTREL_ID_ENUMERATOR) };

#define VANTREL_BITMAP_NAMES(NAMED)                                                                          \
    NAMED(IDB_LITTLE_CLOSE_UP, "LITTLE_CLOSEU") /* a docked bar's close button */                            \
    NAMED(IDB_LITTLE_CLOSE_DOWN, "LITTLE_CLOSED")                                                            \
    NAMED(IDB_NEXT_BUTTON_UP, "NEXTBTNU") /* the "NEXTBTN" bitmap button */                                  \
    NAMED(IDB_NEXT_BUTTON_OVER, "NEXTBTNO")                                                                  \
    NAMED(IDB_NEXT_BUTTON_DOWN, "NEXTBTND")                                                                  \
    NAMED(IDB_NEXT_BUTTON_DISABLED, "NEXTBTNX")

#define VANTREL_BITMAP_NAME_CONSTANT(name, text) inline constexpr char name[] = text;
VANTREL_BITMAP_NAMES(VANTREL_BITMAP_NAME_CONSTANT)
#undef VANTREL_BITMAP_NAME_CONSTANT
