"""What the libraries' data-window generators share: the common font, the
trailer every object ends with, and writing an object into a library's
resources/dw. A generator in <library>/tools/ imports it with

    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
    import dwgen

Every generator writes into its library's resources/ folder, or into the
folder given as its one argument (which then takes the place of resources/:
objects go to <folder>/dw/, a schema to <folder>/schema/):

    python3 vehicles/tools/make_resources.py /tmp/out

scripts/check-generators runs each generator so and compares what it wrote
with the files checked in.
"""
import os
import sys

FONT = ('font.face="宋体" font.height="-9" font.weight="400" font.family="2" '
        'font.pitch="2" font.charset="134"')
TRAILER = ('htmltable(border="1" )\n'
           'htmlgen(clientevents="1" clientvalidation="1" clientcomputedfields="1" clientformatting="0" '
           'clientscriptable="0" generatejavascript="1" encodeselflinkargs="1" netscapelayers="0" )\n'
           'xhtmlgen() cssgen(sessionspecific="0" )\n'
           'export.xml(headgroups="1" includewhitespace="0" metadatatype=0 savemetadata=0 )\n'
           'import.xml()\n'
           'export.pdf(method=0 distill.custompostscript="0" xslfop.print="0" )\n')


def line(band, name, x1, y1, x2, y2):
    """A rule of the sheet: a solid black line five units wide."""
    return ('line(band=%s x1="%d" y1="%d" x2="%d" y2="%d" name=%s pen.style="0" pen.width="5" '
            'pen.color="0" background.mode="2" background.color="16777215" )' % (band, x1, y1, x2, y2, name))


def resources_folder(script):
    """Where the generator `script` writes: the folder named on its command
    line, else the resources/ folder of the library whose tools/ holds it."""
    if len(sys.argv) > 2 or (len(sys.argv) == 2 and sys.argv[1].startswith('-')):
        sys.exit('usage: %s [output folder, in place of resources/]' % os.path.basename(sys.argv[0]))
    if len(sys.argv) == 2:
        return sys.argv[1]
    return os.path.join(os.path.dirname(os.path.abspath(script)), '..', 'resources')


def dw_folder(script):
    """The folder the data-window objects of `script` go to (made if missing)."""
    folder = os.path.join(resources_folder(script), 'dw')
    os.makedirs(folder, exist_ok=True)
    return folder


def write(folder, name, text):
    """Writes <folder>/<name>.dw as it stands (UTF-8, LF line ends)."""
    with open(os.path.join(folder, name + '.dw'), 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)


def write_lines(folder, name, lines, trailer=TRAILER):
    """Writes an object given as its lines, followed by the trailer."""
    write(folder, name, '\n'.join(lines) + '\n' + trailer)
