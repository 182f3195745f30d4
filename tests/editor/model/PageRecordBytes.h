/*
 * Builds a page file record field by field in one growing buffer; many fields are written only for
 * certain version numbers, so the same field values can yield older and newer layouts. The plain
 * structs hold defaults that a test changes before passing them on. PageRecord starts the work
 * with an empty buffer and a fresh tag counter, and AppendPage then writes the page fields, the
 * background and the object list. List entries are stored functions that run in list order and
 * share that one counter, so their order decides the class numbers in the output.
 */
#pragma once
// Builds page-file bytes by hand from the page-file layouts (page record, object record and the records
// embedded in them), so the readers are checked against the format rather than against the writers.

#include "platform/core/Types.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pagebytes {

// The appenders return the buffer itself, so a chain of calls reads in the order of the fields.
// Numbers are copied as they lie in memory, without padding: on a little-endian machine
// Word(0x4D42) adds 42 4D.
struct Bytes {
    std::vector<BYTE> data;

    Bytes& Byte(BYTE v) {
        data.push_back(v);
        return *this;
    }
    Bytes& Word(WORD v) { return Raw(&v, 2); }
    Bytes& Dword(DWORD v) { return Raw(&v, 4); }
    Bytes& Long(LONG v) { return Raw(&v, 4); }
    Bytes& Raw(const void* p, size_t n) {
        const BYTE* b = static_cast<const BYTE*>(p);
        data.insert(data.end(), b, b + n);
        return *this;
    }
    // A string with the archive's length prefix.
    Bytes& Str(const std::string& s) {
        // The prefix grows with the length: 4 characters give 04, 300 give FF 2C 01, and 70000
        // give FF FF FF 70 11 01 00. A length of 255 needs the second form because FF in the first
        // byte announces it, just as FFFF in the word announces the third.
        if (s.size() < 255) {
            Byte(static_cast<BYTE>(s.size()));
        } else if (s.size() < 0xFFFE) {
            Byte(0xFF).Word(static_cast<WORD>(s.size()));
        } else {
            Byte(0xFF).Word(0xFFFF).Dword(static_cast<DWORD>(s.size()));
        }
        return Raw(s.data(), s.size());
    }
    Bytes& Rect(LONG l, LONG t, LONG r, LONG b) { return Long(l).Long(t).Long(r).Long(b); }
    Bytes& Size(LONG cx, LONG cy) { return Long(cx).Long(cy); }
    Bytes& Append(const Bytes& other) {
        data.insert(data.end(), other.data.begin(), other.data.end());
        return *this;
    }
};

// Class and object tags with the one index counter that classes and objects share.
class ArchiveTags {
public:
    // The first object of a class writes the class name and uses up two numbers, one for the class
    // and one for the object; later ones write just 0x8000 plus the class number. From a fresh
    // counter, CDrawRect twice and then CDrawPoly make classes 1 and 4 and objects 2, 3 and 5,
    // with 8001 as the second tag.
    void ObjectTag(Bytes& b, const std::string& className) {
        auto it = m_classes.find(className);
        if (it == m_classes.end()) {
            b.Word(0xFFFF)
                .Word(0)
                .Word(static_cast<WORD>(className.size()))
                .Raw(className.data(), className.size());
            m_classes[className] = m_next++;
        } else {
            b.Word(static_cast<WORD>(0x8000 | it->second));
        }
        m_next++;
    }
    // A reference to the object read with that index.
    static void ObjectReference(Bytes& b, WORD index) { b.Word(index); }
    // Read before ObjectTag, this is the coming object's own number only if its class has been
    // written already; for a new class the object's number is one higher.
    DWORD Next() const { return m_next; }

private:
    std::map<std::string, DWORD> m_classes;
    // Starts at 1 because a tag word of 0 already means an empty entry.
    DWORD m_next = 1;
};

struct LinkFields {
    std::string name = "Home page";
    std::string title;
    std::string url = "http://example.com/";
    std::string pageId;
    std::string anchor;
    std::string filePath;
    LONG checkSyntax = 0;
    LONG newWindow = 0;
    LONG kind = 2;
};

