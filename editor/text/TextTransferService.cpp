/*
 * Moves text between a data object and the page in both directions. Incoming formats are read one
 * by one into a single CTextTransferData, tested for usable text, and passed on to become a new
 * text object. Outgoing text is gathered from the copied objects in list order and cached in the
 * data source as plain text and HTML. One service object does this; a static installer registers
 * it during start-up and withdraws it at exit.
 */
#include "editor/text/TextTransferService.h"

#include "editor/model/page/InPlaceText.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/text/NewTextObjects.h"
#include "editor/text/TextDrops.h"

#include "platform/core/Collections.h"
#include "platform/core/OleData.h"

#include <string>

namespace {

// The program's text clipboard, from start-up on.
CTextTransferService g_textTransfer;
// Defined after g_textTransfer in the same file, so it is constructed after the service and
// destroyed before it; the registered pointer does not outlive the object it names.
struct CInstall {
    CInstall() { SetTextTransferService(&g_textTransfer); }
    ~CInstall() {
        // Another service may have been registered since, and that one is left in place.
        if (GetTextTransferService() == &g_textTransfer)
            SetTextTransferService(nullptr);
    }
} g_install;

// The format's bytes as UTF-8 text (UTF-16 converted, trailing zero bytes dropped); FALSE when absent or
// empty.
BOOL ReadText(COleDataObject* data, CLIPFORMAT format, CString& text) {
    std::vector<BYTE> bytes;
    if (!format || !data->IsDataAvailable(format) || !data->GetData(format, bytes) || bytes.empty())
        return FALSE;
    const std::string utf8 = CTextDrops::DraggedText(bytes);
    if (utf8.empty())
        return FALSE;
    text = CString(utf8.c_str(), static_cast<int>(utf8.size()));
    return TRUE;
}

// Caches exactly GetLength() bytes, with no terminating zero added.
void Offer(COleDataSource& source, CLIPFORMAT format, const CString& text) {
    std::vector<BYTE> bytes(text.GetLength());
    for (int i = 0; i < text.GetLength(); ++i)
        bytes[static_cast<size_t>(i)] = static_cast<BYTE>(text[i]);
    source.CacheGlobalData(format, std::move(bytes));
}

} // namespace

CTextTransferData CTextTransferService::ReadTextData(COleDataObject* data) {
    CTextTransferData text;
    if (!data)
        return text;
    // The address fields keep their defaults, so GetTransferHTML does not take its address branch
    // for data read here.
    text.m_bHasHTML = ReadText(data, RegisterClipboardFormat("text/html"), text.m_strHTML);
    text.m_bHasRTF = ReadText(data, RegisterClipboardFormat("text/rtf"), text.m_strRTF);
    text.m_bHasText = ReadText(data, CF_TEXT, text.m_strText);
    return text;
}

BOOL CTextTransferService::PasteTextData(CTolvekViewBase& view, CPoint point, COleDataObject* data) {
    const CTextTransferData text = ReadTextData(data);
    return IsTextDataAvailable(text) && ::InsertTextObjectFromData(&view, point, text);
}

void CTextTransferService::AddSelectionText(const CObList& objects, COleDataSource& source) {
    CString plain, html;
    BOOL any = FALSE;
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        // The list must hold CTolvekObj pointers, because the static cast is unchecked. The
        // dynamic cast then skips objects that carry no text.
        auto* text = dynamic_cast<IInPlaceText*>(static_cast<CTolvekObj*>(objects.GetNext(pos)));
        if (!text)
            continue;
        // One text after the other, as separate lines and paragraphs.
        if (any) {
            // The flag records that a text object was met, not that it had content, so an empty
            // first text still gets its separator.
            plain += "\r\n";
            html += "<BR>";
        }
        plain += text->GetInnerText();
        html += text->GetTextHTML();
        any = TRUE;
    }
    if (!any)
        return;
    Offer(source, CF_TEXT, plain);
    Offer(source, RegisterClipboardFormat("text/html"), html);
}
