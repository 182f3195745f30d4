#pragma once
// The file and folder operations the editor shares. They answer BOOL (or a code) and leave the reason in
// the last error (platform/store/LastError.h); none of them shows a message.

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Types.h"

// Makes the file writable by its owner; 0 on success or when the file is missing or already writable,
// else the error code (the BOOL functions below answer TRUE for success).
DWORD ClearReadOnly(const char* path);
// Deletes a file, read-only or not; a missing file counts as success.
BOOL DeleteFileForced(const char* path);
// Deletes the folder with everything in it; a missing folder counts as success, a path that is not a
// folder fails with ERROR_PATH_NOT_FOUND. Symbolic links met inside are removed, never followed; a path
// that is itself a symbolic link loses only the link. A path with an empty, "." or ".." component is
// refused with ERROR_INVALID_NAME.
BOOL DeleteFolderTree(const char* folder);
// Deletes the folder made from a name inside its parent. A name that reduces to empty, "." or "..", or
// holds a separator, is refused with ERROR_INVALID_NAME and nothing is deleted.
BOOL DeleteChildFolderTree(const char* parent, const char* name);
// Deletes and creates again the folder made from a name inside its parent (same checks).
BOOL RecreateChildFolder(const char* parent, const char* name);
// TRUE when the name can stand for one folder inside another: not empty after trimming, not "." or
// "..", no '/' or '\'.
BOOL IsValidChildName(const char* name);
// Copies the source folder's files and subfolders into the destination, which must exist; a subfolder of
// the same name in the destination is replaced whole, other files of the destination stay. Files are
// written through a temp file and a rename. Linked files in the source are copied as files, linked folders
// are skipped. A missing source, or a destination that is the source itself, counts as success with
// nothing copied; a destination inside the source is refused with ERROR_INVALID_PARAMETER.
BOOL CopyFolderTree(const char* source, const char* dest);

// Counts (and lists) a folder's entries, in name order, into the process-wide counters; answers the files
// found. Linked folders are neither listed nor entered.
int CollectFiles(const char* folder, DWORD context, CStringArray* folders, CStringArray* files,
                 BOOL recursive);
void ResetFileCounters();
int GetCollectedFolderCount();
int GetCollectedFileCount();
DWORD GetCollectedBytes();

// TRUE when the path ("$" expanded) names an existing file that is not a folder; FALSE for an empty path.
BOOL FileExists(const char* path);
// TRUE when the path ("$" expanded) names an existing folder; FALSE for an empty path.
BOOL FolderExists(const char* path);
// TRUE when the extension (with its dot, any case) is one of the web text types; an empty extension
// passes too.
BOOL IsHtmlFileType(const char* extension);
BOOL IsHtmlFile(const char* path);
// TRUE for a GIF file with more than one frame.
BOOL IsAnimatedImageFile(const char* path);
