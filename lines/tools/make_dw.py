#!/usr/bin/env python3
"""Writes the data-window objects of the transit lines and the scheduling
into resources/dw (run from the library folder)."""
import re
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
import dwgen  # noqa: E402

HEAD_BG = "12639424"          # RGB(192,220,192)
BLUE = '16777215~tif(getrow()=currentRow(),RGB(102,147,251) ,rgb(255,255,255))'
STRIPES = ('16777215~tif(currentrow()=getrow(),rgb(255,240,194),if(mod(getrow(),2)=1, '
           'rgb(255,254,249) , rgb(247,247,239)))')
FONT = dwgen.FONT
AFONT = 'font.face="Arial" font.height="-9" font.weight="400" font.family="2" font.pitch="2" font.charset="0"'
TAIL = 'htmltable(border="1" )\n'


def table(cols, sql, update=None, args=(), sort=None):
    out = []
    for c in cols:
        name, typ, db = c[0], c[1], c[2]
        extra = c[3] if len(c) > 3 else ''
        upd = '' if ('update=no' in extra or not update) else 'update=yes '
        extra = extra.replace('update=no ', '')
        out.append(' column=(type=%s %supdatewhereclause=yes %sname=%s dbname="%s" )' % (typ, upd, extra, name, db))
    out[0] = 'table(' + out[0][1:]
    s = '\n'.join(out) + '\n retrieve="%s"' % sql
    if update:
        s += ' update="%s" updatewhere=2 updatekeyinplace=no' % update
    if args:
        s += ' arguments=(%s)' % ', '.join('("%s", %s)' % a for a in args)
    if sort:
        s += ' sort="%s"' % sort
    return s + ' )\n'


def header(doc, detail_h, detail_color, header_h=80, summary_h=0, footer_h=0):
    return ('release 9;\n'
            'datawindow(units=0 timer_interval=0 color=16777215 processing=%d print.documentname="%s" '
            'print.orientation=0 print.margin.left=110 print.margin.right=110 print.margin.top=96 '
            'print.margin.bottom=96 print.paper.source=0 print.paper.size=0 print.prompt=no '
            'print.preview.buttons=no grid.lines=0 selected.mouse=no )\n'
            'header(height=%d color="536870912" )\nsummary(height=%d color="536870912" )\n'
            'footer(height=%d color="536870912" )\ndetail(height=%d color="%s" )\n'
            % (1 if header_h else 0, doc, header_h, summary_h, footer_h, detail_h, detail_color))


def grid(doc, cols, sql, shown, update=None, args=(), sort=None, detail_color='536870912', footer=None,
         cellcolor=None, counts=()):
    """shown: (label, name-or-'#'-computed, width, tab, extra); counts: the
    columns of whole numbers shown without a format, which stand at the right
    like the other figures."""
    s = header(doc, 72, detail_color, footer_h=72 if footer else 0)
    s = s.replace('processing=0', 'processing=1')
    s += table(cols, sql, update, args, sort)
    ids = {c[0]: i + 1 for i, c in enumerate(cols)}
    x = 9
    for label, name, width, tab, extra in shown:
        bg = 'background.mode="0" background.color="%s"' % (cellcolor.get(name, '536870912') if cellcolor else '536870912')
        if not bg.endswith('"536870912"'):
            pass
        else:
            bg = 'background.mode="1" background.color="536870912"'
        cname = name if not name.startswith('#') else name[1:]
        s += ('text(band=header alignment="2" text="%s" border="6" color="33554432" x="%d" y="8" height="64" '
              'width="%d" name=%s_t %s background.mode="0" background.color="%s" )\n'
              % (label, x, width, cname, AFONT, HEAD_BG))
        if name.startswith('#'):
            s += ('compute(band=detail alignment="2" expression="%s" border="0" color="0" x="%d" y="4" height="64" '
                  'width="%d" format="[GENERAL]" name=%s %s %s )\n' % (extra, x, width, cname, FONT, bg))
        else:
            # A figure with its places stands at the right of its cell, shown
            # or typed into.
            right = re.search(r'format="[#0]', extra or '') or name in counts
            s += ('column(band=detail id=%d alignment="%d" tabsequence=%d border="0" color="0" x="%d" y="4" '
                  'height="64" width="%d" name=%s %s %s %s )\n'
                  % (ids[name], 1 if right else 0, tab, x, width, name,
                     extra or 'format="[general]" edit.case=any edit.autoselect=yes', FONT, bg))
        x += width + 9
    if footer:
        fx, fw, expr = footer
        s += ('compute(band=footer alignment="0" expression="%s" border="0" color="0" x="%d" y="4" height="64" '
              'width="%d" format="[general]" name=compute_count font.face="宋体" font.height="-9" '
              'font.weight="700" font.family="2" font.pitch="2" font.charset="134" background.mode="1" '
              'background.color="536870912" )\n' % (expr, fx, fw))
    return s + TAIL