inline void AppendLink(Bytes& b, DWORD version, const LinkFields& l) {
    b.Str(l.name).Str(l.title).Str(l.url).Str(l.pageId).Str(l.anchor);
    if (version >= 40)
        b.Str(l.filePath).Long(l.checkSyntax).Long(l.newWindow).Long(l.kind);
}

struct SoundFields {
    std::string path = "/tmp/ding.wav";
    LONG playMode = 1;
    std::vector<BYTE> data = {'R', 'I', 'F', 'F', 1, 2, 3};
    std::string repeat = "3";
    LONG start = 1, statusBar = 0, authorInfo = 1, controls = 0;
};

// The byte count precedes the data and is 7 with the defaults. Repeat and start join from version
// 42, the last three numbers from 46, so version 45 carries the pair alone.
inline void AppendSound(Bytes& b, DWORD version, const SoundFields& s) {
    b.Str(s.path).Long(s.playMode).Dword(static_cast<DWORD>(s.data.size())).Raw(s.data.data(), s.data.size());
    if (version > 41)
        b.Str(s.repeat).Long(s.start);
    if (version >= 46)
        b.Long(s.statusBar).Long(s.authorInfo).Long(s.controls);
}

// A packed 2 x 2, 24-bit DIB as a record: length, .bmp file header, DIB.
inline Bytes DibRecord(LONG width = 2, LONG height = 2) {
    Bytes dib;
    // Rows are rounded up to whole 32-bit units: a width of 2 needs 48 bits and so 8 bytes, a
    // width of 3 needs 72 bits and so 12.
    DWORD rowBytes = ((24 * width + 31) / 32) * 4;
    // A negative height marks a top-down DIB. The header keeps the sign, but the size needs the
    // absolute value, or the cast to DWORD would give a huge count.
    DWORD image = rowBytes * static_cast<DWORD>(height < 0 ? -height : height);
    dib.Dword(40)
        .Long(width)
        .Long(height)
        .Word(1)
        .Word(24)
        .Dword(0)
        .Dword(image)
        .Long(0)
        .Long(0)
        .Dword(0)
        .Dword(0);
    for (DWORD i = 0; i < image; ++i)
        dib.Byte(static_cast<BYTE>(i * 7));
    Bytes rec;
    // The leading length counts the file header and the DIB but not itself: 14 + 40 + 16 = 70 by
    // default, so the record takes 74 bytes. The pixel offset is 54 because no colour table
    // follows the 40-byte header.
    rec.Dword(14 + static_cast<DWORD>(dib.data.size()));
    rec.Word(0x4D42).Dword(14 + static_cast<DWORD>(dib.data.size())).Word(0).Word(0).Dword(14 + 40);
    return rec.Append(dib);
}

struct ObjectFields {
    std::string name = "LVXOBJ7D1A";
    LONG l = 10, t = 20, r = 110, b = 70;
    DWORD positionLock = 0, sizeLock = 0;
    DWORD oldKind = 4;
    DWORD code = 0x0D02, flags = 2;
    std::optional<LinkFields> link;
    LONG state = 1;
    std::optional<LinkFields> anchor;
    std::string remoteName;
    LONG rl = 0, rt = 0, rr = 0, rb = 0;
    std::optional<SoundFields> sound;
    LONG hover = 0;
    std::string wizardType, group, wizardPrompt, alt;
    LONG transparency = 1;
    DWORD transparent = 0xFFFFFF;
    // Writes the image map record (an object record and an area page) when set.
    std::function<void(Bytes&, ArchiveTags&)> map;
    std::optional<DWORD> lineColor, backColor;
    LONG lineX = 1, lineY = 1;
    std::string before, insideTag, after, insideDiv, head;
    std::optional<Bytes> thumbnail;
    std::string beforeTags;
    DWORD spacer = 0;
};

