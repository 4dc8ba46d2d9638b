#!/usr/bin/env python3
"""Writes the data-window objects of dispatch and return (resources/dw/):
the slip header and goods-line layouts, the return form, the register grid
and the printed slip. Run it after changing a column:

    python3 vehicles/tools/make_dispatch.py
"""
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
import dwgen  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DW = dwgen.dw_folder(__file__)
H = 'kivu_car_Vehicle_management'
D = 'kivu_car_Vehicle_management_detail'
FONT = dwgen.FONT

# name, type, caption
HEAD = [
    ('xh', 'long', None), ('yw_code', 'char(20)', '出车单号'), ('yw_date', 'datetime', '单据时间'),
    ('selfno', 'char(50)', '自编号'), ('cc_date', 'datetime', '出车日期'), ('yj_date', 'datetime', '预计回车'),
    ('driver', 'char(50)', '驾驶员'), ('depart', 'char(20)', '用车部门'), ('yc_human', 'char(20)', '用车人'),
    ('sx_human', 'char(20)', '随行人员'), ('qs_place', 'char(50)', '起始地'), ('md_place', 'char(50)', '目的地'),
    ('qs_mileage', 'decimal(0)', '起始里程'), ('ycsy', 'char(50)', '用车事由'), ('cc_memo', 'char(200)', '出车备注'),
    ('cc_state', 'char(20)', '出车状态'), ('hc_date', 'datetime', '回车时间'), ('hc_mileage', 'decimal(2)', '回车里程'),
    ('bc_trip', 'decimal(2)', '本次行程'), ('toll_price', 'decimal(2)', '过路费'), ('car_wash', 'decimal(2)', '洗车费'),
    ('park_price', 'decimal(2)', '停车费'), ('qt_price', 'decimal(2)', '其他费用'), ('hc_memo', 'char(200)', '回车备注'),
    ('cp', 'char(20)', '车牌'), ('mileage', 'decimal(0)', '里程数'), ('tasknum', 'decimal(0)', '任务次数'),
    ('goodscategory', 'char(50)', None), ('goodsname', 'char(50)', None), ('totaltonnum', 'decimal(0)', '吨数'),
    ('plan_code', 'char(20)', '计划单号'), ('ccyf', 'decimal(0)', '出车预支'), ('unit', 'char(20)', '出车单位'),
    ('totalmoney', 'decimal(2)', None), ('drivercommission', 'decimal(2)', None), ('driverwages', 'decimal(2)', None),
    ('lossnum', 'decimal(2)', '损耗数量'), ('indemnity', 'decimal(2)', '赔偿金额'),
    ('indemnitystate', 'char(1)', '是否赔偿'),
]
HT = {n: (t, c) for n, t, c in HEAD}
LINE = [
    ('xh', 'long', None), ('yw_code', 'char(20)', None), ('yw_date', 'datetime', None),
    ('goodscategory', 'char(50)', '货物类别'), ('goodsname', 'char(200)', '货物名称'), ('memo', 'char(200)', '备注'),
    ('plantonnum', 'decimal(2)', '计划吨位'), ('actualtonnum', 'decimal(2)', '实际吨位'),
]
LT = {n: (t, c) for n, t, c in LINE}
RETURN_COLS = ['hc_date', 'hc_mileage', 'bc_trip', 'toll_price', 'car_wash', 'park_price', 'qt_price', 'hc_memo',
               'lossnum', 'indemnity', 'indemnitystate']


def tail():
    return ('htmltable(border="1" )\n'
            'htmlgen(clientevents="1" clientvalidation="1" clientcomputedfields="1" clientformatting="0" '
            'clientscriptable="0" generatejavascript="1" encodeselflinkargs="1" netscapelayers="0" )\n'
            'xhtmlgen() cssgen(sessionspecific="0" )\n'
            'export.xml(headgroups="1" includewhitespace="0" metadatatype=0 savemetadata=0 )\nimport.xml()\n'
            'export.pdf(method=0 distill.custompostscript="0" xslfop.print="0" )\n')


