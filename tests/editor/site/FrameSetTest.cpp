// The frame set: the frameset page it writes for each arrangement of frames, its checks of the frames'
// pages, and its copy.
#include "SiteTestSupport.h"

using namespace sitetest;

namespace {

// Sets up frames in a four-page project and compares the written frameset page byte for byte with
// the expected HTML. The tests change the settings through frames(), and Write then has them
// written to m_root and reads the file back. The expected text is kStart, the part that depends on
// the frames, and kEnd, so spacing and letter case count too. Other tests use the settings
// directly, for validation, page lookup, a failing write and copying.
const char* const kStart =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Frameset//EN\">\r\n\r\n<HTML>\r\n\r\n"
    "  <HEAD>\r\n\r\n<TITLE>  Club </title>\r\n\r\n";
// The fixed tail after the outermost frameset. It also closes the HEAD element that kStart opens.
const char* const kEnd =
    "<noframes>This website uses Frames, and your browser doesn't support frames. Please return "
    "when you've updated your browser.</noframes>\r\n  </HEAD>\r\n\r\n\r\n\r\n</HTML>\r\n";

class FrameSetTest : public SiteFixture {
protected:
    void SetUp() override {
        SiteFixture::SetUp();
        ASSERT_TRUE(project.OnNewDocument());
        // Home fills the centre in the expected pages. The other three are there to be assigned to
        // the header, navigation and footer.
        for (const char* name : {"Home", "Head", "Nav", "Foot"})
            ASSERT_TRUE(project.CreateNewPage(name));
        // With these types a page such as Head is called Head.html when written for the web and
        // Head.htm otherwise, which the expected SRC values rely on.
        project.SetAllPageFileTypes(0, 1);
        // The title is part of kStart, so the comparisons need it.
        frames().SetTitle("Club");
    }
    // A reference to the project's own settings, so a change made here is what the project sees.
    CFrameObject& frames() { return project.GetFrameSettings(); }
    // The frameset takes the name of the project's home page and ends in .html even when forWeb is
    // FALSE. "Home.htm" is merely the page for the centre frame and goes into the HTML as given.
    std::string Write(BOOL forWeb, int expectedResult = 0) {
        std::string folder = m_root.string();
        EXPECT_EQ(expectedResult, frames().WriteFrameset(folder.c_str(), "Home.htm", &project, forWeb));
        return ReadFile(folder + "/" + std::string(project.GetHomePageBaseName()) + ".html");
    }

    CWebSiteDoc project;
};

} // namespace

TEST_F(FrameSetTest, AHeaderOnlyTakesTheTopRowAndTheCentreStandsOnItsOwnLine) {
    frames().SetHeader(TRUE);
    frames().SetHeaderPage("Head");
    frames().SetHeaderBorders(TRUE);
    // The rows are header, centre and footer. The header gets 80 when no depth is set, and the
    // missing footer gets 0 and no FRAME of its own. Header borders turn the frameset's values
    // from 0, 0, 0 into 1, 1, 2.
    EXPECT_EQ(std::string(kStart) +
                  "<FRAMESET ROWS=\"80,*,0\" BORDER=\"1\" FRAMEBORDER=\"1\" FRAMESPACING=\"2\">\r\n"
                  "<FRAME NAME = \"HEAD\" SRC=\"Head.html\"  BORDER=\"1\" FRAMEBORDER=\"1\"   "
                  "SCROLLING=\"NO\" NORESIZE >\r\n"
                  "<FRAME NAME = \"CENTER\" SRC=\"Home.htm\"  SCROLLING=\"AUTO\">\r\n</FRAMESET>\r\n\r\n" +
                  kEnd,
              Write(TRUE));
}

