/*
 * Rebuilds page objects from a transfer record. The constructor reads the record once, and
 * MakePageObject and GetObjectList then detach its contents or load the graphic file it names.
 * When that file does not exist, ExtractArtPicture copies the picture out of the folder's art data
 * into a scratch file, which is loaded in its place and then removed. Failures along the way come
 * back as null or an empty path.
 */
#include "editor/view/TransferReader.h"

#include "editor/model/page/ArtData.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/model/paths/FileHelpers.h"
#include "editor/model/paths/Paths.h"
#include "editor/view/PictureInsertion.h"

#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"
#include "platform/core/File.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

CTransferReader::CTransferReader(COleDataObject* data) {
    // Read in the body because m_strError is declared after m_pRecord: in an initializer for
    // m_pRecord the string would not be constructed yet.
    m_pRecord = ReadTransferRecord(data, &m_strError);
}

CTransferReader::~CTransferReader() = default;

int CTransferReader::GetDataKind() const {
    return m_pRecord ? m_pRecord->GetDataKind() : 0;
}

namespace {
// A new scratch file "~XFER" + number + extension in the folder; its descriptor, -1 when none can be made.
int CreateScratchFile(const CString& folder, const CString& extension, CString& path) {
    for (int number = 0; number < 1000; ++number) {
        CString name;
        name.Format("~XFER%03d", number);
        path = JoinPath(folder, name + extension);
        // O_EXCL makes open fail with EEXIST when the name is taken, so an existing file is never
        // reused and the next number is tried. Other errors end the search at once.
        const int fd = ::open(path, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}
} // namespace

CString ExtractArtPicture(const char* pathText) {
    CString path(pathText);
    // With forward slashes only, one search splits the path: "art\rose.gif" gives the folder
    // "art", the look-up name "ROSE.GIF" and, taken before the upper-casing, the extension ".gif".
    path.Replace('\\', '/');
    const int slash = path.ReverseFind('/');
    if (slash < 0)
        return {};
    const CString folder = path.Left(slash);
    CString name = path.Mid(slash + 1);
    // The extension of the file name alone: a dot in a folder name does not count.
    const int dot = name.ReverseFind('.');
    const CString extension = dot >= 0 ? name.Mid(dot) : CString(".GIF");
    name.MakeUpper();

    ArtDataEntry entry;
    if (!FindArtDataEntry(JoinPath(folder, "map.dat"), name, entry))
        return {};
    CFile data;
    if (!data.Open(JoinPath(folder, "graphics.dat"), CFile::modeRead | CFile::shareDenyNone))
        return {};
    const CString artFolder = GetPath(PATH_USER_ART);
    if (artFolder.IsEmpty())
        return {};
    CString scratch;
    const int fd = CreateScratchFile(artFolder, extension, scratch);
    if (fd < 0)
        return {};
    bool copied = false;
    try {
        data.Seek(entry.offset, CFile::begin);
        std::vector<BYTE> buffer;
        // Tries 10000, 5000, 2500, 1250 and 625 bytes until an allocation succeeds. If none does,
        // the buffer stays empty and the copy counts as failed.
        for (size_t size = 10000; size > 500 && buffer.empty(); size /= 2) {
            try {
                buffer.resize(size);
            } catch (const std::bad_alloc&) {
            }
        }
        DWORD left = entry.length;
        while (!buffer.empty() && left > 0) {
            const UINT want = static_cast<UINT>(std::min<size_t>(left, buffer.size()));
            const UINT got = data.Read(buffer.data(), want);
            // Stopping at the end of the data or on a short write leaves the count above zero,
            // which marks the copy as incomplete.
            if (got == 0 || ::write(fd, buffer.data(), got) != static_cast<ssize_t>(got))
                break;
            left -= got;
        }
        copied = left == 0 && !buffer.empty();
    } catch (const CException&) {
    }
    ::close(fd);
    // A partial picture is never handed out: its scratch file is deleted first.
    if (!copied) {
        std::remove(scratch);
        return {};
    }
    return scratch;
}

CTolvekObj* CTransferReader::MakePageObject() {
    CTransferData* record = m_pRecord.get();
    if (!record)
        return nullptr;
    CTolvekObj* object = nullptr;
    const CContentType type = record->GetContentType() ? *record->GetContentType() : CContentType();
    if (record->GetDataKind() == transferDataObject) {
        object = record->DetachObject();
        // A record without a content type leaves the object's own.
        if (object && record->GetContentType())
            object->SetContentType(type.GetCode(), type.GetFlags());
    } else if (record->GetDataKind() == transferDataGraphicFile) {
        CString path = record->GetFirstString();
        CString scratch;
        // If the extraction fails too, scratch stays empty and the original path is still passed
        // on.
        if (!FileExists(path))
            scratch = ExtractArtPicture(path);
        object = CreateGraphicFromFile(type, record->GetRect(), scratch.IsEmpty() ? path : scratch, 0);
        if (!scratch.IsEmpty())
            std::remove(scratch);
        if (object)
            object->SetContentType(type.GetCode(), type.GetFlags());
    } else {
        return nullptr;
    }
    if (!object)
        return nullptr;
    if (record->GetHueShift() != 0)
        object->ChangeHue(record->GetHueShift());
    // Flag 1 makes white the transparent colour, but only for an object that has no transparency
    // yet.
    if (!object->GetTransparency() && type.HasFlags(1)) {
        object->SetTransparency(1);
        object->SetTransparentColor(RGB(255, 255, 255));
    }
    return object;
}

CObList* CTransferReader::GetObjectList() {
    // A detached list is returned as it is; the hue and transparency steps of MakePageObject do
    // not apply to its objects.
    if (GetDataKind() == transferDataObjectList)
        return m_pRecord->DetachObjectList();
    CTolvekObj* object = MakePageObject();
    if (!object)
        return nullptr;
    auto* list = new CObList(10);
    list->AddTail(object);
    return list;
}
