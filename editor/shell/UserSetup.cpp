/*
 * Prepares a user's settings and folders from the machine-wide ones. The machine keys are read
 * first and then merged into the user's hive in a single update, and only after that are the
 * preferences changed; the folders are created and seeded last. Folder work carries on past a
 * failed step, and the set-up methods return 1 regardless, so their result says nothing about what
 * was copied. The content-pack paths are made absolute inside the same update, or by separate
 * calls.
 */
#include "UserSetup.h"

#include "UserPreferences.h"

#include "editor/model/paths/FileHelpers.h"
#include "editor/model/paths/Paths.h"
#include "editor/res/StringIds.h"
#include "platform/core/StringTable.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/Folders.h"
#include "platform/store/SettingsStore.h"

#include <climits>
#include <cstdlib>

namespace {
// Lies beneath the first destination in kCopies, so merging that pair is what can bring in the
// name IsUserSetUp looks for.
const char* const kSetUpKey = "SOFTWARE\\Orlinsk\\Setup\\KV40\\";
const char* const kSpellingKey = "SOFTWARE\\SoftwareWintertreeSSCE";
const char* const kContentPacksKey = "SOFTWARE\\Orlinsk\\Vantrel Content Packs";
const char* const kCategories[] = {"Animation", "Backgrounds", "Buttons", "Clipart",  "Cool Stuff",
                                   "Dividers",  "Photos",      "Signs",   "Templates"};
// Machine-wide keys and the user's keys they are copied into.
const struct {
    const char* source;
    const char* dest;
} kCopies[] = {
    {"SOFTWARE\\Orlinsk\\RAW\\Setup", "SOFTWARE\\Orlinsk\\Setup"},
    {"SOFTWARE\\Orlinsk\\RAW\\Vantrel 4.0", "SOFTWARE\\Orlinsk\\Vantrel 4.0"},
    {"SOFTWARE\\Orlinsk\\RAW\\Vantrel Content Packs", "SOFTWARE\\Orlinsk\\Vantrel Content Packs"},
};
const char* const kPublisherSource = "SOFTWARE\\Orlinsk\\RAW\\Vantrel Publisher";
const char* const kPublisherDest = "SOFTWARE\\Orlinsk\\Vantrel Publisher";
// The longest "Path" value read back, in bytes.
constexpr size_t kMaxCategoryPath = 255;

// The category's "Path" made absolute: the program folder and the old relative value.
void RewriteCategoryPath(CRegKeyNode& hive, const char* category) {
    CString key = LoadStringById(IDS_CONTENT_PACK_KEY) + "\\" + category;
    CRegKeyNode* node = hive.Find(key);
    if (!node)
        return;
    const CRegValue* path = node->FindValue("Path");
    // A missing value, one that is not a string, or one over 255 bytes is left as it is.
    if (!path || !path->IsString() || path->m_data.size() > kMaxCategoryPath)
        return;
    CString program = GetPath(PATH_PROGRAM);
    // Expects a path that is still relative, because the program folder is put in front without a
    // test: "/opt/app" and "Art/Photos" give "/opt/app/Art/Photos". The value keeps its original
    // string type.
    node->SetValue("Path", CRegValue::String(program + "/" + CString(path->m_data), path->m_type));
}

// Resolves links and ".." so that two spellings of one place compare equal. A path that cannot be
// resolved, such as one that does not exist yet, comes back as given.
CString RealFolder(const CString& path) {
    char resolved[PATH_MAX];
    if (path.IsEmpty() || !::realpath(path.c_str(), resolved))
        return path;
    return resolved;
}

// A whole file, through a temp file beside the destination.
BOOL CopyFileOver(const CString& source, const CString& dest) {
    std::string data;
    // The source is read completely before the destination is touched, so a failed read leaves an
    // existing file alone.
    if (ReadWholeFile(source, data) != ReadResult::ok)
        return FALSE;
    return WriteFileAtomically(dest, data);
}

// Seeding copies are made only between two different folders.
void SeedFolder(const CString& source, const CString& dest) {
    // Real paths are compared because the user's folder may be a link to the program's own, and
    // the tree would then be copied onto itself.
    if (source.IsEmpty() || dest.IsEmpty() || RealFolder(source) == RealFolder(dest))
        return;
    CopyFolderTree(source, dest);
}
} // namespace

BOOL CUserSetup::IsUserSetUp() {
    CString name;
    return CSettingsStore::Get().GetString(HKEY_CURRENT_USER, kSetUpKey, "Full Name", name) &&
           !name.IsEmpty();
}

BOOL CUserSetup::SetUpUser() {
    CopyMachineSettings();
    CreateUserFolders();
    return 1;
}