// The fields carry no names in the bytes, so the order of these steps is the format itself. The
// version tests are independent of each other: version 25 gets neither the lock pair, nor the 32
// filler bytes, nor a thumbnail flag.
inline void AppendObject(Bytes& b, ArchiveTags& tags, DWORD version, const ObjectFields& o) {
    b.Str(o.name).Rect(o.l, o.t, o.r, o.b);
    if (version >= 26)
        b.Dword(o.positionLock).Dword(o.sizeLock);
    if (version < 22) {
        BYTE junk[16] = {};
        b.Word(0x1234).Raw(junk, 16).Word(0x5678).Raw(junk, 12);
    }
    if (version >= 36)
        b.Dword(1).Dword(o.code).Dword(o.flags);
    else
        b.Dword(o.oldKind);
    b.Dword(o.link ? 1 : 0);
    if (o.link)
        AppendLink(b, version, *o.link);
    b.Long(o.state);
    b.Dword(o.anchor ? 1 : 0);
    if (o.anchor)
        AppendLink(b, version, *o.anchor);
    b.Str(o.remoteName).Rect(o.rl, o.rt, o.rr, o.rb);
    b.Dword(o.sound ? 1 : 0);
    // Hover is written only together with a sound and ahead of it, so setting it alone changes no
    // byte.
    if (o.sound) {
        b.Long(o.hover);
        AppendSound(b, version, *o.sound);
    }
    b.Str(o.wizardType).Str(o.group).Str(o.wizardPrompt);
    if (version >= 18)
        b.Str(o.alt);
    b.Long(o.transparency);
    if (version >= 29)
        b.Dword(o.transparent);
    else
        b.Dword(o.transparent); // a colour record holds the one 32-bit value
    // The map function gets the same tags because the objects in its area page draw numbers from
    // the outer page's counter. It is not told the version and must have captured it. Below 21 a
    // map is dropped without even a flag.
    if (version >= 21) {
        b.Dword(o.map ? 1 : 0);
        if (o.map)
            o.map(b, tags);
    }
    if (version >= 22) {
        b.Dword(o.lineColor ? 1 : 0);
        if (o.lineColor)
            b.Dword(*o.lineColor);
        b.Dword(o.backColor ? 1 : 0);
        if (o.backColor)
            b.Dword(*o.backColor);
        b.Size(o.lineX, o.lineY);
    }
    if (version >= 23)
        b.Str(o.before).Str(o.insideTag).Str(o.after).Str(o.insideDiv);
    if (version >= 39)
        b.Str(o.head);
    // The record ends here below version 28. Not even a zero thumbnail flag may follow, since the
    // next bytes belong to whatever the caller writes.
    if (version < 28)
        return;
    b.Dword(o.thumbnail ? 1 : 0);
    if (o.thumbnail)
        b.Append(*o.thumbnail);
    if (version >= 40)
        b.Str(o.beforeTags).Dword(o.spacer);
}

struct PictureFields {
    DWORD kind = 0;
    Bytes data; // what follows the storage kind for that kind
    DWORD jpegLevel = 1, outputFormat = 0;
    DWORD oldColor = 0xFFFFFF; // versions below 22
};

// The object part has no tag here and so takes no number. PictureObject repeats the picture part
// that follows, so a change to it belongs in both; only the background adds the old colour below
// version 22.
inline void AppendBackground(Bytes& b, ArchiveTags& tags, DWORD version, const ObjectFields& o,
                             const PictureFields& p) {
    AppendObject(b, tags, version, o);
    b.Dword(p.kind);
    if (version < 17)
        b.Str("obsolete").Dword(7).Dword(8);
    b.Append(p.data);
    if (version >= 47)
        b.Dword(p.jpegLevel);
    if (version >= 49)
        b.Dword(p.outputFormat);
    if (version < 22)
        b.Dword(p.oldColor);
}

using ObjectWriter = std::function<void(Bytes&, ArchiveTags&, DWORD version)>;

