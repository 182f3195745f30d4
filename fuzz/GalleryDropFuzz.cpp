// Drops gallery items whose parts come from the input: the content type, the kind prefix (one of the
// known ones or four raw bytes), the item's second text (a shape name, a font's string form, an
// alphabet), the held keys and what the colour dialog and the studios answer. Another program can
// drag any record, so every drop must leave a page that undoes and redoes cleanly.
#include "editor/model/page/TolvekDoc.h"
#include "editor/model/page/TolvekObj.h"
#include "editor/model/page/TransferData.h"
#include "editor/view/ButtonShapes.h"
#include "editor/view/GalleryItemDrop.h"
#include "editor/view/GalleryItems.h"
#include "editor/view/HeldKeys.h"
#include "editor/view/UndoHistory.h"
#include "tests/editor/view/TestPageView.h"

#include "platform/core/UserPrompts.h"

#include <cstring>
#include <string>

namespace {
class SilentPrompts : public IUserPrompts {
public:
    int MessageBox(const CString&, const CString&, UINT) override { return IDOK; }
    void ShowError(const CString&) override {}
};

// Every answer the drop asks for, taken from the input.
struct Answers : IItemColorDialog, IButtonStudios, IGalleryTextItems, IGalleryObjectItems {
    BYTE bits = 0;
    COLORREF color = 0;
    BOOL AskColor(COLORREF, COLORREF& chosen) override {
        chosen = color;
        return (bits & 1) != 0;
    }
    int RunRolloverStudio(CTolvekObj* object, CTolvekObj*& made) override {
        if (bits & 2)
            made = new CTolvekObj(object->GetRect());
        return (bits & 2) ? 1 : (bits & 4) ? 2 : 0;
    }
    int RunButtonStudio(CTolvekObj* object, COLORREF, CTolvekObj*& made) override {
        if (bits & 8)
            made = new CTolvekObj(object->GetRect());
        return (bits & 8) ? 1 : 2;
    }
    int InsertGraphicalAlphabet(CTolvekViewBase&, CPoint, const CString& alphabet) override {
        return static_cast<int>(std::strlen(alphabet) & 1);
    }
    int InsertTextObjectWithFont(CTolvekViewBase&, CPoint, CSize, BOOL, const CString& font) override {
        return static_cast<int>(std::strlen(font) & 1);
    }
    void RunThumbnailStudio(CTolvekViewBase&, CTolvekObj*) override {}
    void ShowAnimationHelp() override {}
    void MakeAnimationFromSelection(CTolvekViewBase&) override {}
    CTolvekObj* CreateRolloverFromSelection(CObList&) override {
        return (bits & 16) ? new CTolvekObj(CRect(1, 2, 30, 40)) : nullptr;
    }
    void ShowRolloverError() override {}
    CTolvekObj* ChooseFlashMovie() override {
        return (bits & 32) ? new CTolvekObj(CRect(0, 0, 10, 10)) : nullptr;
    }
};

const char* const kPrefixes[] = {"RGB?", "GRA_", "FNT_", "ROLL", "THMB", "ANIM", "FLSH", "HTME"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static SilentPrompts prompts;
    static Answers answers;
    SetUserPrompts(&prompts);
    if (size < 12)
        return 0;
    answers.bits = data[0];
    answers.color = RGB(data[1], data[2], data[3]);
    const CContentType type(data[4], data[5]);
    const int prefixIndex = data[6] % 9;
    const CString prefix = prefixIndex < 8
                               ? CString(kPrefixes[prefixIndex])
                               : CString(std::string(reinterpret_cast<const char*>(data + 7), 4).c_str());
    const BYTE keys = data[11];
    const std::string second(reinterpret_cast<const char*>(data + 12), size - 12);

    SetItemColorDialog(&answers);
    SetButtonStudios(&answers);
    SetGalleryTextItems(&answers);
    SetGalleryObjectItems(&answers);
    {
        CTolvekDoc page;
        page.SetPageSize(800, 600);
        viewtest::TestPageView view(&page);
        // Three objects, as many selected as the keys say, one under the drop point.
        for (int i = 0; i < 3; ++i) {
            auto* object = new CTolvekObj(CRect(i * 40, 0, i * 40 + 30, 30));
            page.InsertObject(object, -1);
            if (keys & (8 << i))
                view.Select(object, TRUE);
        }
        CHeldKeys::SetModifiers(FALSE, (keys & 1) != 0, (keys & 2) != 0);
        CGalleryItemTransferData record(&type, CRect(0, 0, data[7], data[8]), prefix, second.c_str());
        DropGalleryItem(&record, &view, CPoint(keys & 4 ? 45 : 400, 10));
        CHeldKeys::ReleaseAll();
        if (auto* history = dynamic_cast<CUndoHistory*>(page.GetUndoHistory())) {
            while (history->CanUndo())
                history->Undo();
            while (history->CanRedo())
                history->Redo();
        }
        view.DeselectAll();
    }
    SetItemColorDialog(nullptr);
    SetButtonStudios(nullptr);
    SetGalleryTextItems(nullptr);
    SetGalleryObjectItems(nullptr);
    return 0;
}
