// The page view reaches the project's grid, snap and host settings and the HTML e-mail's address and
// link base through the project interface: the project document keeps what it is given there.
#include "SiteTestSupport.h"

using namespace sitetest;

using SiteSettingsThroughProject = SiteFixture;

TEST_F(SiteSettingsThroughProject, TheProjectKeepsWhatThePageViewSets) {
    CWebSiteDoc project;
    ISiteProject& site = project;
    site.SetSnapToGrid(TRUE);
    EXPECT_TRUE(project.GetSnapToGrid());
    site.SetSnapToGrid(FALSE);
    EXPECT_FALSE(project.GetSnapToGrid());
    site.SetGridSize(24, 36);
    EXPECT_EQ(project.GetGridSize(), CSize(24, 36));
    site.SetHostKind(1);
    EXPECT_EQ(project.GetHostKind(), 1);
    site.SetHostKind(0);
    EXPECT_EQ(project.GetHostKind(), 0);
    site.SetHomePageUrl("http://www.example.com/My_Site/");
    EXPECT_EQ(project.GetHomePageUrl(), "http://www.example.com/My_Site/");
    site.SetHomePageUrl("");
    EXPECT_TRUE(site.GetHomePageUrl().IsEmpty());
    site.SetEmailPagePath("http://www.example.com");
    EXPECT_EQ(project.GetEmailPagePath(), "http://www.example.com");
    EXPECT_EQ(site.GetEmailPagePath(), "http://www.example.com");
}
