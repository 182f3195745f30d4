#pragma once
// Copies a record by writing it into a memory file and reading it back into another object, the way
// every page record is copied.

class CObject;
class CDocument;

// Both archives carry the given document, so records that read their page-file version from it see the
// same version on both sides. Exceptions pass on; the target may then be half-filled.
void CopyThroughArchive(CObject& from, CObject& to, CDocument* document);
