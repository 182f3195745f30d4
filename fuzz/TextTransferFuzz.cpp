// Feeds arbitrary bytes to what a new text object makes of clipboard and drop data: the four formats
// (the first byte says which are offered; the rest is split at zero bytes), their HTML, and the text
// object that loads it, normalises it and lays it out for the published page. Any crash, hang or
// sanitizer report is a fault.
#include "editor/model/html/HtmlWriter.h"
#include "editor/text/TextObject.h"
#include "editor/text/TextTransferData.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t offered = data[0];
    std::vector<std::string> parts(4);
    size_t part = 0;
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0 && part < 3)
            ++part;
        else
            parts[part] += static_cast<char>(data[i]);
    }
    CTextTransferData transfer;
    transfer.m_bHasHTML = (offered & 1) != 0;
    transfer.m_bHasURL = (offered & 2) != 0;
    transfer.m_bHasRTF = (offered & 4) != 0;
    transfer.m_bHasText = (offered & 8) != 0;
    transfer.m_strHTML = parts[0];
    transfer.m_strURL = parts[1];
    transfer.m_strRTF = parts[2];
    transfer.m_strText = parts[3];
    IsTextDataAvailable(transfer);
    const CString html = GetTransferHTML(transfer);
    CTextObject text;
    text.CreateFromData(transfer, nullptr, CPoint(0, 0));
    text.LoadHTML(html);
    ResetHtmlIndent();
    GetIndentedHTML(text.GetHTML());
    ResetHtmlIndent();
    return 0;
}
