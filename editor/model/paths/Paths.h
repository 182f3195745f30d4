#pragma once
// Where the editor's files live: folder kinds, joining names onto folders, names that web servers
// accept, the "$" form of paths inside the user's runtime folder. Paths use '/'; every function that
// reads a path also accepts '\'.

#include "platform/core/CString.h"
#include "platform/core/Types.h"

// Folder kinds of GetPath; only the low twelve bits count.
enum : UINT {
    PATH_PROGRAM = 0x800,
    PATH_USER_RUNTIME = 0x801,
    PATH_COMMON_RUNTIME = 0x802,
    PATH_ART = 0x803,
    PATH_USER_RUNTIME_2 = 0x804,
    PATH_USER_LEX = 0x805,
    PATH_MAIN_LEX = 0x806,
    PATH_UPLOAD = 0x807,
    PATH_PREVIEW = 0x808,
    PATH_CONVERTERS = 0x809,
    PATH_PLUGINS = 0x80A,
    PATH_ART_BACKGROUNDS = 0x80B,
    PATH_ART_BUTTONS = 0x80C,
    PATH_ART_DIVIDERS = 0x80D,
    PATH_ART_SIGNS = 0x80E,
    PATH_ART_ANIMATION = 0x80F,
    PATH_ART_CLIPART = 0x810,
    PATH_ART_VURAVERED = 0x811,
    PATH_ART_PHOTOS = 0x812,
    PATH_TEMPLATES = 0x813,
    PATH_NONE_814 = 0x814,
    PATH_BROWSERS = 0x815,
    PATH_SOUNDS = 0x816,
    PATH_LINKS = 0x817,
    PATH_USER_BROWSERS = 0x818,
    PATH_BACKUP = 0x819,
    PATH_NONE_81A = 0x81A,
    PATH_USER_ART = 0x81B,
    PATH_IMAGE = 0x81C,
    PATH_WEB_CONTENT = 0x81D,
    PATH_RESOURCE = 0x81E,
    PATH_UNDERLAY = 0x81F,
    PATH_ABOUT = 0x820,
    PATH_RUNTIME_ROOT = 0x821,
};

// One further part of JoinPath: a text, nothing (null), or the text of a string-table id.
class CPathPart {
public:
    CPathPart() = default;
    CPathPart(std::nullptr_t) {}
    CPathPart(const char* text) : m_null(text == nullptr), m_text(text) {}
    CPathPart(const CString& text) : m_null(false), m_text(text) {}
    static CPathPart FromId(UINT stringId);
    bool IsNull() const { return m_null; }
    const CString& GetText() const { return m_text; }

private:
    bool m_null = true;
    CString m_text;
};

// The folder of the kind with the name joined (for the kinds that take a name); empty for kinds
// 0x814, 0x81A and those outside 0x800-0x821, and when the user's data folder cannot be found.
CString GetPath(UINT kind, const char* name = nullptr);
// The first part with each further part that is not null appended after exactly one '/'; one leading
// separator of a part is dropped. Every '\' becomes '/'.
CString JoinPath(const char* first, const CPathPart& p2 = {}, const CPathPart& p3 = {},
                 const CPathPart& p4 = {}, const CPathPart& p5 = {});
// Appends one part as JoinPath does; 0 (nothing appended) for a null part, else 1.
int AppendPathPart(CString& path, const CPathPart& part);

CString GetProgramPath(const char* name = nullptr);
CString GetProgramFolderName();
CString GetUserRuntimePath(const char* name = nullptr);
CString GetCommonRuntimePath(const char* name = nullptr);
CString GetUserArtPath(const char* name = nullptr);
CString GetMyDocumentsPath();
// The temporary folder, with its trailing '/'.
CString GetTempFolder();

// TRUE when this user cannot change the machine-wide settings (a user without the right to write the
// machine settings file). Decided without writing anything.
BOOL IsLimitedUser();
// Creates the user's data folder chain: <data folder>/Orlinsk/<program folder name>/runtime.
BOOL CreateUserDataFolders();

// File naming rules of a project: 1 the old rules (14 characters), 2 the current rules (31), other
// values no rules.
void MakeWebSafeName(CString& name, int namingRules);
// The output folder of the open project's site: kind 0x807 (publishing) or 0x808 joined with the
// project's title made web-safe; empty when no project is registered.
CString GetSiteOutputFolder(BOOL publishing);
CString GetSiteOutputFolder(BOOL publishing, const char* siteTitle, int namingRules);
// The Upload folder followed by "/image/<title>/", the title "Untitled" when the flag is set, else the
// project's title made web-safe; the last folder level is created.
CString GetSiteImageFolder(BOOL untitled);
CString GetSiteImageFolder(BOOL untitled, const char* siteTitle, int namingRules);

void StripExtension(CString& path);
void StripToFileName(CString& path, char separator = '/');
void StripToFolder(CString& path, char separator = '/');
void StripToFileTitle(CString& path);
CString GetExtension(const char* name);
// The prefix cut to four characters and the number as at least three digits: "GOIM", 7 -> GOIM007.
CString MakeNumberedName(const char* prefix, UINT number);

// A path inside the user's runtime folder becomes "$" and the rest; other paths stay.
void MakeRuntimeRelative(CString& path);
// A path beginning with "$" becomes the user's runtime folder joined with the rest.
void ExpandRuntimeRelative(CString& path);
// The path with "$" expanded and every '\' turned into '/': the form handed to the file system.
CString ToFileSystemPath(const char* path);
