// The site settings the page view changes: Snap to Grid turns the site's switch, so every page of the
// site follows, without marking the page changed; the grid spacing is kept within 6 to 144; the host
// choice goes into the site and the user's preference, and "another host" follows the site's own
// choice, not the preference.
#include "ViewTestSupport.h"

#include "editor/view/SiteSettings.h"

using namespace viewtest;

namespace {
class SettingsSite : public SnappingSite {
public:
    int hostKind = 0;
    void SetSnapToGrid(BOOL on) override { snap = on; }
    void SetGridSize(int cx, int cy) override { grid = CSize(cx, cy); }
    void SetHostKind(int kind) override { hostKind = kind; }
    int GetHostKind() const override { return hostKind; }
};
} // namespace

using SiteSettingsTest = ViewFixture;

TEST_F(SiteSettingsTest, SnapAndGridBelongToTheSite) {
    SettingsSite site;
    site.snap = FALSE;
    CTolvekDoc first, second;
    first.SetSiteDoc(&site);
    second.SetSiteDoc(&site);
    first.SetModifiedFlag(FALSE);
    TestPageView view(&first, TRUE);
    view.wholeRepaints = 0;
    ASSERT_TRUE(ToggleSnapToGrid(first));
    EXPECT_TRUE(site.snap);
    EXPECT_TRUE(second.IsSnapToGrid()) << "every page of the site";
    EXPECT_GT(view.wholeRepaints, 0);
    EXPECT_FALSE(first.GetModifiedState());

    struct Case {
        CSize asked, stored;
    } cases[] = {{{10, 20}, {10, 20}}, {{2, 200}, {6, 144}}, {{-5, 0}, {6, 6}}, {{144, 6}, {144, 6}}};
    for (const Case& c : cases) {
        ASSERT_TRUE(SetSiteGridSize(first, c.asked));
        EXPECT_EQ(site.grid, c.stored) << c.asked.cx << "x" << c.asked.cy;
    }

    CTolvekDoc alone;
    EXPECT_FALSE(ToggleSnapToGrid(alone));
    EXPECT_FALSE(SetSiteGridSize(alone, CSize(10, 10)));
}

TEST_F(SiteSettingsTest, TheHostChoiceFollowsTheSitesOwnChoice) {
    struct Case {
        const char* name;
        int siteKind, preference;
        bool other; // Use another host, else the hosting service
        BOOL changed;
        int siteAfter, preferenceAfter;
    } cases[] = {
        {"another host for a site of the service", 0, 0, true, TRUE, 1, 1},
        {"another host while only the preference names one", 0, 1, true, TRUE, 1, 1},
        {"another host for a site that has one", 1, 0, true, FALSE, 1, 0},
        {"the service's second kind counts as the service", 2, 0, true, TRUE, 1, 1},
        {"the service for a site of another host", 1, 1, false, TRUE, 0, 0},
        {"the service again", 0, 1, false, TRUE, 0, 0},
    };
    for (const Case& c : cases) {
        SettingsSite site;
        site.hostKind = c.siteKind;
        GetUserPreferences()->m_nHostChoice = c.preference;
        CTolvekDoc page;
        page.SetSiteDoc(&site);
        EXPECT_EQ(c.other ? UseOtherHost(page) : UseHostingService(page), c.changed) << c.name;
        EXPECT_EQ(site.hostKind, c.siteAfter) << c.name;
        EXPECT_EQ(GetUserPreferences()->m_nHostChoice, c.preferenceAfter) << c.name;
        EXPECT_EQ(UsesHostingService(page), c.siteAfter != 1) << c.name;
    }
}
