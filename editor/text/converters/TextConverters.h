#pragma once
// The word-processor text converters: the table of formats that the libraries in the program folder's
// "converters" folder offer, the open-file filter built from it, and the import of a document as an
// HTML fragment for a text object.

#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Types.h"

// One element per (converter, format) entry, in the order of the scan.
extern CStringArray theConverterNames;      // the format's description
extern CStringArray theConverterFiles;      // full path of the converter library
extern CStringArray theConverterExtensions; // extensions separated by spaces, without "*."
extern CUIntArray theConverterDirections;   // 0 the converter imports the format, 1 it exports it

// The folder scanned: "converters" in the program folder.
CString GetConvertersFolder();
// (Re)builds the table from the converters folder; result 1. The working folder is left alone.
int LoadTextConverters();
// Appends one entry per description and extension string, walking both lists in step.
void RecordConverterNames(UINT direction, const char* converterPath, const char* descriptions,
                          const char* extensions);
// The filter ("|"-separated, as for an open dialog) of the Text from File command.
CString BuildTextOpenFilter();
// TRUE when some entry lists the extension (compared in lower case, one leading "." ignored).
BOOL IsConverterFileType(const char* extension);
// The entry whose converter recognises the file, or -1 (also for a file that is RTF already).
int FindImportConverter(const char* path);

// Turns a document into an HTML fragment; `source` is a file's path, or else the document's text
// itself. Pictures the document names are copied into the site's image folder. Result 1 with the
// fragment in `html`, or 0.
int ConvertFileToHtml(const char* source, CString& html);
// The same, saying in `failure` which step failed; pictures go to `imageFolder` (none are copied when
// it is empty).
int ConvertFileToHtml(const char* source, CString& html, CString& failure, const char* imageFolder);
// Keeps the body of converted HTML as a <DIV> and copies the pictures it names from inside
// `baseFolder` into `imageFolder`, pointing the references at the copies. Result 0 when the HTML has
// a body without an end (the text is then empty), else 1.
int FixConvertedHtml(CString& html, const char* baseFolder, const char* imageFolder);

// Handed to the converters: read the current RTF source into the data buffer, or write the data
// buffer to the current RTF output.
long ConverterReadCallback(long count, int percentDone);
long ConverterWriteCallback(long count, int percentDone);
