#pragma once
// The calls between the editor and a text converter library. Libraries live in the program folder's
// "converters" folder as "*.cnv" or "*.wpc"; the editor loads one by its full path for a single
// operation and binds these C entry points by name. Strings are UTF-8; every buffer belongs to the
// caller and holds CONVERTER_BUFFER_SIZE bytes. A name list is a run of zero-terminated strings ended
// by an empty one.

#ifdef __cplusplus
extern "C" {
#endif

enum { CONVERTER_BUFFER_SIZE = 1024 };

// Results of the conversion calls; CchFetchLpszError gives the text of each.
enum {
    CONVERTER_OK = 0,
    CONVERTER_ERR_READ = -2,         // the document cannot be read
    CONVERTER_ERR_BACK_END = -3,     // the program behind the converter failed or is missing
    CONVERTER_ERR_WRITE = -4,        // the result cannot be written
    CONVERTER_ERR_INVALID_FILE = -5, // the document is damaged or not of the converter's format
    CONVERTER_ERR_TOO_LARGE = -11,   // the document unpacks to more than the converter accepts
};

// Foreign-to-RTF: the converter has put `count` bytes into the data buffer; 1 to go on, -1 to stop.
// RTF-to-foreign: the editor fills the data buffer and returns its byte count, 0 at the end, -1 on error.
typedef long (*PFN_CONVERTER_CALLBACK)(long count, int percentDone);

typedef short (*PFN_InitConverter32)(void* window, const char* moduleName);
typedef void (*PFN_UninitConverter)(void);
// Returns a block the caller releases with free(); may be null.
typedef void* (*PFN_RegisterApp)(unsigned long flags, const void* registration);
typedef void (*PFN_GetNames)(char* classNames, char* descriptions, char* extensions);
// 1 when the file is in the converter's format; the class name is written to `className`.
typedef short (*PFN_IsFormatCorrect32)(const char* path, char* className);
// 0 on success, otherwise a negative converter error code.
typedef short (*PFN_ForeignToRtf32)(const char* path, void* storage, char* buffer, const char* className,
                                    const char* subset, PFN_CONVERTER_CALLBACK callback);
typedef short (*PFN_RtfToForeign32)(const char* outputPath, void* storage, char* buffer,
                                    const char* className, PFN_CONVERTER_CALLBACK callback);
typedef long (*PFN_CchFetchLpszError)(long code, char* text, long size);
// Our own addition: converts the document straight to an HTML file, writing the pictures it names
// beside it (inside the output file's folder). 0 on success. Converters whose back end writes HTML
// export it, so pictures survive the import.
typedef short (*PFN_ForeignToHtml32)(const char* path, const char* className, const char* outputPath);

#ifdef __cplusplus
}
#endif
