// Feeds arbitrary bytes to the DIB record of page files (CDIBObject, a .bmp file image behind its
// length) and draws what it accepts the ways the page does: stretched, one to one, turned in hue, as a
// device bitmap and through the imaging engine. A clean read or an archive, user or memory exception
// (the record refused) are the only right outcomes of reading; drawing must not fault.
#include "editor/model/bitmaps/DIBHelpers.h"
#include "editor/model/bitmaps/DIBObject.h"
#include "editor/model/bitmaps/ImageBitmap.h"

#include "platform/core/Archive.h"
#include "platform/core/Exceptions.h"
#include "platform/core/File.h"
#include "platform/core/UserPrompts.h"
#include "platform/gfx/DC.h"
#include "platform/gfx/GdiObjects.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
// Pictures above this size are read but not drawn, so that each input stays quick.
constexpr long long kDrawPixels = 1 << 20;

class SilentPrompts : public IUserPrompts {
public:
    int MessageBox(const CString&, const CString&, UINT) override { return IDOK; }
    void ShowError(const CString&) override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SilentPrompts prompts;
    SetUserPrompts(&prompts);
    CDIBObject holder;
    CMemFile file(data, size);
    try {
        CArchive ar(&file, CArchive::load, 512);
        holder.Serialize(ar);
    } catch (const CArchiveException&) {
        return 0;
    } catch (const CUserException&) {
        return 0;
    } catch (const CMemoryException&) {
        return 0;
    } catch (const CException& e) {
        std::fprintf(stderr, "%s: %s\n", e.GetRuntimeClass()->m_lpszClassName, e.GetErrorText().c_str());
        std::abort();
    }
    if (!holder.HasDIB() || !IsPackedDIBComplete(holder.GetHandle()))
        std::abort();
    CSize extent = holder.GetSize();
    if (static_cast<long long>(extent.cx) * extent.cy > kDrawPixels)
        return 0;

    CDC dc;
    CBitmap surface;
    if (!dc.CreateCompatibleDC(nullptr) || !surface.CreateBitmap(32, 24, 1, 32, nullptr))
        std::abort();
    CBitmap* old = dc.SelectObject(&surface);
    PaintHueShifted(holder, &dc, CRect(0, 0, 32, 24), 0);
    PaintHueShifted(holder, &dc, CRect(2, 3, 20, 9), 120);
    PaintRect(holder, &dc, CRect(0, 0, 16, 16), CRect(1, 1, 17, 17));
    PaintTop(holder, &dc, CRect(0, 0, 32, 5));
    dc.SelectObject(old);

    std::unique_ptr<CBitmap> device(DIBToBitmap(holder.GetHandle()));
    CImageBitmap picture;
    if (picture.FromDIB(holder.GetHandle()) == imaging::kSuccess &&
        (picture.GetWidth() != extent.cx || picture.GetHeight() != extent.cy))
        std::abort();
    return 0;
}
