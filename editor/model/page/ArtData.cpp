/*
 * Looks up where one picture lies in a gallery folder's data by reading the map from its start,
 * entry by entry; the path overload opens the map and passes it to the other.
 */
#include "editor/model/page/ArtData.h"

#include "platform/core/Archive.h"
#include "platform/core/CString.h"
#include "platform/core/Exceptions.h"
#include "platform/core/File.h"

BOOL FindArtDataEntry(CFile& map, const char* name, ArtDataEntry& entry) {
    try {
        CArchive ar(&map, CArchive::load);
        DWORD count = ar.ReadCount();
        // Every entry takes at least a length byte and its two values.
        ar.CheckAvailable(count, 9);
        while (count--) {
            CString key;
            DWORD length = 0, offset = 0;
            ar >> key >> length >> offset;
            if (key == name) {
                entry = {length, offset};
                return TRUE;
            }
        }
    } catch (const CException&) {
    }
    // Reached when no name matched and also when a read threw; entry is assigned on a match alone,
    // so here it keeps the caller's values.
    return FALSE;
}

BOOL FindArtDataEntry(const char* mapPath, const char* name, ArtDataEntry& entry) {
    CFile map;
    if (!map.Open(mapPath, CFile::modeRead | CFile::shareDenyNone))
        return FALSE;
    return FindArtDataEntry(map, name, entry);
}
