#!/usr/bin/python3
"""Reads a project file independently of the editor: python3-olefile opens the compound file and the
site-information record is decoded here with struct, field by field, from the record's documented
layout (version 24).

siteinfo.py FILE prints one line per element and per field:
    element storage NAME | element stream PATH SIZE
    <field> <value>             (texts in quotes, colours in hexadecimal)
    page <was open> "<name>" "<id>" <web type> <preview type> <in links>
    attached "<path>"
    consumed <bytes read> <bytes in the record>
Exit status 2 when the file or the record cannot be read.
"""
import struct
import sys

import olefile


class Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, fmt):
        size = struct.calcsize(fmt)
        if self.pos + size > len(self.data):
            raise ValueError("record ends at %d, %d more bytes wanted" % (self.pos, size))
        values = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += size
        return values[0] if len(values) == 1 else values

    def int(self):
        return self.take("<i")

    def text(self):
        length = self.take("<B")
        if length == 0xFF:
            length = self.take("<H")
            if length == 0xFFFF:
                length = self.take("<I")
        raw = self.take("<%ds" % length)
        return raw.decode("utf-8")

    def count(self):
        n = self.take("<H")
        return self.take("<I") if n == 0xFFFF else n


def quoted(text):
    return '"%s"' % text


def decode(record):
    r = Reader(record)
    out = []
    out.append(("version", r.int()))
    out.append(("title", quoted(r.text())))
    out.append(("reserved1", r.int()))
    for name in ("author", "keywords", "description"):
        out.append((name, quoted(r.text())))
    for name in ("html40", "png", "tables", "suppress", "uploadAsRoot"):
        out.append((name, r.int()))
    out.append(("pageSize", "%d %d" % (r.int(), r.int())))
    out.append(("margins", "%d %d" % (r.int(), r.int())))
    out.append(("autoSize", r.int()))
    out.append(("link", "%06x" % (r.int() & 0xFFFFFFFF)))
    out.append(("visited", "%06x" % (r.int() & 0xFFFFFFFF)))
    out.append(("home", quoted(r.text())))
    # The page list: an array of objects with the framework's class tags.
    count = r.count()
    out.append(("pages", count))
    classes = {}
    next_index = 1
    for _ in range(count):
        tag = r.take("<H")
        if tag == 0xFFFF:
            schema = r.take("<H")
            name = r.take("<%ds" % r.take("<H")).decode("ascii")
            if name != "CDocListEntry" or schema != 0:
                raise ValueError("unexpected class %s schema %d" % (name, schema))
            classes[next_index] = name
            next_index += 2  # the class and the object each take an index
        elif tag & 0x8000 and (tag & 0x7FFF) in classes:
            next_index += 1
        else:
            raise ValueError("unexpected object tag %04x" % tag)
        was_open = r.int()
        name, ident = r.text(), r.text()
        web, preview, links = r.int(), r.int(), r.int()
        out.append(("page", "%d %s %s %d %d %d" % (was_open, quoted(name), quoted(ident), web, preview, links)))
    # The frame set, without a class tag.
    out.append(("frameVersion", r.int()))
    out.append(("frameSwitches", " ".join(str(r.int()) for _ in range(12))))
    for name in ("navWidth", "headerDepth", "footerDepth", "footerPage", "headerPage", "navPage",
                 "frameTitle"):
        out.append((name, quoted(r.text())))
    for name in ("reserved3", "center", "host", "target"):
        out.append((name, r.int()))
    out.append(("grid", "%d %d" % (r.int(), r.int())))
    for name in ("snap", "homeKind", "naming"):
        out.append((name, r.int()))
    out.append(("backupFolder", quoted(r.text())))
    for name in ("backupOn", "red", "yellow", "keepThin", "reserved2"):
        out.append((name, r.int()))
    out.append(("emailPath", quoted(r.text())))
    attached = r.take("<I")
    out.append(("attachedCount", attached))
    for _ in range(attached):
        out.append(("attached", quoted(r.text())))
    out.append(("consumed", "%d %d" % (r.pos, len(record))))
    return out


def main():
    try:
        ole = olefile.OleFileIO(sys.argv[1], raise_defects=olefile.DEFECT_INCORRECT)
        for entry in ole.listdir(streams=True, storages=True):
            path = "/".join(entry)
            if ole.get_type(entry) == olefile.STGTY_STORAGE:
                print("element storage", path)
            else:
                print("element stream", path, ole.get_size(entry))
        record = ole.openstream(["WebSiteInternalInfo", "WebSiteInternalInfo"]).read()
        for name, value in decode(record):
            print(name, value)
    except Exception as error:
        print("refused", type(error).__name__, error)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main())
