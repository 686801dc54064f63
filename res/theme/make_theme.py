#!/usr/bin/env python3
"""Builds Larkspire.zip, the PureBasic IDE theme that Ferrovane ships, and its contact sheet.

    make_theme.py --version 1.0.0 --date-file EPOCH.txt --out Larkspire.zip --sheet larkspire-icons.png --work DIR

Every picture is made from mapping.txt beside this script (the theme's, then ours that only a
toolbar button shows, on the sheet alone): Tango's 16x16 pictures as they are,
or composed with rsvg-convert and ImageMagick, and our own SVGs rendered at 16 px. The archive
is written the way the IDE reads themes: a flat zip of deflated entries, Theme.prefs in UTF-8
with a byte-order mark, a [Menu] group naming one 16x16 PNG per menu icon. Same sources, same
bytes: the entries are dated from the commit (--date-file, seconds since 1970 UTC) and the PNGs
carry no time stamps.
"""
import argparse
import os
import shutil
import subprocess
import sys
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
TANGO = '/usr/share/icons/Tango'
FONT = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf'
ICON = 16
PAIR = 12      # each of the two pictures of a pair
OVERLAY = 10   # the small picture in the bottom right corner


# The name of a picture of ours that only a toolbar button shows, outside the theme.
TOOLBAR_ONLY = '-'


class Entry:
    def __init__(self, line_no, name, picture, overlay, toolbar):
        self.line_no, self.name, self.picture, self.overlay, self.toolbar = \
            line_no, name, picture, overlay, toolbar
        # The work files' name: the slot, or the picture's own for one outside the theme.
        self.stem = name if name != TOOLBAR_ONLY else os.path.splitext(os.path.basename(picture))[0]

    def in_theme(self):
        return self.name != TOOLBAR_ONLY


def read_mapping(path):
    entries, seen = [], set()
    with open(path, encoding='utf-8') as f:
        for no, line in enumerate(f, 1):
            if not line.strip() or line.lstrip().startswith('#'):
                continue
            words = line.split(None, 3)
            if len(words) < 3:
                sys.exit('%s:%d: want name, picture and overlay' % (path, no))
            name, picture, overlay = words[:3]
            toolbar = words[3].strip() if len(words) > 3 else ''
            if name != TOOLBAR_ONLY and name.lower() in seen:
                sys.exit('%s:%d: %s appears twice' % (path, no, name))
            seen.add(name.lower())
            if name == TOOLBAR_ONLY and not picture.startswith('own:'):
                sys.exit('%s:%d: only our own pictures stand outside the theme' % (path, no))
            if picture.startswith('own:') != bool(toolbar):
                sys.exit('%s:%d: our own pictures, and only they, say what their button does' % (path, no))
            entries.append(Entry(no, name, picture, None if overlay == '-' else overlay, toolbar))
    return entries


def run(*args):
    subprocess.run(args, check=True)


def tango_png(name):
    path = os.path.join(TANGO, '%dx%d' % (ICON, ICON), name + '.png')
    if not os.path.isfile(path):
        sys.exit('no Tango picture %s (is tango-icon-theme installed?)' % path)
    return path


def tango_svg(name):
    path = os.path.join(TANGO, 'scalable', name + '.svg')
    if not os.path.isfile(path):
        sys.exit('no scalable Tango picture %s' % path)
    return path


def render(svg, size, out):
    run('rsvg-convert', '-w', str(size), '-h', str(size), '-o', out, svg)


def final_png(source_args, out):
    """Writes a 16x16 RGBA PNG without time stamps or other metadata."""
    run('convert', *source_args, '-strip', '-define', 'png:exclude-chunks=date,time', 'PNG32:' + out)


