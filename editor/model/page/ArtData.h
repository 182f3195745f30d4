#pragma once
// The art data of a gallery folder: "map.dat" maps each picture's upper-case file name to its length and
// offset in "graphics.dat", which holds the folder's pictures one after another. The map is an archive
// of a count, then each name (archived string) with the two 32-bit values.

#include "platform/core/Types.h"

class CFile;

struct ArtDataEntry {
    DWORD length = 0;
    DWORD offset = 0;
};

// Looks the upper-case name up in the map read from the file; FALSE when it is not there or the map is
// damaged (then nothing is read past the damage).
BOOL FindArtDataEntry(CFile& map, const char* name, ArtDataEntry& entry);
// The same with the map at the path; FALSE when it cannot be opened.
BOOL FindArtDataEntry(const char* mapPath, const char* name, ArtDataEntry& entry);
