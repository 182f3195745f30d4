#pragma once
// The writers every HTML file of the editor is made with: one free function per tag or recurring
// construct, upper-case tag and attribute names, and one process-wide indentation level (two spaces per
// level) shared by all of them, so nested elements come out indented without the callers counting.
//
// Optional strings are null pointers when absent; an empty string still writes its attribute. Values
// that come from the user (addresses, file and map names, ALT texts, titles, names, META contents,
// applet parameters) are escaped so that they show as typed and a quote cannot end the attribute: a
// double quote becomes &#34;, "&" &#38; and every character above 127 a numeric reference.
// Values the program makes itself (classes, styles, shapes, coordinates) and the "extra" and "raw"
// attribute texts, which are HTML on purpose, are written as they come. Exceptions of the stream and
// of text buffers pass to the caller with the level as far as the writer had changed it.

#include "platform/core/CString.h"
#include "platform/core/TextOutStream.h"
#include "platform/core/Types.h"

#include <string>

class CTextBuffer;
class CHTMLColor;

// Alignment codes; any other value has an empty name, and 0 writes no alignment attribute.
enum : int { HTML_ALIGN_TOP = 1, HTML_ALIGN_LEFT = 2, HTML_ALIGN_CENTER = 3, HTML_ALIGN_RIGHT = 4 };

// Indentation and lines.
int SetHtmlIndent(int level);
int GetHtmlIndent();
int IncHtmlIndent();
// Lowers the level only while it is above 0.
int DecHtmlIndent();
// Level 0, and no anchor counted as open.
void ResetHtmlIndent();
void WriteHtmlIndent(CTextOutStream& out);
void WriteNewLines(CTextOutStream& out, int count);
void WriteTagClose(CTextOutStream& out, int count);
int SpacesToIndentLevel(int spaces);
CString GetAlignName(int code);
// The text indented (unless empty), then a line break.
void WriteHtmlLine(CTextOutStream& out, const CString& text);
// Rewinds the buffer and writes each of its lines with WriteHtmlLine.
void WriteTextBuffer(CTextOutStream& out, CTextBuffer& buffer);
// Each line of the text indented at the current level; nothing for an empty text. CMemoryException when
// the text cannot be copied.
void WriteHtmlText(CTextOutStream& out, const CString& text);
// The file's lines as WriteHtmlText writes a text; CFileException when it cannot be read.
void WriteHtmlFile(CTextOutStream& out, const char* path);

// One character given as a code point: the double quote, "&", "<", ">" and every character above 127
// as "&#" + decimal code + ";", others unchanged. A value that is no character (negative, a surrogate,
// beyond U+10FFFF; also a byte of a UTF-8 sequence passed as a char) is written as &#65533;.
void WriteHtmlChar(CTextOutStream& out, UINT ch);
void WriteHtmlChar(CTextOutStream& out, int ch);
// Every character of the UTF-8 text through WriteHtmlChar.
void WriteHtmlChars(CTextOutStream& out, const CString& text);
// The code point at p, advancing p past it. A byte that does not start a valid UTF-8 sequence (stray,
// truncated, overlong, surrogate or beyond U+10FFFF) gives U+FFFD and advances by that one byte.
UINT NextUtf8CodePoint(const char*& p, const char* end);

// Escapes for values written between double quotes, and for element text such as the TITLE ("<" and
// ">" as references as well).
CString EscapeHtmlAttribute(const char* value);
CString EscapeHtmlText(const char* text);
// "&", "<", ">" and the double quote as named references, every other byte as it is: for HTML that keeps
// its text in UTF-8.
std::string EscapeMarkupChars(const std::string& text);
// For a string literal inside a script: backslash, double quote, "<" and line breaks escaped, characters
// above 127 as \uXXXX.
CString EscapeScriptString(const char* text);
// A script string inside an event attribute, single- or double-quoted: also "'", the double quote and
// "&" as references.
CString EscapeScriptInAttribute(const char* text);
// A folder or file name as one part of an address: the blank, the characters that end or change a path
// ("#", "%", "?" and the like) and bytes beyond ASCII percent-encoded.
CString EncodeUrlName(const char* name);

