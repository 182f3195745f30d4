#pragma once
// The system clipboard (GTK, through wx data objects) behind the editor's clipboard service. Named
// formats travel under their own names; a DIB is offered to other programs as "image/png" and "image/bmp"
// and read back from any picture type they offer; text goes as UTF-8 under the usual text targets.

#include "platform/core/OleData.h"

class CWxClipboard : public IClipboard {
public:
    BOOL SetData(const COleDataSource& source) override;
    std::unique_ptr<COleDataObject> GetDataObject() override;

    // Installs one clipboard for the program's run (the application calls it at start-up).
    static void Install();
};

class wxDataObject;
// The toolkit's data object offering a copy of the source, as the clipboard offers it (for a drag source
// too). The caller owns it.
wxDataObject* NewWxDataObject(const COleDataSource& source);

// The picture conversions of the bridge: a packed DIB to PNG bytes and any picture file's bytes to a
// packed DIB; FALSE when the bytes are no picture.
BOOL DibToPng(const std::vector<BYTE>& dib, std::vector<BYTE>& png);
BOOL PictureToDib(const std::vector<BYTE>& picture, std::vector<BYTE>& dib);