TEST_F(FrameSetTest, AFooterOnlyLeavesAnEmptyHeadAndSharesTheCentresLine) {
    frames().SetFooter(TRUE);
    frames().SetFooterPage("Foot");
    frames().SetFooterScrollbars(TRUE);
    frames().SetFooterResizable(TRUE);
    // Unlike a missing footer, a missing header still gets its FRAME, with an empty SRC and a row
    // of height 0. The footer row is 30 by default. A resizable frame loses NORESIZE but keeps the
    // blanks around it.
    EXPECT_EQ(std::string(kStart) +
                  "<FRAMESET ROWS=\"0,*,30\" BORDER=\"0\" FRAMEBORDER=\"0\" FRAMESPACING=\"0\">\r\n"
                  "<FRAME NAME = \"HEAD\" SRC=\"\"  BORDER=\"0\" FRAMEBORDER=\"0\"   SCROLLING=\"NO\" "
                  "NORESIZE >\r\n"
                  "<FRAME NAME = \"CENTER\" SRC=\"Home.htm\"  SCROLLING=\"AUTO\">"
                  "<FRAME NAME = \"FOOT\" SRC=\"Foot.htm\"  BORDER=\"0\"  FRAMEBORDER=\"0\" "
                  "SCROLLING=\"AUTO\"   >\r\n"
                  "</FRAMESET>\r\n\r\n" +
                  kEnd,
              Write(FALSE));
}

TEST_F(FrameSetTest, AllThreeFramesNestTheNavigationWithTheCentreBeforeTheFooter) {
    frames().SetHeader(TRUE);
    frames().SetHeaderPage("Head");
    frames().SetHeaderDepth("100");
    frames().SetHeaderResizable(TRUE);
    frames().SetHeaderScrollbars(TRUE);
    frames().SetNav(TRUE);
    frames().SetNavPage("Nav");
    frames().SetNavWidth("200");
    frames().SetNavBorders(TRUE);
    frames().SetFooter(TRUE);
    frames().SetFooterPage("Foot");
    frames().SetFooterBorders(TRUE);
    // This kind changes the base name of the written file to "default", which Write picks up
    // through GetHomePageBaseName.
    project.SetHomePageKind(1);
    // The middle row is a frameset of its own, 200 wide for the navigation and the rest for the
    // centre. The borders are separate: the outer frameset stays at 0 although the footer has
    // borders, while the inner one follows the navigation.
    EXPECT_EQ(std::string(kStart) +
                  "<FRAMESET ROWS=\"100,*,30\" BORDER=\"0\" FRAMEBORDER=\"0\" FRAMESPACING=\"0\">\r\n"
                  "<FRAME NAME = \"HEAD\" SRC=\"Head.html\"  BORDER=\"0\" FRAMEBORDER=\"0\"   "
                  "SCROLLING=\"AUTO\"   >\r\n"
                  "<FRAMESET COLS=\"200,*\" BORDER=\"1\" FRAMEBORDER=\"1\" FRAMESPACING=\"2\">\r\n"
                  "<FRAME NAME = \"NAV\" SRC=\"Nav.html\" SCROLLING=\"NO\" NORESIZE >\r\n"
                  "<FRAME NAME = \"CENTER\" SRC=\"Home.htm\"  SCROLLING=\"AUTO\">\r\n</FRAMESET>\r\n"
                  "<FRAME NAME = \"FOOT\" SRC=\"Foot.html\"  BORDER=\"1\"  FRAMEBORDER=\"1\" "
                  "SCROLLING=\"NO\" NORESIZE >\r\n"
                  "</FRAMESET>\r\n\r\n" +
                  kEnd,
              Write(TRUE));
    // Write asks the project for the file name, so only this line pins the name itself.
    EXPECT_TRUE(std::filesystem::exists(m_root / "default.html"));
}

