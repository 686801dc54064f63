#!/usr/bin/env python3
"""What the release is made of, read back from the build and the package: the theme as the IDE
loads it, picture by picture against its sources; the program's icon file; the zip a user
downloads, file by file; and the documents that must say what the build says.

    release_test.py --source DIR --win-build DIR --package ZIP --checker check_theme.py --version V
"""
import argparse
import os
import re
import struct
import subprocess
import sys
import time
import unittest
import zipfile

ARGS = None
TANGO = '/usr/share/icons/Tango'
OWN = ['EncodingPlain', 'EncodingUtf8', 'NewlineWindows', 'NewlineLinux', 'NewlineMacOS', 'ShowLog']


TOOLBAR_ONLY = '-'


def mapping(in_theme=True):
    """The rows of res/theme/mapping.txt: (name, picture, overlay or None, toolbar); the theme's,
    or (in_theme False) ours that only a toolbar button shows."""
    rows = []
    with open(os.path.join(ARGS.source, 'res', 'theme', 'mapping.txt'), encoding='utf-8') as f:
        for line in f:
            if line.strip() and not line.lstrip().startswith('#'):
                words = line.split(None, 3)
                if (words[0] != TOOLBAR_ONLY) == in_theme:
                    rows.append((words[0], words[1], None if words[2] == '-' else words[2],
                                 words[3].strip() if len(words) > 3 else ''))
    return rows


def rgba(png_bytes_or_path, size=16):
    """The pixels as RGBA bytes, every fully transparent pixel as 0,0,0,0."""
    args = ['convert', '-' if isinstance(png_bytes_or_path, bytes) else png_bytes_or_path,
            '-depth', '8', 'rgba:-']
    raw = subprocess.run(args, input=png_bytes_or_path if isinstance(png_bytes_or_path, bytes) else None,
                         capture_output=True, check=True).stdout
    assert len(raw) == size * size * 4, len(raw)
    out = bytearray(raw)
    for i in range(0, len(out), 4):
        if out[i + 3] == 0:
            out[i:i + 4] = b'\0\0\0\0'
    return bytes(out)


def svg_rgba(svg, size):
    png = subprocess.run(['rsvg-convert', '-w', str(size), '-h', str(size), svg], capture_output=True,
                         check=True).stdout
    return rgba(png, size)


def png_chunks(data):
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    chunks, p = [], 8
    while p < len(data):
        length, kind = struct.unpack('>I4s', data[p:p + 8])
        chunks.append((kind.decode('ascii'), data[p + 8:p + 8 + length]))
        p += 12 + length
    return chunks


def commit_date():
    """The date the release's entries carry: SOURCE_DATE_EPOCH, else the commit's time, as a zip
    holds it (UTC, seconds rounded down to even)."""
    epoch = os.environ.get('SOURCE_DATE_EPOCH') or subprocess.run(
        ['git', '-C', ARGS.source, 'log', '-1', '--format=%ct'], capture_output=True, text=True,
        check=True).stdout.strip()
    date = time.gmtime(int(epoch))[:6]
    return date[:5] + (date[5] - date[5] % 2,)


def crlf_only(data):
    return b'\n' not in data.replace(b'\r\n', b'') and b'\r' not in data.replace(b'\r\n', b'')


