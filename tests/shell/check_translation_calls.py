#!/usr/bin/env python3
"""Fails when program code calls an unqualified tr(): inside a QObject that is Qt's own tr,
which never looks at the program's translation tables, so the text would silently stay a key."""
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
call = re.compile(r'(?<![\w:.>])tr\(')
found = []
for path in sorted(root.rglob('*')):
    if path.suffix not in ('.cpp', '.h') or path.name == 'translations.h':
        continue
    for number, line in enumerate(path.read_text(encoding='utf-8').splitlines(), 1):
        code = line.split('//', 1)[0]
        if call.search(code):
            found.append(f'{path.relative_to(root)}:{number}: {line.strip()}')
if found:
    print('write i18n::tr("key") instead of tr("key"):')
    print('\n'.join(found))
    sys.exit(1)
print('every translation call is qualified')