def table(cols, select, update=None, updatable=(), keys=(), identity=None, args=()):
    out = []
    for tbl, name, type_ in cols:
        attrs = ['type=%s' % type_]
        if name in updatable:
            attrs.append('update=yes')
        attrs.append('updatewhereclause=yes')
        if name in keys:
            attrs.append('key=yes')
        if name == identity:
            attrs.append('identity=yes')
        attrs.append('name=%s dbname="%s.%s"' % (name, tbl.lower(), name))
        out.append('column=(%s )' % ' '.join(attrs))
    s = 'table(' + '\n '.join(out) + '\n retrieve="%s"' % select
    if update:
        s += ' update="%s" updatewhere=2 updatekeyinplace=no' % update
    if args:
        s += ' arguments=(%s)' % ','.join('("%s", %s)' % a for a in args)
    return s + ' )\n'


def head(comment, doc, processing, detail_h, header_h=0, footer_h=0, detail_color='536870912'):
    return ('release 9;\n// %s\n' % comment +
            'datawindow(units=0 timer_interval=0 color=16777215 processing=%d print.documentname="%s" '
            'print.orientation=0 print.margin.left=110 print.margin.right=110 print.margin.top=96 '
            'print.margin.bottom=96 print.paper.source=0 print.paper.size=0 print.prompt=no '
            'print.preview.buttons=no grid.lines=0 selected.mouse=no )\n' % (processing, doc) +
            'header(height=%d color="536870912" )\nsummary(height=0 color="536870912" )\n' % header_h +
            'footer(height=%d color="536870912" )\ndetail(height=%d color="%s" )\n' % (footer_h, detail_h,
                                                                                      detail_color))


def text(band, name, caption, x, y, w, h=64, align=1, border=0, weight=400, size=-9):
    return ('text(band=%s alignment="%d" text="%s" border="%d" color="33554432" x="%d" y="%d" height="%d" '
            'width="%d" name=%s font.face="宋体" font.height="%d" font.weight="%d" font.family="2" '
            'font.pitch="2" font.charset="134" background.mode="1" background.color="536870912" )\n'
            % (band, align, caption, border, x, y, h, w, name, size, weight))


def column(band, cid, name, x, y, w, tab, fmt='[general]', edit='', h=64, border=5, grows=False, align=None):
    # A shown-only column: an edit box marked display-only, or, for an edit
    # of its own (a drop-down, which has no display-only mark), no tab stop.
    # One that grows shows all the lines of its text.
    seq = tab or (0 if edit else 32766)
    if grows:
        name += ' height.autosize=yes'
    if not edit:
        edit = 'edit.limit=0 edit.case=any edit.autoselect=yes' + (' edit.displayonly=yes' if tab == 0 else '')
    # A shown figure with its places stands at the right of its cell (a grid's
    # typed figure as well: its caller says so).
    if align is None:
        align = 1 if fmt[:1] in '#0' and not tab else 0
    return ('column(band=%s id=%d alignment="%d" tabsequence=%d border="%d" color="33554432" x="%d" y="%d" '
            'height="%d" width="%d" format="%s" name=%s %s %s background.mode="2" background.color="16777215" )\n'
            % (band, cid, align, seq, border if tab else 0, x, y, h, w, fmt, name, edit, FONT))


def compute(band, name, expr, x, y, w, fmt='[general]', align=0):
    return ('compute(band=%s alignment="%d" expression="%s" border="0" color="33554432" x="%d" y="%d" height="64" '
            'width="%d" format="%s" name=%s %s background.mode="1" background.color="536870912" )\n'
            % (band, align, expr, x, y, w, fmt, name, FONT))


DATE_EDIT = 'editmask.mask="YYYY-MM-DD" editmask.ddcalendar=yes editmask.focusrectangle=no'