class Theme(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.path = os.path.join(ARGS.win_build, 'Larkspire.zip')
        cls.zip = zipfile.ZipFile(cls.path)
        cls.rows = mapping()

    def test_the_ides_loader_resolves_all_99_names_and_skips_nothing(self):
        run = subprocess.run([sys.executable, ARGS.checker, self.path], capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        self.assertIn('skipped: []', run.stdout)
        self.assertIn('menu icon names without icon (0/99): []', run.stdout)
        self.assertIn('theme ok', run.stdout)

    def test_the_table_names_each_menu_icon_once_and_our_six_pictures_in_the_free_slots(self):
        names_file = os.path.join(os.path.dirname(ARGS.checker), 'theme-menu-names.txt')
        with open(names_file) as f:
            ide_names = [line.strip()[len('Menu:'):] for line in f if line.strip()]
        self.assertEqual(sorted(r[0] for r in self.rows), sorted(ide_names))
        self.assertEqual([r[0] for r in self.rows if r[1].startswith('own:')], OWN)

    def test_the_archive_is_flat_deflated_dated_from_the_commit_and_in_table_order(self):
        infos = self.zip.infolist()
        self.assertEqual([i.filename for i in infos], ['Theme.prefs'] + [r[0] + '.png' for r in self.rows])
        for i in infos:
            self.assertEqual(i.compress_type, zipfile.ZIP_DEFLATED, i.filename)
            self.assertEqual(i.date_time, commit_date(), i.filename)
            self.assertLessEqual(i.extract_version, 20, i.filename)
            self.assertEqual((i.flag_bits, i.extra), (0, b''), i.filename)
        with open(self.path, 'rb') as f:
            self.assertEqual(f.read(4), b'PK\x03\x04')

    def test_theme_prefs_names_the_theme_its_origin_and_version_then_each_picture(self):
        expected = ('\ufeff; Larkspire: Tango icons for the PureBasic IDE, with the git pictures of Ferrovane\r\n'
                    '[Theme]\r\n'
                    'Info1 = Larkspire\r\n'
                    'Info2 = Icônes Tango (domaine public) et pictogrammes git de Ferrovane\r\n'
                    'Info3 = Version %s\r\n'
                    '\r\n'
                    '[Menu]\r\n' % ARGS.version
                    + ''.join('%s = %s.png\r\n' % (r[0], r[0]) for r in self.rows))
        self.assertEqual(self.zip.read('Theme.prefs'), expected.encode('utf-8'))

    def test_every_picture_is_a_16px_rgba_png_without_time_stamps(self):
        for r in self.rows:
            chunks = png_chunks(self.zip.read(r[0] + '.png'))
            width, height, depth, colour = struct.unpack('>IIBB', chunks[0][1][:10])
            self.assertEqual((chunks[0][0], width, height, depth, colour), ('IHDR', 16, 16, 8, 6), r[0])
            kinds = {k for k, _ in chunks}
            self.assertFalse(kinds & {'tIME', 'tEXt', 'zTXt', 'iTXt'}, r[0])

    def test_single_pictures_are_tangos_or_ours_pixel_for_pixel(self):
        for name, picture, overlay, _ in self.rows:
            if overlay or picture.startswith('pair:'):
                continue
            got = rgba(self.zip.read(name + '.png'))
            if picture.startswith('own:'):
                svg = os.path.normpath(os.path.join(ARGS.source, 'res', 'theme', picture[4:]))
                self.assertEqual(got, svg_rgba(svg, 16), name)
            else:
                self.assertEqual(got, rgba(os.path.join(TANGO, '16x16', picture + '.png')), name)

    def test_composed_pictures_show_their_small_picture_in_the_bottom_right_corner(self):
        for name, picture, overlay, _ in self.rows:
            if not overlay:
                continue
            got = rgba(self.zip.read(name + '.png'))
            small = svg_rgba(os.path.join(TANGO, 'scalable', overlay + '.svg'), 10)
            for y in range(10):
                for x in range(10):
                    s = small[(y * 10 + x) * 4:(y * 10 + x) * 4 + 4]
                    g = got[((y + 6) * 16 + x + 6) * 4:((y + 6) * 16 + x + 6) * 4 + 4]
                    if s[3] == 255:
                        self.assertEqual(g, s, '%s at %d,%d' % (name, x + 6, y + 6))
            if not picture.startswith('pair:'):
                self.assertNotEqual(got, rgba(os.path.join(TANGO, '16x16', picture + '.png')), name)

    def test_the_contact_sheet_in_docs_is_the_one_the_build_makes(self):
        built = os.path.join(ARGS.win_build, 'generated', 'larkspire-icons.png')
        docs = os.path.join(ARGS.source, 'docs', 'larkspire-icons.png')
        run = subprocess.run(['compare', '-metric', 'AE', built, docs, 'null:'], capture_output=True, text=True)
        self.assertEqual(run.stderr.strip(), '0', 'docs/larkspire-icons.png is stale: run scripts/contact-sheet.sh')

    def test_the_theme_page_and_lisezmoi_say_which_slot_holds_which_tool(self):
        with open(os.path.join(ARGS.source, 'docs', 'larkspire-theme.md'), encoding='utf-8') as f:
            readme = f.read()
        with open(os.path.join(ARGS.source, 'res', 'package', 'LISEZMOI.txt.in'), encoding='utf-8') as f:
            lisezmoi = f.read()
        for name, _, _, tool in self.rows:
            if tool:
                self.assertRegex(readme, r'\| `%s` \|[^\n]*\| %s \|' % (name, re.escape(tool)), name)
                self.assertRegex(lisezmoi, r'\n  %s +\S[^\n]* {2,}%s\n' % (name, re.escape(tool)), name)
        # Ours outside the theme: no slot.
        for _, picture, _, tool in mapping(in_theme=False):
            self.assertRegex(readme, r'\| none \|[^\n]*\| %s \|' % re.escape(tool), picture)
            self.assertRegex(lisezmoi, r'\n  \(aucune\) +\S[^\n]* {2,}%s\n' % re.escape(tool), picture)

    def test_the_pictures_outside_the_theme_are_ours_and_only_on_the_toolbar(self):
        rows = mapping(in_theme=False)
        self.assertEqual([(r[1], r[2], r[3]) for r in rows],
                         [('own:git-diff.svg', None, 'Git - Différences'),
                          ('own:git-history.svg', None, 'Git - Historique')])
        names = [i.filename for i in self.zip.infolist()]
        for r in rows:
            self.assertNotIn(os.path.splitext(r[1][4:])[0] + '.png', names)


class Icon(unittest.TestCase):
    def test_the_icon_file_holds_every_size_in_32_bit_colour(self):
        listing = subprocess.run(['icotool', '-l', os.path.join(ARGS.win_build, 'generated', 'Ferrovane.ico')],
                                 capture_output=True, text=True, check=True).stdout
        sizes = [(int(w), int(h), int(d)) for w, h, d in
                 re.findall(r'--width=(\d+) --height=(\d+) --bit-depth=(\d+)', listing)]
        self.assertEqual(sizes, [(s, s, 32) for s in (16, 20, 24, 32, 40, 48, 64, 256)])


PICTURES = ['%s-%d.png' % (picture, size)
            for picture in ('ferrovane', 'git-commit', 'git-commit-push', 'git-push', 'git-pull', 'git-init',
                            'git-diff', 'git-history')
            for size in (16, 20, 24, 32)]


class Package(unittest.TestCase):
    FILES = (['Ferrovane.exe', 'Fenwold.prefs', 'Larkspire.zip', 'LISEZMOI.txt', 'LICENCE.txt', 'ICONES-TANGO.txt'] +
             ['icones/' + p for p in PICTURES])

    @classmethod
    def setUpClass(cls):
        cls.zip = zipfile.ZipFile(ARGS.package)

    def read_source(self, *parts):
        with open(os.path.join(ARGS.source, *parts), 'rb') as f:
            return f.read()

    def test_it_is_named_after_the_version(self):
        self.assertEqual(os.path.basename(ARGS.package), 'Ferrovane-%s.zip' % ARGS.version)

    def test_one_folder_ferrovane_with_the_program_and_its_companions(self):
        files = sorted(i.filename for i in self.zip.infolist() if not i.is_dir())
        self.assertEqual(files, sorted('Ferrovane/' + f for f in self.FILES))
        dirs = [i.filename for i in self.zip.infolist() if i.is_dir()]
        self.assertLessEqual(set(dirs), {'Ferrovane/', 'Ferrovane/icones/'})

    def test_entries_come_in_name_order_dated_from_the_commit_with_fixed_modes_and_nothing_of_the_machine(self):
        infos = self.zip.infolist()
        names = [i.filename for i in infos]
        self.assertEqual(names, sorted(names))
        self.assertEqual(names[0], 'Ferrovane/')
        self.assertEqual(names.index('Ferrovane/icones/') + 1, names.index('Ferrovane/icones/' + PICTURES[0]))
        for i in infos:
            folder = i.is_dir()
            self.assertEqual(i.date_time, commit_date(),
                             '%s (a package of an earlier commit? scripts/package.sh remakes it)' % i.filename)
            self.assertEqual(i.create_system, 3, i.filename)
            self.assertEqual(i.external_attr, ((0o40755 << 16) | 0x10) if folder else ((0o100644 << 16) | 0x20),
                             i.filename)
            self.assertEqual((i.extra, i.comment, i.flag_bits), (b'', b'', 0), i.filename)
            self.assertEqual(i.compress_type, zipfile.ZIP_STORED if folder else zipfile.ZIP_DEFLATED, i.filename)
        self.assertEqual(self.zip.comment, b'')

    def test_the_program_carries_no_link_time(self):
        exe = self.zip.read('Ferrovane/Ferrovane.exe')
        pe = struct.unpack_from('<I', exe, 0x3C)[0]
        self.assertEqual(exe[pe:pe + 4], b'PE\0\0')
        self.assertEqual(struct.unpack_from('<I', exe, pe + 8)[0], 0, 'TimeDateStamp of the COFF header')

    def test_the_toolbar_pictures_are_the_built_pngs_of_their_size(self):
        for name in PICTURES:
            got = self.zip.read('Ferrovane/icones/' + name)
            with open(os.path.join(ARGS.win_build, 'icones', name), 'rb') as f:
                self.assertEqual(got, f.read(), name)
            self.assertEqual(got[:8], b'\x89PNG\r\n\x1a\n', name)
            size = int(name.rsplit('-', 1)[1][:-4])
            self.assertEqual(struct.unpack('>II', got[16:24]), (size, size), name)

    def test_the_program_theme_and_tools_are_the_built_ones(self):
        with open(os.path.join(ARGS.win_build, 'Ferrovane.exe'), 'rb') as f:
            self.assertEqual(self.zip.read('Ferrovane/Ferrovane.exe'), f.read())
        with open(os.path.join(ARGS.win_build, 'Larkspire.zip'), 'rb') as f:
            self.assertEqual(self.zip.read('Ferrovane/Larkspire.zip'), f.read())
        self.assertEqual(self.zip.read('Ferrovane/Fenwold.prefs'), self.read_source('res', 'Fenwold.prefs'))

    def test_the_texts_are_their_sources_in_cr_lf_with_the_version(self):
        sources = {
            'LISEZMOI.txt': ('res', 'package', 'LISEZMOI.txt.in'),
            'LICENCE.txt': ('LICENCE.txt',),
            'ICONES-TANGO.txt': ('res', 'package', 'ICONES-TANGO.txt'),
        }
        for name, parts in sources.items():
            got = self.zip.read('Ferrovane/' + name)
            self.assertTrue(crlf_only(got), name)
            expected = self.read_source(*parts).replace(b'@PROJECT_VERSION@', ARGS.version.encode())
            self.assertEqual(got, expected.replace(b'\n', b'\r\n'), name)
        lisezmoi = self.zip.read('Ferrovane/LISEZMOI.txt').decode('utf-8')
        self.assertTrue(lisezmoi.startswith('\ufeffFerrovane %s — Git pour l’IDE PureBasic\r\n' % ARGS.version))
        licence = self.zip.read('Ferrovane/LICENCE.txt').decode('ascii')
        self.assertTrue(licence.startswith('MIT License\r\n\r\nCopyright (c) 2026 The Ferrovane authors\r\n'))

    def test_the_readme_shows_the_version_of_the_build(self):
        with open(os.path.join(ARGS.source, 'README.md'), encoding='utf-8') as f:
            readme = f.read()
        self.assertIn('dist/Ferrovane-%s.zip' % ARGS.version, readme)
        self.assertIn('Ferrovane %s' % ARGS.version, readme)


if __name__ == '__main__':
    ap = argparse.ArgumentParser()
    for option in ('--source', '--win-build', '--package', '--checker', '--version'):
        ap.add_argument(option, required=True)
    ARGS, rest = ap.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