BOOL CUserSetup::CopyMachineSettings() {
    CSettingsStore& store = CSettingsStore::Get();
    std::unique_ptr<CRegKeyNode> sources[3];
    // A null result marks a source that could not be had; its merge is skipped below.
    for (size_t i = 0; i < 3; ++i)
        sources[i] = store.ReadKey(HKEY_LOCAL_MACHINE, kCopies[i].source);
    std::unique_ptr<CRegKeyNode> spelling = store.ReadKey(HKEY_LOCAL_MACHINE, kSpellingKey);
    std::unique_ptr<CRegKeyNode> publisher = store.ReadKey(HKEY_LOCAL_MACHINE, kPublisherSource);
    CString lexicon = GetPath(PATH_USER_LEX);
    CString program = GetPath(PATH_PROGRAM);

    store.Update(HKEY_CURRENT_USER, [&](CRegKeyNode& hive) -> LONG {
        // These keys are created even when there is no machine-wide source to merge into them.
        hive.Create(kCopies[0].dest);
        hive.Create(kCopies[1].dest);
        hive.Create(kContentPacksKey);
        hive.Create(kPublisherDest);
        for (size_t i = 0; i < 3; ++i) {
            if (sources[i])
                hive.Create(kCopies[i].dest).MergeFrom(*sources[i]);
        }
        CRegKeyNode& spell = hive.Create(kSpellingKey);
        if (spelling)
            spell.MergeFrom(*spelling);
        // Set after the merge so that the user's own lexicon folder replaces machine-wide values
        // of the same names. Both names get the same folder.
        spell.SetValue("MainLexPath", CRegValue::String(lexicon));
        spell.SetValue("UserLexPath", CRegValue::String(lexicon));
        hive.Create(kContentPacksKey).SetValue("InstallDir", CRegValue::String(program));
        // Runs after the merges above, so that category paths they brought in are rewritten too.
        for (const char* category : kCategories)
            RewriteCategoryPath(hive, category);
        if (publisher)
            hive.Create(kPublisherDest).MergeFrom(*publisher);
        return ERROR_SUCCESS;
    });

    CUserPreferences* prefs = GetUserPreferences();
    // The emptied list is written at once, but SetLastDir changes only the field, so the new
    // folder reaches the profile with the next Save.
    prefs->ClearRecentFiles();
    prefs->SetLastDir(GetMyDocumentsPath(), FALSE);
    return 1;
}

void CUserSetup::MakeCategoryPathsAbsolute() {
    for (const char* category : kCategories)
        MakeCategoryPathAbsolute(category);
}

void CUserSetup::MakeCategoryPathAbsolute(const char* category) {
    // Each category is an update of its own, so the loop over all of them makes nine, where
    // CopyMachineSettings does the same work inside one.
    CSettingsStore::Get().Update(HKEY_CURRENT_USER, [&](CRegKeyNode& hive) -> LONG {
        RewriteCategoryPath(hive, category);
        return ERROR_SUCCESS;
    });
}

BOOL CUserSetup::CreateUserFolders() {
    CString program = GetPath(PATH_PROGRAM);
    CString links = GetPath(PATH_LINKS);
    CString lexicon = GetPath(PATH_USER_LEX);
    CString preview = GetPath(PATH_PREVIEW);
    CString upload = GetPath(PATH_UPLOAD);
    CString sounds = GetPath(PATH_SOUNDS);
    CString userBrowsers = GetPath(PATH_USER_BROWSERS);
    CString resource = GetPath(PATH_RESOURCE);
    CString runtimeRoot = GetPath(PATH_RUNTIME_ROOT);
    CString art = GetPath(PATH_USER_ART);

    CreateUserDataFolders();

    // Here and below, an empty path skips the step, and seeding happens only once the folder could
    // be created.
    if (!links.IsEmpty() && CreateFolders(links))
        SeedFolder(JoinPath(program, "linkfldr"), links);
    if (!lexicon.IsEmpty() && CreateFolders(lexicon))
        SeedFolder(JoinPath(program, "lex"), lexicon);
    if (!sounds.IsEmpty() && CreateFolders(sounds))
        SeedFolder(JoinPath(program, "sndfldr"), sounds);
    if (!userBrowsers.IsEmpty() && CreateFolders(userBrowsers)) {
        // "UserDt" is a single file, so it is copied on its own and only when the program folder
        // has it.
        CString source = JoinPath(program, "Browsers", "UserDt");
        CString dest = JoinPath(userBrowsers, "UserDt");
        if (RealFolder(source) != RealFolder(dest) && FileExists(source))
            CopyFileOver(source, dest);
    }
    if (!runtimeRoot.IsEmpty() && CreateFolders(JoinPath(runtimeRoot, "Art", "VuraVered")))
        SeedFolder(JoinPath(program, "Art", "VuraVered"), JoinPath(runtimeRoot, "Art", "VuraVered"));
    // The preview, resource, upload and art folders get no seed files, just their creation.
    for (const CString& folder : {preview, resource, upload, art, userBrowsers}) {
        if (!folder.IsEmpty())
            CreateFolders(folder);
    }
    return 1;
}
