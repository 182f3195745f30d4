// Dialog templates of the shell's dialogs, in dialog units: the opening dialog and the project progress,
// the tip of the day, the common dialogs (printing options, progress, folder picker, colour and font)
// and the small dialogs.
#include "editor/res/DialogIds.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/Resources.h"

namespace {
using K = DlgItemKind;

// Opening dialog (no caption).
const CDialogRegistrar
    s_opening(IDD_OPENING,
              CDialogTemplate{
                  "",
                  320,
                  212,
                  "MS Sans Serif",
                  8,
                  {
                      {K::GroupBox, -1, "Welcome to Vantrel 4.0", 7, 5, 306, 82, 0},
                      {K::Button, IDC_OPENING_NEW, "New", 16, 20, 60, 16, 0},
                      {K::Static, -1, "Create a new Website Project from scratch", 84, 24, 222, 10, 0},
                      {K::Button, IDC_OPENING_OPEN, "Open", 16, 41, 60, 16, 0},
                      {K::Static, -1, "Open an existing WebSite Project stored on disk", 84, 45, 222, 10, 0},
                      {K::Button, IDC_OPENING_TEMPLATE, "Template", 16, 62, 60, 16, 0},
                      {K::Static, -1, "Create a Website Project using a template", 84, 66, 222, 10, 0},
                      {K::GroupBox, -1, "Open Recently Used Projects", 7, 92, 306, 94, 0},
                      {K::ListBox, IDC_OPENING_RECENT_LIST, "", 16, 106, 170, 72, 0},
                      {K::Static, -1,
                       "Choose a Project from the list.\n\nPress Open to open the Project\n\nPress Remove to "
                       "remove it from the list",
                       194, 104, 112, 56, 0},
                      {K::Button, IDC_OPENING_OPEN_RECENT, "Open", 194, 163, 54, 15, 0},
                      {K::Button, IDC_OPENING_REMOVE, "Remove", 252, 163, 54, 15, 0},
                      {K::Button, IDCANCEL, "Close", 194, 192, 55, 15, 0},
                      {K::Button, IDC_OPENING_QUIT, "Quit", 258, 192, 55, 15, 0},
                  }});

// Project progress (modeless, no buttons).
const CDialogRegistrar
    s_projectProgress(IDD_PROJECT_PROGRESS,
                      CDialogTemplate{"Vantrel",
                                      250,
                                      84,
                                      "MS Sans Serif",
                                      8,
                                      {
                                          {K::GroupBox, -1, "", 7, 4, 236, 74, 0},
                                          {K::Static, IDC_PROJECT_PROGRESS_WAIT, "", 16, 16, 218, 10, 0},
                                          {K::Static, IDC_PROJECT_PROGRESS_ACTION, "", 16, 34, 66, 10, 0},
                                          {K::Static, IDC_PROJECT_PROGRESS_NAME, "", 84, 34, 150, 10, 0},
                                          {K::Progress, IDC_PROJECT_PROGRESS_BAR, "", 16, 54, 218, 12, 0},
                                      }});

// Tip of the day: the tip is drawn inside the group box.
const CDialogRegistrar
    s_tip(IDD_TIP,
          CDialogTemplate{"Tip of the Day",
                          260,
                          146,
                          "MS Sans Serif",
                          8,
                          {
                              {K::GroupBox, IDC_TIP_TEXT, "", 7, 2, 246, 113, 0},
                              {K::CheckBox, IDC_TIP_STARTUP, "Show Tips at Startup", 7, 125, 110, 12, 0},
                              {K::Button, IDC_TIP_NEXT, "Next Tip", 138, 123, 55, 15, 0},
                              {K::DefButton, IDOK, "Close", 198, 123, 55, 15, 0},
                          }});

// Printing options.
const CDialogRegistrar s_printOptions(
    IDD_PRINT_OPTIONS,
    CDialogTemplate{
        "Printing Options",
        230,
        104,
        "MS Sans Serif",
        8,
        {
            {K::GroupBox, -1, " Scaling Options ", 7, 5, 216, 70, 0},
            {K::RadioButton, IDC_PRINT_FIT_PAGE, "Scale the web page to fit one sheet of paper", 16, 20, 200,
             11, WS_GROUP},
            {K::RadioButton, IDC_PRINT_ACTUAL_SIZE, "Print the web page at actual size", 16, 38, 200, 11, 0},
            {K::Static, -1, "(this will require printing on multiple sheets)", 28, 52, 190, 10, 0},
            {K::DefButton, IDOK, "OK", 173, 83, 50, 15, 0},
        }});

// Progress of a long operation (modeless).
const CDialogRegistrar
    s_progress(IDD_PROGRESS,
               CDialogTemplate{"Progress",
                               260,
                               154,
                               "MS Sans Serif",
                               8,
                               {
                                   {K::Static, IDC_PROGRESS_TITLE, "", 7, 6, 246, 10, 0},
                                   {K::GroupBox, -1, "What's Happening", 7, 19, 246, 52, 0},
                                   {K::Static, IDC_PROGRESS_STATUS1, "", 15, 31, 230, 10, 0},
                                   {K::Static, IDC_PROGRESS_STATUS2, "", 15, 43, 230, 10, 0},
                                   {K::Static, IDC_PROGRESS_STATUS3, "", 15, 55, 230, 10, 0},
                                   {K::Static, -1, "Overall Progress", 7, 77, 120, 10, 0},
                                   {K::Progress, IDC_PROGRESS_BAR, "", 7, 89, 246, 12, 0},
                                   {K::Static, -1, "Estimated Time Remaining:", 7, 109, 104, 10, 0},
                                   {K::Static, IDC_PROGRESS_TIME_REMAINING, "Unknown", 113, 109, 140, 10, 0},
                                   {K::Button, IDCANCEL, "Cancel", 105, 131, 50, 15, 0},
                               }});

// Building Site (modeless): what the site build is doing, with Cancel.
const CDialogRegistrar s_buildSite(
    IDD_BUILD_SITE_PROGRESS,
    CDialogTemplate{"Building Site",
                    260,
                    132,
                    "MS Sans Serif",
                    8,
                    {
                        {K::Static, -1, "Please wait while your web site is being built on your local drive.",
                         7, 6, 246, 10, 0},
                        {K::GroupBox, -1, "What's Happening", 7, 19, 246, 52, 0},
                        {K::Static, IDC_BUILD_SITE_STATUS1, "", 15, 31, 230, 10, 0},
                        {K::Static, IDC_BUILD_SITE_STATUS2, "", 15, 43, 230, 10, 0},
                        {K::Static, IDC_BUILD_SITE_STATUS3, "", 15, 55, 230, 10, 0},
                        {K::Static, -1, "Overall Progress", 7, 77, 120, 10, 0},
                        {K::Progress, IDC_BUILD_SITE_BAR, "", 7, 89, 246, 12, 0},
                        {K::Button, IDCANCEL, "Cancel", 105, 110, 50, 15, 0},
                    }});

// Folder picker: the open-file dialog's template and controls, with the file-type box hidden.
const CDialogRegistrar
    s_folder(IDD_FOLDER,
             CDialogTemplate{"Open Folder",
                             280,
                             184,
                             "MS Sans Serif",
                             8,
                             {
                                 {K::Static, IDC_FOLDER_LOOK_IN_LABEL, "Look &in:", 7, 9, 40, 10, 0},
                                 {K::DropDownList, IDC_FOLDER_LOOK_IN, "", 50, 7, 170, 100, 0},
                                 {K::Button, IDC_FOLDER_UP, "Up", 226, 6, 47, 15, 0},
                                 {K::ListBox, IDC_FOLDER_LIST, "", 7, 26, 266, 104, 0},
                                 {K::Static, IDC_FOLDER_NAME_LABEL, "File &name:", 7, 138, 50, 10, 0},
                                 {K::Edit, IDC_FOLDER_FILE_NAME, "", 60, 136, 160, 13, 0},
                                 {K::Static, IDC_FOLDER_TYPE_LABEL, "Files of &type:", 7, 156, 50, 10, 0},
                                 {K::DropDownList, IDC_FOLDER_FILE_TYPE, "", 60, 154, 160, 100, 0},
                                 {K::DefButton, IDOK, "Open", 226, 135, 47, 15, 0},
                                 {K::Button, IDCANCEL, "Cancel", 226, 153, 47, 15, 0},
                             }});

// Animation Maker help.
const CDialogRegistrar s_animationHelp(
    IDD_ANIMATION_HELP,
    CDialogTemplate{
        "Animation Maker Help",
        264,
        150,
        "MS Sans Serif",
        8,
        {
            {K::GroupBox, -1, "To Use the Animation Maker", 7, 5, 250, 116, 0},
            {K::Static, -1, "1. Place on your page the pictures that will be the frames of the animation.",
             15, 19, 234, 18, 0},
            {K::Static, -1,
             "2. Select them in the order they should play: click the first one, then hold down Shift and "
             "click each of the others.",
             15, 42, 234, 18, 0},
            {K::Static, -1,
             "3. Drag the Animation Maker from the gallery and drop it on one of the selected pictures.", 15,
             65, 234, 18, 0},
            {K::Static, -1,
             "4. Set the delay between the frames. The animation takes the place of the pictures and plays "
             "when your page is shown.",
             15, 88, 234, 26, 0},
            {K::DefButton, IDOK, "OK", 107, 128, 50, 15, 0},
        }});

// Delay between animation frames.
const CDialogRegistrar s_animationDelay(IDD_ANIMATION_DELAY,
                                        CDialogTemplate{
                                            "Animation Studio",
                                            200,
                                            78,
                                            "MS Sans Serif",
                                            8,
                                            {
                                                {K::GroupBox, -1, "Delay between Frames", 7, 5, 186, 42, 0},
                                                {K::Edit, IDC_ANIMATION_DELAY, "", 16, 22, 44, 13, 0},
                                                {K::Spin, IDC_ANIMATION_DELAY_SPIN, "", 62, 20, 36, 16, 0},
                                                {K::Static, -1, "Tenths of Seconds", 104, 24, 80, 10, 0},
                                                {K::DefButton, IDOK, "OK", 87, 56, 50, 15, 0},
                                                {K::Button, IDCANCEL, "Cancel", 143, 56, 50, 15, 0},
                                            }});

// Arranging the selected objects on the page.
const CDialogRegistrar s_arrange(IDD_ARRANGE_OBJECTS,
                                 CDialogTemplate{
                                     "Arrange Objects on Page",
                                     226,
                                     94,
                                     "MS Sans Serif",
                                     8,
                                     {
                                         {K::GroupBox, -1, "Maximum Image Size", 7, 5, 102, 62, 0},
                                         {K::Static, -1, "Width:", 15, 22, 36, 10, 0},
                                         {K::Edit, IDC_ARRANGE_WIDTH, "", 54, 20, 46, 13, 0},
                                         {K::Static, -1, "Height:", 15, 44, 36, 10, 0},
                                         {K::Edit, IDC_ARRANGE_HEIGHT, "", 54, 42, 46, 13, 0},
                                         {K::GroupBox, -1, "Spacing Between Images", 117, 5, 102, 62, 0},
                                         {K::Static, -1, "Horizontal:", 125, 22, 42, 10, 0},
                                         {K::Edit, IDC_ARRANGE_HORIZONTAL, "", 168, 20, 42, 13, 0},
                                         {K::Static, -1, "Vertical:", 125, 44, 42, 10, 0},
                                         {K::Edit, IDC_ARRANGE_VERTICAL, "", 168, 42, 42, 13, 0},
                                         {K::DefButton, IDOK, "OK", 113, 73, 50, 15, 0},
                                         {K::Button, IDCANCEL, "Cancel", 169, 73, 50, 15, 0},
                                     }});

// Auto save question.
const CDialogRegistrar
    s_autoSave(IDD_AUTO_SAVE, CDialogTemplate{"Auto Save",
                                              200,
                                              62,
                                              "MS Sans Serif",
                                              8,
                                              {
                                                  {K::Static, -1, "Would you like to Save your Project now?",
                                                   10, 12, 180, 10, 0},
                                                  {K::DefButton, IDOK, "Save Now", 87, 38, 50, 15, 0},
                                                  {K::Button, IDCANCEL, "Cancel", 143, 38, 50, 15, 0},
                                              }});

// Program preferences.
const CDialogRegistrar s_preferences(
    IDD_PREFERENCES,
    CDialogTemplate{
        "Vantrel Preferences",
        330,
        283,
        "MS Sans Serif",
        8,
        {
            {K::GroupBox, -1, "Drawing", 7, 4, 316, 50, 0},
            {K::CheckBox, IDC_PREFS_DRAW_OFFSCREEN,
             "Draw Offscreen  [Uses more resources and memory but has no flashing while drawing and moving "
             "objects]",
             15, 16, 300, 18, 0},
            {K::CheckBox, IDC_PREFS_RESAMPLE, "Resample Graphics when resizing (Saves memory)", 15, 37, 300,
             12, 0},
            {K::GroupBox, -1, "Projects", 7, 58, 316, 74, 0},
            {K::CheckBox, IDC_PREFS_SHOW_OPENING,
             "Show Opening Dialog [Offers these options: New Project, Open Project, Open Recent Project]", 15,
             70, 300, 18, 0},
            {K::CheckBox, IDC_PREFS_CLEAR_RECENT,
             "Clear all Project names from the list (Removes the names of Projects, but does not delete the "
             "Project files)",
             15, 90, 300, 18, 0},
            {K::CheckBox, IDC_PREFS_REOPEN_PAGES,
             "Open previously opened pages when opening a Project (Uses more resources when turned on)", 15,
             110, 300, 18, 0},
            {K::GroupBox, -1, "Links", 7, 136, 316, 120, 0},
            {K::Static, -1, "Unvisited Links:", 15, 152, 62, 10, 0},
            {K::Frame, IDC_PREFS_UNVISITED_SWATCH, "", 80, 149, 28, 15, 0},
            {K::Button, IDC_PREFS_UNVISITED_BUTTON, "Select Color...", 114, 149, 66, 15, 0},
            {K::CheckBox, IDC_PREFS_UNVISITED_UNDERLINE, "Underline the Link's Text", 188, 150, 128, 12, 0},
            {K::Static, -1, "Visited Links:", 15, 172, 62, 10, 0},
            {K::Frame, IDC_PREFS_VISITED_SWATCH, "", 80, 169, 28, 15, 0},
            {K::Button, IDC_PREFS_VISITED_BUTTON, "Select Color...", 114, 169, 66, 15, 0},
            {K::CheckBox, IDC_PREFS_VISITED_UNDERLINE, "Underline the Link's Text", 188, 170, 128, 12, 0},
            {K::Static, -1, "Hover Links:", 15, 192, 62, 10, 0},
            {K::Frame, IDC_PREFS_HOVER_SWATCH, "", 80, 189, 28, 15, 0},
            {K::Button, IDC_PREFS_HOVER_BUTTON, "Select Color...", 114, 189, 66, 15, 0},
            {K::CheckBox, IDC_PREFS_HOVER_UNDERLINE, "Underline the Link's Text", 188, 190, 128, 12, 0},
            {K::CheckBox, IDC_PREFS_APPLY_TO_ALL,
             "Apply new link color and underline settings to all pages in this website", 15, 212, 300, 18, 0},
            {K::CheckBox, IDC_PREFS_ADD_ANCHOR_ITEM, "Add \"Add Anchor to Object\" to Links gallery", 15, 236,
             300, 12, 0},
            {K::DefButton, IDOK, "OK", 217, 262, 50, 15, 0},
            {K::Button, IDCANCEL, "Cancel", 273, 262, 50, 15, 0},
        }});

// Bullet style of a list.
const CDialogRegistrar
    s_bullets(IDD_BULLET_STYLE,
              CDialogTemplate{"Bullets and Numbering",
                              208,
                              92,
                              "MS Sans Serif",
                              8,
                              {
                                  {K::GroupBox, -1, "Bullet Shape", 7, 5, 110, 78, 0},
                                  {K::RadioButton, IDC_BULLET_DOT, "Bullet", 16, 20, 90, 12, WS_GROUP},
                                  {K::RadioButton, IDC_BULLET_CIRCLE, "Circle", 16, 40, 90, 12, 0},
                                  {K::RadioButton, IDC_BULLET_SQUARE, "Square", 16, 60, 90, 12, 0},
                                  {K::DefButton, IDOK, "&OK", 124, 8, 76, 15, 0},
                                  {K::Button, IDCANCEL, "&Cancel", 124, 27, 76, 15, 0},
                                  {K::Button, IDC_BULLET_REMOVE, "&Remove Bullets", 124, 60, 76, 15, 0},
                              }});

// A project of an older version.
const CDialogRegistrar s_oldProject(
    IDD_OLD_PROJECT,
    CDialogTemplate{"Project from Previous Version of Vantrel",
                    250,
                    100,
                    "MS Sans Serif",
                    8,
                    {
                        {K::Static, -1,
                         "This Project was made with a previous version of Vantrel. Vantrel will convert it "
                         "to the current format as it opens.",
                         10, 8, 230, 26, 0},
                        {K::Static, -1,
                         "Once the converted Project is saved, the previous version of Vantrel can no longer "
                         "open it. Keep a copy of the Project file if you still need it there.",
                         10, 38, 230, 34, 0},
                        {K::DefButton, IDOK, "Continue", 137, 78, 50, 15, 0},
                        {K::Button, IDCANCEL, "Cancel", 193, 78, 50, 15, 0},
                    }});

// A file that a page links to is missing.
const CDialogRegistrar
    s_missingFile(IDD_MISSING_FILE,
                  CDialogTemplate{"Can't Find a File",
                                  270,
                                  108,
                                  "MS Sans Serif",
                                  8,
                                  {
                                      {K::Static, -1, "File Not Found: ", 10, 10, 76, 10, 0},
                                      {K::Static, IDC_MISSING_FILE_NAME, "", 88, 10, 172, 10, 0},
                                      {K::Static, -1, "Page File is on:", 10, 28, 76, 10, 0},
                                      {K::Static, IDC_MISSING_PAGE_FILE_LOCATION, "", 88, 28, 172, 18, 0},
                                      {K::Static, -1, "File's Previous Location:", 10, 50, 76, 18, 0},
                                      {K::Static, IDC_MISSING_PREVIOUS_LOCATION, "", 88, 50, 172, 28, 0},
                                      {K::DefButton, IDOK, "Browse...", 10, 86, 55, 15, 0},
                                      {K::Button, IDCANCEL, "Cancel", 72, 86, 55, 15, 0},
                                      {K::Button, IDC_MISSING_IGNORE, "Ignore", 142, 86, 55, 15, 0},
                                      {K::Button, IDC_MISSING_IGNORE_ALL, "Ignore All", 205, 86, 55, 15, 0},
                                  }});

// Shrinking large pictures as they are put on a page.
const CDialogRegistrar s_resizeGraphics(
    IDD_RESIZE_GRAPHICS,
    CDialogTemplate{
        "Resize Graphics",
        220,
        146,
        "MS Sans Serif",
        8,
        {
            {K::GroupBox, -1, "Resize your Large Graphics?", 7, 5, 206, 112, 0},
            {K::RadioButton, IDC_RESIZE_NONE, "Do not resize the graphics", 16, 18, 190, 12, WS_GROUP},
            {K::RadioButton, IDC_RESIZE_600, "Resize to 600 pixels maximum height or width", 16, 32, 190, 12,
             0},
            {K::RadioButton, IDC_RESIZE_500, "Resize to 500 pixels", 16, 46, 190, 12, 0},
            {K::RadioButton, IDC_RESIZE_400, "Resize to 400 pixels", 16, 60, 190, 12, 0},
            {K::RadioButton, IDC_RESIZE_300, "Resize to 300 pixels", 16, 74, 190, 12, 0},
            {K::RadioButton, IDC_RESIZE_200, "Resize to 200 pixels", 16, 88, 190, 12, 0},
            {K::RadioButton, IDC_RESIZE_100, "Resize to 100 pixels", 16, 102, 190, 12, 0},
            {K::DefButton, IDOK, "OK", 107, 125, 50, 15, 0},
            {K::Button, IDCANCEL, "Cancel", 163, 125, 50, 15, 0},
        }});

// The scanner to scan from: every scanner SANE finds, by maker and model.
const CDialogRegistrar
    s_scanSource(IDD_SCAN_SOURCE,
                 CDialogTemplate{"Select Source",
                                 220,
                                 130,
                                 "MS Sans Serif",
                                 8,
                                 {
                                     {K::Static, -1, "Choose the scanner to scan from:", 7, 7, 206, 10, 0},
                                     {K::ListBox, IDC_SCAN_SOURCE_LIST, "", 7, 20, 206, 82, 0},
                                     {K::DefButton, IDOK, "OK", 107, 109, 50, 15, 0},
                                     {K::Button, IDCANCEL, "Cancel", 163, 109, 50, 15, 0},
                                 }});

// The graphic rollover maker was used wrongly.
const CDialogRegistrar s_rolloverError(
    IDD_ROLLOVER_ERROR,
    CDialogTemplate{
        "Graphic Rollover Error",
        264,
        150,
        "MS Sans Serif",
        8,
        {
            {K::GroupBox, -1, "To Use the Graphic Rollover Maker", 7, 5, 250, 116, 0},
            {K::Static, -1,
             "1. Place on your page three pictures of the same size: the button as it normally looks, as it "
             "looks under the mouse, and as it looks when clicked.",
             15, 19, 234, 26, 0},
            {K::Static, -1,
             "2. Click the normal picture, then hold down Shift and click the other two in order.", 15, 49,
             234, 18, 0},
            {K::Static, -1, "3. Make sure exactly these three pictures are selected, and nothing else.", 15,
             71, 234, 18, 0},
            {K::Static, -1,
             "4. Drag the Graphic Rollover Maker from the gallery and drop it on the selected pictures.", 15,
             93, 234, 18, 0},
            {K::DefButton, IDOK, "OK", 107, 128, 50, 15, 0},
        }});

// Grid size of the page.
const CDialogRegistrar s_gridSize(
    IDD_GRID_SIZE,
    CDialogTemplate{"Grid Size",
                    230,
                    108,
                    "MS Sans Serif",
                    8,
                    {
                        {K::Static, -1, "# Pixels in Horizontal Grid: ", 10, 12, 110, 10, 0},
                        {K::Edit, IDC_GRID_HORIZONTAL, "", 124, 10, 40, 13, 0},
                        {K::Static, -1, "Grid size must be between 6 and 144 pixels", 20, 27, 200, 10, 0},
                        {K::Static, -1, "# Pixels in Vertical Grid: ", 10, 46, 110, 10, 0},
                        {K::Edit, IDC_GRID_VERTICAL, "", 124, 44, 40, 13, 0},
                        {K::Static, -1, "Grid size must be between 6 and 144 pixels", 20, 61, 200, 10, 0},
                        {K::DefButton, IDOK, "OK", 117, 86, 50, 15, 0},
                        {K::Button, IDCANCEL, "Cancel", 173, 86, 50, 15, 0},
                    }});

// What an HTML e-mail is.
const CDialogRegistrar s_htmlEmailHelp(
    IDD_HTML_EMAIL_HELP,
    CDialogTemplate{
        "HTML Email Help",
        264,
        184,
        "MS Sans Serif",
        8,
        {
            {K::GroupBox, -1, "What is an HTML Email?", 7, 5, 250, 50, 0},
            {K::Static, -1,
             "An HTML Email is a message that looks like a web page: it keeps the text styles, pictures and "
             "links of your page. The pictures stay on your web site, so the message itself stays small.",
             15, 18, 234, 34, 0},
            {K::GroupBox, -1, "To Create an HTML Email...", 7, 60, 250, 96, 0},
            {K::Static, -1, "1. Publish your web site, so that its pictures can be found on the Internet.",
             15, 73, 234, 18, 0},
            {K::Static, -1, "2. Open the page you want to send and choose Save This Page as an HTML E-Mail.",
             15, 93, 234, 18, 0},
            {K::Static, -1, "3. Enter the address of your web site's home page when you are asked for it.",
             15, 113, 234, 18, 0},
            {K::Static, -1,
             "4. The page is put on the clipboard: paste it into a new HTML message in your e-mail program.",
             15, 133, 234, 18, 0},
            {K::DefButton, IDOK, "OK", 107, 162, 50, 15, 0},
        }});

// The home page's address for an HTML e-mail.
const CDialogRegistrar s_homePageUrl(
    IDD_HOME_PAGE_URL,
    CDialogTemplate{"Enter Your Website's Home Page Address",
                    250,
                    118,
                    "MS Sans Serif",
                    8,
                    {
                        {K::Static, -1, "Home Page Address:", 10, 10, 230, 10, 0},
                        {K::Edit, IDC_HOME_PAGE_ADDRESS, "", 10, 22, 230, 13, 0},
                        {K::GroupBox, -1, "Here are some examples:", 7, 42, 236, 46, 0},
                        {K::Static, -1, "http://www.example.com/index.html", 16, 56, 220, 10, 0},
                        {K::Static, -1, "http://members.example.net/~pat/home.html", 16, 70, 220, 10, 0},
                        {K::DefButton, IDOK, "OK", 137, 96, 50, 15, 0},
                        {K::Button, IDCANCEL, "Cancel", 193, 96, 50, 15, 0},
                    }});

// A project file that cannot be found.
const CDialogRegistrar s_projectNotFound(
    IDD_PROJECT_NOT_FOUND,
    CDialogTemplate{
        "Cannot Find Your Project File",
        264,
        194,
        "MS Sans Serif",
        8,
        {
            {K::Static, IDC_NOT_FOUND_FIRST_TEXT, "", 10, 8, 244, 36, 0},
            {K::Static, IDC_NOT_FOUND_SECOND_TEXT, "", 10, 48, 244, 28, 0},
            {K::GroupBox, -1, "To Locate Your Project File...", 7, 80, 250, 86, 0},
            {K::Static, -1,
             "1. Open your file manager and start a search in your home folder (or on the disk "
             "where you keep your work).",
             15, 93, 234, 18, 0},
            {K::Static, -1, "2. Search for files named *.rnx - every Vantrel Project file ends with .rnx.",
             15, 114, 234, 18, 0},
            {K::Static, -1, "3. When you find your Project, open it with Open Project from the File menu.",
             15, 135, 234, 18, 0},
            {K::DefButton, IDOK, "OK", 151, 173, 50, 15, 0},
            {K::Button, IDCANCEL, "Cancel", 207, 173, 50, 15, 0},
        }});

// Renaming a page.
const CDialogRegistrar s_renamePage(
    IDD_RENAME_PAGE,
    CDialogTemplate{
        "Rename Page",
        230,
        76,
        "MS Sans Serif",
        8,
        {
            {K::Static, -1, "Please enter the new name for this page, then press OK.", 10, 8, 210, 10, 0},
            {K::Static, -1, "New Name: ", 10, 28, 44, 10, 0},
            {K::Edit, IDC_RENAME_NEW_NAME, "", 56, 26, 164, 13, 0},
            {K::DefButton, IDOK, "OK", 114, 54, 50, 15, 0},
            {K::Button, IDCANCEL, "Cancel", 170, 54, 50, 15, 0},
        }});

// JPEG compression of the selected pictures.
const CDialogRegistrar
    s_compression(IDD_COMPRESSION,
                  CDialogTemplate{"Set Graphic Compression",
                                  250,
                                  86,
                                  "MS Sans Serif",
                                  8,
                                  {
                                      {K::GroupBox, -1, "JPG Graphic Compression", 7, 5, 236, 54, 0},
                                      {K::Static, -1, "Choose a compression level for the selected graphics",
                                       16, 18, 218, 10, 0},
                                      {K::DropDownList, IDC_COMPRESSION_LEVEL, "", 16, 34, 218, 120, 0},
                                      {K::DefButton, IDOK, "OK", 137, 66, 50, 15, 0},
                                      {K::Button, IDCANCEL, "Cancel", 193, 66, 50, 15, 0},
                                  }});

// The page's HTML, read only.
const CDialogRegistrar s_viewSource(
    IDD_VIEW_SOURCE,
    CDialogTemplate{"View Source",
                    340,
                    240,
                    "MS Sans Serif",
                    8,
                    {
                        {K::MultiLineEdit, IDC_VIEW_SOURCE_TEXT, "", 7, 7, 326, 186, ES_READONLY},
                        {K::Static, -1,
                         "This window enables you to view the source of your page as it currently exists. It "
                         "cannot be edited, make changes on your page instead.",
                         7, 198, 260, 20, 0},
                        {K::DefButton, IDOK, "OK", 283, 218, 50, 15, 0},
                    }});

// An anchor on a page.
const CDialogRegistrar s_addAnchor(
    IDD_ADD_ANCHOR,
    CDialogTemplate{"Add Anchor",
                    240,
                    132,
                    "MS Sans Serif",
                    8,
                    {
                        {K::Static, -1, "Enter the &title for this Anchor", 10, 8, 220, 10, 0},
                        {K::Edit, IDC_ANCHOR_TITLE, "", 10, 20, 220, 13, 0},
                        {K::Static, -1, "Enter a &description of this anchor", 10, 40, 220, 10, 0},
                        {K::MultiLineEdit, IDC_ANCHOR_DESCRIPTION, "", 10, 52, 220, 50, 0},
                        {K::DefButton, IDOK, "OK", 124, 110, 50, 15, 0},
                        {K::Button, IDCANCEL, "Cancel", 180, 110, 50, 15, 0},
                    }});
// Colour dialog: basic and custom colour boxes, the hue and saturation field with its luminosity bar.
const CDialogRegistrar
    s_color(IDD_COLOR,
            CDialogTemplate{"Color",
                            304,
                            196,
                            "MS Sans Serif",
                            8,
                            {
                                {K::Static, -1, "&Basic colors:", 6, 4, 140, 10, 0},
                                {K::Frame, IDC_COLOR_BASIC, "", 6, 15, 140, 90, 0},
                                {K::Static, -1, "&Custom colors:", 6, 110, 140, 10, 0},
                                {K::Frame, IDC_COLOR_CUSTOM, "", 6, 121, 140, 30, 0},
                                {K::Frame, IDC_COLOR_RAINBOW, "", 154, 4, 120, 112, 0},
                                {K::Frame, IDC_COLOR_LUMSCROLL, "", 282, 4, 16, 112, 0},
                                {K::Frame, IDC_COLOR_CURRENT, "", 154, 122, 40, 30, 0},
                                {K::CenterStatic, -1, "Color", 154, 154, 40, 10, 0},
                                {K::Static, -1, "Hu&e:", 198, 124, 24, 10, 0},
                                {K::Edit, IDC_COLOR_HUE, "", 224, 122, 22, 13, 0},
                                {K::Static, -1, "&Sat:", 198, 139, 24, 10, 0},
                                {K::Edit, IDC_COLOR_SAT, "", 224, 137, 22, 13, 0},
                                {K::Static, -1, "&Lum:", 198, 154, 24, 10, 0},
                                {K::Edit, IDC_COLOR_LUM, "", 224, 152, 22, 13, 0},
                                {K::Static, -1, "&Red:", 247, 124, 28, 10, 0},
                                {K::Edit, IDC_COLOR_RED, "", 276, 122, 22, 13, 0},
                                {K::Static, -1, "&Green:", 247, 139, 28, 10, 0},
                                {K::Edit, IDC_COLOR_GREEN, "", 276, 137, 22, 13, 0},
                                {K::Static, -1, "Bl&ue:", 247, 154, 28, 10, 0},
                                {K::Edit, IDC_COLOR_BLUE, "", 276, 152, 22, 13, 0},
                                {K::Button, IDC_COLOR_ADD, "&Add to Custom Colors", 154, 172, 144, 15, 0},
                                {K::DefButton, IDOK, "OK", 6, 172, 48, 15, 0},
                                {K::Button, IDCANCEL, "Cancel", 60, 172, 48, 15, 0},
                            }});

// Font dialog: face, style and size, each a box over its list, and a sample.
const CDialogRegistrar s_font(IDD_FONT,
                              CDialogTemplate{
                                  "Font",
                                  300,
                                  174,
                                  "MS Sans Serif",
                                  8,
                                  {
                                      {K::Static, IDC_FONT_FACE_LABEL, "&Font:", 7, 6, 110, 10, 0},
                                      {K::Edit, IDC_FONT_FACE_EDIT, "", 7, 17, 110, 13, 0},
                                      {K::ListBox, IDC_FONT_FACE_LIST, "", 7, 32, 110, 80, 0},
                                      {K::Static, IDC_FONT_STYLE_LABEL, "Font st&yle:", 123, 6, 74, 10, 0},
                                      {K::Edit, IDC_FONT_STYLE_EDIT, "", 123, 17, 74, 13, 0},
                                      {K::ListBox, IDC_FONT_STYLE_LIST, "", 123, 32, 74, 80, 0},
                                      {K::Static, IDC_FONT_SIZE_LABEL, "&Size:", 203, 6, 40, 10, 0},
                                      {K::Edit, IDC_FONT_SIZE_EDIT, "", 203, 17, 40, 13, 0},
                                      {K::ListBox, IDC_FONT_SIZE_LIST, "", 203, 32, 40, 80, 0},
                                      {K::DefButton, IDOK, "OK", 249, 17, 45, 15, 0},
                                      {K::Button, IDCANCEL, "Cancel", 249, 36, 45, 15, 0},
                                      {K::GroupBox, IDC_FONT_SAMPLE_GROUP, "Sample", 123, 116, 171, 50, 0},
                                      {K::Frame, IDC_FONT_SAMPLE, "", 131, 129, 155, 30, 0},
                                      {K::Static, -1, "Only TrueType fonts from 7 to 144 points are offered.",
                                       7, 118, 110, 36, 0},
                                  }});
} // namespace