LINE_COLS = [
    ('yw_code', 'char(20)', 'kivu_transit_line_main.yw_code'),
    ('line_name', 'char(200)', 'kivu_transit_line_main.line_name'),
    ('line', 'char(50)', 'kivu_transit_line_main.line'),
    ('starts', 'char(100)', 'kivu_transit_line_main.starts'),
    ('ends', 'char(100)', 'kivu_transit_line_main.ends'),
    ('onewayoil', 'decimal(2)', 'kivu_transit_line_main.onewayoil'),
    ('basiccommission', 'decimal(2)', 'kivu_transit_line_main.basiccommission'),
    ('excesscommission', 'decimal(2)', 'kivu_transit_line_main.excesscommission'),
    ('basicprice', 'decimal(2)', 'kivu_transit_line_main.basicprice'),
    ('onewaykilometre', 'decimal(2)', 'kivu_transit_line_main.onewaykilometre'),
    ('checkdate', 'datetime', 'kivu_transit_line_main.checkdate'),
    ('spacing', 'decimal(0)', 'kivu_transit_line_main.spacing'),
    ('opendate', 'datetime', 'kivu_transit_line_main.opendate'),
    ('carnum', 'decimal(0)', 'kivu_transit_line_main.carnum'),
    ('salesman', 'char(20)', 'kivu_transit_line_main.salesman'),
    ('human', 'char(20)', 'kivu_transit_line_main.human'),
    ('memo', 'char(200)', 'kivu_transit_line_main.memo'),
    ('xh', 'long', 'kivu_transit_line_main.xh', 'key=yes identity=yes '),
]
LINE_LABELS = {'yw_code': '编号', 'line_name': '线路名称', 'line': '线路代号', 'starts': '起点站', 'ends': '终点站',
               'onewayoil': '单程油耗', 'basiccommission': '基本提成', 'excesscommission': '超额提成',
               'basicprice': '基本营收', 'onewaykilometre': '单程公里数', 'checkdate': '线路审批时间',
               'spacing': '发车间距', 'opendate': '线路开通时间', 'carnum': '配车台数', 'salesman': '排班人',
               'human': '操作人', 'memo': '备注'}
LINE_SQL = ('SELECT yw_code, line_name, line, starts, ends, onewayoil, basiccommission, excesscommission,\n'
            '       basicprice, onewaykilometre, checkdate, spacing, opendate, carnum, salesman, human, memo, xh\n'
            '  FROM kivu_transit_line_main')


