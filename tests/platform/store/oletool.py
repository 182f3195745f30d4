#!/usr/bin/python3
"""An independent look at a compound file, through python3-olefile.

oletool.py list FILE   prints the header and one line per element:
    header <major version> <minor version> <sector size> <mini sector size>
    storage <path>
    stream <path> <size>
oletool.py read FILE PATH   prints the stream's bytes in hexadecimal.
Paths join element names with '/'. Exit status 2 when olefile refuses the file.
"""
import sys

import olefile


def main():
    command, name = sys.argv[1], sys.argv[2]
    try:
        ole = olefile.OleFileIO(name, raise_defects=olefile.DEFECT_INCORRECT)
    except Exception as error:  # olefile raises several kinds for a bad file
        print("refused", type(error).__name__, error)
        return 2
    if command == "list":
        print("header", ole.dll_version, ole.minor_version, ole.sector_size, ole.mini_sector_size)
        for entry in ole.listdir(streams=True, storages=True):
            path = "/".join(entry)
            if ole.get_type(entry) == olefile.STGTY_STORAGE:
                print("storage", path)
            else:
                print("stream", path, ole.get_size(entry))
    elif command == "read":
        print(ole.openstream(sys.argv[3].split("/")).read().hex())
    return 0


if __name__ == "__main__":
    sys.exit(main())
