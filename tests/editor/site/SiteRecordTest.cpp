// The site-information record read at every version where its layout changes, built byte by byte from
// the documented layout, and records the reader must refuse.
#include "SiteTestSupport.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"

using namespace sitetest;

namespace {

// Reads the record into the project; the bytes the reader left unread.
std::uint64_t ReadRecord(const std::vector<BYTE>& bytes, CWebSiteDoc& project) {
    CMemFile file(bytes.data(), bytes.size());
    CArchive ar(&file, CArchive::load);
    // The archive carries the project as its document, so code that reads nested objects can reach
    // the project through it.
    ar.m_pDocument = &project;
    project.Serialize(ar);
    // Counted before Close, while the archive is still open. When Serialize throws, this is not
    // reached and the exception goes on to the caller.
    std::uint64_t left = ar.BytesRemaining();
    ar.Close();
    return left;
}

} // namespace

using SiteRecordTest = SiteFixture;

// The stored values that depend on the version differ from the defaults, so each condition on v
// tells a field that was read from one that was filled in. The thresholds mirror those in
// BuildRecord, and both must change together when the layout does.
TEST_F(SiteRecordTest, EachVersionReadsItsFieldsAndGivesTheOthersTheirDefaults) {
    for (std::int32_t v : {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}) {
        SCOPED_TRACE("version " + std::to_string(v));
        RecordFields f;
        f.version = v;
        f.uploadAsRoot = 1; // a version without the field gives 0
        f.host = 0;         // a version without the field gives 1
        CWebSiteDoc project;
        // One host serves every pass of the loop, so its count has to start again for each
        // version.
        host.conversionQuestions = 0;
        // Nothing may be left over: a field skipped or read at the wrong version would leave bytes
        // behind or run past the end.
        ASSERT_EQ(0u, ReadRecord(BuildRecord(f), project));

        // No answer is scripted, so the host replies IDOK and reading goes on after the question.
        EXPECT_EQ(v < 19 ? 1 : 0, host.conversionQuestions);
        EXPECT_EQ(24u, project.GetVersion());
        EXPECT_STREQ("Garden Club", project.GetSiteTitle());
        EXPECT_STREQ("Pat", project.GetAuthor());
        EXPECT_STREQ("roses, tulips", project.GetSearchKeywords());
        EXPECT_STREQ("Our garden", project.GetSearchDescription());
        EXPECT_TRUE(project.GetUseHTML40());
        EXPECT_TRUE(project.GetUsePNG());
        EXPECT_FALSE(project.GetUseTableLayout());
        EXPECT_FALSE(project.GetSuppressScriptErrors());
        EXPECT_EQ(v >= 15, project.GetUploadLocation() != 0);
        EXPECT_EQ(CSize(1004, 700), project.GetPageSize());
        EXPECT_EQ(CSize(20, 12), project.GetMarginGuides());
        // The record holds 0 in this field, yet the getter is expected to answer TRUE, so the two
        // do not share one sense.
        EXPECT_TRUE(project.GetAutoSizePages());
        EXPECT_EQ(0x00112233u, project.GetLinkColor().GetColor());
        EXPECT_EQ(0x00445566u, project.GetVisitedLinkColor().GetColor());
        EXPECT_STREQ("LVXDOC1", project.GetHomePage());

        ASSERT_EQ(2, project.GetPageCount());
        const CDocListEntry* home = project.GetPageEntry(0);
        const CDocListEntry* news = project.GetPageEntry(1);
        EXPECT_STREQ("Home", home->m_strPageName);
        EXPECT_STREQ("LVXDOC1", home->m_strPageId);
        EXPECT_FALSE(home->m_bWasOpen);
        EXPECT_TRUE(news->m_bWasOpen);
        EXPECT_STREQ("News", news->m_strPageName);
        EXPECT_EQ(v > 20 ? 3 : 0, home->m_nWebFileType);
        EXPECT_EQ(v > 20 ? 2 : 1, home->m_nPreviewFileType);
        EXPECT_EQ(v > 20 ? FALSE : TRUE, home->m_bIncludedInLinks);
        // The second page stores 0, 1, 1, the same values an older record gets by default, so no
        // condition on the version is needed.
        EXPECT_EQ(0, news->m_nWebFileType);
        EXPECT_EQ(1, news->m_nPreviewFileType);
        EXPECT_TRUE(news->m_bIncludedInLinks);

        const CFrameObject& frames = project.GetFrameSettings();
        EXPECT_EQ(v > 15, frames.UsesFrames() != 0);
        EXPECT_STREQ(v > 15 ? "150" : "125", frames.GetNavWidth());
        EXPECT_STREQ(v > 15 ? "90" : "80", frames.GetHeaderDepth());
        EXPECT_STREQ(v > 15 ? "40" : "30", frames.GetFooterDepth());
        EXPECT_STREQ(v > 15 ? "Club" : "", frames.GetTitle());
        // The record names the frame pages by title, "Home" and "News", while the project answers
        // with their ids, so the names are resolved against the page list.
        EXPECT_STREQ(v > 15 ? "LVXDOC1" : "", frames.GetHeaderPageId());
        EXPECT_STREQ(v > 15 ? "LVXDOC2" : "", frames.GetNavPageId());
        EXPECT_EQ(v > 15, frames.HasFooterBorders() != 0);
        EXPECT_EQ(v > 15, frames.HasHeaderScrollbars() != 0);

        EXPECT_EQ(v > 16, project.GetCenterPagesOption() != 0);
        EXPECT_EQ(v > 17 ? 0 : 1, project.GetHostKind());
        // Versions 13 and 14 have the same fields; this flag comes from the version number alone.
        EXPECT_EQ(v < 14, project.IsOldPageStorage() != 0);
        EXPECT_EQ(v > 18 ? 2 : 1, project.GetTargetSizeIndex());
        EXPECT_EQ(v > 18 ? CSize(24, 30) : CSize(36, 36), project.GetGridSize());
        EXPECT_EQ(v > 18, project.GetSnapToGrid() != 0);
        EXPECT_EQ(v > 18 ? 1 : 0, project.GetHomePageKind());
        EXPECT_EQ(v > 18 ? 1 : 2, project.GetFileNamingRules());
        EXPECT_STREQ(v > 19 ? "/backups" : "", project.GetBackupFolder());
        EXPECT_EQ(v > 19, project.GetBackupOnSave() != 0);
        EXPECT_EQ(v > 21 ? 0 : 1, project.GetConvertRedFonts());
        EXPECT_EQ(v > 21 ? 0 : 1, project.GetConvertYellowFonts());
        EXPECT_EQ(v > 22 ? 0 : 1, project.GetKeepThinGraphicsInPlace());
        EXPECT_STREQ(v > 23 ? "/mail/page.html" : "", project.GetEmailPagePath());
        // Stops the test here on a wrong count, since the next check indexes the second file.
        ASSERT_EQ(v > 23 ? 2 : 0, project.GetAttachedFiles().GetSize());
        if (v > 23) {
            EXPECT_STREQ("/files/b.txt", project.GetAttachedFiles()[1]);
        }
        // Both frame pages exist, so nothing is reported. The conversion question goes through the
        // host and does not show up here.
        EXPECT_TRUE(TakeMessages().empty());
    }
}