def line_main():
    s = header('线路管理登记', 900, '536870912', header_h=0)
    s += table(LINE_COLS, LINE_SQL + '\n WHERE yw_code = :as_ywcode', 'kivu_transit_line_main',
               [('as_ywcode', 'string')])
    fmt = {'onewayoil': 'format="[general]"', 'basiccommission': 'format="#,##0.00" editmask.mask="###,##0.00"',
           'checkdate': 'format="[shortdate]" editmask.mask="yyyy-mm-dd"', 'opendate': 'format="[shortdate]" editmask.mask="yyyy-mm-dd"',
           'spacing': 'format="0" editmask.mask="###,###"'}
    limits = {c[0]: c[1][5:-1] for c in LINE_COLS if c[1].startswith('char')}
    names = [c[0] for c in LINE_COLS if c[0] != 'xh']
    for i, name in enumerate(names):
        col, row = i % 3, i // 3
        x, y = 40 + col * 1100, 30 + row * 140
        s += ('text(band=detail alignment="1" text="%s" border="0" color="33554432" x="%d" y="%d" height="64" '
              'width="330" name=%s_t %s background.mode="1" background.color="536870912" )\n'
              % (LINE_LABELS[name], x, y, name, FONT))
        ed = fmt.get(name, 'format="[general]"')
        if name in limits and 'editmask' not in ed:
            ed += ' edit.limit=%s edit.case=any edit.autoselect=yes' % limits[name]
        w = 1800 if name in ('memo', 'line_name') and col == 0 else 700
        s += ('column(band=detail id=%d alignment="0" tabsequence=%d border="5" color="33554432" x="%d" y="%d" '
              'height="68" width="%d" name=%s %s %s background.mode="0" background.color="16777215" )\n'
              % (names.index(name) + 1, (i + 1) * 10, x + 350, y, 700, name, ed, FONT))
    return s + TAIL


DETAIL_COLS = [
    ('xh', 'long', 'kivu_transit_line_detail.xh', 'key=yes identity=yes '),
    ('yw_code', 'char(20)', 'kivu_transit_line_detail.yw_code'),
    ('outno', 'char(50)', 'kivu_transit_line_detail.outno'),
    ('outdate', 'datetime', 'kivu_transit_line_detail.outdate'),
    ('site', 'char(200)', 'kivu_transit_line_detail.site'),
    ('revolution', 'char(50)', 'kivu_transit_line_detail.revolution'),
    ('salesman', 'char(20)', 'kivu_transit_line_detail.salesman'),
    ('human', 'char(20)', 'kivu_transit_line_detail.human'),
    ('memo', 'char(200)', 'kivu_transit_line_detail.memo'),
    ('line', 'char(200)', 'kivu_transit_line_detail.line'),
]


def line_detail():
    shown = [('序号', '#compute_1', 215, 0, 'getrow()'),
             ('出场次序', 'outno', 247, 10, 'format="[general]" edit.limit=50 edit.case=any edit.autoselect=yes'),
             ('出场时间', 'outdate', 366, 20, 'format="[time]" editmask.mask="hh:mm"'),
             ('站点', 'site', 1015, 30, 'format="[general]" edit.limit=200 edit.case=any edit.autoselect=yes'),
             ('默认转数', 'revolution', 347, 40, 'format="[general]" edit.limit=50 edit.case=any edit.autoselect=yes'),
             ('备注', 'memo', 681, 50, 'format="[general]" edit.limit=200 edit.case=any edit.autoselect=yes'),
             # The line's code, written by the save from the header: shown,
             # not typed, and narrow enough that the grid fits its frame.
             ('线路', 'line', 300, 0, 'format="[general]" edit.limit=200 edit.case=any edit.autoselect=yes')]
    return grid('出场信息', DETAIL_COLS,
                'SELECT xh, yw_code, outno, outdate, site, revolution, salesman, human, memo, line\n'
                '  FROM kivu_transit_line_detail\n WHERE yw_code = :as_ywcode',
                shown, 'kivu_transit_line_detail', [('as_ywcode', 'string')], detail_color=STRIPES)


