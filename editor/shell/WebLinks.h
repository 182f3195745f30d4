#pragma once
// The help documents and web links of the Help and Insert menus, and how a document or address is
// shown: in the editor's own preview window, or by the desktop's browser. The decisions need no window.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

#include <functional>
#include <vector>

// Where a link's target lives.
enum class LinkPlace {
    Program, // a file in the program folder
    Web,     // the maker's web host followed by the path
};

struct CWebLink {
    UINT id;
    LinkPlace place;
    const char* path;
    const char* title; // the preview window's title; null for none
};

// The link of a command, or null.
const CWebLink* FindWebLink(UINT id);
const std::vector<CWebLink>& GetWebLinks();
// The full target: the program folder or the web host joined with the path.
CString ResolveWebLink(const CWebLink& link, const char* programFolder, const char* webHost);

// The maker's web host and the clip-art provider's home page: settings of the program's settings file
// ([Web] host and clipart), with defaults.
CString GetWebHost();
CString GetClipArtAddress();

// The help's front page in the program folder.
constexpr const char* kHelpIndex = "Help/index.htm";

enum class UrlRoute {
    NoPdfReader, // a PDF and nothing on the desktop reads PDF files: the user is told
    ExternalBrowser,
    PreviewWindow,
};
struct CUrlEnvironment {
    BOOL webEngineOK = TRUE;      // the web engine of the preview window works
    BOOL previewAvailable = TRUE; // the preview window can be made
    BOOL pdfReader = TRUE;        // the desktop has a handler for PDF files
};
UrlRoute DecideUrlRoute(const char* target, BOOL forceExternal, const CUrlEnvironment& env);

// The message for a PDF without a reader.
CString GetNoPdfReaderMessage();

// What the desktop's browser is started with. The target is one argument as it is: the program is given
// no command line to parse, so nothing in the address needs quoting.
std::vector<CString> MakeBrowserArguments(const char* target);

// TRUE when the desktop names an application for PDF files (xdg-mime); tests replace the question.
BOOL HasPdfReader();
void SetPdfReaderCheck(std::function<BOOL()> check);