TEST_F(FrameSetTest, AFramePageDeletedFromTheProjectSwitchesItsFrameOffAtTheNextWrite) {
    frames().SetHeader(TRUE);
    frames().SetHeaderPage("Head");
    frames().SetNav(TRUE);
    frames().SetNavPage("Nav");
    // The frame settings still name the page after this. The write below is what notices and
    // switches the frame off.
    ASSERT_TRUE(project.DeletePage("Nav", FALSE));
    // Losing a frame page is no failure: the write still returns 0 and the header stays.
    std::string text = Write(TRUE);
    EXPECT_FALSE(frames().HasNav());
    EXPECT_TRUE(frames().HasHeader());
    EXPECT_EQ(std::string::npos, text.find("NAME = \"NAV\""));
    std::vector<std::string> shown = TakeMessages();
    ASSERT_EQ(1u, shown.size());
    // Position 0 means that the message starts with this text; what follows is left open.
    EXPECT_EQ(0u, shown[0].find("The page you designated as your Frame Nav page cannot be found."));
}

TEST_F(FrameSetTest, AFramesetThatCannotBeWrittenFailsTheBuildWithAReason) {
    frames().SetHeader(TRUE);
    frames().SetHeaderPage("Head");
    // The header is complete, so the missing folder is the only reason to fail. WriteFrameset is
    // called directly because Write always uses m_root and expects a file to read.
    std::string folder = (m_root / "no such folder").string();
    EXPECT_EQ(1, frames().WriteFrameset(folder.c_str(), "Home.htm", &project, TRUE));
    EXPECT_FALSE(frames().GetErrorText().IsEmpty());
}

TEST_F(FrameSetTest, ValidationNamesEachAddedFrameWithoutAPage) {
    // Without frames there is nothing to complete, so the settings are valid.
    EXPECT_TRUE(frames().Validate());
    EXPECT_TRUE(frames().GetValidationMessage().IsEmpty());
    frames().SetFooter(TRUE);
    frames().SetHeader(TRUE);
    frames().SetNav(TRUE);
    frames().SetNavPage("Nav");
    // The message lists the header before the footer although the footer was added first. The
    // navigation has its page and is not mentioned.
    EXPECT_FALSE(frames().Validate());
    EXPECT_STREQ("You have made some incomplete selections in the Frames dialog.\n\n"
                 "A header is selected, but you didn't choose a page for the header.\n"
                 "A footer is selected, but you didn't choose a page for the footer.\n"
                 "Please go back and correct this, or click Cancel to not use Frames.",
                 frames().GetValidationMessage());
}

TEST_F(FrameSetTest, FramePagesAreKnownByNameOnlyWhileTheirFrameIsAdded) {
    // A page may be chosen before its frame is added. It is remembered but has no effect until
    // SetHeader.
    frames().SetHeaderPage("Head");
    EXPECT_FALSE(frames().IsFramePage("Head"));
    EXPECT_FALSE(frames().UsesFrames());
    frames().SetHeader(TRUE);
    EXPECT_TRUE(frames().IsFramePage("Head"));
    // Page names are compared with regard to case.
    EXPECT_FALSE(frames().IsFramePage("head"));
    EXPECT_STREQ("Head.html", frames().GetHeaderFileName(TRUE));
    EXPECT_STREQ("Head.htm", frames().GetHeaderFileName(FALSE));
    // A frame that is not added has an empty file name.
    EXPECT_STREQ("", frames().GetNavFileName(TRUE));
    EXPECT_FALSE(project.GetCenterPages());
}

TEST_F(FrameSetTest, ACopyHasTheStoredSettingsButNotThePageIds) {
    frames().SetNav(TRUE);
    frames().SetNavPage("Nav");
    frames().SetNavWidth("222");
    // Choosing a page by name also fills in its id. Without this check, the empty id in the copy
    // would prove nothing.
    ASSERT_FALSE(frames().GetNavPageId().IsEmpty());
    // The caller owns the clone, hence the unique_ptr.
    std::unique_ptr<CFrameObject> copy(CFrameObject::Clone(frames()));
    EXPECT_TRUE(copy->HasNav());
    EXPECT_STREQ("Nav", copy->GetNavPage());
    EXPECT_STREQ("222", copy->GetNavWidth());
    EXPECT_STREQ("Club", copy->GetTitle());
    EXPECT_TRUE(copy->GetNavPageId().IsEmpty());
    EXPECT_EQ(2u, copy->GetVersion());
}
