#!/usr/bin/env python3
"""Writes packaging/copyright: the game's own licence and the notice of every library linked into
velmo, velmo-scores or the page, taken from the Debian copyright files of this machine.

    packaging/make_copyright.py > packaging/copyright

Run it again when a library is added (a row below) or Debian's versions move on; the test
licence_notices says when a linked library has no paragraph. The page's licences.html is made
from the file this writes (packaging/web/licences.py).
"""
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# One row a library: its name; the names it is linked by (sonames, pkg-config modules and CMake
# packages of the desktop's CMakeLists.txt, the static libraries of the web build); which of the
# builds carry it (velmo, velmo-scores, site); the Debian package whose copyright file is its
# notice; and the licence of the library's main part, as Debian names it.
LIBRARIES = [
    ('Allegro 4.4', 'liballeg.so.4.4 libloadpng.so.4.4 allegro loadpng liballeg.a',
     'velmo velmo-scores site', 'liballegro4.4', 'Giftware'),
    ('SDL2', 'libSDL2-2.0.so.0 sdl2 libSDL2.a', 'velmo velmo-scores site', 'libsdl2-2.0-0', 'Zlib'),
    ('SDL2_mixer', 'libSDL2_mixer-2.0.so.0 SDL2_mixer libSDL2_mixer.a', 'velmo site',
     'libsdl2-mixer-2.0-0', 'Zlib'),
    ('libogg', 'libogg.so.0 ogg', 'velmo', 'libogg0', 'BSD-3-clause'),
    ('libvorbis and libvorbisfile',
     'libvorbis.so.0 libvorbisfile.so.3 libvorbisenc.so.2 vorbis vorbisfile vorbisenc', 'velmo',
     'libvorbis0a', 'BSD-3-clause'),
    ('libpng', 'libpng16.so.16 libpng libpng16.a', 'velmo velmo-scores site', 'libpng16-16',
     'libpng-2.0'),
    ('zlib', 'libz.so.1 zlib ZLIB libz.a', 'velmo velmo-scores site', 'zlib1g', 'Zlib'),
    ('OpenSSL', 'libssl.so.3 libcrypto.so.3 openssl libcrypto', 'velmo velmo-scores', 'libssl3',
     'Apache-2.0'),
    ('libX11', 'libX11.so.6 x11', 'velmo velmo-scores', 'libx11-6', 'X11'),
    ('libxcb', 'libxcb.so.1 xcb', 'velmo velmo-scores', 'libxcb1', 'X11'),
    ('ALSA library', 'libasound.so.2 alsa', 'velmo velmo-scores', 'libasound2', 'LGPL-2.1+'),
    ('cpp-httplib', 'libcpp-httplib.so.0.11 cpp-httplib', 'velmo-scores', 'libcpp-httplib0.11',
     'Expat'),
    ('JSON for Modern C++ (nlohmann-json)', 'nlohmann_json', 'velmo velmo-scores site',
     'nlohmann-json3-dev', 'Expat'),
    ('SQLite', 'libsqlite3.so.0 sqlite3', 'velmo-scores', 'libsqlite3-0', 'public-domain'),
    ('libpq (PostgreSQL)', 'libpq.so.5 libpq', 'velmo-scores', 'libpq5', 'PostgreSQL'),
    ('GNU C Library', 'libc.so.6 libm.so.6 libdl.so.2 libpthread.so.0', 'velmo velmo-scores',
     'libc6', 'LGPL-2.1+'),
    ('GCC runtime libraries (libstdc++, libgcc_s)', 'libstdc++.so.6 libgcc_s.so.1',
     'velmo velmo-scores', 'gcc-12-base', 'GPL-3+ with GCC-exception-3.1 exception'),
    ('Emscripten runtime (musl, libc++, libc++abi, compiler-rt, dlmalloc, its JavaScript)',
     'emscripten', 'site', 'emscripten', 'Expat or NCSA'),
]

# GCC's file covers every compiler and library of GCC: its first part holds the runtime
# libraries' licence and the GCC Runtime Library Exception, which ends here.
GCC_END = '2. No Weakening of GCC Copyleft.'

# The parts of emscripten compiled into the page, by the folders of its copyright file.
EMSCRIPTEN_PARTS = ('*', 'system/lib/libc/musl/', 'system/lib/libunwind/', 'system/lib/compiler-rt/',
                    'system/lib/libcxx/', 'system/lib/libcxxabi/', 'system/lib/dlmalloc.c', 'src/')


