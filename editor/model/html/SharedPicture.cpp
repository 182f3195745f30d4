/*
 * Gathers objects with equal pictures and has one of them write the file for all. The order of
 * calls matters: the group is filled, SetSharedIndex numbers its members, and only then can
 * ExportLargest build the file name from that index.
 */
#include "editor/model/html/SharedPicture.h"

#include "editor/model/page/TolvekObj.h"
#include "editor/model/paths/Paths.h"

#include <memory>

namespace {
// Widens before multiplying: 50000 by 50000 is 2500000000, more than a 32-bit int holds.
long long AreaOf(CSize size) {
    return static_cast<long long>(size.cx) * size.cy;
}
} // namespace

CSharedPictureGroup::CSharedPictureGroup(CTolvekObj* first) {
    if (first && first->CanShareImage())
        m_objects.AddTail(first);
}

BOOL CSharedPictureGroup::Add(CTolvekObj* object) {
    if (!object || !object->CanShareImage() || m_objects.IsEmpty())
        return FALSE;
    auto* first = static_cast<CTolvekObj*>(m_objects.GetHead());
    if (!first->IsSameImage(object))
        return FALSE;
    m_objects.AddTail(object);
    return TRUE;
}

void CSharedPictureGroup::SetSharedIndex(int index) {
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        static_cast<CTolvekObj*>(m_objects.GetNext(pos))->SetSharedIndex(index);
}

CNamedRect* CSharedPictureGroup::ExportLargest(const CString& outputFolder, const CString& pathPrefix) {
    CTolvekObj* largest = nullptr;
    // Starts below zero so that an object of area 0 can still be chosen.
    long long largestArea = -1;
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        auto* object = static_cast<CTolvekObj*>(m_objects.GetNext(pos));
        long long area = AreaOf(object->GetSize());
        if (area > largestArea) {
            largest = object;
            largestArea = area;
        }
    }
    if (!largest)
        return nullptr;
    // Held by a smart pointer so that the record is freed when the export throws.
    auto record = std::make_unique<CNamedRect>();
    // An instance shown at 100 by 50 of a picture of 200 by 100 gives 5000 < 20000, so it is
    // resampled.
    const BOOL resample = largestArea < AreaOf(largest->GetNativeSize());
    CString folder = outputFolder;
    CString name = MakeNumberedName("IMAG", static_cast<UINT>(largest->GetSharedIndex()));
    largest->ExportImage(folder, name, resample);
    // Runs after the export, so the record takes the name as the export left it.
    record->SetName(pathPrefix + name);
    CSize size = resample && largest->IsSmallerThanNative() ? largest->GetSize() : largest->GetNativeSize();
    record->SetSize(size.cx, size.cy);
    return record.release();
}
