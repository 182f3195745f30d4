/*
 * Handles the save command by walking the view's selection in order and stopping at the first text
 * or savable picture. A text goes to SaveText, which writes HTML or plain text by the chosen
 * filter. A picture is copied first, and its transparency and the copy's colour depth decide the
 * formats offered. A cancelled dialog ends without a message, while a failed copy or write is
 * reported.
 */
#include "editor/view/ui/SaveObjectCommands.h"

#include "editor/model/bitmaps/ImageBitmap.h"
#include "editor/model/page/GraphicObject.h"
#include "editor/model/page/InPlaceText.h"
#include "editor/res/CommandIds.h"
#include "editor/res/StringIds.h"
#include "editor/view/ObjectSaving.h"
#include "editor/view/ui/SaveFileChooser.h"
#include "editor/view/ui/TolvekView.h"

#include "platform/core/StringTable.h"
#include "platform/core/UserPrompts.h"

#include <memory>

wxBEGIN_EVENT_TABLE(CSaveObjectCommands, CCmdTarget)
    ON_COMMAND(ID_SAVE_OBJECT_AS, CSaveObjectCommands::OnSaveObjectAs)
    ON_UPDATE_COMMAND_UI(ID_SAVE_OBJECT_AS, CSaveObjectCommands::OnUpdateSaveObjectAs)
wxEND_EVENT_TABLE()

namespace {
void ReportWriteFailure() {
    GetUserPrompts().ShowError(LoadStringById(IDS_DISK_WRITE_FAILED));
}

void SaveText(IInPlaceText& text, wxWindow* parent) {
    CString path;
    int filter = 1;
    if (!ChooseFileToSave(parent, "Text (*.txt)|*.txt|HTML (*.html)|*.html|", "", "", path, filter))
        return;
    CString content;
    // The index is 1-based: 2 is the HTML entry of the filter above, and anything else is saved as
    // plain text.
    if (filter == 2) {
        path = EnsureExtension(path, ".html");
        content = text.GetTextHTML();
    } else {
        path = EnsureExtension(path, ".txt");
        content = text.GetInnerText();
    }
    if (!WriteWholeFile(path, content.str()))
        ReportWriteFailure();
}
} // namespace

CString CSaveObjectCommands::SaveSelectedObjectAs(CTolvekViewBase& view, wxWindow* parent,
                                                  const CString& filterOverride) {
    CObList& selection = view.GetSelection();
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        CObject* object = selection.GetNext(pos);
        if (auto* text = dynamic_cast<IInPlaceText*>(object)) {
            SaveText(*text, parent);
            return CString();
        }
        CGraphicObject* picture = FindSavablePicture(dynamic_cast<CTolvekObj*>(object));
        // An object with no savable picture is passed over, so one further on in the selection can
        // still be saved.
        if (!picture)
            continue;
        // The copy is owned here and freed on each way out; a null copy gets the same message as a
        // failed write.
        std::unique_ptr<CImageBitmap> copy(picture->CopyImage());
        if (!copy) {
            ReportWriteFailure();
            return CString();
        }
        CPictureSaveOffer offer = GetPictureSaveOffer(picture->GetTransparency(), copy->GetBitsPerPixel());
        // Only the filter is replaced; the default extension and the initial name still come from
        // the offer.
        if (!filterOverride.IsEmpty())
            offer.filter = filterOverride;
        CString path;
        int filter = 1;
        if (!ChooseFileToSave(parent, offer.filter, offer.defaultExtension, offer.initialName, path, filter))
            return CString();
        if (!SavePictureCopy(picture, *copy, path)) {
            ReportWriteFailure();
            return CString();
        }
        return path;
    }
    return CString();
}

void CSaveObjectCommands::OnSaveObjectAs(wxCommandEvent&) {
    SaveSelectedObjectAs(m_view, &m_view, CString());
}

void CSaveObjectCommands::OnUpdateSaveObjectAs(CCmdUI& update) {
    // The menu command needs exactly one selected object, though the loop above accepts more when
    // it is called directly.
    update.Enable(m_view.GetSelection().GetCount() == 1);
}