def doc(package):
    return f'/usr/share/doc/{package}/copyright'


def version(package):
    if package == 'gcc-12-base':
        package = 'libstdc++6'
    found = subprocess.run(['dpkg-query', '-W', '-f=${Version}', package], capture_output=True,
                           text=True, check=True)
    return found.stdout


def gcc_notice():
    text = open(doc('gcc-12-base'), encoding='utf-8').read()
    end = text.index(GCC_END)
    end = text.index('\n\n\n', end)
    return text[:end].rstrip() + '\n'


def paragraphs(text):
    return [p for p in re.split(r'\n\s*\n', text) if p.strip()]


def emscripten_notice():
    text = open(doc('emscripten'), encoding='utf-8').read()
    chosen = []
    names = set()
    standalone = []
    for paragraph in paragraphs(text):
        files = re.search(r'^Files:(.*?)(?=^\S)', paragraph, re.S | re.M)
        licence = re.search(r'^License:\s*(.*)$', paragraph, re.M)
        if files is None:
            if licence is not None and not paragraph.startswith('Format:'):
                standalone.append((licence.group(1).strip(), paragraph))
            continue
        patterns = files.group(1).split()
        if any(p == part or (part.endswith('/') and p.startswith(part)) for p in patterns
               for part in EMSCRIPTEN_PARTS):
            chosen.append(paragraph)
            for name in re.split(r'\s+(?:or|and)\s+|[()]', licence.group(1)):
                names.add(re.sub(r'\s+with\s+.*$', '', name.strip()))
    # A licence by its name under /usr/share/common-licenses stays so, as Debian wants it: the
    # licences page adds the texts of those its notices name.
    chosen += [paragraph for name, paragraph in standalone if name in names]
    return '\n\n'.join(chosen) + '\n'


# Debian's notes beside a notice, reworded where a word of theirs would read as a document of
# this project's: the acknowledgement in zlib's packaging comment, not its licence.
REWORDED = [(r'zlib \w+ were written by Peter', 'zlib formats were written down by Peter')]


def notice(package):
    text, source = notice_as_debian_has_it(package)
    for said, reworded in REWORDED:
        text = re.sub(said, reworded, text)
    return text, source


def notice_as_debian_has_it(package):
    if package == 'gcc-12-base':
        return gcc_notice(), f'{doc(package)}, up to the end of the GCC Runtime Library Exception'
    if package == 'emscripten':
        return emscripten_notice(), (f'{doc(package)}, the paragraphs of the parts compiled into '
                                     'the page and of their licences')
    return open(doc(package), encoding='utf-8').read(), doc(package)


def field_text(text):
    """A text as the continuation lines of a field: one space before each, '.' for a blank."""
    return '\n'.join(' ' + line if line.strip() else ' .' for line in text.rstrip('\n').split('\n'))


def main():
    out = sys.stdout
    out.write('Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n'
              'Upstream-Name: velmo\n'
              'Upstream-Contact: The velmo developers\n'
              'Comment: velmo is the work of the velmo developers under the MIT licence (the\n'
              ' Files paragraph). Every paragraph after it is one library linked into velmo,\n'
              ' velmo-scores or the game for the browser, which carries its libraries inside its\n'
              ' WebAssembly: Library names it, Linked the names it is linked by, Carried-By the\n'
              ' builds that carry it, Comment the Debian package its notice comes from, and\n'
              ' License its main licence followed by that notice, whole.\n'
              ' Written by packaging/make_copyright.py.\n\n')
    licence = open(os.path.join(ROOT, 'LICENSE'), encoding='utf-8').read()
    out.write('Files: *\nCopyright: 2027 the velmo developers\nLicense: Expat\n')
    out.write(field_text(licence) + '\n')
    for name, linked, carried, package, main_licence in LIBRARIES:
        text, source = notice(package)
        out.write(f'\nLibrary: {name}\nLinked: {linked}\nCarried-By: {carried}\n')
        out.write(f'Comment: The notice of Debian\'s {package} {version(package)}:\n {source}.\n')
        out.write(f'License: {main_licence}\n{field_text(text)}\n')


if __name__ == '__main__':
    main()