def line_list():
    widths = {'yw_code': 475, 'line_name': 859, 'line': 370, 'starts': 571, 'ends': 613, 'onewayoil': 384,
              'basiccommission': 375, 'excesscommission': 361, 'basicprice': 384, 'onewaykilometre': 421,
              'checkdate': 507, 'opendate': 471, 'spacing': 384, 'carnum': 384, 'salesman': 430, 'human': 430,
              'memo': 805}
    cols = [c if c[0] != 'basicprice' else ('basicprice', 'decimal(0)', c[2]) for c in LINE_COLS]
    order = ['yw_code', 'line_name', 'line', 'starts', 'ends', 'onewayoil', 'basiccommission', 'excesscommission',
             'basicprice', 'onewaykilometre', 'checkdate', 'opendate', 'spacing', 'carnum', 'salesman', 'human', 'memo']
    shown = [('序号', '#compute_1', 251, 0, 'getrow()')]
    for n in order:
        label = '线路' if n == 'line' else LINE_LABELS[n]
        ed = 'format="[shortdate]" edit.displayonly=yes' if n in ('checkdate', 'opendate') else 'format="[general]" edit.displayonly=yes'
        shown.append((label, n, widths[n], 0, ed))
    return grid('线路管理', cols,
                LINE_SQL + '\n WHERE (opendate IS NULL OR opendate BETWEEN :dates AND :datee)\n'
                '   AND COALESCE(line_name, \'\') LIKE :as_line',
                shown, 'kivu_transit_line_main', [('dates', 'date'), ('datee', 'date'), ('as_line', 'string')],
                footer=(269, 475, "'共'+count( yw_code )+'行数据'"),
                cellcolor={'#compute_1': BLUE.split('~t', 1)[0] + '~t' + BLUE.split('~t', 1)[1], 'yw_code': BLUE})


MAIN_COLS = [
    ('xh', 'long', 'kivu_scheduling_every_main.xh', 'key=yes identity=yes '),
    ('yw_code', 'char(20)', 'kivu_scheduling_every_main.yw_code', 'key=yes '),
    ('salesman', 'char(20)', 'kivu_scheduling_every_main.salesman'),
    ('human', 'char(20)', 'kivu_scheduling_every_main.human'),
    ('memo', 'char(200)', 'kivu_scheduling_every_main.memo'),
    ('line_name', 'char(200)', 'kivu_scheduling_every_main.line_name'),
    ('line', 'char(50)', 'kivu_scheduling_every_main.line'),
    ('totalmoney', 'decimal(2)', 'kivu_scheduling_every_main.totalmoney', 'update=no '),
    ('oilnum', 'decimal(2)', 'kivu_scheduling_every_main.oilnum', 'update=no '),
    ('kilmetre', 'decimal(2)', 'kivu_scheduling_every_main.kilmetre', 'update=no '),
    ('line_code', 'char(20)', 'kivu_scheduling_every_main.line_code'),
    ('yw_date', 'datetime', 'kivu_scheduling_every_main.yw_date'),
    ('everydate', 'datetime', 'kivu_scheduling_every_main.everydate'),
]


def sched_main():
    shown = [('路线', 'line', 443, 10, None), ('路线名称', 'line_name', 942, 20, None),
             ('排班时间', 'everydate', 777, 30, 'format="[shortdate]"'),
             ('单据日期', 'yw_date', 649, 40, 'format="[shortdate] [time]"'),
             ('排班人', 'salesman', 425, 50, 'format="[general]" edit.limit=20'),
             ('操作人', 'human', 430, 60, 'format="[general]" edit.limit=20'),
             ('合计收入', 'totalmoney', 416, 0, 'format="#,##0.00" edit.displayonly=yes'),
             ('合计油量', 'oilnum', 421, 0, 'format="#,##0.00" edit.displayonly=yes'),
             ('合计公里', 'kilmetre', 439, 0, 'format="#,##0.00" edit.displayonly=yes'), ('备注', 'memo', 722, 100, 'format="[general]" edit.limit=200')]
    return grid('排班管理', MAIN_COLS,
                'SELECT xh, yw_code, salesman, human, memo, line_name, line, totalmoney, oilnum, kilmetre,\n'
                '       line_code, yw_date, everydate\n  FROM kivu_scheduling_every_main\n'
                ' WHERE date(everydate) = date(:as_date)\n   AND line_name LIKE :as_line',
                shown, 'kivu_scheduling_every_main', [('as_date', 'date'), ('as_line', 'string')], detail_color=BLUE)


