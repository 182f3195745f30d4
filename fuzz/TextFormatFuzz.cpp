// The editing layer's answers about formats (JSON that carries text from the page, such as face names)
// and the converted-fonts scan of a stored text: any bytes are read without a fault.
#include "editor/text/ConvertedFonts.h"
#include "editor/text/TextFormatScript.h"
#include "editor/text/base/FontList.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CFontList fonts({{"Arial", 0x20, true, false, true},
                                  {"Liberation Sans", 0x20, true, false, true},
                                  {"Quirky", 0x00, true, false, true}},
                                 TRUE);
    const CString text(std::string(reinterpret_cast<const char*>(data), size));
    CTextFormatState state(TFS_ALL);
    ReadFormatAnswer(text, state);
    GetFormatAnswer(text);
    std::vector<CString> list;
    ReadJsonStrings(text, "ran", list);
    UsesConvertedFonts(text, TRUE, TRUE, fonts);
    QuoteScriptString(text);
    return 0;
}