TEST_F(SiteRecordTest, CancellingTheConversionStopsReadingAtTheVersion) {
    RecordFields f;
    // 18 is the last version that still asks about conversion.
    f.version = 18;
    host.convertAnswers = {IDCANCEL};
    CWebSiteDoc project;
    // The count of unread bytes is ignored, because a cancelled read leaves most of the record
    // behind.
    ReadRecord(BuildRecord(f), project);
    EXPECT_EQ(1, project.IsConversionCancelled());
    EXPECT_EQ(18u, project.GetVersion());
    EXPECT_STREQ("Untitled", project.GetSiteTitle());
    EXPECT_EQ(0, project.GetPageCount());
    EXPECT_EQ(CSize(780, 600), project.GetPageSize());
}

TEST_F(SiteRecordTest, SettingsThatCannotStandTogetherOrAreNotStoredComeBackAsTheRulesSay) {
    // The record stores only the link and visited colours; the hover colour has to come from the
    // user's preferences, set here before the project exists.
    GetUserPreferences()->m_crHoverLink = 0x00ABCDEF;
    RecordFields f;
    // HTML 4.0 and table layout are both switched on in the record; the first wins and the second
    // is dropped.
    f.html40 = 1;
    f.tables = 1;
    // Each direction is limited separately: 2 is raised to 6 and 500 is lowered to 144.
    f.gridX = 2;
    f.gridY = 500;
    CWebSiteDoc project;
    ReadRecord(BuildRecord(f), project);
    EXPECT_TRUE(project.GetUseHTML40());
    EXPECT_FALSE(project.GetUseTableLayout());
    // The views draw grids from 6 to 144 pixels only.
    EXPECT_EQ(CSize(6, 144), project.GetGridSize());
    EXPECT_EQ(0x00ABCDEFu, project.GetHoverLinkColor().GetColor());
}

