#pragma once
// Identical pictures of a page are published as one file: the export groups the objects that show the
// same picture, writes the group's picture once at the size of its largest instance, and every instance
// refers to that file through its shared-picture index.
//
// The groups ask the objects only through the page object's operations (can share, same picture,
// sizes, export, shared index), so every picture kind takes part by answering them.

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Object.h"

class CTolvekObj;

// One shared picture of a page: the name its IMG tags carry as SRC (the path prefix and the file name
// with its extension) and the size the file was written at.
class CNamedRect : public CObject {
public:
    const CString& GetName() const { return m_strName; }
    void SetName(const char* name) { m_strName = name; }
    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    void SetSize(int width, int height) {
        m_nWidth = width;
        m_nHeight = height;
    }

private:
    CString m_strName;
    int m_nWidth = 0;
    int m_nHeight = 0;
};

// The objects of one page that show the same picture; the group does not own them.
class CSharedPictureGroup : public CObject {
public:
    CSharedPictureGroup() = default;
    // Starts with the object when it can share its picture; otherwise the group is empty.
    explicit CSharedPictureGroup(CTolvekObj* first);

    // TRUE when the object joined: it can share its picture and the group's first object finds it the
    // same picture. An empty group takes nobody this way.
    BOOL Add(CTolvekObj* object);
    void SetSharedIndex(int index);
    // Writes the group's picture once, as "IMAG" and the group's index, from the instance shown largest
    // (the first of equal ones), resampled when that instance is smaller than the picture. A new record
    // the caller owns, or null for an empty group. Exceptions of the export pass on.
    CNamedRect* ExportLargest(const CString& outputFolder, const CString& pathPrefix);

    const CObList& GetObjects() const { return m_objects; }

private:
    CObList m_objects{10};
};
