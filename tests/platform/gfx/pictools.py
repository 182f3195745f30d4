#!/usr/bin/python3
"""Independent reader of PNG and GIF files for the tests, written from the file formats' documents
with the standard library only. Prints one 'key value...' line per property."""
import struct
import sys
import zlib


def png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise SystemExit('not a png')
    pos = 8
    chunks = []
    idat = b''
    info = {}
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = struct.unpack('>I', data[pos + 8 + length:pos + 12 + length])[0]
        if zlib.crc32(kind + body) & 0xffffffff != crc:
            raise SystemExit('bad crc in ' + kind.decode())
        chunks.append(kind.decode())
        if kind == b'IHDR':
            w, h, depth, ctype, comp, filt, inter = struct.unpack('>IIBBBBB', body)
            info.update(width=w, height=h, depth=depth, ctype=ctype, interlace=inter)
        elif kind == b'PLTE':
            info['palette'] = [body[i:i + 3].hex() for i in range(0, len(body), 3)]
        elif kind == b'tRNS':
            info['trns'] = list(body)
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    print('chunks', *chunks)
    for key in ('width', 'height', 'depth', 'ctype', 'interlace'):
        print(key, info[key])
    if 'palette' in info:
        print('palette', *info['palette'])
    if 'trns' in info:
        print('trns', *info['trns'])
    if info['interlace'] == 0 and info['ctype'] in (2, 3) and info['depth'] in (1, 2, 4, 8):
        raw = zlib.decompress(idat)
        channels = 3 if info['ctype'] == 2 else 1
        bpp = max(1, channels * info['depth'] // 8)
        stride = (info['width'] * channels * info['depth'] + 7) // 8
        prev = bytearray(stride)
        values = []
        p = 0
        for _ in range(info['height']):
            f = raw[p]
            row = bytearray(raw[p + 1:p + 1 + stride])
            p += 1 + stride
            for i in range(stride):
                a = row[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                if f == 1:
                    row[i] = (row[i] + a) & 255
                elif f == 2:
                    row[i] = (row[i] + b) & 255
                elif f == 3:
                    row[i] = (row[i] + (a + b) // 2) & 255
                elif f == 4:
                    pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                    pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                    row[i] = (row[i] + pred) & 255
            prev = row
            if info['ctype'] == 3:
                d = info['depth']
                for x in range(info['width']):
                    bit = x * d
                    byte = row[bit // 8]
                    values.append((byte >> (8 - d - bit % 8)) & ((1 << d) - 1))
            else:
                for x in range(info['width']):
                    values.append(row[3 * x:3 * x + 3].hex())
        print('pixels', *values)


def gif(path):
    data = open(path, 'rb').read()
    if data[:6] not in (b'GIF87a', b'GIF89a'):
        raise SystemExit('not a gif')
    sw, sh, packed, bg, aspect = struct.unpack('<HHBBB', data[6:13])
    pos = 13
    table = []
    if packed & 0x80:
        n = 2 << (packed & 7)
        table = [data[pos + 3 * i:pos + 3 * i + 3].hex() for i in range(n)]
        pos += 3 * n
    print('screen', sw, sh)
    print('palette', *table)
    transparent = None
    while pos < len(data):
        b = data[pos]
        if b == 0x21:
            label = data[pos + 1]
            pos += 2
            if label == 0xF9 and data[pos] == 4 and data[pos + 1] & 1:
                transparent = data[pos + 4]
            while data[pos]:
                pos += data[pos] + 1
            pos += 1
        elif b == 0x2C:
            x, y, w, h, lp = struct.unpack('<HHHHB', data[pos + 1:pos + 10])
            pos += 10
            if lp & 0x80:
                pos += 3 * (2 << (lp & 7))
            minsize = data[pos]
            pos += 1
            stream = b''
            while data[pos]:
                stream += data[pos + 1:pos + 1 + data[pos]]
                pos += data[pos] + 1
            pos += 1
            print('image', w, h)
            print('transparent', -1 if transparent is None else transparent)
            print('pixels', *lzw_decode(stream, minsize, w * h))
            return
        elif b == 0x3B:
            break
        else:
            raise SystemExit('bad block')


def lzw_decode(stream, minsize, count):
    clear = 1 << minsize
    eoi = clear + 1
    size = minsize + 1
    table = [bytes([i]) for i in range(clear)] + [b'', b'']
    out = bytearray()
    prev = None
    acc = 0
    nbits = 0
    pos = 0
    while True:
        while nbits < size and pos < len(stream):
            acc |= stream[pos] << nbits
            nbits += 8
            pos += 1
        if nbits < size:
            break
        code = acc & ((1 << size) - 1)
        acc >>= size
        nbits -= size
        if code == clear:
            table = table[:clear + 2]
            size = minsize + 1
            prev = None
            continue
        if code == eoi:
            break
        if code < len(table):
            entry = table[code]
        elif code == len(table) and prev is not None:
            entry = prev + prev[:1]
        else:
            raise SystemExit('bad lzw code')
        out += entry
        if prev is not None and len(table) < 4096:
            table.append(prev + entry[:1])
            if len(table) == (1 << size) and size < 12:
                size += 1
        prev = entry
    if len(out) < count:
        raise SystemExit('short image data')
    return list(out[:count])


if __name__ == '__main__':
    {'png': png, 'gif': gif}[sys.argv[1]](sys.argv[2])
