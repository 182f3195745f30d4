/*
 * Serializes one object into a memory file, then loads the other from the same bytes.
 */
#include "platform/core/ArchiveCopy.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"

void CopyThroughArchive(CObject& from, CObject& to, CDocument* document) {
    CMemFile file(4096);
    {
        CArchive ar(&file, CArchive::store, 4096);
        ar.m_pDocument = document;
        from.Serialize(ar);
        ar.Close();
    }
    // The loading archive counts its bytes from the current position.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load, 4096);
    ar.m_pDocument = document;
    to.Serialize(ar);
    ar.Close();
}
