#!/usr/bin/env python3
"""Writes the release zip: the same files give the same bytes, on any machine and day.

    make_zip.py --out Ferrovane-1.0.0.zip --date-file EPOCH.txt FILE=NAME-IN-ZIP...

Entries come in the order of their names, each folder just before what it holds; every entry
is dated from the commit (--date-file, seconds since 1970 UTC, as a zip's local time), files
have the mode 644 and folders 755 whatever the build's umask, and nothing else of the machine
goes in (no owner, no extra time fields): deflated at level 9.
"""
import argparse
import os
import stat
import sys
import time
import zipfile

FILE_MODE = stat.S_IFREG | 0o644
FOLDER_MODE = stat.S_IFDIR | 0o755
DOS_FOLDER = 0x10
DOS_ARCHIVE = 0x20


def entry(name, mode, dos, date):
    info = zipfile.ZipInfo(name, date_time=date)
    info.create_system = 3  # Unix, so that the modes are read
    info.external_attr = (mode << 16) | dos
    info.compress_type = zipfile.ZIP_DEFLATED if not name.endswith('/') else zipfile.ZIP_STORED
    return info


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--out', required=True)
    ap.add_argument('--date-file', required=True)
    ap.add_argument('files', nargs='+', metavar='FILE=NAME')
    args = ap.parse_args()
    with open(args.date_file) as f:
        date = time.gmtime(int(f.read()))[:6]
    files = {}
    for pair in args.files:
        source, _, name = pair.rpartition('=')
        if not source or not name or name.startswith('/') or name in files:
            sys.exit('make_zip: bad or repeated entry %r' % pair)
        files[name] = source
    folders = set()
    for name in files:
        parts = name.split('/')[:-1]
        for i in range(1, len(parts) + 1):
            folders.add('/'.join(parts[:i]) + '/')
    tmp = args.out + '.tmp'
    with zipfile.ZipFile(tmp, 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        # A folder's name ends in '/', which sorts it before the names it holds.
        for name in sorted(set(files) | folders):
            if name in folders:
                z.writestr(entry(name, FOLDER_MODE, DOS_FOLDER, date), b'')
            else:
                with open(files[name], 'rb') as f:
                    z.writestr(entry(name, FILE_MODE, DOS_ARCHIVE, date), f.read())
    os.replace(tmp, args.out)


if __name__ == '__main__':
    main()