def make_picture(entry, work):
    base = os.path.join(work, entry.stem + '.base.png')
    kind, _, what = entry.picture.partition(':')
    if kind == 'own':
        render(os.path.normpath(os.path.join(HERE, what)), ICON, base)
    elif kind == 'pair':
        one = os.path.join(work, entry.stem + '.pair.png')
        render(tango_svg(what), PAIR, one)
        # The second one stands in front, lower right, as a stack seen from above.
        run('convert', '-size', '%dx%d' % (ICON, ICON), 'xc:none',
            one, '-geometry', '+0+0', '-composite',
            one, '-geometry', '+%d+%d' % (ICON - PAIR, ICON - PAIR), '-composite', 'PNG32:' + base)
    else:
        shutil.copyfile(tango_png(entry.picture), base)
    out = os.path.join(work, entry.stem + '.png')
    if entry.overlay is None:
        final_png([base], out)
        return out
    small = os.path.join(work, entry.stem + '.overlay.png')
    render(tango_svg(entry.overlay), OVERLAY, small)
    at = '+%d+%d' % (ICON - OVERLAY, ICON - OVERLAY)
    # A one-pixel transparent ring around the small picture keeps it apart from the large one.
    ring = os.path.join(work, entry.stem + '.ring.png')
    run('convert', '-size', '%dx%d' % (ICON, ICON), 'xc:black',
        '(', small, '-alpha', 'extract', '-threshold', '10%', ')', '-geometry', at, '-compose', 'lighten',
        '-composite', '-morphology', 'Dilate', 'Square:1', '-negate', ring)
    # Colour throughout: ImageMagick would keep a grey picture grey, small picture included.
    final_png([base, '-colorspace', 'sRGB', '(', '+clone', '-alpha', 'extract', ring, '-compose', 'multiply', '-composite', ')',
               '-compose', 'CopyOpacity', '-composite', small, '-geometry', at, '-compose', 'over', '-composite'],
              out)
    return out


def theme_prefs(entries, version):
    lines = [
        '; Larkspire: Tango icons for the PureBasic IDE, with the git pictures of Ferrovane',
        '[Theme]',
        'Info1 = Larkspire',
        'Info2 = Icônes Tango (domaine public) et pictogrammes git de Ferrovane',
        'Info3 = Version %s' % version,
        '',
        '[Menu]',
    ] + ['%s = %s.png' % (e.name, e.name) for e in entries if e.in_theme()]
    return '\ufeff' + '\r\n'.join(lines) + '\r\n'


def write_zip(path, files, date):
    tmp = path + '.tmp'
    with zipfile.ZipFile(tmp, 'w', zipfile.ZIP_DEFLATED, compresslevel=9) as z:
        for name, data in files:
            info = zipfile.ZipInfo(name, date_time=date)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0
            info.external_attr = 0x20  # archive bit: a plain file
            z.writestr(info, data)
    os.replace(tmp, path)


def contact_sheet(entries, pictures, work, out):
    tiles = []
    for e, png in zip(entries, pictures):
        tile = os.path.join(work, e.stem + '.tile.png')
        # The picture as the IDE shows it at 100 % and, beside it, twice as large.
        run('convert', '-background', 'none', png, '(', '-size', '6x1', 'xc:none', ')',
            '(', png, '-filter', 'point', '-resize', '200%', ')', '-gravity', 'center', '+append',
            '-extent', '124x34', tile)
        label = (e.name if e.in_theme() else 'hors thème') + ('\n(%s)' % e.toolbar if e.toolbar else '')
        tiles += ['-label', label, tile]
    sheet_args = ['montage', '-font', FONT, '-pointsize', '10', '-background', '#ffffff',
                      '-fill', '#2e3436', *tiles, '-tile', '9x', '-geometry', '+2+6',
                      '-title', 'Larkspire : les 99 icônes du thème, puis les images des boutons hors du thème', os.path.join(work, 'sheet.png')]
    run(*sheet_args)
    run('convert', os.path.join(work, 'sheet.png'), '-strip', '-define', 'png:exclude-chunks=date,time', out)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--version', required=True)
    ap.add_argument('--date-file', required=True)
    ap.add_argument('--out', required=True)
    ap.add_argument('--sheet')
    ap.add_argument('--work', required=True)
    args = ap.parse_args()
    os.makedirs(args.work, exist_ok=True)
    entries = read_mapping(os.path.join(HERE, 'mapping.txt'))
    pictures = [make_picture(e, args.work) for e in entries]
    files = [('Theme.prefs', theme_prefs(entries, args.version).encode('utf-8'))]
    for e, png in zip(entries, pictures):
        if not e.in_theme():
            continue
        with open(png, 'rb') as f:
            files.append((e.name + '.png', f.read()))
    with open(args.date_file) as f:
        date = time.gmtime(int(f.read()))[:6]
    write_zip(args.out, files, date)
    if args.sheet:
        contact_sheet(entries, pictures, args.work, args.sheet)


if __name__ == '__main__':
    main()
