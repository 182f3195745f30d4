#pragma once
// What a file dropped on a page becomes, told by its extension: a picture, a Flash movie, a stack, a
// video, a sound, HTML or script text, text a converter reads, or anything else (a download link). Every
// test compares the whole extension without regard to letter case.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

enum DroppedFileKind {
    DROPPED_TEXT = 0,
    DROPPED_PICTURE = 1,
    DROPPED_FLASH = 2,
    DROPPED_SOUND = 3,
    DROPPED_OTHER = 4,
    DROPPED_HTML = 5,
    DROPPED_VIDEO = 6,
    DROPPED_STACK = 7,
};

// Each takes the extension with its leading point.
BOOL IsImageFileType(const char* extension);
BOOL IsFlashFileType(const char* extension);
BOOL IsStackFileType(const char* extension);
BOOL IsVideoFileType(const char* extension);
BOOL IsSoundFileType(const char* extension);
// One of the types of the HTML file filter ("All Readable Files"), matched whole: an empty extension,
// or one that only appears inside a longer type (".h" in ".html"), is not HTML.
BOOL IsHtmlExtension(const char* extension);
// A text converter of the program reads the extension (asked of the text editing layer).
BOOL IsTextFileType(const char* extension);

// The tests in order, the first match deciding: picture, Flash, stack, video, sound, HTML, text, else
// other. So ".avi", ".ram" and ".rm" are video and ".txt" is HTML.
int ClassifyDroppedFile(const char* path);
