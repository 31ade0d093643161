#!/usr/bin/env python3
"""Writes the site's licences page: the game's licence and the notice of every library the page
carries inside its WebAssembly, as packaging/copyright holds them (Carried-By: site), and the
texts of the licences those notices name by their file in /usr/share/common-licenses, which a
reader of the page does not have.

    licences.py COPYRIGHT PAGE
"""
import html
import os
import re
import sys

COMMON_LICENSES = '/usr/share/common-licenses'


def paragraphs(text):
    """The paragraphs of a Debian copyright file, each a dict of its fields; a field's value is
    its first line and its continuation lines, as they read ('.' lines blank)."""
    found = []
    fields = {}
    name = None
    for line in text.split('\n'):
        if not line.strip():
            if fields:
                found.append(fields)
            fields, name = {}, None
        elif line[0] in ' \t' and name is not None:
            rest = line[1:]
            fields[name] += '\n' + ('' if rest.strip() == '.' else rest)
        else:
            name, _, value = line.partition(':')
            fields[name] = value.strip()
    if fields:
        found.append(fields)
    return found


def carried_by_site(paragraph):
    return 'site' in paragraph.get('Carried-By', '').split()


def common_licences(texts):
    """The names of the licences under /usr/share/common-licenses that the texts point to, and
    which this machine has."""
    names = set()
    for text in texts:
        for name in re.findall(COMMON_LICENSES + r'/([A-Za-z0-9][A-Za-z0-9.+-]*)', text):
            name = name.rstrip('.')
            if os.path.isfile(os.path.join(COMMON_LICENSES, name)):
                names.add(name)
    return sorted(names)


def common_licence_text(name):
    with open(os.path.join(COMMON_LICENSES, name), encoding='utf-8') as text:
        return text.read()


def section(title, anchor, intro, text):
    return (f'<section id="{anchor}">\n<h2>{html.escape(title)}</h2>\n'
            f'<p>{html.escape(intro)}</p>\n<pre>{html.escape(text)}</pre>\n</section>\n')


def page(copyright_text):
    every = paragraphs(copyright_text)
    game = next(p for p in every if p.get('Files') == '*')
    game_licence = game['License'].partition('\n')[2]
    libraries = [p for p in every if 'Library' in p and carried_by_site(p)]
    texts = common_licences(library['License'] for library in libraries)
    parts = [
        '<!doctype html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
        '<meta name="viewport" content="width=device-width">\n<title>velmo: licences</title>\n'
        '<link rel="icon" href="data:,">\n<style>\n'
        '  html, body { margin: 0; background: #000; color: #aaa; font: 14px sans-serif; }\n'
        '  main { max-width: 760px; margin: 0 auto; padding: 8px 16px 32px; }\n'
        '  h1 { font-size: 22px; letter-spacing: 2px; color: #ddd; }\n'
        '  h2 { font-size: 16px; color: #ccc; margin: 28px 0 4px; }\n'
        '  pre { white-space: pre-wrap; background: #111; border: 1px solid #333; padding: 8px;\n'
        '        color: #bbb; font-size: 12px; }\n'
        '  a { color: #8cf; }\n'
        '  a.button { background: #222; color: #ddd; border: 1px solid #555; padding: 4px 10px;\n'
        '             text-decoration: none; white-space: nowrap; }\n'
        '  a.button:hover { background: #333; }\n'
        '</style>\n</head>\n<body>\n<main>\n'
        '<p><a class="button" href="./">Play velmo</a></p>\n'
        '<h1>LICENCES</h1>\n'
        '<p>velmo is free software under the MIT licence. The page carries these libraries '
        'inside its WebAssembly, each under the notice that follows it.</p>\n<ul>\n'
    ]
    parts.append('<li><a href="#velmo">velmo</a></li>\n')
    for number, library in enumerate(libraries, 1):
        parts.append(f'<li><a href="#library-{number}">{html.escape(library["Library"])}</a></li>\n')
    for name in texts:
        parts.append(f'<li><a href="#text-{name}">The text of {html.escape(name)}</a></li>\n')
    parts.append('</ul>\n')
    parts.append(section('velmo', 'velmo', 'The game itself: its code, pictures, sounds and music.',
                         game_licence))
    for number, library in enumerate(libraries, 1):
        source = ' '.join(library.get('Comment', '').split())
        parts.append(section(library['Library'], f'library-{number}', source,
                             library['License'].partition('\n')[2]))
    for name in texts:
        parts.append(section(f'The text of {name}', f'text-{name}',
                             f'Named by the notices above as {COMMON_LICENSES}/{name}.',
                             common_licence_text(name)))
    parts.append('</main>\n</body>\n</html>\n')
    return ''.join(parts)


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: licences.py COPYRIGHT PAGE')
    with open(sys.argv[1], encoding='utf-8') as source:
        text = page(source.read())
    with open(sys.argv[2], 'w', encoding='utf-8') as out:
        out.write(text)


if __name__ == '__main__':
    main()
