#!/usr/bin/env python3
"""Every library linked into velmo, velmo-scores or the page has its notice: in the Debian
package's copyright file, and, for the page's libraries, on the site's licences page.

    licence_notices.py SOURCE_DIR VELMO VELMO_SCORES [--without LIBRARY] [--sanitized]

The libraries are found where they are linked: the NEEDED entries of the two built programs
(readelf), the pkg-config modules and CMake packages of the desktop's CMakeLists.txt, and the
static libraries web.cmake links into the page. --without LIBRARY leaves that library's paragraph
out of the copyright file first, to show that its absence is caught. --sanitized: the programs
are the sanitizers' build, whose runtimes (libasan, libubsan) no package carries.
"""
import html
import os
import re
import subprocess
import sys
import tempfile

FAILURES = []


def fail(what):
    FAILURES.append(what)
    print(f'FAIL {what}')


def needed(program):
    shown = subprocess.run(['readelf', '-d', program], capture_output=True, text=True, check=True)
    return re.findall(r'\(NEEDED\)\s+Shared library: \[([^\]]+)\]', shown.stdout)


def cmake_modules(cmake_lists):
    """The pkg-config modules and CMake packages the desktop's build links."""
    text = re.sub(r'#.*', '', open(cmake_lists, encoding='utf-8').read())
    modules = []
    for call in re.findall(r'pkg_check_modules\(([^)]*)\)', text):
        words = call.split()[1:]
        modules += [w for w in words if w not in ('REQUIRED', 'IMPORTED_TARGET', 'QUIET')]
    packages = [p.split()[0] for p in re.findall(r'find_package\(([^)]*)\)', text)]
    return modules + [p for p in packages if p != 'PkgConfig']


def web_libraries(web_cmake):
    """The static libraries the page links: the files of its velmo_web_library() calls."""
    text = re.sub(r'#.*', '', open(web_cmake, encoding='utf-8').read())
    return re.findall(r'^velmo_web_library\(\s*\S+\s+\S+\s+(\S+)\s*\)', text, re.M)


def main():
    arguments = sys.argv[1:]
    without = None
    sanitized = '--sanitized' in arguments
    if sanitized:
        arguments.remove('--sanitized')
    if '--without' in arguments:
        at = arguments.index('--without')
        without = arguments[at + 1]
        del arguments[at:at + 2]
    source, velmo, velmo_scores = arguments
    sys.path.insert(0, os.path.join(source, 'packaging', 'web'))
    import licences  # the page's own writer, packaging/web/licences.py

    copyright_text = open(os.path.join(source, 'packaging', 'copyright'), encoding='utf-8').read()
    if without is not None:
        kept = [p for p in re.split(r'\n\n+', copyright_text)
                if not p.startswith(f'Library: {without}\n')]
        if len(kept) == len(re.split(r'\n\n+', copyright_text)):
            sys.exit(f'no paragraph of {without} to leave out')
        copyright_text = '\n\n'.join(kept)

    every = licences.paragraphs(copyright_text)
    libraries = [p for p in every if 'Library' in p]

    def notice_of(name, carrier):
        for library in libraries:
            if name in library.get('Linked', '').split():
                if carrier not in library.get('Carried-By', '').split():
                    fail(f'{name}: the paragraph of {library["Library"]} does not say {carrier} '
                         'carries it')
                notice = library.get('License', '').partition('\n')[2]
                if len(notice.strip()) < 200:
                    fail(f'{name}: the paragraph of {library["Library"]} holds no notice')
                return library
        fail(f'{name}, linked into {carrier}, has no notice in packaging/copyright')
        return None

    game = [p for p in every if p.get('Files') == '*']
    if len(game) != 1 or not game[0].get('License', '').startswith('Expat\n') or \
            'Copyright (c) 2027 the velmo developers' not in game[0]['License']:
        fail("packaging/copyright does not give the game's own files the MIT (Expat) licence")
    game_licence = open(os.path.join(source, 'LICENSE'), encoding='utf-8').read().strip()
    if game and game[0].get('License', '').partition('\n')[2].strip() != game_licence:
        fail("packaging/copyright's licence of the game differs from LICENSE")

    for program, carrier in ((velmo, 'velmo'), (velmo_scores, 'velmo-scores')):
        names = needed(program)
        if not names:
            fail(f'{program} shows no NEEDED libraries')
        for name in names:
            if not (sanitized and re.match(r'lib(asan|ubsan)\.so', name)):
                notice_of(name, carrier)
    for name in cmake_modules(os.path.join(source, 'CMakeLists.txt')):
        if not any(name in p.get('Linked', '').split() for p in libraries):
            fail(f'{name}, linked by CMakeLists.txt, has no notice in packaging/copyright')

    # The page: every library web.cmake links, and emscripten's own runtime, which every page
    # carries; each of them on the licences page with its notice, escaped.
    web = web_libraries(os.path.join(source, 'packaging', 'web', 'web.cmake'))
    if len(web) < 5:
        fail(f'web.cmake links only {web}: its libraries were not found')
    on_site = [notice_of(name, 'site') for name in web + ['emscripten']]
    with tempfile.TemporaryDirectory() as folder:
        page_path = os.path.join(folder, 'licences.html')
        with open(page_path, 'w', encoding='utf-8') as out:
            out.write(licences.page(copyright_text))
        page = open(page_path, encoding='utf-8').read()
    if f'<pre>{html.escape(game_licence)}' not in page:
        fail("the licences page does not hold the game's licence")
    for library in filter(None, on_site):
        notice = library['License'].partition('\n')[2]
        heading = f'<h2>{html.escape(library["Library"])}</h2>'
        if heading not in page or f'<pre>{html.escape(notice)}</pre>' not in page:
            fail(f'{library["Library"]}, carried by the page, has no notice on the licences page')
    # A notice that points at a licence in /usr/share/common-licenses points at a file the
    # page's reader does not have: the page holds its text.
    for name in set(re.findall(r'/usr/share/common-licenses/(Apache-2\.0|GPL-[23]|LGPL-2\.1)\b',
                               ''.join(library['License'] for library in filter(None, on_site)))):
        text = licences.common_licence_text(name)
        if f'<pre>{html.escape(text)}</pre>' not in page:
            fail(f'the licences page lacks the text of {name}, which a notice on it names')
    for tag in re.findall(r'<([A-Za-z][^ >]*)', page):
        if tag.lower() not in ('!doctype', 'html', 'head', 'meta', 'title', 'link', 'style', 'body',
                               'main', 'p', 'a', 'h1', 'h2', 'ul', 'li', 'section', 'pre'):
            fail(f'the licences page holds a <{tag}> of a notice, unescaped')
            break

    if FAILURES:
        print(f'{len(FAILURES)} notices missing')
        sys.exit(1)
    print('every linked library has its notice')


if __name__ == '__main__':
    main()
