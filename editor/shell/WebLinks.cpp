#include "WebLinks.h"

#include "ProgramIni.h"

#include "editor/model/paths/Paths.h"
#include "platform/store/IniFile.h"
#include "platform/store/Launch.h"

namespace {
const std::vector<CWebLink> kLinks = {
    {32995, LinkPlace::Program, "Help/whatsnew.htm", "What's New in Vantrel"},
    {32996, LinkPlace::Program, "Help/index.htm", "Vantrel Documentation"},
    {33070, LinkPlace::Program, "About.htm", "About Vantrel"},
    {32796, LinkPlace::Web, "/", "Vantrel Home Page"},
    {33078, LinkPlace::Web, "/site/redirect/templates.asp", "Vantrel Templates"},
    {32800, LinkPlace::Web, "/site/redirect/tutorial.asp", "Vantrel Tutorials"},
    {33059, LinkPlace::Web, "/site/redirect/faqs.asp", "Vantrel Frequently Asked Questions"},
    {33062, LinkPlace::Web, "/site/redirect/forum.asp", "Vantrel Forum"},
    {33060, LinkPlace::Web, "/site/redirect/articles.asp", "Vantrel Articles"},
    {33061, LinkPlace::Web, "/site/redirect/newsletters.asp", "Vantrel Newsletters"},
    {32799, LinkPlace::Web, "/site/redirect/resources.asp", "Vantrel Resources"},
    {32797, LinkPlace::Web, "/site/redirect/support.asp", "Vantrel Customer Support"},
    {32771, LinkPlace::Web, "/site/redirect/hostingcart.asp", "Vantrel Shopping Cart"},
    {32798, LinkPlace::Web, "/site/redirect/hosting.asp", "Camberlee Home Page"},
    {32795, LinkPlace::Web, "/site/redirect/gettingstarted.asp", nullptr},
    {33000, LinkPlace::Web, "/site/redirect/content.asp", "Vantrel Online Content Gallery"},
};

constexpr const char* kDefaultHost = "https://www.vantrel.example";
constexpr const char* kDefaultClipArt = "https://clipart.vantrel.example/";

std::function<BOOL()>& PdfCheck() {
    static std::function<BOOL()> check;
    return check;
}

CString ProgramSetting(const char* key, const char* defaultValue) {
    CString value = GetPrivateProfileString("Web", key, defaultValue, GetProgramIniPath());
    value.Trim();
    return value.IsEmpty() ? CString(defaultValue) : value;
}
} // namespace

const CWebLink* FindWebLink(UINT id) {
    for (const CWebLink& link : kLinks) {
        if (link.id == id)
            return &link;
    }
    return nullptr;
}

const std::vector<CWebLink>& GetWebLinks() {
    return kLinks;
}

CString ResolveWebLink(const CWebLink& link, const char* programFolder, const char* webHost) {
    if (link.place == LinkPlace::Program)
        return JoinPath(programFolder, link.path);
    CString host = webHost ? webHost : "";
    while (host.GetLength() > 0 && host[host.GetLength() - 1] == '/')
        host = host.Left(host.GetLength() - 1);
    return host + link.path;
}

CString GetWebHost() {
    return ProgramSetting("host", kDefaultHost);
}

CString GetClipArtAddress() {
    return ProgramSetting("clipart", kDefaultClipArt);
}

UrlRoute DecideUrlRoute(const char* target, BOOL forceExternal, const CUrlEnvironment& env) {
    CString extension = GetExtension(target ? target : "");
    extension.MakeLower();
    if (extension == ".pdf" && !env.pdfReader)
        return UrlRoute::NoPdfReader;
    if (forceExternal || !env.webEngineOK || !env.previewAvailable)
        return UrlRoute::ExternalBrowser;
    return UrlRoute::PreviewWindow;
}

CString GetNoPdfReaderMessage() {
    return "You cannot view the selected document. You need to install Acrobat Reader.\n\n"
           "Acrobat Reader is free from https://get.adobe.com/reader/ , and any other PDF reader of your "
           "desktop (from its software centre) shows the document as well.";
}

std::vector<CString> MakeBrowserArguments(const char* target) {
    CString arg = target ? target : "";
    // A relative path that starts with '-' must not read as an option.
    if (arg.GetLength() > 0 && arg[0] == '-')
        arg = "./" + arg;
    return {"xdg-open", arg};
}

BOOL HasPdfReader() {
    if (PdfCheck())
        return PdfCheck()();
    CString output;
    int exitCode = 1;
    if (!RunProgram({"xdg-mime", "query", "default", "application/pdf"}, output, &exitCode, 4096))
        return FALSE;
    output.Trim();
    return exitCode == 0 && !output.IsEmpty();
}

void SetPdfReaderCheck(std::function<BOOL()> check) {
    PdfCheck() = std::move(check);
}
