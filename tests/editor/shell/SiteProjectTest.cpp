// The main frame's project: the class the site subsystem registers as "CWebSiteDoc", else the empty
// project, which can make, open and build nothing and says so.
#include "FakeSiteProject.h"

#include "editor/model/paths/EmptySiteProject.h"
#include "editor/shell/SiteProjectFactory.h"
#include "platform/core/UserPrompts.h"

#include <gtest/gtest.h>

namespace {
class CNamedProject : public CFakeSiteProject {
public:
    CString GetSiteTitle() const override { return "Garden"; }
};

// A class of the project's name that is no project.
struct CNotAProject : CObject {};

TEST(SiteProject, TheMainFramesProjectComesFromTheClassFactory) {
    MakeProjectsOf<CNamedProject>();
    EXPECT_EQ(CreateSiteProject()->GetSiteTitle(), "Garden");
    // Without a project of that class the empty project stands in.
    MakeProjectsWith(nullptr);
    std::unique_ptr<ISiteProject> empty = CreateSiteProject();
    EXPECT_NE(dynamic_cast<CEmptySiteProject*>(empty.get()), nullptr);
    static const CRuntimeClass notAProject = {"CWebSiteDoc", static_cast<int>(sizeof(CNotAProject)), 0xFFFF,
                                              +[]() -> CObject* { return new CNotAProject; },
                                              CObject::GetThisClass()};
    CRuntimeClass::Register(&notAProject);
    empty = CreateSiteProject();
    EXPECT_NE(dynamic_cast<CEmptySiteProject*>(empty.get()), nullptr);
    MakeProjectsWith(nullptr);
}

TEST(SiteProject, TheEmptyProjectSaysWhyItCannotBeMadeOrOpened) {
    CScriptedPrompts prompts;
    CScopedPrompts scope(&prompts);
    CEmptySiteProject project;
    EXPECT_FALSE(project.OnNewDocument());
    EXPECT_FALSE(project.OnOpenDocument("/home/pat/Garden.rnx"));
    EXPECT_NE(project.BuildSite(FALSE, "/tmp/out", nullptr), 0);
    ASSERT_EQ(prompts.Asked().size(), 2u);
    EXPECT_EQ(prompts.Asked()[0].text, project.GetErrorText());
    EXPECT_NE(prompts.Asked()[1].text.Find("/home/pat/Garden.rnx"), -1);
    EXPECT_EQ(project.GetPageCount(), 0);
    EXPECT_TRUE(project.IsClosed());
    EXPECT_EQ(project.GetSiteTitle(), "Untitled");
}
} // namespace
