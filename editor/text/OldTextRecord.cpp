#include "editor/text/OldTextRecord.h"

#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"

CString ReadOldRichTextRecord(CArchive&, CTolvekDoc*) {
    // The rich-text converter of the text base reads and converts these records; until it is connected
    // here a page holding one fails to open with a clear error instead of being misread.
    throw CArchiveException(CArchiveException::badSchema);
}
