// Menus and accelerator tables of the main window (142), the page windows (143), the preview window
// (145) and the page list's context menu (511). The Debug popup is the last of each menu bar; start-up
// removes it unless the program's settings file asks for it.
#include "platform/ui/Resources.h"
#include "platform/ui/StandardIds.h"

namespace {
constexpr UINT CHECK = MF_CHECKABLE;

CMenuItemDef FilePopup(bool pageWindow, bool previewWindow) {
    CMenuItemDef file = MenuPopup("&File", {
                                               MenuItem(32843, "&New Project...\tCtrl+N"),
                                               MenuItem(32844, "&Open Project...\tCtrl+O"),
                                               MenuItem(32825, "&Close Project"),
                                               MenuSeparator(),
                                               MenuItem(32846, "&Save Project\tCtrl+S"),
                                               MenuItem(32847, "Save Project &As...\tF12"),
                                               MenuSeparator(),
                                               MenuItem(32998, "Open Page..."),
                                           });
    if (pageWindow)
        file.m_popup.push_back(MenuItem(32845, "Close Page\tCtrl+W"));
    if (previewWindow)
        file.m_popup.push_back(MenuItem(32845, "Close Preview\tCtrl+W"));
    file.m_popup.push_back(MenuSeparator());
    if (pageWindow || previewWindow)
        file.m_popup.push_back(MenuItem(ID_FILE_PRINT, "&Print Page...\tCtrl+P"));
    file.m_popup.push_back(MenuItem(ID_FILE_PRINT_SETUP, "P&rint Setup..."));
    file.m_popup.push_back(MenuSeparator());
    file.m_popup.push_back(MenuItem(ID_APP_EXIT, "E&xit"));
    return file;
}

CMenuItemDef ViewPopup(bool pageWindow) {
    CMenuItemDef view =
        MenuPopup("&View", {
                               MenuItem(ID_VIEW_TOOLBAR, "&Main Toolbar", CHECK),
                               MenuItem(32876, "&Format Toolbar", CHECK),
                               MenuItem(33025, "Layout Toobar", CHECK),
                               MenuItem(ID_VIEW_STATUS_BAR, "&Status Bar", CHECK),
                               MenuSeparator(),
                               MenuItem(32811, pageWindow ? "&Galleries\tAlt+B" : "&Galleries", CHECK),
                               MenuItem(32875, "Page &List\tAlt+P", CHECK),
                               MenuItem(32802, "Small &Thumbnails", CHECK),
                           });
    if (pageWindow) {
        view.m_popup.push_back(MenuSeparator());
        view.m_popup.push_back(
            MenuPopup("&Highlight Objects",
                      {
                          MenuItem(32892, "&No Highlighting", CHECK),
                          MenuItem(32793, "With &Links", CHECK),
                          MenuItem(32894, "That &Overlap", CHECK),
                          MenuItem(32893, "&Text Objects converted to Graphics on your Web Page", CHECK),
                      }));
        view.m_popup.push_back(MenuItem(33022, "Snap to Grid", CHECK));
        view.m_popup.push_back(MenuItem(33023, "Grid Settings..."));
        view.m_popup.push_back(MenuItem(33029, "Show Page Guides", CHECK));
        view.m_popup.push_back(MenuItem(33040, "View Page Source..."));
    }
    view.m_popup.push_back(MenuSeparator());
    view.m_popup.push_back(MenuItem(33053, "Program Preferences..."));
    return view;
}

CMenuItemDef GalleryInsertItems(CMenuItemDef insert) {
    insert.m_popup.push_back(MenuItem(32828, "My &Stuff Gallery Graphic..."));
    insert.m_popup.push_back(MenuItem(32854, "My &Links Gallery Link..."));
    insert.m_popup.push_back(MenuItem(33008, "Downloadable File Link..."));
    insert.m_popup.push_back(MenuSeparator());
    insert.m_popup.push_back(MenuItem(33000, "Content from Vantrel &Online..."));
    return insert;
}

CMenuItemDef WebSitePopup(bool pageWindow) {
    CMenuItemDef site = MenuPopup("&WebSite", {
                                                  MenuItem(32783, "&Preview Web Site\tF5"),
                                                  MenuSeparator(),
                                                  MenuItem(32807, "Save Web Site to &Internet..."),
                                                  MenuItem(33057, "Trial Host Web Site..."),
                                                  MenuItem(32896, "Save Web Site to &Hard Drive..."),
                                                  MenuSeparator(),
                                                  MenuItem(32857, "Web Si&te Properties..."),
                                              });
    if (pageWindow)
        site.m_popup.push_back(MenuItem(32983, "Frame Properties..."));
    return site;
}

CMenuItemDef WindowPopup() {
    return MenuPopup("&Window", {MenuItem(33024, "Close All")});
}

CMenuItemDef HelpPopup(const char* faqText) {
    return MenuPopup("&Help", {
                                  MenuItem(ID_HELP_FINDER, "&Help Topics"),
                                  MenuItem(251, "&Tip of the Day"),
                                  MenuSeparator(),
                                  MenuItem(32995, "What's New in Vantrel 4.0"),
                                  MenuItem(32996, "Vantrel Documentation"),
                                  MenuSeparator(),
                                  MenuItem(32796, "&Official Vantrel Website"),
                                  MenuItem(33078, "Downloadable Templates"),
                                  MenuItem(32800, "Vantrel On-Line Tutorials"),
                                  MenuItem(33059, faqText),
                                  MenuItem(33062, "Vantrel On-Line Forum"),
                                  MenuItem(33060, "Vantrel On-Line Articles"),
                                  MenuItem(33061, "Vantrel On-Line Newsletters"),
                                  MenuItem(32799, "Vantrel On-Line Resources"),
                                  MenuItem(32797, "Vantrel Customer Support"),
                                  MenuSeparator(),
                                  MenuItem(32771, "Vantrel Shopping Cart..."),
                                  MenuItem(32798, "Camberlee Web Site Services"),
                                  MenuSeparator(),
                                  MenuItem(ID_APP_ABOUT, "Vantrel Version Info..."),
                                  MenuItem(33070, "About Vantrel..."),
                              });
}

CMenuItemDef DebugPopup() {
    return MenuPopup("&Debug", {
                                   MenuItem(32830, "Build Browser..."),
                                   MenuPopup("Graphic Browsers",
                                             {
                                                 MenuItem(32898, "All Graphic Browsers"),
                                                 MenuItem(32899, "Backgrounds"),
                                                 MenuItem(32900, "Buttons"),
                                                 MenuItem(32901, "Signs"),
                                                 MenuItem(32902, "Dividers"),
                                                 MenuItem(32903, "Photos"),
                                                 MenuItem(32904, "Animations"),
                                                 MenuItem(32905, "Clipart"),
                                             }),
                                   MenuItem(32906, "Thumbnail Templates"),
                                   MenuItem(32801, "Scan All Templates"),
                                   MenuItem(32907, "Build Artwork DataBases..."),
                                   MenuSeparator(),
                                   MenuItem(32824, "Load Browser/Wizard"),
                                   MenuItem(32826, "Add Page to Document"),
                               });
}

const CMenuRegistrar s_mainMenu(142, {
                                         FilePopup(false, false),
                                         ViewPopup(false),
                                         GalleryInsertItems(MenuPopup("&Insert", {})),
                                         WebSitePopup(false),
                                         WindowPopup(),
                                         HelpPopup("Vantrel On-Link FAQs"),
                                         DebugPopup(),
                                     });

const CMenuRegistrar
    s_pageMenu(143,
               {
                   FilePopup(true, false),
                   MenuPopup("&Edit",
                             {
                                 MenuItem(ID_EDIT_UNDO, "&Undo\tCtrl+Z"),
                                 MenuItem(ID_EDIT_REDO, "&Redo\tCtrl+Y"),
                                 MenuSeparator(),
                                 MenuItem(ID_EDIT_CUT, "Cu&t\tCtrl+X"),
                                 MenuItem(ID_EDIT_COPY, "&Copy\tCtrl+C"),
                                 MenuItem(ID_EDIT_PASTE, "&Paste\tCtrl+V"),
                                 MenuItem(32987, "Paste in Place"),
                                 MenuItem(32858, "Paste as &Background"),
                                 MenuItem(33058, "Copy Background"),
                                 MenuItem(ID_EDIT_CLEAR, "Cle&ar"),
                                 MenuItem(ID_EDIT_SELECT_ALL, "Select A&ll\tCtrl+A"),
                                 MenuSeparator(),
                                 MenuItem(32776, "Search/Replace\tCtrl+F"),
                                 MenuItem(662, "Edit HTML Source\tCtrl+E"),
                                 MenuItem(32786, "Check &Spelling..."),
                                 MenuSeparator(),
                                 MenuItem(32986, "Clear Undo Lists"),
                             }),
                   ViewPopup(true),
                   GalleryInsertItems(MenuPopup("&Insert",
                                                {
                                                    MenuItem(32984, "New Text Object"),
                                                    MenuItem(33067, "Video File onto Page..."),
                                                    MenuItem(32853, "Sound File into Object or onto Page..."),
                                                    MenuItem(33026, "Flash Animation from File..."),
                                                    MenuItem(33077, "HyperStudio Stack from File..."),
                                                    MenuItem(33038, "Protected Graphic From File..."),
                                                    MenuSeparator(),
                                                })),
                   MenuPopup("For&mat",
                             {
                                 MenuItem(57696, "&Font...\tCtrl+D"),
                                 MenuItem(32860, "&Text Color..."),
                                 MenuItem(32859, "Text &Background Color.."),
                                 MenuItem(32790, "&Transparent Text Background", CHECK),
                             }),
                   MenuPopup("&Object",
                             {
                                 MenuItem(32781, "&Object Properties..."),
                                 MenuPopup("Transparency",
                                           {
                                               MenuItem(32867, "Trans&parent\tCtrl+T", CHECK),
                                               MenuItem(32868, "&Transparent White"),
                                               MenuItem(32870, "&Choose Color..."),
                                           }),
                                 MenuItem(32908, "Save Selected Object As..."),
                                 MenuItem(32897, "M&erge Selected Objects"),
                                 MenuItem(33028, "Take Object Apart"),
                                 MenuItem(33039, "Turn into a ProtectedGraphic..."),
                                 MenuItem(33048, "Resample Graphic"),
                                 MenuItem(33068, "Set Compression..."),
                                 MenuSeparator(),
                                 MenuItem(32779, "Change Link/Anchor"),
                                 MenuItem(32778, "Remove Link"),
                                 MenuItem(33076, "Remove Anchor"),
                             }),
                   MenuPopup("&Arrange",
                             {
                                 MenuItem(32808, "Bring Selected Objects to the &Front"),
                                 MenuItem(32809, "Send Selected Objects to the Bac&k"),
                                 MenuItem(32812, "Move Selected Objects For&ward"),
                                 MenuItem(32813, "Move Selected Objects Backwar&d"),
                                 MenuSeparator(),
                                 MenuItem(32873, "Align &Tops"),
                                 MenuItem(32874, "Align &Bottoms"),
                                 MenuItem(32871, "Align &Left Sides"),
                                 MenuItem(32872, "Align &Right Sides"),
                                 MenuSeparator(),
                                 MenuItem(32911, "Center Selected Objects Horizontally"),
                                 MenuItem(33085, "Center Selected Object Vertically"),
                                 MenuItem(32912, "Center on Page"),
                                 MenuSeparator(),
                                 MenuItem(32820, "Space Evenly &Across"),
                                 MenuItem(32821, "Space Evenly Dow&n"),
                                 MenuPopup("Make Equal",
                                           {
                                               MenuItem(32789, "Make Equal Si&ze"),
                                               MenuItem(32989, "Make Equal Width"),
                                               MenuItem(32990, "Make Equal Height"),
                                           }),
                             }),
                   MenuPopup("&Page",
                             {
                                 MenuItem(32855, "N&ew Page"),
                                 MenuItem(32985, "Duplicate Page"),
                                 MenuItem(32856, "&Delete Page"),
                                 MenuSeparator(),
                                 MenuItem(32782, "Pa&ge Properties..."),
                                 MenuItem(32780, "Remove Background &Sound"),
                                 MenuItem(32895, "Remo&ve Background"),
                                 MenuSeparator(),
                                 MenuItem(32988, "Preview This Page\tF6"),
                                 MenuItem(32909, "Save This Page to Internet..."),
                                 MenuItem(33079, "Save This Page as an HTML E-Mail..."),
                                 MenuItem(33056, "Trial Host This Page..."),
                             }),
                   WebSitePopup(true),
                   MenuPopup("WebHosting",
                             {
                                 MenuItem(32994, "Camberlee Account Manager..."),
                                 MenuSeparator(),
                                 MenuItem(33031, "Use Camberlee for this site", CHECK),
                                 MenuItem(33032, "Use another host for this site", CHECK),
                             }),
                   WindowPopup(),
                   HelpPopup("Vantrel On-Line FAQs"),
                   DebugPopup(),
               });

const CMenuRegistrar s_previewMenu(145, {
                                            FilePopup(false, true),
                                            MenuPopup("&View",
                                                      {
                                                          MenuItem(32817, "Back"),
                                                          MenuItem(32816, "Forward"),
                                                          MenuItem(32818, "Refresh"),
                                                          MenuItem(32819, "Stop"),
                                                          MenuSeparator(),
                                                          MenuItem(ID_VIEW_TOOLBAR, "&Main Toolbar", CHECK),
                                                          MenuItem(ID_VIEW_STATUS_BAR, "&Status Bar", CHECK),
                                                          MenuItem(32811, "&Galleries", CHECK),
                                                          MenuItem(32875, "Page &List\tAlt+P", CHECK),
                                                      }),
                                            WebSitePopup(false),
                                            WindowPopup(),
                                            HelpPopup("Vantrel On-Link FAQs"),
                                            DebugPopup(),
                                        });

const CMenuRegistrar s_pageListMenu(511,
                                    {
                                        MenuPopup("PageList Context Menu",
                                                  {
                                                      MenuItem(1034, "Add New Page"),
                                                      MenuItem(32985, "Duplicate Page"),
                                                      MenuItem(1582, "Delete Page"),
                                                      MenuSeparator(),
                                                      MenuItem(33003, "Home Page"),
                                                      MenuItem(33002, "Rename Page"),
                                                      MenuItem(33063, "Include in VuraVered Links", CHECK),
                                                      MenuItem(33009, "Move Up\tAlt+PageUp"),
                                                      MenuItem(33010, "Move Down\tAlt+PageDown"),
                                                      MenuSeparator(),
                                                      MenuItem(33007, "Preview This Page\tF6"),
                                                      MenuItem(33056, "Trial Host This Page..."),
                                                      MenuItem(33006, "Save This Page to Internet..."),
                                                      MenuItem(33027, "Add This Page to Templates Gallery"),
                                                      MenuItem(33004, "Pa&ge Properties..."),
                                                      MenuSeparator(),
                                                      MenuItem(33005, "Close Page"),
                                                      MenuItem(33024, "Close All"),
                                                  }),
                                    });

// The preview window's toolbar; its pictures come with the toolbar icons.
const CToolBarRegistrar
    s_previewToolBar(328, CToolBarDef{20, 20, {32783, 32785, 32817, 32816, 32818, 0, 32819, 33082}});

constexpr BYTE V = FVIRTKEY;

const CAcceleratorRegistrar s_mainKeys(142, {
                                                {V | FCONTROL, 'N', 32843},
                                                {V | FCONTROL, 'O', 32844},
                                                {V | FCONTROL, 'S', 32846},
                                                {V, VK_F12, 32847},
                                                {V | FALT, 'B', 32811},
                                                {V | FALT, 'P', 32875},
                                                {V, VK_F5, 32783},
                                                {V, VK_F1, ID_HELP},
                                            });

const CAcceleratorRegistrar s_pageKeys(143, {
                                                {V | FCONTROL, 'N', 32843},
                                                {V | FCONTROL, 'O', 32844},
                                                {V | FCONTROL, 'S', 32846},
                                                {V, VK_F12, 32847},
                                                {V | FCONTROL, 'P', ID_FILE_PRINT},
                                                {V | FCONTROL, 'W', 32845},
                                                {V | FALT, 'B', 32811},
                                                {V | FALT, 'P', 32875},
                                                {V, VK_F5, 32783},
                                                {V, VK_F6, 32988},
                                                {V, VK_F1, ID_HELP},
                                                {V | FCONTROL, 'Z', ID_EDIT_UNDO},
                                                {V | FCONTROL, 'Y', ID_EDIT_REDO},
                                                {V | FCONTROL, 'X', ID_EDIT_CUT},
                                                {V | FSHIFT, VK_DELETE, ID_EDIT_CUT},
                                                {V | FCONTROL, 'C', ID_EDIT_COPY},
                                                {V | FCONTROL, VK_INSERT, ID_EDIT_COPY},
                                                {V | FCONTROL, 'V', ID_EDIT_PASTE},
                                                {V | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
                                                {V | FCONTROL | FALT, 'V', 32987},
                                                {V | FALT, VK_DELETE, ID_EDIT_CLEAR},
                                                {V | FCONTROL, 'A', ID_EDIT_SELECT_ALL},
                                                {V | FALT, VK_OEM_6, 32808},
                                                {V | FALT, VK_OEM_4, 32809},
                                                {V | FALT, VK_OEM_PLUS, 32812},
                                                {V | FCONTROL, 'F', 32776},
                                                {V | FCONTROL, 'E', 662},
                                                {V | FCONTROL, 'D', 57696},
                                                {V | FCONTROL, 'T', 32867},
                                                {V | FCONTROL, 'B', 32803},
                                                {V | FCONTROL, 'I', 32804},
                                                {V | FCONTROL, 'U', 32805},
                                                {V | FCONTROL | FALT, 'P', 32865},
                                                {V | FCONTROL, 'K', 33066},
                                                {V | FCONTROL | FSHIFT, 'L', 659},
                                                {V | FCONTROL, VK_SPACE, 32831},
                                                {V | FCONTROL | FSHIFT, 'A', 32832},
                                                {V | FCONTROL, VK_HOME, 32841},
                                                {V | FCONTROL, VK_END, 32842},
                                                {V | FALT, VK_PRIOR, 33009},
                                                {V | FALT, VK_NEXT, 33010},
                                            });

const CAcceleratorRegistrar s_previewKeys(145, {
                                                   {V | FCONTROL, 'N', 32843},
                                                   {V | FCONTROL, 'O', 32844},
                                                   {V | FCONTROL, 'S', 32846},
                                                   {V, VK_F12, 32847},
                                                   {V | FCONTROL, 'P', ID_FILE_PRINT},
                                                   {V | FCONTROL, 'W', 32845},
                                                   {V | FALT, 'P', 32875},
                                                   {V, VK_F5, 32783},
                                                   {V, VK_F1, ID_HELP},
                                               });
} // namespace