// Document frame.
void WriteHtml32DocType(CTextOutStream& out);
void WriteHtml401DocType(CTextOutStream& out);
void WriteFramesetDocType(CTextOutStream& out);
void WriteHtmlStart(CTextOutStream& out);
void WriteHtmlEnd(CTextOutStream& out);
void WriteHeadStart(CTextOutStream& out);
void WriteHeadEnd(CTextOutStream& out);
void WriteTitle(CTextOutStream& out, const char* title);
void WriteMeta(CTextOutStream& out, const char* name, const char* content);

// Blocks: a start writer writes the indentation, raises the level, then the tag; an end writer lowers
// the level, then writes the indentation and the closing tag.
void WriteTableStart(CTextOutStream& out, int border, int cellSpacing, int cellPadding, int width,
                     const CHTMLColor* background, BOOL center);
void WriteTableEnd(CTextOutStream& out);
// A height above 0 is written as HEIGHT (the layout table fixes every row's height with it).
void WriteTrStart(CTextOutStream& out, int vertAlign, int horzAlign, int height = 0);
void WriteTrEnd(CTextOutStream& out);
void WriteTdStart(CTextOutStream& out, BOOL noWrap, int vertAlign, int horzAlign, int width, int height,
                  int colSpan, int rowSpan);
void WriteTdEnd(CTextOutStream& out);
void WriteDivStart(CTextOutStream& out, const char* id, const char* cssClass, const char* style,
                   const char* extra);
void WriteDivEnd(CTextOutStream& out);
void WriteScriptStart(CTextOutStream& out, CString language);
void WriteScriptEnd(CTextOutStream& out);
void WriteStyleStart(CTextOutStream& out, CString type);
void WriteStyleEnd(CTextOutStream& out);
void WriteAppletStart(CTextOutStream& out, const char* codeBase, const char* code, const char* name,
                      int width, int height, const char* archive);
void WriteAppletEnd(CTextOutStream& out);
void WriteParam(CTextOutStream& out, CString name, CString value);

// In-line writers: no indentation and no line break of their own (WriteBr ends its line).
void WriteSpanStart(CTextOutStream& out, const char* cssClass, const char* style);
void WriteSpanEnd(CTextOutStream& out);
void WriteImgTag(CTextOutStream& out, const char* src, const char* style, const char* cssClass, int width,
                 int height, int border, const char* alt, const char* mapName, const char* extra);
void WriteImgTagEx(CTextOutStream& out, const char* src, const char* style, const char* cssClass, int width,
                   int height, int border, const char* alt, const char* mapName, const char* extra,
                   const char* imageName, const char* baseName, const char* normalSuffix,
                   const char* overSuffix, const char* downSuffix);
// As WriteImgTag, with NAME and the four mouse handlers that swap the picture after BORDER when an image
// name is given. The handlers are single-quoted script: their parts are escaped for a script string
// inside an attribute.
void WriteRolloverImgTag(CTextOutStream& out, const char* src, const char* style, const char* cssClass,
                         int width, int height, int border, const char* alt, const char* mapName,
                         const char* extra, const char* imageName, const char* baseName,
                         const char* normalSuffix, const char* overSuffix, const char* downSuffix);
void WriteSpacerImg(CTextOutStream& out, int width, int height);
void WriteBr(CTextOutStream& out);
// "<A class=a" with HREF, the raw attribute text unchanged, NAME, a space and the extra text, TITLE.
// Counts the anchor as open until WriteAnchorEnd.
void WriteAnchorStart(CTextOutStream& out, BOOL ownLine, const char* href, const char* rawAttributes,
                      const char* name, const char* extra, const char* title);
// Closes the anchor WriteAnchorStart opened; writes nothing (and leaves the level) when none is open.
void WriteAnchorEnd(CTextOutStream& out, BOOL ownLine);
// Anchors opened by WriteAnchorStart and not yet closed.
int GetOpenAnchorCount();
void WriteAreaTag(CTextOutStream& out, const char* shape, const char* coords, const char* href,
                  const char* extra);

// The STYLE block for the three link states; ends with the indentation written and no line break.
void WriteLinkStyles(CTextOutStream& out, const CHTMLColor& link, const CHTMLColor& visited,
                     const CHTMLColor& hover, BOOL linkUnderline, BOOL visitedUnderline, BOOL hoverUnderline);

// The current time on the US Pacific clock, labelled PST or PDT as daylight saving time applies there.
CString FormatCreationDate();
