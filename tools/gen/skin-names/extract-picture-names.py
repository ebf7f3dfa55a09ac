#!/usr/bin/env python3
"""Lists the picture files that the windows and controls load, as named in the design text.

Usage: extract-picture-names.py TEXT.md... > tests/skin/named-pictures.txt

Every quoted name (between double quotes or backticks) that ends in a picture extension and holds
a folder is taken, resolved the way the controls resolve it: a name starting with "/" is a bare
name under "Image/Normal", a name starting with "/Image/" loses the leading slash. Format strings
(with %) and names without a folder (short references to a file already named in full, or files
that are not skin pictures) are left out. The output starts with one comment line naming this
program, then holds the sorted names, one a line.
"""
import re
import sys

PICTURE = re.compile(r'["`]([^"`\n]*?\.(?:png|jpg|jpeg|gif|bmp))["`]', re.IGNORECASE)


def resolve(name):
    if '%' in name or '*' in name or '/' not in name:
        return None
    if name.lower().startswith('/image/'):
        return name[1:]
    if name.startswith('/'):
        return 'Image/Normal' + name
    return name


def main(paths):
    names = set()
    for path in paths:
        with open(path, encoding='utf-8') as f:
            for match in PICTURE.finditer(f.read()):
                name = resolve(match.group(1))
                if name:
                    names.add(name)
    print('# Listed by tools/gen/skin-names/extract-picture-names.py: the picture files the design text names.')
    for name in sorted(names):
        print(name)


if __name__ == '__main__':
    main(sys.argv[1:])
