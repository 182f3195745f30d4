// Dialog templates of the HTML editor and the Search / Replace dialog, in dialog units.
#include "editor/res/DialogIds.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/Resources.h"

namespace {
using K = DlgItemKind;

// A large edit box with Import, Cancel and Save under it; the dialog is resizable.
const CDialogRegistrar s_htmlEditor(IDD_HTML_EDITOR,
                                    CDialogTemplate{
                                        "HTML Editor",
                                        338,
                                        230,
                                        "MS Sans Serif",
                                        8,
                                        {
                                            {K::MultiLineEdit, IDC_HTML_EDIT, "", 8, 4, 320, 200, 0},
                                            {K::Button, IDC_HTML_IMPORT, "&Import", 166, 210, 50, 14, 0},
                                            {K::Button, IDC_HTML_CANCEL, "&Cancel", 222, 210, 50, 14, 0},
                                            {K::DefButton, IDC_HTML_SAVE, "&Save", 278, 210, 50, 14, 0},
                                        }});

// The four buttons form a column at x 190 that ends at 190 + 55 = 245, and the last one ends at 68
// + 14 = 82. That leaves a margin of 7 inside the 252 x 89 dialog, so a wider button or one more
// row needs a larger dialog. A label starts 2 units below its edit box because it is 8 high
// against 12, which centres both on one line. The labels share the id -1 and can't be told apart
// by it. IDOK and IDCANCEL are the ids Win32 dialogs tie to Enter and Escape. The button letters
// F, R, A and D must stay distinct.
const CDialogRegistrar s_searchReplace(
    IDD_SEARCH_REPLACE,
    CDialogTemplate{"Search / Replace",
                    252,
                    89,
                    "MS Sans Serif",
                    8,
                    {
                        {K::Static, -1, "Search for:", 7, 9, 50, 8, 0},
                        {K::Edit, IDC_SEARCH_FIND, "", 60, 7, 120, 12, 0},
                        {K::Static, -1, "Replace with:", 7, 29, 50, 8, 0},
                        {K::Edit, IDC_SEARCH_REPLACE_WITH, "", 60, 27, 120, 12, 0},
                        {K::CheckBox, IDC_SEARCH_MATCH_CASE, "Match case", 60, 47, 80, 10, 0},
                        {K::DefButton, IDOK, "&Find Next", 190, 7, 55, 14, 0},
                        {K::Button, IDC_SEARCH_REPLACE, "&Replace", 190, 25, 55, 14, 0},
                        {K::Button, IDC_SEARCH_REPLACE_ALL, "Replace &All", 190, 43, 55, 14, 0},
                        {K::Button, IDCANCEL, "&Done", 190, 68, 55, 14, 0},
                    }});

} // namespace
