#pragma once
// A site project for the shell's tests. The main frame makes its project from the class the site
// subsystem registers with the class factory as "CWebSiteDoc"; the tests register this class under that
// name and choose what each new project is. Until a test's project says otherwise it answers as a
// project without pages: nothing can be made, opened or built.

#include "editor/model/paths/EmptySiteProject.h"
#include "platform/core/Object.h"

#include <functional>
#include <utility>

class CFakeSiteProject : public CObject, public CEmptySiteProject {
public:
    // Quietly refused, where the program's empty project tells the user.
    BOOL OnNewDocument() override { return FALSE; }
    BOOL OnOpenDocument(const char*) override { return FALSE; }
    CString GetSiteTitle() const override { return "Untitled"; }
    CString GetErrorText() const override { return {}; }
    int NextPageNumber() override { return 1; }
};

inline std::function<CFakeSiteProject*()>& FakeProjectMaker() {
    static std::function<CFakeSiteProject*()> maker;
    return maker;
}

// The main frame's next projects come from make; with null the frame falls back to the editor's own
// empty project.
inline void MakeProjectsWith(std::function<CFakeSiteProject*()> make) {
    static const CRuntimeClass projectClass = {
        "CWebSiteDoc", static_cast<int>(sizeof(CFakeSiteProject)), 0xFFFF,
        +[]() -> CObject* { return FakeProjectMaker() ? FakeProjectMaker()() : nullptr; },
        CObject::GetThisClass()};
    CRuntimeClass::Register(&projectClass);
    FakeProjectMaker() = std::move(make);
}

template <class Project> void MakeProjectsOf() {
    MakeProjectsWith([] { return new Project; });
}