RUN_COLS = [('xh', 'long', 'xh', 'key=yes identity=yes '), ('yw_code', 'char(20)', 'yw_code', 'key=yes '),
            ('yw_date', 'datetime', 'yw_date'), ('flight', 'char(20)', 'flight'), ('cp', 'char(50)', 'cp'),
            ('driver', 'char(20)', 'driver'), ('steward', 'char(20)', 'steward'), ('site', 'char(200)', 'site'),
            ('isstop', 'char(1)', 'isstop'), ('zbr', 'char(20)', 'zbr'), ('rest', 'char(20)', 'rest'),
            ('isleave', 'char(20)', 'isleave'), ('stopflight', 'char(20)', 'stopflight'),
            ('totalmoney', 'decimal(2)', 'totalmoney'), ('oilnum', 'decimal(2)', 'oilnum'),
            ('kilmetre', 'decimal(2)', 'kilmetre'), ('revolution', 'decimal(0)', 'revolution'),
            ('enddate', 'datetime', 'enddate'), ('salesman', 'char(20)', 'salesman'), ('human', 'char(20)', 'human'),
            ('memo', 'char(200)', 'memo'), ('startdate', 'datetime', 'startdate'),
            ('startorder', 'char(20)', 'startorder'), ('line', 'char(50)', 'line'),
            ('everydate', 'datetime', 'everydate')]
RUN_COLS = [(c[0], c[1], 'kivu_scheduling_every_detail.' + c[2]) + c[3:] for c in RUN_COLS]
RUN_SQL = ('SELECT ' + ', '.join(c[0] for c in RUN_COLS) +
           '\n  FROM kivu_scheduling_every_detail\n WHERE line = :as_ywcode\n   AND everydate = :as_everydate')


def sched_detail():
    shown = [('序号', '#compute_1', 210, 0, 'getrow()'),
             ('班次', 'flight', 279, 10, 'format="[general]" edit.limit=20'),
             ('车牌', 'cp', 539, 20, 'format="[general]" edit.limit=50'),
             ('司机', 'driver', 443, 30,
              'format="[general]" dddw.name=ddw_car_driver dddw.displaycolumn=driver dddw.datacolumn=driver '
              'dddw.percentwidth=200 dddw.lines=10 dddw.limit=20 dddw.allowedit=yes dddw.useasborder=yes dddw.vscrollbar=yes'),
             ('乘务员', 'steward', 421, 40,
              'format="[general]" dddw.name=ddw_car_steward dddw.displaycolumn=steward dddw.datacolumn=steward '
              'dddw.percentwidth=200 dddw.lines=10 dddw.limit=20 dddw.allowedit=yes dddw.useasborder=yes dddw.vscrollbar=yes'),
             ('出场时间', 'startdate', 695, 50,
              'format="hh:mm" dddw.name=ddw_car_linetime dddw.displaycolumn=outdate dddw.datacolumn=outdate '
              'dddw.percentwidth=300 dddw.lines=10 dddw.allowedit=no dddw.useasborder=yes dddw.vscrollbar=yes'),
             ('出场次序', 'startorder', 343, 60, 'format="[general]" edit.limit=20'),
             ('站点', 'site', 818, 70, 'format="[general]" edit.limit=200'),
             ('停开', 'isstop', 274, 80, 'checkbox.text="" checkbox.on="Y" checkbox.off="N" checkbox.scale=no checkbox.threed=yes'),
             ('排班日期', 'everydate', 520, 90, 'format="[shortdate] [time]"')]
    return grid('排班明细', RUN_COLS, RUN_SQL, shown, 'kivu_scheduling_every_detail',
                [('as_ywcode', 'string'), ('as_everydate', 'datetime')], detail_color=BLUE,
                footer=(228, 539, "'共'+count( yw_code )+'条数据'"))


