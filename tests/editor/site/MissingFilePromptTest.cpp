// The "Can't Find a File" question: what each button answers, when it is not asked at all, and what the
// dialog names.
#include "FakeSiteProject.h"
#include "QuietStart.h"
#include "ShellFixture.h"
#include "WxTestSupport.h"

#include "editor/model/page/ObjectServices.h"
#include "editor/model/page/TolvekDoc.h"
#include "editor/res/DialogIds.h"
#include "editor/shell/ui/FileChooser.h"
#include "editor/site/ui/MissingFilePrompt.h"
#include "platform/core/UserPrompts.h"
#include "platform/ui/FrameWnd.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Kept outside the class, so the value outlives each project object. SetUp must clear it, or a
// test that stopped with the switch on would silence the question in the next one.
BOOL g_ignoring = FALSE;

class CIgnoringProject : public CFakeSiteProject {
public:
    CString GetSiteTitle() const override { return "Garden Club"; }
    void SetIgnoreMissingFiles(BOOL ignore) override { g_ignoring = ignore; }
    BOOL IsIgnoringMissingFiles() const override { return g_ignoring; }
};

// Answers without showing a window. An empty answer stands for Cancel: FALSE comes back and the
// caller's path is left untouched.
class CFakeChooser : public IFileChooser {
public:
    BOOL ChooseFileToOpen(wxWindow*, const char*, const char*, const char*, const char* folder,
                          CString& path) override {
        // Counted before the answer is looked at, so a cancelled choice counts as a call too.
        ++calls;
        startFolder = folder;
        if (answer.IsEmpty())
            return FALSE;
        path = answer;
        return TRUE;
    }
    CString answer;
    CString startFolder;
    int calls = 0;
};

// Compares whole texts, not parts of them: "logo.gif" is not found inside
// "/media/cd/art/logo.gif", so the dialog has to show both separately.
bool Shows(const CDialogAnswerer::Seen& seen, const char* text) {
    return std::find(seen.texts.begin(), seen.texts.end(), text) != seen.texts.end();
}
} // namespace

class MissingFilePromptTest : public ShellFixture {
protected:
    // The prompts, the chooser and the kind of project are put in before the program starts, so
    // startup already meets the fakes.
    void SetUp() override {
        ShellFixture::SetUp();
        WriteFile(MachineReg(), "REGEDIT4\r\n\r\n");
        g_ignoring = FALSE;
        SetUserPrompts(&m_prompts);
        SetFileChooser(&m_chooser);
        MakeProjectsOf<CIgnoringProject>();
        m_app = std::make_unique<CVantrelApp>();
        ASSERT_TRUE(StartQuietly(*m_app));
        m_page.SetTitle("Roses");
    }
    void TearDown() override {
        if (m_app) {
            // The frame can be missing although the program object exists, because TearDown also
            // runs when StartQuietly has failed.
            if (CFrameWnd* frame = m_app->m_pMainWnd) {
                wxWeakRef<wxWindow> alive(frame);
                m_app->CloseAllDocuments(TRUE);
                frame->DestroyWindow();
                // wx may delete a top-level window only when events are next handled. The weak
                // reference turns null at that moment, and the program object must not go before
                // it.
                PumpEventsUntil([&] { return !alive; });
            }
            m_app.reset();
        }
        // The hooks hold the addresses of this fixture's members, so they are taken out before
        // those members die.
        MakeProjectsWith(nullptr);
        SetFileChooser(nullptr);
        SetUserPrompts(nullptr);
        ShellFixture::TearDown();
    }

    CScriptedPrompts m_prompts;
    CFakeChooser m_chooser;
    std::unique_ptr<CVantrelApp> m_app;
    CTolvekDoc m_page;
};

TEST_F(MissingFilePromptTest, TheProgramAsksThroughThePageModelsService) {
    IMissingFileService* service = GetMissingFileService();
    ASSERT_NE(service, nullptr);
    // Has to exist before the call, since the question is both asked and answered inside
    // LocateMissingFile.
    CDialogAnswerer dialogs(27);
    CString path = "/media/cd/art/logo.gif";
    EXPECT_EQ(service->LocateMissingFile(&m_page, path), 27);
    ASSERT_EQ(dialogs.m_seen.size(), 1u);
    EXPECT_EQ(dialogs.m_seen[0].title, "Can't Find a File");
}

