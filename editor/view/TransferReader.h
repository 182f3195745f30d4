#pragma once
// The receiving side of the transfer records: reads the record a pasted or dropped data object carries
// and turns it into page objects, taking a gallery picture out of its folder's art data when the
// picture file itself is missing.

#include "editor/model/page/TransferData.h"

#include <memory>

class CTransferReader {
public:
    // Reads the record; holds none without data, without the main record, or when it is damaged (then
    // GetError tells why).
    explicit CTransferReader(COleDataObject* data);
    ~CTransferReader();
    CTransferReader(const CTransferReader&) = delete;
    CTransferReader& operator=(const CTransferReader&) = delete;

    // 0 without a record.
    int GetDataKind() const;
    CTransferData* GetRecord() const { return m_pRecord.get(); }
    // The record when its data kind matches, else null.
    CTransferData* GetObjectData() const { return Typed(transferDataObject); }
    CTransferData* GetObjectListData() const { return Typed(transferDataObjectList); }
    CTransferData* GetGraphicFileData() const { return Typed(transferDataGraphicFile); }
    CTransferData* GetGalleryItemData() const { return Typed(transferDataGalleryItem); }
    CTransferData* GetPageTemplateData() const { return Typed(transferDataPageTemplate); }
    CTransferData* GetEffectData() const { return Typed(transferDataEffect); }
    CTransferData* GetGadgetData() const { return Typed(transferDataGadget); }
    CTransferData* GetLinkData() const { return Typed(transferDataLink); }
    CTransferData* GetLinkFolderData() const { return Typed(transferDataLinkFolder); }
    // Why the private data was refused; empty when it was read or absent.
    const CString& GetError() const { return m_strError; }

    // A new page object from a kind 1 or kind 3 record, or null. The caller owns it.
    CTolvekObj* MakePageObject();
    // A new list for the caller: the record's objects, or the object MakePageObject gives as a list of one;
    // null when neither gives anything.
    CObList* GetObjectList();

private:
    CTransferData* Typed(int kind) const { return GetDataKind() == kind ? m_pRecord.get() : nullptr; }

    std::unique_ptr<CTransferData> m_pRecord;
    CString m_strError;
};

// Takes the picture named by path out of the art data of its folder ("map.dat" and "graphics.dat") into
// a new scratch file in the user's art folder, named "~XFER" with a number not yet used and the
// extension of the file name (".GIF" without one). The scratch file's path, or empty when the picture
// is not there.
CString ExtractArtPicture(const char* path);