def linetime():
    cols = [('outno', 'char(50)', 'kivu_transit_line_detail.outno'),
            ('outdate', 'datetime', 'kivu_transit_line_detail.outdate'),
            ('site', 'char(200)', 'kivu_transit_line_detail.site'),
            ('revolution', 'char(50)', 'kivu_transit_line_detail.revolution'),
            ('yw_code', 'char(20)', 'kivu_transit_line_detail.yw_code'),
            ('line', 'char(200)', 'kivu_transit_line_detail.line')]
    shown = [('出场时间', 'outdate', 288, 0, 'format="[time]" editmask.mask="hh:mm"'),
             ('出场次序', 'outno', 261, 0, 'format="[general]" edit.displayonly=yes'),
             ('线路', 'line', 457, 0, 'format="[general]" edit.displayonly=yes'),
             ('站点', 'site', 603, 0, 'format="[general]" edit.displayonly=yes'),
             ('转数', 'revolution', 283, 0, 'format="[general]" edit.displayonly=yes'),
             ('Yw Code', 'yw_code', 453, 0, 'format="[general]" edit.displayonly=yes')]
    return grid('', cols, 'SELECT outno, outdate, site, revolution, yw_code, line\n  FROM kivu_transit_line_detail\n'
                ' ORDER BY line ASC, outdate ASC', shown)


def account():
    cols = [c if c[0] not in ('isstop', 'isleave') else (c[0], c[1], c[2], 'update=no ') for c in RUN_COLS]
    money = 'format="#,##0.00" editmask.mask="###,##0.00"'
    shown = [('序号', '#compute_1', 206, 0, 'getrow()'),
             ('单据时间', 'yw_date', 520, 10, 'format="[shortdate] [time]"'),
             ('排班时间', 'everydate', 520, 20, 'format="[shortdate] [time]"'),
             ('班次', 'flight', 279, 30, 'format="[general]" edit.limit=20'),
             ('车牌', 'cp', 539, 40, 'format="[general]" edit.limit=50'),
             ('司机', 'driver', 443, 50,
              'format="[general]" dddw.name=ddw_car_driver dddw.displaycolumn=driver dddw.datacolumn=driver '
              'dddw.percentwidth=200 dddw.lines=10 dddw.limit=20 dddw.allowedit=yes dddw.useasborder=yes dddw.vscrollbar=yes'),
             ('乘务员', 'steward', 421, 60,
              'format="[general]" dddw.name=ddw_car_steward dddw.displaycolumn=steward dddw.datacolumn=steward '
              'dddw.percentwidth=200 dddw.lines=10 dddw.limit=20 dddw.allowedit=yes dddw.useasborder=yes dddw.vscrollbar=yes'),
             ('出场时间', 'startdate', 389, 70, 'format="hh:mm"'),
             ('出场次序', 'startorder', 343, 80, 'format="[general]" edit.limit=20'),
             ('站点', 'site', 818, 90, 'format="[general]" edit.limit=200'),
             ('收入', 'totalmoney', 430, 100, money), ('用油量', 'oilnum', 439, 110, money),
             ('公里数', 'kilmetre', 421, 120, money), ('转数', 'revolution', 325, 130, 'format="[general]"'),
             ('回场时间', 'enddate', 520, 140, 'format="[shortdate] [time]"'),
             ('备注', 'memo', 1001, 150, 'format="[general]" edit.limit=200'),
             ('停开', 'isstop', 352, 0, 'format="[general]" edit.limit=1 edit.displayonly=yes')]
    s = grid('回场登记', cols, RUN_SQL, shown, 'kivu_scheduling_every_detail',
             [('as_ywcode', 'string'), ('as_everydate', 'datetime')], detail_color=BLUE,
             footer=(1390, 539, "'共'+count( yw_code for all )+'条数据'"), counts=('revolution',))
    sums = ''
    for name, x, w in [('totalmoney', 4578, 430), ('oilnum', 5017, 439), ('kilmetre', 5465, 421)]:
        sums += ('compute(band=footer alignment="1" expression="sum( %s for all )" border="0" color="0" x="%d" y="4" '
                 'height="64" width="%d" format="#,##0.00" name=sum_%s %s background.mode="1" '
                 'background.color="536870912" )\n' % (name, x, w, name, FONT))
    return s.replace('htmltable(', sums + 'htmltable(')