TEST_F(MissingFilePromptTest, EachButtonGivesItsAnswer) {
    struct Case {
        int button;         // how the dialog ends: the code of the button pressed
        const char* chosen; // what the file chooser answers; empty: it is cancelled
        int answer;
        const char* pathAfter;
    };
    // Codes 27 and 28 come back unchanged and IDCANCEL comes back as 2, with no file chooser. IDOK
    // leads on to the chooser, whose result decides: a chosen path gives 1 and replaces the path,
    // an empty one gives 2.
    const Case cases[] = {
        {27, "", 27, "/media/cd/art/logo.gif"},
        {28, "", 28, "/media/cd/art/logo.gif"},
        {IDCANCEL, "", 2, "/media/cd/art/logo.gif"},
        {IDOK, "/home/pat/art/logo.gif", 1, "/home/pat/art/logo.gif"},
        // Browse..., then Cancel in the file chooser: as Cancel, and the path stays.
        {IDOK, "", 2, "/media/cd/art/logo.gif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        CDialogAnswerer dialogs(c.button);
        // A fresh chooser for each case. Otherwise the last two rows, both IDOK, would add up to 2
        // calls where 1 is expected.
        m_chooser = CFakeChooser{};
        m_chooser.answer = c.chosen;
        CString path = "/media/cd/art/logo.gif";
        EXPECT_EQ(LocateMissingFile(&m_page, path), c.answer);
        EXPECT_EQ(path, c.pathAfter);
        ASSERT_EQ(dialogs.m_seen.size(), 1u);
        const CDialogAnswerer::Seen& seen = dialogs.m_seen[0];
        EXPECT_TRUE(Shows(seen, "logo.gif"));
        EXPECT_TRUE(Shows(seen, "/media/cd/art/logo.gif"));
        EXPECT_TRUE(Shows(seen, "Roses"));
        EXPECT_EQ(m_chooser.calls, c.button == IDOK ? 1 : 0);
        // The chooser starts in the folder of the missing file, with the closing slash kept.
        if (c.button == IDOK) {
            EXPECT_EQ(m_chooser.startFolder, "/media/cd/art/");
        }
    }
}

TEST_F(MissingFilePromptTest, IgnoreAllSilencesThePagesOfThisBuildButNotTheProject) {
    GetOpenProject()->SetIgnoreMissingFiles(TRUE);
    {
        CDialogAnswerer dialogs(IDCANCEL);
        CString path = "/gone/one.swf";
        // The answerer would have ended a dialog with IDCANCEL, giving 2. Getting 27 shows that
        // the switch itself answered, with the same code as button 27.
        EXPECT_EQ(LocateMissingFile(&m_page, path), 27);
        EXPECT_TRUE(dialogs.m_seen.empty());
        // A file of the site itself is asked about all the same, and names the project.
        EXPECT_EQ(LocateMissingFile(nullptr, path), 2);
        ASSERT_EQ(dialogs.m_seen.size(), 1u);
        EXPECT_TRUE(Shows(dialogs.m_seen[0], "Garden Club"));
        EXPECT_TRUE(Shows(dialogs.m_seen[0], "one.swf"));
    }
    // The next build clears the switch and asks again.
    GetOpenProject()->SetIgnoreMissingFiles(FALSE);
    // The first answerer ended with its block, so the two are not in force together.
    CDialogAnswerer dialogs(27);
    // Backslashes divide a path too: the name shown is "two.gif", not the whole string.
    CString path = "C:\\old\\art\\two.gif";
    EXPECT_EQ(LocateMissingFile(&m_page, path), 27);
    ASSERT_EQ(dialogs.m_seen.size(), 1u);
    EXPECT_TRUE(Shows(dialogs.m_seen[0], "two.gif"));
}
