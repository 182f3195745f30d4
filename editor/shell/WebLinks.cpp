/*
 * Maps command ids to help and web pages and decides where an address opens. The functions chain:
 * an entry is found by id, resolved against the program folder or the web host, and its target
 * routed to the preview window, the external browser or a refusal for PDF files; for the browser
 * an argument list is built. The web addresses come from the "Web" section of the program's ini
 * file, with built-in defaults.
 */
#include "WebLinks.h"

#include "ProgramIni.h"

#include "editor/model/paths/Paths.h"
#include "editor/res/CommandIds.h"
#include "platform/store/IniFile.h"
#include "platform/store/Launch.h"

namespace {
// FindWebLink hands out pointers into this table, which stays unchanged while the program runs.
// Web paths start with '/' because ResolveWebLink strips the slashes at the end of the host. One
// entry has a null text, so code that shows it must allow for that.
const std::vector<CWebLink> kLinks = {
    {ID_WHATS_NEW, LinkPlace::Program, "Help/whatsnew.htm", "What's New in Vantrel"},
    {ID_DOCUMENTATION, LinkPlace::Program, "Help/index.htm", "Vantrel Documentation"},
    {ID_ABOUT_PAGE, LinkPlace::Program, "About.htm", "About Vantrel"},
    {ID_WEB_HOME, LinkPlace::Web, "/", "Vantrel Home Page"},
    {ID_WEB_TEMPLATES, LinkPlace::Web, "/site/redirect/templates.asp", "Vantrel Templates"},
    {ID_WEB_TUTORIALS, LinkPlace::Web, "/site/redirect/tutorial.asp", "Vantrel Tutorials"},
    {ID_WEB_FAQS, LinkPlace::Web, "/site/redirect/faqs.asp", "Vantrel Frequently Asked Questions"},
    {ID_WEB_FORUM, LinkPlace::Web, "/site/redirect/forum.asp", "Vantrel Forum"},
    {ID_WEB_ARTICLES, LinkPlace::Web, "/site/redirect/articles.asp", "Vantrel Articles"},
    {ID_WEB_NEWSLETTERS, LinkPlace::Web, "/site/redirect/newsletters.asp", "Vantrel Newsletters"},
    {ID_WEB_RESOURCES, LinkPlace::Web, "/site/redirect/resources.asp", "Vantrel Resources"},
    {ID_WEB_SUPPORT, LinkPlace::Web, "/site/redirect/support.asp", "Vantrel Customer Support"},
    {ID_SHOPPING_CART, LinkPlace::Web, "/site/redirect/hostingcart.asp", "Vantrel Shopping Cart"},
    {ID_WEB_HOSTING, LinkPlace::Web, "/site/redirect/hosting.asp", "Camberlee Home Page"},
    {ID_WEB_GETTING_STARTED, LinkPlace::Web, "/site/redirect/gettingstarted.asp", nullptr},
    {ID_WEB_CONTENT, LinkPlace::Web, "/site/redirect/content.asp", "Vantrel Online Content Gallery"},
};

constexpr const char* kDefaultHost = "https://www.vantrel.example";
constexpr const char* kDefaultClipArt = "https://clipart.vantrel.example/";

// A static inside the function is built on first use, so it is ready even when called during
// another file's static initialisation.
std::function<BOOL()>& PdfCheck() {
    static std::function<BOOL()> check;
    return check;
}

CString ProgramSetting(const char* key, const char* defaultValue) {
    CString value = GetPrivateProfileString("Web", key, defaultValue, GetProgramIniPath());
    // Trimming makes a key set to nothing but blanks count as unset, so the default applies.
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
    // Strips every trailing slash, so a host ending in "//" joined with "/site" keeps just one.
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
    // Tested first, so a missing reader wins even when the external browser is forced. The
    // lower-casing above makes "Guide.PDF" count as well.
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
    // Program and target are separate entries, so a target with spaces stays one argument.
    return {"xdg-open", arg};
}

BOOL HasPdfReader() {
    // An installed check replaces the desktop query completely; passing an empty function to
    // SetPdfReaderCheck brings the query back.
    if (PdfCheck())
        return PdfCheck()();
    CString output;
    int exitCode = 1;
    if (!RunProgram({"xdg-mime", "query", "default", "application/pdf"}, output, &exitCode, 4096))
        return FALSE;
    output.Trim();
    // Exit code 0 alone is not enough: xdg-mime can succeed and print nothing when no default
    // application is registered for the type.
    return exitCode == 0 && !output.IsEmpty();
}

void SetPdfReaderCheck(std::function<BOOL()> check) {
    PdfCheck() = std::move(check);
}