def tip():
    cols = [('xz', 'char(1)', 'xz'), ('line', 'char(50)', 'kivu_transit_line_main.line'),
            ('line_name', 'char(200)', 'kivu_transit_line_main.line_name'),
            ('yw_code', 'char(20)', 'kivu_transit_line_main.yw_code')]
    shown = [('选择', 'xz', 165, 10, 'checkbox.text="" checkbox.on="Y" checkbox.off="N" checkbox.scale=no checkbox.threed=yes'),
             ('路线', 'line', 901, 0, 'format="[general]" edit.displayonly=yes'),
             ('路线名称', 'line_name', 1289, 0, 'format="[general]" edit.displayonly=yes')]
    return grid('', cols, "SELECT 'Y' AS xz, line, line_name, yw_code\n  FROM kivu_transit_line_main", shown,
                cellcolor={'xz': BLUE})


def schedule_print():
    """The day's schedule of a line on paper: a ruled table under a heading
    of the line's name and code with the weekday and the date, repeated on
    every page; every line of the day on pages of its own."""
    d = 'kivu_scheduling_every_detail.'
    m = 'kivu_scheduling_every_main.'
    cols = [('kivu_scheduling_every_detail_' + n, t, d + n) for n, t in
            [('flight', 'char(20)'), ('cp', 'char(50)'), ('driver', 'char(20)'), ('startdate', 'datetime'),
             ('startorder', 'char(20)'), ('site', 'char(200)'), ('totalmoney', 'decimal(2)'), ('oilnum', 'decimal(2)'),
             ('kilmetre', 'decimal(2)'), ('revolution', 'decimal(0)'), ('enddate', 'datetime'), ('memo', 'char(200)')]]
    cols += [('kivu_scheduling_every_main_' + n, t, m + n) for n, t in
             [('line', 'char(50)'), ('line_name', 'char(200)'), ('everydate', 'datetime')]]
    ids = {c[0]: i + 1 for i, c in enumerate(cols)}
    labels = ['班次', '车牌', '司机', '出场时间', '出场次序', '站点', '收入', '用油量', '公里数', '转数', '回场时间', '备注']
    label_x = [18, 224, 521, 818, 987, 1157, 1710, 2007, 2304, 2601, 2898, 3195]
    rules_x = [215, 512, 809, 978, 1147, 1705, 1998, 2295, 2592, 2889, 3186]
    left, right = 9, 3506
    ends = rules_x + [right]
    sql = ('SELECT d.flight, d.cp, d.driver, d.startdate, d.startorder, d.site, d.totalmoney, d.oilnum, d.kilmetre,\n'
           '       d.revolution, d.enddate, d.memo, m.line, m.line_name, m.everydate\n'
           '  FROM kivu_scheduling_every_detail d\n'
           '  JOIN kivu_scheduling_every_main m ON m.line = d.line AND m.yw_code = d.yw_code\n'
           ' WHERE (d.line = :as_line OR :as_line = \'\') AND date(d.everydate) = date(:as_date)\n'
           '   AND date(m.everydate) = date(:as_date)')
    # The header ends on the rule under the captions, so that the first
    # run's rules meet the caption row's without a gap.
    s = header('排班表', 80, '536870912', header_h=360).replace('processing=1', 'processing=0').replace(
        'print.orientation=0', 'print.orientation=1')
    s += table(cols, sql, args=[('as_date', 'date'), ('as_line', 'string')])
    # An empty line code prints every line of the day, each on pages of its
    # own under its own heading.
    s += ('group(level=1 header.height=0 trailer.height=0 by=("kivu_scheduling_every_main_line" ) newpage=yes '
          'header.color="536870912" trailer.color="536870912" )\n')
    big = AFONT.replace('font.height="-9" font.weight="400"', 'font.height="-14" font.weight="700"')
    clear = 'background.mode="1" background.color="536870912"'
    for name, x, w in (('kivu_scheduling_every_main_line_name', 9, 1600), ('kivu_scheduling_every_main_line', 1627, 800)):
        s += ('column(band=header id=%d alignment="0" tabsequence=32766 border="0" color="0" x="%d" y="8" height="80" '
              'width="%d" format="[general]" name=%s edit.displayonly=yes %s %s )\n' % (ids[name], x, w, name, big, clear))
    s += ('compute(band=header alignment="1" expression="case( daynumber(date(kivu_scheduling_every_main_everydate)) '
          "when 1 then '星期天' when 2 then '星期一' when 3 then '星期二' when 4 then '星期三' when 5 then '星期四' "
          "when 6 then '星期五' when 7 then '星期六' else '')"
          '" border="0" color="0" x="2398" y="104" height="64" width="380" format="[general]" name=compute_week %s %s )\n'
          'compute(band=header alignment="1" expression="String (kivu_scheduling_every_main_everydate ,\'yyyy年mm月dd日\')" '
          'border="0" color="0" x="2796" y="104" height="64" width="701" format="[general]" name=compute_day %s %s )\n'
          % (FONT, clear, FONT, clear))
    for (name, typ, _), label, x, end in zip(cols, labels, label_x, ends):
        w = end - x - 9
        # A caption wider than its narrow column takes two lines of the row.
        y, h = (200, 144) if w < 60 * len(label) else (240, 64)
        s += ('text(band=header alignment="2" text="%s" border="0" color="0" x="%d" y="%d" height="%d" width="%d" '
              'name=%s_t %s %s )\n' % (label, x, y, h, w, name, AFONT, clear))
        fmt = 'format="hh:mm"' if name.endswith('startdate') else (
            'format="YYYY-MM-DD"' if name.endswith('enddate') else (
                'format="#,##0.00"' if name.endswith(('_oilnum', '_kilmetre')) else 'format="[general]"'))
        # Figures stand at the right of their cells.
        figure = typ.startswith('decimal')
        s += ('column(band=detail id=%d alignment="%d" tabsequence=32766 border="0" color="0" x="%d" y="8" '
              'height="64" width="%d" %s name=%s edit.displayonly=yes %s %s )\n'
              % (ids[name], 1 if figure else 0, x, w, fmt, name, FONT, clear))
    # The rules: above and below the caption row and under each run, the
    # frame's sides and the separators between the columns.
    rules = [('header', left, 184, right, 184), ('header', left, 360, right, 360)]
    rules += [('header', x, 184, x, 360) for x in [left] + rules_x + [right]]
    rules += [('detail', left, 80, right, 80)]
    rules += [('detail', x, 0, x, 80) for x in [left] + rules_x + [right]]
    for k, (band, x1, y1, x2, y2) in enumerate(rules, 1):
        s += ('line(band=%s x1="%d" y1="%d" x2="%d" y2="%d" name=l_%d pen.style="0" pen.width="5" pen.color="0" '
              'background.mode="2" background.color="16777215" )\n' % (band, x1, y1, x2, y2, k))
    return s + TAIL