def dropdown(ddw, col, limit=50, allowedit='yes', border='yes'):
    """The edit of a column that shows and stores the drop-down's column."""
    return ('dddw.name=%s dddw.displaycolumn=%s dddw.datacolumn=%s dddw.percentwidth=100 dddw.lines=10 '
            'dddw.limit=%d dddw.allowedit=%s dddw.useasborder=%s dddw.case=any dddw.vscrollbar=yes'
            % (ddw, col, col, limit, allowedit, border))


DRIVER_EDIT = dropdown('ddw_car_driver', 'driver')
PLACE_EDIT = dropdown('ddw_car_place', 'drive_place')
REASON_EDIT = dropdown('ddw_car_reason', 'reason')
DEPART_EDIT = dropdown('ddw_car_department', 'department', 20)
USER_EDIT = dropdown('ddw_car_tuser', 'username', 20)


def form(fields, cols, comment, doc, captions=None):
    """A free form: fields = [(name, tab, fmt, edit, unit text)], two per line;
    captions names fields the header table leaves without one."""
    body = ''
    ids = {c[1]: i + 1 for i, c in enumerate(cols)}
    for i, (name, tab, fmt, edit, unit) in enumerate(fields):
        x = 40 + (i % 2) * 1640
        y = 24 + (i // 2) * 96
        caption = (captions or {}).get(name) or HT[name][1]
        body += text('detail', name + '_t', caption + ':', x, y + 4, 360, align=1)
        w = 1200 if unit is None else 1080
        body += column('detail', ids[name], name, x + 380, y, w, tab, fmt, edit, h=72)
        if unit:
            body += text('detail', name + '_u', unit, x + 380 + w + 10, y + 4, 100, align=0)
    return body, 24 + ((len(fields) + 1) // 2) * 96 + 24


def write(name, content):
    dwgen.write(DW, name, content)


# The dispatch form's header: xh .. plan_code.
ADD_COLS = [c for c in HEAD if c[0] not in ('ccyf', 'unit', 'totalmoney', 'drivercommission', 'driverwages',
                                            'lossnum', 'indemnity', 'indemnitystate')]
ADD_STORE = [c[0] for c in ADD_COLS if c[0] not in ('xh', 'plan_code')]


def build_add():
    cols = [(H, n, t) for n, t, _ in ADD_COLS]
    fields = [('yw_code', 0, '[general]', '', None), ('plan_code', 0, '[general]', '', None),
              ('selfno', 10, '[general]', '', None), ('yw_date', 20, '[shortdate] [time]', '', None),
              ('cp', 30, '[general]', '', None), ('driver', 40, '[general]', DRIVER_EDIT, None),
              ('cc_date', 50, '[shortdate]', DATE_EDIT, None), ('yj_date', 60, '[shortdate]', DATE_EDIT, None),
              ('depart', 70, '[general]', DEPART_EDIT, None), ('yc_human', 80, '[general]', USER_EDIT, None),
              ('sx_human', 90, '[general]', USER_EDIT, None), ('qs_place', 100, '[general]', PLACE_EDIT, None),
              ('md_place', 110, '[general]', PLACE_EDIT, None), ('qs_mileage', 120, '[general]', '', None),
              ('mileage', 130, '[general]', '', 'KM'), ('totaltonnum', 140, '[general]', '', '吨'),
              ('ycsy', 150, '[general]', REASON_EDIT, None), ('tasknum', 160, '[general]', '', '次'),
              ('cc_memo', 170, '[general]', '', None)]
    body, h = form(fields, cols, '', '')
    sel = ('SELECT ' + ', '.join(n for n, _, _ in ADD_COLS) + '\n  FROM ' + H + '\n WHERE cp = :as_cp')
    write('dw_car_vehicle_management_add',
          head('The dispatch form\'s slip header: one slip as a form.', '派车登记', 0, h) +
          table(cols, sel, H, ADD_STORE, ('xh', 'yw_code'), 'xh', [('as_cp', 'string')]) + body + tail())


# The slip header with its header-level goods fields: the dispatch form's
# header without the plan number, by slip number, stored by xh.
ADD_UPDATE_COLS = [c for c in ADD_COLS if c[0] != 'plan_code']


def build_add_update():
    cols = [(H, n, t) for n, t, _ in ADD_UPDATE_COLS]
    fields = [('yw_code', 0, '[general]', '', None), ('selfno', 10, '[general]', '', None),
              ('yw_date', 20, '[shortdate] [time]', '', None), ('cp', 30, '[general]', '', None),
              ('driver', 40, '[general]', DRIVER_EDIT, None), ('cc_date', 50, '[shortdate]', DATE_EDIT, None),
              ('yj_date', 60, '[shortdate]', DATE_EDIT, None), ('depart', 70, '[general]', DEPART_EDIT, None),
              ('yc_human', 80, '[general]', USER_EDIT, None), ('sx_human', 90, '[general]', USER_EDIT, None),
              ('qs_place', 100, '[general]', PLACE_EDIT, None), ('md_place', 110, '[general]', PLACE_EDIT, None),
              ('qs_mileage', 120, '[general]', '', None), ('mileage', 130, '[general]', '', 'KM'),
              ('goodscategory', 140, '[general]', '', None), ('goodsname', 150, '[general]', '', None),
              ('totaltonnum', 160, '[general]', '', '吨'), ('ycsy', 170, '[general]', REASON_EDIT, None),
              ('tasknum', 180, '[general]', '', '次'), ('cc_memo', 190, '[general]', '', None)]
    body, h = form(fields, cols, '', '', {'goodscategory': '货物类别', 'goodsname': '货物名称'})
    sel = ('SELECT ' + ', '.join(n for n, _, _ in ADD_UPDATE_COLS) + '\n  FROM ' + H + '\n WHERE yw_code = :as_ywcode')
    write('dw_car_vehicle_add_update',
          head('A slip header with its header-level goods category and name, by slip number.', '派车登记', 0, h) +
          table(cols, sel, H, [c[0] for c in ADD_UPDATE_COLS if c[0] != 'xh'], ('xh',), 'xh',
                [('as_ywcode', 'string')]) + body + tail())


def build_detail():
    cols = [(D, n, t) for n, t, _ in LINE]
    body = text('header', 'compute_1_t', '序号', 9, 8, 160, border=6, align=2)
    body += compute('detail', 'compute_1', 'getrow()', 9, 4, 160, align=2)
    x = 178
    widths = {'goodscategory': 400, 'goodsname': 600, 'plantonnum': 300, 'actualtonnum': 300, 'memo': 700}
    tab = 10
    for n in ('goodscategory', 'goodsname', 'plantonnum', 'actualtonnum', 'memo'):
        body += text('header', n + '_t', LT[n][1], x, 8, widths[n], border=6, align=2)
        fmt = '#,##0.00' if 'tonnum' in n else '[general]'
        body += column('detail', [c[0] for c in LINE].index(n) + 1, n, x, 4, widths[n], tab, fmt, border=0,
                       align=1 if 'tonnum' in n else 0)
        tab += 10
        x += widths[n] + 9
    body += compute('footer', 'compute_2', "'共' + string(rowcount()) + '行数据'", 9, 8, 560)
    body += compute('footer', 'sum_plan', 'sum(plantonnum for all)', 178 + 400 + 600 + 18, 8, 300, '#,##0.00',
                    align=1)
    body += compute('footer', 'sum_actual', 'sum(actualtonnum for all)', 178 + 400 + 600 + 300 + 27, 8, 300,
                    '#,##0.00', align=1)
    sel = 'SELECT ' + ', '.join(n for n, _, _ in LINE) + '\n  FROM ' + D + '\n WHERE 1 = 0'
    store = [n for n, _, _ in LINE if n != 'xh']
    write('dw_car_vehicle_management_detail',
          head('The goods lines of a dispatch slip.', '货物明细', 1, 72, 80, 80,
               '16777215~tif(getrow()=currentRow(),RGB(255,255,193),RGB(255,255,255))') +
          table(cols, sel, D, store, ('xh', 'yw_code'), 'xh') + body + tail())


def build_return():
    names = ['yw_code', 'cp', 'cc_state'] + RETURN_COLS[:8] + ['qs_mileage', 'qs_place', 'xh', 'lossnum',
                                                               'indemnity', 'indemnitystate']
    cols = [(H, n, HT[n][0]) for n in names]
    fields = [('yw_code', 0, '[general]', '', None), ('cp', 0, '[general]', '', None),
              ('hc_date', 10, '[shortdate]', DATE_EDIT, None), ('hc_mileage', 20, '#,##0.00', '', None),
              ('bc_trip', 30, '#,##0.00', '', None), ('toll_price', 40, '#,##0.00', '', None),
              ('car_wash', 50, '#,##0.00', '', None), ('park_price', 60, '#,##0.00', '', None),
              ('qt_price', 70, '#,##0.00', '', None), ('lossnum', 80, '#,##0.00', '', None),
              ('indemnitystate', 90, '[general]',
               'checkbox.text="" checkbox.on="Y" checkbox.off="N" checkbox.scale=no checkbox.threed=yes', None),
              ('indemnity', 100, '#,##0.00', '', None), ('hc_memo', 110, '[general]', '', None)]
    body, h = form(fields, cols, '', '')
    for arg, name, where, comment in (('as_cp', 'dw_car_vehicle_management_return', 'cp = :as_cp',
                                       'The return form: every slip of one plate.'),
                                      ('as_ywcode', 'dw_car_vehicle_return_update', 'yw_code = :as_ywcode',
                                       'The return edit form: one slip by its number.')):
        sel = 'SELECT ' + ', '.join(names) + '\n  FROM ' + H + '\n WHERE ' + where
        write(name, head(comment, '回车登记', 0, h) +
              table(cols, sel, H, RETURN_COLS, ('xh',), 'xh', [(arg, 'string')]) + body + tail())


LIST = ['cc_state', 'yw_code', 'plan_code', 'yw_date', 'cp', 'selfno', 'cc_date', 'yj_date', 'unit', 'driver',
        'cc_memo', 'hc_date', 'hc_mileage', 'bc_trip', 'toll_price', 'car_wash', 'park_price', 'qt_price',
        'hc_memo', 'mileage', 'tasknum', 'qs_mileage']
LIST_CAPTION = {'yw_date': '单据日期', 'yj_date': '预计回车时间', 'unit': '承运单位', 'plan_code': '调度单号',
                'hc_date': '回车日期'}


def build_list():
    hidden = [c[0] for c in ADD_COLS if c[0] not in ('xh', 'goodscategory', 'goodsname', 'totaltonnum')
              and c[0] not in LIST]
    names = LIST + hidden
    cols = [(H, n, HT[n][0]) for n in names]
    body = text('header', 'compute_1_t', '序号', 9, 8, 160, border=6, align=2)
    body += compute('detail', 'compute_1', 'getrow()', 9, 4, 160, align=2)
    x = 178
    for i, n in enumerate(LIST):
        w = 420 if n in ('yw_code', 'plan_code', 'cc_memo', 'hc_memo') else 300
        # A slip from a plan has an eighteen-character number; a unit's name
        # takes six ideographs.
        w = {'yw_date': 520, 'yj_date': 340, 'yw_code': 560, 'unit': 420}.get(n, w)
        fmt = {'yw_date': '[shortdate] [time]', 'cc_date': '[shortdate]', 'yj_date': '[shortdate]',
               'hc_date': '[shortdate]', 'hc_mileage': '#,##0.00'}.get(n, '[general]')
        body += text('header', n + '_t', LIST_CAPTION.get(n, HT[n][1]), x, 8, w, border=6, align=2)
        body += column('detail', i + 1, n, x, 4, w, 0, fmt)
        x += w + 9
    body += compute('footer', 'compute_2', "'共' + string(rowcount()) + '条数据'", 9, 8, 560)
    sel = ('SELECT ' + ', '.join(names) + '\n  FROM ' + H +
           '\n WHERE cc_date >= :dates AND cc_date <= :datee AND isnull(unit, \'\') LIKE :as_unit'
           ' AND isnull(cp, \'\') LIKE :as_cp AND isnull(driver, \'\') LIKE :as_jsy'
           ' AND (CASE WHEN isnull(cc_state, \'\') = \'\' THEN \'已出车\' ELSE cc_state END) LIKE :as_state'
           '\n ORDER BY xh')
    write('dw_car_vehicle_management_list',
          head('The dispatch register: the slips of a date range.', '出车登记', 1, 72, 80, 80,
               '16777215~tif(getrow()=currentRow(),RGB(255,213,141) ,rgb(255,255,255))') +
          table(cols, sel, None, (), (), None,
                [('dates', 'date'), ('datee', 'date'), ('as_unit', 'string'), ('as_cp', 'string'),
                 ('as_jsy', 'string'), ('as_state', 'string')]) + body + tail())


def build_print():
    # The header columns of the register grid but its plan number and unit,
    # in the slip's order; then the header's goods fields, the goods line's
    # and, last, the header's unit, advance and plan number.
    hcols = [c[0] for c in ADD_COLS if c[0] not in ('xh', 'goodscategory', 'goodsname', 'totaltonnum', 'plan_code')]
    cols = [(H, n, HT[n][0]) for n in hcols] + [(H, 'goodscategory', 'char(50)'), (H, 'goodsname', 'char(50)')]
    cols += [(D, 'd_' + n, LT[n][0]) for n in ('goodscategory', 'goodsname', 'memo', 'plantonnum', 'actualtonnum')]
    cols += [(H, 'unit', 'char(20)'), (H, 'ccyf', 'decimal(0)'), (H, 'plan_code', 'char(20)')]
    sel = ('SELECT ' + ', '.join('m.' + n for n in hcols) + ', m.goodscategory, m.goodsname, '
           'd.goodscategory AS d_goodscategory, d.goodsname AS d_goodsname, d.memo AS d_memo, '
           'd.plantonnum AS d_plantonnum, d.actualtonnum AS d_actualtonnum, m.unit, m.ccyf, m.plan_code'
           '\n  FROM ' + H + ' m JOIN ' + D + ' d ON d.yw_code = m.yw_code\n WHERE m.yw_code = :as_ywcode')
    ids = {c[1]: i + 1 for i, c in enumerate(cols)}
    # A ruled sheet: the slip's fields three pairs of caption and value cells
    # to a row, the two signatures, then the goods lines' table.
    left, caption_w, value_w, row_h, pad = 40, 360, 740, 84, 16
    right = left + 3 * (caption_w + value_w)
    rules = []

    def rule(band, name, x1, y1, x2, y2):
        rules.append(dwgen.line(band, name, x1, y1, x2, y2) + '\n')

    body = text('header', 'title_t', '车辆使用登记表', left, 20, right - left, 100, align=2, weight=700, size=-16)
    body += text('header', 'printdate_t', '打印日期：', right - 990, 140, 300, align=1)
    body += compute('header', 'printdate', 'datetime(today(), now())', right - 680, 140, 680, '[SHORTDATE] [TIME]')
    fields = [('yw_date', '单据日期', '[shortdate] [time]'), ('selfno', '自编号', '[general]'),
              ('yw_code', '出车单号', '[general]'), ('unit', '出车单位', '[general]'),
              ('ccyf', '出车预支', '#,##0.00'), ('cc_memo', '出车备注', '[general]'), ('cp', '车牌', '[general]'),
              ('plan_code', '调度单号', '[general]'), ('cc_date', '出车时间', '[shortdate]'),
              ('yj_date', '预计回车时间', '[shortdate] [time]'), ('driver', '驾驶员', '[general]')]
    top = 220
    rows = (len(fields) + 2) // 3
    for i, (n, cap, fmt) in enumerate(fields):
        x = left + (i % 3) * (caption_w + value_w)
        y = top + (i // 3) * row_h + 10
        body += text('header', n + '_t', cap, x + pad, y, caption_w - 2 * pad, align=2)
        # The remark prints whole: its cell, its row and their rules grow with it.
        body += column('header', ids[n], n, x + caption_w + pad, y, value_w - 2 * pad, 0, fmt, grows=n == 'cc_memo')
    for r in range(rows + 3):
        rule('header', 'l_h%d' % r, left, top + r * row_h, right, top + r * row_h)
    # A row of fewer than three fields leaves the rest of it one empty cell.
    for r in range(rows):
        n = min(3, len(fields) - 3 * r)
        stops = sorted({left + k * (caption_w + value_w) + d for k in range(n) for d in (0, caption_w)} |
                       {left + n * (caption_w + value_w), right})
        for x in stops:
            rule('header', 'l_v%d_%d' % (r, x), x, top + r * row_h, x, top + (r + 1) * row_h)
    y = top + rows * row_h
    half = (right - left) // 2
    sign_w = 400
    for k, (name, cap) in enumerate((('sign1', '部门主管签字'), ('sign2', '用车人签字'))):
        x = left + k * half
        body += text('header', name + '_t', cap, x + pad, y + 10, sign_w - 2 * pad, align=2)
        body += text('header', name + '_d', '年          月         日', x + sign_w + pad, y + 10,
                     half - sign_w - 2 * pad, align=2)
        for xx in (x, x + sign_w):
            rule('header', 'l_s%d' % xx, xx, y, xx, y + row_h)
    rule('header', 'l_s%d' % right, right, y, right, y + row_h)
    y += row_h
    goods = (('goodscategory', '货物类别'), ('goodsname', '货物名称'), ('plantonnum', '计划吨位'),
             ('actualtonnum', '实际吨位'), ('memo', '备注'))
    w = (right - left) // len(goods)
    for k, (n, cap) in enumerate(goods):
        x = left + k * w
        body += text('header', 'd_' + n + '_t', cap, x + pad, y + 10, w - 2 * pad, align=2)
        fmt = '#,##0.00' if 'tonnum' in n else '[general]'
        body += column('detail', ids['d_' + n], 'd_' + n, x + pad, 10, w - 2 * pad, 0, fmt, grows=n == 'memo')
        rule('header', 'l_g%d' % k, x, y, x, y + row_h)
        rule('detail', 'l_d%d' % k, x, 0, x, row_h)
    rule('header', 'l_g%d' % len(goods), right, y, right, y + row_h)
    rule('detail', 'l_d%d' % len(goods), right, 0, right, row_h)
    rule('detail', 'l_dbottom', left, row_h, right, row_h)
    write('dw_car_vehicle_management_print',
          head('The printed slip: the header joined with each of its goods lines, on a ruled sheet.',
               '车辆使用登记表', 0, row_h, y + row_h) + table(cols, sel, None, args=[('as_ywcode', 'string')]) +
          body + ''.join(rules) + tail())


PLAN_LINE = LINE + [
    ('transportline', 'char(100)', '运输路线'), ('purchase_company', 'char(200)', '托运单位'),
    ('receipt_company', 'char(200)', '收货单位'), ('purchase_place', 'char(200)', None),
    ('receipt_place', 'char(200)', None), ('unit', 'char(20)', '单位'), ('freightprice', 'decimal(2)', None),
    ('freighttotalmoney', 'decimal(2)', '运费合计'), ('emptymiles', 'decimal(2)', None),
    ('loadmiles', 'decimal(2)', None), ('comego', 'char(20)', None), ('receivedtonnum', 'decimal(2)', None),
    ('rate', 'decimal(2)', None), ('billingmethods', 'char(50)', None),
]
PLT = {n: (t, c) for n, t, c in PLAN_LINE}


def build_plan_add():
    names = [c[0] for c in ADD_COLS] + ['ccyf', 'unit', 'totalmoney', 'drivercommission', 'driverwages']
    cols = [(H, n, HT[n][0]) for n in names]
    fields = [('yw_code', 0, '[general]', '', None), ('plan_code', 0, '[general]', '', None),
              ('unit', 0, '[general]', '', None),
              ('driver', 0, '[general]', dropdown('ddw_car_driver', 'driver', 50, 'no', 'no'), None),
              ('cc_date', 0, '[shortdate]', '', None), ('cp', 0, '[general]', '', None),
              ('yj_date', 0, '[shortdate]', '', None), ('selfno', 10, '[general]', '', None),
              ('yw_date', 20, '[shortdate] [time]', '', None),
              ('ccyf', 30, '0.00', 'editmask.mask="###,###.00" editmask.focusrectangle=no', None),
              ('cc_memo', 40, '[general]', '', None)]
    body, h = form(fields, cols, '', '')
    body = body.replace('text="计划单号:"', 'text="调度单号:"')
    # The two dates are as wide as the pickers laid over them.
    for n in ('cc_date', 'yj_date'):
        body = body.replace('width="1200" format="[shortdate]" name=%s ' % n, 'width="640" format="[shortdate]" name=%s ' % n)
    # The plan pick "..." stands right of 驾驶员, inside the record.
    body = body.replace('width="1200" format="[general]" name=driver ', 'width="1100" format="[general]" name=driver ')
    sel = 'SELECT ' + ', '.join(names) + '\n  FROM ' + H + '\n WHERE yw_code = :as_ywcode'
    store = [n for n in names if n != 'xh']
    write('dw_car_vehicle_management_list_add',
          head('The plan form\'s slip header: one slip as a form.', '派车登记', 0, h) +
          table(cols, sel, H, store, ('xh', 'yw_code'), 'xh', [('as_ywcode', 'string')]) + body + tail())


def build_plan_detail():
    cols = [(D, n, t) for n, t, _ in PLAN_LINE]
    ids = {n: i + 1 for i, (n, _, _) in enumerate(PLAN_LINE)}
    body = text('header', 'compute_1_t', '序号', 9, 8, 160, border=6, align=2)
    body += compute('detail', 'compute_1', 'getrow()', 9, 4, 160, align=2)
    x = 178
    at = {}
    for n in ('purchase_company', 'receipt_company', 'goodsname', 'plantonnum', 'unit', 'transportline',
              'actualtonnum', 'freighttotalmoney', 'memo'):
        w = 420 if n not in ('plantonnum', 'actualtonnum', 'unit') else 260
        at[n] = (x, w)
        fmt = '#,##0.00' if n in ('plantonnum', 'actualtonnum', 'freighttotalmoney') else '[general]'
        body += text('header', n + '_t', PLT[n][1], x, 8, w, border=6, align=2)
        edit = dropdown('ddw_car_transportline', 'driverline', 100, 'no', 'no') if n == 'transportline' else ''
        body += column('detail', ids[n], n, x, 4, w, 0, fmt, edit, border=0)
        x += w + 9
    body += compute('footer', 'compute_2', "'共' + string(rowcount()) + '行数据'", 9, 8, 560)
    # Each sum under the column it adds up.
    for name, n in (('sum_plan', 'plantonnum'), ('sum_actual', 'actualtonnum'), ('sum', 'freighttotalmoney')):
        body += compute('footer', name, 'sum(%s for all)' % n, at[n][0], 8, at[n][1], '#,##0.00', align=1)
    sel = 'SELECT ' + ', '.join(n for n, _, _ in PLAN_LINE) + '\n  FROM ' + D + '\n WHERE yw_code = :as_ywcode'
    store = [n for n, _, _ in PLAN_LINE if n != 'xh']
    write('dw_car_vehicle_management_list_detail',
          head('The goods lines of a slip made from a dispatch plan.', '货物明细', 1, 72, 80, 80,
               '16777215~tif(getrow()=currentRow(),RGB(255,255,193),RGB(255,255,255))') +
          table(cols, sel, D, store, ('xh', 'yw_code'), 'xh', [('as_ywcode', 'string')]) + body + tail())


build_add()
build_add_update()
build_plan_add()
build_plan_detail()
build_detail()
build_return()
build_list()
build_print()