struct PageFields {
    DWORD version = 53;
    std::string id = "LVXDOC7D1359E57FA0";
    DWORD kind = 0;
    std::string name = "Home";
    LONG pageX = 780, pageY = 600;
    LONG layoutX = 780, layoutY = 600;
    LONG gridX = 15, gridY = 15;
    DWORD autoSize = 1;
    DWORD linkColor = 0x0000FF, visitedColor = 0x008000;
    DWORD border = 0;
    LONG pageValue = 1;
    std::string head, bodyStart, bodyTag, headBody;
    ObjectFields background = [] {
        ObjectFields o;
        o.name = "BKGOBJ7D1";
        o.l = 0, o.t = 0, o.r = 780, o.b = 600;
        o.code = 0, o.flags = 0, o.oldKind = 0;
        o.transparency = 0;
        o.backColor = 0xFFFFFF;
        o.hover = 2;
        return o;
    }();
    PictureFields picture;
    std::vector<ObjectWriter> objects;
    std::string title, keywords, description;
    DWORD hoverColor = 0x000080;
    std::string beforeTags;
    DWORD buildWithTags = 1;
    LONG webType = 0, previewType = 0;
    std::string password;
    DWORD visitedUnderline = 1, hoverUnderline = 1, linkUnderline = 1;
    DWORD inLinks = 1;
    std::string metaTags;
    DWORD showGuides = 1;
};

// The page record; nested page records (an image map's area page) take the outer page's version for
// their embedded records, as the readers do.
inline void AppendPage(Bytes& b, ArchiveTags& tags, const PageFields& p, DWORD recordVersion) {
    // Two versions are in play: the page's own decides the page fields, recordVersion those of the
    // background and the objects. A version 39 area page inside a version 53 page has no title
    // block, yet its objects carry the version 53 fields.
    const DWORD v = p.version;
    b.Dword(v).Str(p.id).Dword(p.kind).Str(p.name).Size(p.pageX, p.pageY).Size(p.layoutX, p.layoutY);
    b.Size(p.gridX, p.gridY).Dword(p.autoSize).Dword(p.linkColor).Dword(p.visitedColor);
    b.Dword(p.border).Long(p.pageValue);
    if (v >= 23)
        b.Str(p.head).Str(p.bodyStart).Str(p.bodyTag);
    if (v > 23)
        b.Str(p.headBody);
    AppendBackground(b, tags, recordVersion, p.background, p.picture);
    // The count includes empty entries, so each writer in the list must add exactly one entry,
    // tagged or null.
    b.Word(static_cast<WORD>(p.objects.size()));
    for (const ObjectWriter& write : p.objects)
        write(b, tags, recordVersion);
    if (v >= 40) {
        b.Str(p.title).Str(p.keywords).Str(p.description).Dword(p.hoverColor).Str(p.beforeTags);
        b.Dword(p.buildWithTags).Long(p.webType).Long(p.previewType).Str(p.password).Dword(p.buildWithTags);
    }
    if (v >= 42)
        b.Dword(p.visitedUnderline).Dword(p.hoverUnderline).Dword(p.linkUnderline);
    if (v >= 43)
        b.Dword(p.inLinks);
    if (v >= 45)
        b.Str(p.metaTags);
    if (v >= 53)
        b.Dword(p.showGuides);
}

inline Bytes PageRecord(const PageFields& p) {
    Bytes b;
    ArchiveTags tags;
    AppendPage(b, tags, p, p.version);
    return b;
}

// An object of the base class in the list.
inline ObjectWriter BaseObject(ObjectFields o) {
    // The fields are captured by value, so the writer can run after the caller's struct is gone,
    // and more than once.
    return [o](Bytes& b, ArchiveTags& tags, DWORD version) {
        tags.ObjectTag(b, "CTolvekObj");
        AppendObject(b, tags, version, o);
    };
}

inline ObjectWriter RectArea(ObjectFields o, WORD shape, LONG rx, LONG ry) {
    return [o, shape, rx, ry](Bytes& b, ArchiveTags& tags, DWORD version) {
        tags.ObjectTag(b, "CDrawRect");
        AppendObject(b, tags, version, o);
        b.Word(shape).Long(rx).Long(ry);
    };
}