def steward_info():
    """The code table of the stewards, edited in the code-table window: the
    name is selected before the row number, which stays hidden."""
    cols = [('steward', 'char(50)', 'ba_car_steward_info.steward'),
            ('xh', 'long', 'ba_car_steward_info.xh', 'update=no key=yes identity=yes ')]
    shown = [('序号', '#compute_1', 206, 0, 'getrow()'),
             ('乘务员', 'steward', 1200, 10, 'format="[general]" edit.limit=50 edit.case=any edit.autoselect=yes')]
    s = grid('乘务员', cols, 'SELECT steward, xh\n  FROM ba_car_steward_info', shown, 'ba_car_steward_info',
             cellcolor={'#compute_1': BLUE})
    # Headed like the other code tables of the code-table window.
    return s.replace('color="33554432" x=', 'color="0" x=').replace(AFONT, FONT).replace(
        'background.color="%s"' % HEAD_BG, 'background.color="12632256"')


def main():
    out = dwgen.dw_folder(__file__)
    for name, fn in [('dw_transit_line_main', line_main), ('dw_transit_line_detail', line_detail),
                     ('dw_transit_line_list', line_list), ('dw_scheduling_every_main', sched_main),
                     ('dw_scheduling_every_detail', sched_detail), ('ddw_car_linetime', linetime),
                     ('dw_scheduling_every_detail_account', account), ('dw_scheduling_every_tip', tip), ('dw_scheduling_every_print', schedule_print),
                     ('dw_car_steward_info', steward_info)]:
        dwgen.write(out, name, fn())


if __name__ == '__main__':
    main()
