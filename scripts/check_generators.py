"""Runs every data-window generator (<library>/tools/*.py) into a scratch
folder and compares each file it writes with the one checked in under that
library's resources/, byte for byte. A file edited by hand and not in its
generator (or the other way round) fails here, naming the file, so that the
next run of the generator cannot undo the edit.

    python3 scripts/check_generators.py [source folder]

Prints the files that differ, with the first lines of each difference, and
exits 1 when there is one.
"""
import difflib
import glob
import os
import shutil
import subprocess
import sys
import tempfile

SHOWN = 12  # lines of each difference printed


def files_under(folder):
    out = []
    for top, _, names in os.walk(folder):
        for n in names:
            out.append(os.path.relpath(os.path.join(top, n), folder))
    return sorted(out)


def check(root, script, scratch):
    """The complaints about one generator: [] when everything it writes is checked in as written."""
    lib = os.path.relpath(script, root).split(os.sep)[0]
    out = os.path.join(scratch, os.path.relpath(script, root).replace(os.sep, '_'))
    os.makedirs(out)
    run = subprocess.run([sys.executable, '-B', script, out], capture_output=True, text=True,
                         env=dict(os.environ, PYTHONDONTWRITEBYTECODE='1'))
    name = os.path.relpath(script, root)
    if run.returncode != 0:
        return ['%s failed (exit %d):\n%s%s' % (name, run.returncode, run.stdout, run.stderr)]
    written = files_under(out)
    if not written:
        return ['%s wrote nothing into %s' % (name, out)]
    problems = []
    for rel in written:
        mine = os.path.join(out, rel)
        theirs = os.path.join(root, lib, 'resources', rel)
        shown = os.path.join(lib, 'resources', rel)
        if not os.path.exists(theirs):
            problems.append('%s is written by %s but not checked in' % (shown, name))
            continue
        with open(mine, 'rb') as f:
            a = f.read()
        with open(theirs, 'rb') as f:
            b = f.read()
        if a == b:
            continue
        diff = list(difflib.unified_diff(b.decode('utf-8', 'replace').splitlines(),
                                         a.decode('utf-8', 'replace').splitlines(),
                                         shown + ' (checked in)', shown + ' (as %s writes it)' % name,
                                         lineterm='', n=0))
        more = '\n  ...' if len(diff) > SHOWN else ''
        problems.append('%s differs from what %s writes:\n  %s%s' % (
            shown, name, '\n  '.join(l[:300] for l in diff[:SHOWN]), more))
    return problems


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                           os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
    scripts = sorted(glob.glob(os.path.join(root, '*', 'tools', '*.py')))
    if not scripts:
        print('no generators found under %s/*/tools/' % root)
        return 1
    scratch = tempfile.mkdtemp(prefix='kivu-generators.')
    try:
        problems = []
        for s in scripts:
            problems += check(root, s, scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    for p in problems:
        print(p)
    if problems:
        print('\n%d file(s) out of step with their generator: bring the generator in step with the file '
              '(or regenerate, if the generator is right).' % len(problems))
        return 1
    print('%d generators write the files checked in.' % len(scripts))
    return 0


if __name__ == '__main__':
    sys.exit(main())
