#pragma once
// The main frame's project: one of the class the site subsystem registers with the class factory as
// "CWebSiteDoc" (a document that implements ISiteProject), else the empty project.

#include "editor/model/paths/SiteProject.h"

#include <memory>

std::unique_ptr<ISiteProject> CreateSiteProject();
