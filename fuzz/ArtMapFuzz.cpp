// Feeds arbitrary bytes as a gallery folder's "map.dat" to the lookup that takes a missing gallery
// picture out of its folder's art data. A damaged map finds nothing; it never reads past its end or
// allocates what it claims.
#include "editor/model/page/ArtData.h"

#include "platform/core/File.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CMemFile map(data, size);
    ArtDataEntry entry;
    FindArtDataEntry(map, "STOP.GIF", entry);
    return 0;
}