TEST_F(SiteRecordTest, AFrameRecordOfVersion1HasNoTitleAndIsWrittenBackAsVersion2) {
    RecordFields f;
    f.frameVersion = 1;
    CWebSiteDoc project;
    // BuildRecord leaves the title out for frame version 1, so zero bytes left shows that the
    // reader did not look for one.
    ASSERT_EQ(0u, ReadRecord(BuildRecord(f), project));
    EXPECT_EQ(1u, project.GetFrameSettings().GetVersion());
    EXPECT_STREQ("", project.GetFrameSettings().GetTitle());
    EXPECT_STREQ("150", project.GetFrameSettings().GetNavWidth());

    CMemFile memory;
    {
        CArchive ar(&memory, CArchive::store);
        project.GetFrameSettings().Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> stored = memory.Detach();
    ASSERT_GE(stored.size(), 4u);
    // The version comes first as a little-endian 32-bit number, so 2 sits in the lowest byte. The
    // object still reported 1 after reading.
    EXPECT_EQ(2, stored[0]);
}

TEST_F(SiteRecordTest, FramesWhosePagesAreGoneAreSwitchedOffWithOneReport) {
    RecordFields f;
    // Neither this name nor the footer's is in the page list, while the navigation page "News" is,
    // so only that frame survives.
    f.headerPage = "Gone";
    f.frameSwitches[9] = 1; // add footer
    f.footerPage = "Also gone";
    CWebSiteDoc project;
    ReadRecord(BuildRecord(f), project);
    const CFrameObject& frames = project.GetFrameSettings();
    EXPECT_FALSE(frames.HasHeader());
    EXPECT_FALSE(frames.HasFooter());
    EXPECT_TRUE(frames.HasNav());
    std::vector<std::string> shown = TakeMessages();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ("The page you designated as your Frame Header page cannot be found.\n\n"
              "The page you designated as your Frame Footer page cannot be found.\n\n"
              "The affected frames have been turned off. Use the Frame Properties dialog to add new frames.",
              shown[0]);
}

TEST_F(SiteRecordTest, RecordsThatCannotBeReadAreRefusedWholeAtEveryLength) {
    const std::vector<BYTE> record = BuildRecord(RecordFields{});
    // Covers every cut from the empty record to one byte short of the whole, with a fresh project
    // each time.
    for (size_t length = 0; length < record.size(); ++length) {
        CWebSiteDoc project;
        std::vector<BYTE> cut(record.begin(), record.begin() + static_cast<long>(length));
        EXPECT_THROW(ReadRecord(cut, project), CArchiveException) << "cut at " << length;
    }

    RecordFields newer;
    newer.version = 25;
    CWebSiteDoc project;
    // A plain try block lets the cause be checked as well as the exception type.
    try {
        ReadRecord(BuildRecord(newer), project);
        ADD_FAILURE() << "a record of a newer version was read";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(CArchiveException::badSchema, e.m_cause);
    }
    // The version is refused before the title is taken over.
    EXPECT_STREQ("Untitled", project.GetSiteTitle());
}

TEST_F(SiteRecordTest, APageListMayHoldOnlyPageEntriesEachOnce) {
    RecordFields f;
    f.pages.resize(1);
    std::vector<BYTE> record = BuildRecord(f);
    // The list's count is the word after the home page id; entries follow it.
    std::vector<BYTE> countAt = {2, 0, 0xFF, 0xFF};
    // Only the last two bytes, the 0xFF 0xFF tag of a new class, are searched for; the count word
    // lies two bytes before them.
    auto listStart = std::search(record.begin(), record.end(), countAt.begin() + 2, countAt.end()) - 2;
    ASSERT_EQ(1, *listStart);

    // Two entries, the second a reference back to the first object (index 2).
    std::vector<BYTE> twice = record;
    twice[static_cast<size_t>(listStart - record.begin())] = 2;
    // From the count word: count, class tag, schema and name length (2 each), the 13-letter class
    // name, the open flag (4), "Home" and "LVXDOC1" with their length bytes (5 and 8), and three
    // numbers (12), 50 bytes in all.
    size_t entryEnd =
        static_cast<size_t>(listStart - record.begin()) + 2 + 2 + 2 + 2 + 13 + 4 + 1 + 4 + 1 + 7 + 12;
    twice.insert(twice.begin() + static_cast<long>(entryEnd), {0x02, 0x00});
    CWebSiteDoc a;
    EXPECT_THROW(ReadRecord(twice, a), CArchiveException);

    // An object of another stored class where an entry belongs.
    std::vector<BYTE> foreign = record;
    std::string name = "CDocListEntry";
    auto at = std::search(foreign.begin(), foreign.end(), name.begin(), name.end());
    // The low byte of the name length drops from 13 to 12, and one letter is erased to match, so
    // everything after the name keeps its meaning.
    at[-2] = 12;
    at = foreign.erase(at);
    std::string other = "CStringArray";
    std::copy(other.begin(), other.end(), at);
    CWebSiteDoc b;
    EXPECT_THROW(ReadRecord(foreign, b), CArchiveException);
    // The foreign object must not remain in the list after the refusal.
    EXPECT_EQ(0, b.GetPageCount());
}