inline ObjectWriter PolyArea(ObjectFields o, std::vector<std::pair<LONG, LONG>> points, WORD capacity) {
    return [o, points, capacity](Bytes& b, ArchiveTags& tags, DWORD version) {
        tags.ObjectTag(b, "CDrawPoly");
        AppendObject(b, tags, version, o);
        b.Word(static_cast<WORD>(points.size())).Word(capacity);
        for (auto [x, y] : points)
            b.Long(x).Long(y);
    };
}

// A picture object in the list: the object record, then the picture part.
inline ObjectWriter PictureObject(ObjectFields o, PictureFields p, std::string className = "CGraphicObject") {
    return [o, p, className](Bytes& b, ArchiveTags& tags, DWORD version) {
        tags.ObjectTag(b, className);
        AppendObject(b, tags, version, o);
        b.Dword(p.kind);
        if (version < 17)
            b.Str("obsolete").Dword(7).Dword(8);
        b.Append(p.data);
        if (version >= 47)
            b.Dword(p.jpegLevel);
        if (version >= 49)
            b.Dword(p.outputFormat);
    };
}

// An empty entry in an object list: the null object tag.
inline ObjectWriter EmptyEntry() {
    return [](Bytes& b, ArchiveTags&, DWORD) { b.Word(0); };
}

struct GroupFields {
    std::vector<ObjectWriter> objects;
    LONG l = 10, t = 20, r = 110, b = 70; // the extent
};

// A group in the list: the object record, the reserved word, its objects, its extent and no thumbnail.
inline ObjectWriter GroupObject(ObjectFields o, GroupFields g) {
    // The group's tag is written before its contents, so they number on from it: a group holding
    // one BaseObject at the start of a page uses 1 and 2 itself and leaves 3 and 4 to the object.
    return [o, g](Bytes& b, ArchiveTags& tags, DWORD version) {
        tags.ObjectTag(b, "CCompoundObject");
        AppendObject(b, tags, version, o);
        b.Dword(0).Word(static_cast<WORD>(g.objects.size()));
        for (const ObjectWriter& write : g.objects)
            write(b, tags, version);
        b.Rect(g.l, g.t, g.r, g.b).Dword(0);
    };
}

// Groups inside one another, depth levels deep, the innermost one empty; written level by level so that
// the depth costs no recursion here.
inline ObjectWriter NestedGroups(int depth) {
    return [depth](Bytes& b, ArchiveTags& tags, DWORD version) {
        ObjectFields o;
        o.name = "CMPOBJ";
        // For depth 3 the headers carry the counts 1, 1 and 0, and three identical endings follow.
        // Depth must be at least 1: with 0 nothing is written, although the list's count still
        // includes this entry.
        for (int level = 1; level <= depth; ++level) {
            tags.ObjectTag(b, "CCompoundObject");
            AppendObject(b, tags, version, o);
            b.Dword(0).Word(level < depth ? 1 : 0);
        }
        for (int level = 1; level <= depth; ++level)
            b.Rect(o.l, o.t, o.r, o.b).Dword(0);
    };
}

// The picture data of a storage kind 3 record: the byte count, then the (PNG) bytes.
inline Bytes PngRecord(const std::vector<BYTE>& png) {
    Bytes b;
    b.Dword(static_cast<DWORD>(png.size()));
    b.Raw(png.data(), png.size());
    return b;
}

// An image map record (written without class tag inside its owner): object part, then a whole page.
inline std::function<void(Bytes&, ArchiveTags&)> MapRecord(ObjectFields o, PageFields areaPage,
                                                           DWORD version) {
    // The map itself takes no number, but tagged objects in its area page do. The version must be
    // the outer page's, because the writer is given none when it runs.
    return [o, areaPage, version](Bytes& b, ArchiveTags& tags) {
        AppendObject(b, tags, version, o);
        AppendPage(b, tags, areaPage, version);
    };
}

} // namespace pagebytes
