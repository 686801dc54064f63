#!/usr/bin/env python3
"""Checks the icons an X window offers to task bars and window switchers (_NET_WM_ICON, which
Wine fills from a window's small and large icons) against the expected pictures.

    x_window_icons.py WINDOW-ID PNG...   (one PNG per expected size, e.g. 16 and 32 px)
"""
import subprocess
import sys


def offered(window):
    out = subprocess.run(['xprop', '-id', window, '-notype', '-f', '_NET_WM_ICON', '32c', '=$0+\n',
                          '_NET_WM_ICON'], capture_output=True, text=True, check=True).stdout
    values = [int(v) for v in out.split('=', 1)[1].split(',')] if '=' in out else []
    icons, p = {}, 0
    while p + 2 <= len(values):
        w, h = values[p], values[p + 1]
        icons[(w, h)] = values[p + 2:p + 2 + w * h]
        p += 2 + w * h
    return icons


def expected(png):
    info = subprocess.run(['identify', '-format', '%w %h', png], capture_output=True, text=True, check=True)
    w, h = map(int, info.stdout.split())
    raw = subprocess.run(['convert', png, '-depth', '8', 'rgba:-'], capture_output=True, check=True).stdout
    pixels = [(raw[i + 3] << 24) | (raw[i] << 16) | (raw[i + 1] << 8) | raw[i + 2] for i in range(0, len(raw), 4)]
    return (w, h), pixels


def close(a, b):
    if (a >> 24) == 0 and (b >> 24) == 0:
        return True
    return all(abs(((a >> s) & 255) - ((b >> s) & 255)) <= 2 for s in (0, 8, 16, 24))


def main():
    icons = offered(sys.argv[1])
    failed = False
    for png in sys.argv[2:]:
        size, pixels = expected(png)
        got = icons.get(size)
        differing = None if got is None else sum(not close(a, b) for a, b in zip(got, pixels))
        print('%dx%d: %s' % (size[0], size[1], 'missing' if got is None else '%d pixels differ' % differing))
        failed |= got is None or differing > 0
    print('offered sizes:', sorted(icons))
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()
