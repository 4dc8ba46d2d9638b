#!/usr/bin/env python3
# Writes the data-window objects of the goods documents into resources/dw.
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
import dwgen  # noqa: E402
OUT = dwgen.dw_folder(__file__)
FONT = dwgen.FONT
HL = '16777215~tif(getrow()=currentRow(),RGB(255,255,193 ) ,rgb(255,255,255)) '
HEAD = 'datawindow(units=0 timer_interval=0 color={color} processing={proc} print.documentname="{title}" print.orientation=0 print.margin.left=110 print.margin.right=110 print.margin.top=96 print.margin.bottom=96 print.paper.source=0 print.paper.size=0 print.prompt=no print.preview.buttons=no {extra})'
TAIL = dwgen.TRAILER


def write(name, lines):
    dwgen.write_lines(OUT, name, lines)


def table(t, cols, sel_where, args, update=None, keys=(), identity=(), readonly=(), values=None):
    out = []
    for name, typ in cols:
        extra = ''
        if name in keys:
            extra += ' key=yes'
        if name in identity:
            extra += ' identity=yes'
        elif update and name not in readonly:
            extra += ' update=yes'
        if values and name in values:
            # A code table belongs to the column itself, not to its edit.
            extra += ' values="' + ''.join(f'{v}~t{v}/' for v in values[name]) + '"'
        out.append(f'column=(type={typ}{extra} updatewhereclause=yes name={name} dbname="{t}.{name}" )')
    sel = ', '.join(c for c, _ in cols)
    upd = f' update="{t}" updatewhere=2 updatekeyinplace=no' if update else ''
    argtext = ', '.join(f'("{a}", string)' for a in args)
    where = f'\n WHERE {sel_where}' if sel_where else ''
    return 'table(' + '\n '.join(out) + f'\n retrieve="SELECT {sel}\n  FROM {t}{where}"{upd} arguments=({argtext}) )'


def limit(typ):
    return typ[5:-1] if typ.startswith('char(') else '0'


MAIN = [('yw_code', 'char(20)'), ('yw_date', 'datetime'), ('human', 'char(10)'), ('memo', 'char(200)'),
        ('supplier_code', 'char(20)'), ('supplier_name', 'char(60)'), ('checkstates', 'char(1)'),
        ('checkman', 'char(10)'), ('checkdate', 'datetime'), ('isprint', 'char(1)'), ('printman', 'char(20)'),
        ('printdate', 'datetime'), ('selfno', 'char(50)'), ('salesman', 'char(20)'), ('settlekind', 'char(50)'),
        ('stockcode', 'char(20)'), ('xh', 'long'), ('totalmoney', 'decimal(2)'), ('havechalk', 'char(1)'),
        ('havechalkman', 'char(20)'), ('havechalkdate', 'datetime'), ('carno', 'char(50)'),
        ('drivername', 'char(50)'), ('装卸费', 'decimal(2)'), ('仓储费', 'decimal(2)'), ('运输费', 'decimal(2)'),
        ('其他费用', 'decimal(2)')]
DETAIL = [('xh', 'long'), ('yw_code', 'char(20)'), ('pjbm', 'char(20)'), ('pjmc', 'char(60)'), ('gg', 'char(50)'),
          ('dw', 'char(20)'), ('sl', 'decimal(0)'), ('dj', 'decimal(2)'), ('zk', 'decimal(4)'), ('je', 'decimal(2)'),
          ('ssje', 'decimal(2)'), ('cangwei', 'char(20)'), ('bz', 'char(20)'), ('stock', 'char(20)'),
          ('cx', 'char(50)'), ('by_2', 'char(60)'), ('by_4', 'decimal(2)')]
LEDGER = [('仓库', 'char(50)'), ('客户名称', 'char(50)'), ('货物名称', 'char(50)'), ('数量', 'decimal(2)'),
          ('重量', 'decimal(2)'), ('批号', 'char(19)'), ('单据编号', 'char(50)'), ('标志', 'char(50)'),
          ('日期', 'datetime'), ('单位', 'char(50)'), ('备注', 'char(50)'), ('操作人', 'char(50)')]


GOODS = ['白灰粉', '粉煤灰', '水泥', '矿粉']
UNITS = ['顿']


def edit_for(name, typ, kind):
    if kind == 'check':
        return 'checkbox.text="" checkbox.on="Y" checkbox.off="N" checkbox.scale=no checkbox.threed=yes'
    if isinstance(kind, tuple) and kind[0] == 'dddw':
        return (f'dddw.name={kind[1]} dddw.displaycolumn={kind[2]} dddw.datacolumn={kind[2]} dddw.percentwidth=100 '
                f'dddw.lines=10 dddw.limit={limit(typ)} dddw.allowedit=no dddw.useasborder=yes dddw.case=any dddw.vscrollbar=yes')
    if kind == 'calendar':
        # Typed as digits into the mask; its drop-down button opens the
        # window's calendar.
        return 'editmask.mask="yyyy-mm-dd hh:mm:ss" editmask.ddcalendar=yes editmask.focusrectangle=no'
    if isinstance(kind, tuple) and kind[0] == 'ddlb':
        return f'ddlb.limit={limit(typ)} ddlb.allowedit=no ddlb.case=any ddlb.useasborder=yes'
    return f'edit.limit={limit(typ)} edit.case=any edit.autoselect=yes edit.autohscroll=yes'


def main_form(name='dw_car_boutique_cg_storage_main', t='kivu_boutique_storage_main', doc='采购入库', caption='入库登记', date_label='入库日期'):
    lines = ['release 9;', f'// {caption}: the header of one {doc} document.',
             HEAD.format(color='67108864', proc='0', title=doc, extra=''),
             'header(height=0 color="536870912" )', 'summary(height=0 color="536870912" )',
             'footer(height=0 color="536870912" )', 'detail(height=790 color="536870912" )',
             table(t, MAIN, 'yw_code = :as_ywcode', ['as_ywcode'], update=True, keys=('yw_code', 'xh'), identity=('xh',))]
    ids = {c: i + 1 for i, (c, _) in enumerate(MAIN)}
    types = dict(MAIN)
    lines.append(f'text(band=detail alignment="2" text="{caption}" border="0" color="16711680" x="1700" y="8" height="100" width="800" name=t_9 font.face="宋体" font.height="-16" font.weight="700" font.family="2" font.pitch="2" font.charset="134" background.mode="1" background.color="536870912" )')
    lines.append(f'text(band=detail alignment="2" text="审    核" border="0" color="255" x="3500" y="8" height="100" width="700" name=t_sh visible="0" font.face="隶书" font.height="-18" font.weight="400" font.family="2" font.pitch="2" font.charset="134" background.mode="1" background.color="536870912" )')
    # label, column, tab order (0: filled by the window), edit kind, format,
    # and the field's width when it is not the usual 700. The customer row
    # leaves room for the window's two "..." buttons (customer picker after
    # 客户名称 at x 2231, vehicle picker after 车号 at x 3968, both on the
    # third row).
    money = '###,###,###,###,##0.00'
    rows = [
        [('单据编号', 'yw_code', 0, None, '[general]', 700), (date_label, 'yw_date', 10, 'calendar', '[shortdate] [time]', 700),
         ('录入人', 'human', 0, None, '[general]', 700), ('自编号', 'selfno', 20, None, '[general]', 700)],
        [('仓库', 'stockcode', 30, ('dddw', 'd_jh_fb_ck', 'mc'), '[general]', 700),
         ('业务员', 'salesman', 40, None, '[general]', 700), ('付款方式', 'settlekind', 50, ('dddw', 'ddw_pay_type', 'name'), '[general]', 700),
         ('装卸费', '装卸费', 60, None, money, 700)],
        [('客户编号', 'supplier_code', 70, None, '[general]', 700), ('客户名称', 'supplier_name', 80, None, '[general]', 790),
         ('驾驶员', 'drivername', 90, ('dddw', 'ddw_car_driver', 'driver'), '[general]', 420),
         (' 车   号', 'carno', 100, None, '[general]', 390)],
        [('仓储费：', '仓储费', 110, None, money, 700), ('运输费：', '运输费', 120, None, money, 700),
         ('其他费用', '其他费用', 130, None, money, 700), ('合计金额', 'totalmoney', 0, None, money, 700)],
        [('备注', 'memo', 140, None, '[general]', 700), ('审核人', 'checkman', 0, None, '[general]', 700),
         ('审核日期', 'checkdate', 0, None, '[shortdate] [time]', 700), ('审核', 'checkstates', 0, 'check', '[general]', 700)],
        [('打印', 'isprint', 0, 'check', '[general]', 700), ('入账', 'havechalk', 0, 'check', '[general]', 700)],
    ]
    # Label x of each slot; the third row's slots 3 and 4 sit right of the
    # customer picker.
    slots = [20, 1090, 2160, 3230]
    customer_slots = [20, 1090, 2420, 3230]
    for row, fields in enumerate(rows):
        y = 120 + row * 110
        for col, (label, c, tab, kind, fmt, width) in enumerate(fields):
            lx = (customer_slots if row == 2 else slots)[col]
            x = lx + 330
            lines.append(f'text(band=detail alignment="1" text="{label}" border="0" color="33554432" x="{lx}" y="{y + 6}" height="56" width="310" name={c}_t {FONT} background.mode="1" background.color="536870912" )')
            bg = '67108864' if c == 'yw_code' else '16777215'
            align = '1' if types[c].startswith('decimal') else '0'
            lines.append(f'column(band=detail id={ids[c]} alignment="{align}" tabsequence={tab if tab else 32766} border="5" color="33554432" x="{x}" y="{y}" height="68" width="{width}" format="{fmt}" name={c} {edit_for(c, types[c], kind)} {FONT} background.mode="2" background.color="{bg}" )')
    write(name, lines)


def detail_grid(name='dw_car_boutique_cg_storage_detail', t='kivu_boutique_storage_detail', doc='采购入库', weight='重量（吨）'):
    lines = ['release 9;', f'// {doc}明细: the goods lines of one {doc} document.',
             HEAD.format(color='16777215', proc='1', title=doc + '明细', extra='grid.lines=0 selected.mouse=no '),
             'header(height=80 color="536870912" )', 'summary(height=76 color="536870912" )',
             'footer(height=0 color="536870912" )', 'detail(height=72 color="536870912" )',
             table(t, DETAIL, 'yw_code = :as_ywcode', ['as_ywcode'], update=True,
                   keys=('xh', 'yw_code', 'pjmc', 'gg', 'dw', 'sl', 'stock'), identity=('xh',), readonly=('cx', 'by_2'),
                   values={'pjmc': GOODS, 'dw': UNITS})]
    ids = {c: i + 1 for i, (c, _) in enumerate(DETAIL)}
    types = dict(DETAIL)
    x = 9
    lines.append(f'text(band=header alignment="2" text="序号" border="6" color="0" x="{x}" y="8" height="64" width="160" name=compute_1_t {FONT} background.mode="1" background.color="536870912" )')
    lines.append(f'compute(band=detail alignment="2" expression="getrow()" border="0" color="0" x="{x}" y="4" height="64" width="160" format="[general]" name=compute_1 {FONT} background.mode="0" background.color="{HL}" )')
    x += 169
    shown = [('货物名称', 'pjmc', 10, ('ddlb', GOODS)), ('批号', 'gg', 20, None),
             ('计量单位', 'dw', 30, ('ddlb', UNITS)), ('数量', 'sl', 40, None), (weight, 'by_4', 50, None),
             ('仓库', 'stock', 60, ('dddw', 'd_jh_fb_ck', 'mc')), ('备注', 'bz', 70, None)]
    slx = 0
    for label, c, tab, kind in shown:
        w = 360 if types[c].startswith('decimal') else 480
        if c == 'sl':
            slx = x
        fmt = '#,##0' if c == 'sl' else ('#,##0.00' if types[c].startswith('decimal') else '[general]')
        align = '1' if types[c].startswith('decimal') else '0'
        bg = f'background.mode="0" background.color="{HL}"' if c == 'pjmc' else 'background.mode="1" background.color="536870912"'
        lines.append(f'text(band=header alignment="2" text="{label}" border="6" color="0" x="{x}" y="8" height="64" width="{w}" name={c}_t {FONT} background.mode="1" background.color="536870912" )')
        lines.append(f'column(band=detail id={ids[c]} alignment="{align}" tabsequence={tab} border="0" color="0" x="{x}" y="4" height="64" width="{w}" format="{fmt}" name={c} {edit_for(c, types[c], kind)} {FONT} {bg} )')
        x += w + 9
    lines.append(f'compute(band=summary alignment="1" expression="sum(  sl  for all )" border="0" color="0" x="{slx}" y="8" height="60" width="360" format="#,##0" name=compute_sl {FONT} background.mode="1" background.color="536870912" )')
    write(name, lines)


def ledger():
    t = 'kivu_boutique_stock_info'
    names = [c for c, _ in LEDGER]
    lines = ['release 9;', '// 货物出入库流水: the movement ledger of the goods stock.',
             HEAD.format(color='16777215', proc='1', title='货物出入库流水', extra='grid.lines=0 selected.mouse=no '),
             'header(height=80 color="536870912" )', 'summary(height=0 color="536870912" )',
             'footer(height=0 color="536870912" )', 'detail(height=72 color="536870912" )',
             table(t, LEDGER, '', [], update=True, keys=tuple(names))]
    x = 9
    for i, (c, typ) in enumerate(LEDGER):
        w = 300 if typ.startswith('decimal') else 400
        fmt = '[shortdate] [time]' if typ == 'datetime' else ('#,##0.00' if typ.startswith('decimal') else '[general]')
        lines.append(f'text(band=header alignment="2" text="{c}" border="6" color="0" x="{x}" y="8" height="64" width="{w}" name={c}_t {FONT} background.mode="1" background.color="536870912" )')
        # The quantity and the weight stand at the right of their cells.
        align = '1' if typ.startswith('decimal') else '0'
        lines.append(f'column(band=detail id={i + 1} alignment="{align}" tabsequence=32766 border="0" color="0" x="{x}" y="4" height="64" width="{w}" format="{fmt}" name={c} {edit_for(c, typ, None)} {FONT} background.mode="1" background.color="536870912" )')
        x += w + 9
    write('dw_car_boutique_cg_kc_list', lines)


def drop_list(name, comment, table_text, heading, column, width, edit):
    """A drop-down's list: one column under its heading, the row the keys
    are on marked."""
    lines = ['release 9;'] + [f'// {c}' for c in comment] + [
             HEAD.format(color='16777215', proc='1', title='', extra='grid.lines=0 selected.mouse=no '),
             'header(height=80 color="536870912" )', 'summary(height=0 color="536870912" )',
             'footer(height=0 color="536870912" )', 'detail(height=72 color="16777215~tif(getrow()=currentRow(),RGB(102,147,251) ,rgb(255,255,255))" )',
             table_text,
             f'text(band=header alignment="2" text="{heading}" border="6" color="0" x="9" y="8" height="64" width="{width}" name={column}_t {FONT} background.mode="1" background.color="536870912" )',
             f'column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="0" x="9" y="4" height="64" width="{width}" format="[general]" name={column} {edit} {FONT} background.mode="1" background.color="536870912" )']
    write(name, lines)


def warehouses():
    drop_list('d_jh_fb_ck', ['Drop-down of the warehouses in use.'],
              "table(column=(type=char(50) updatewhereclause=yes name=mc dbname=\"ba_qxqp_cangku_info.mc\" )\n retrieve=\"SELECT mc\n  FROM ba_qxqp_cangku_info\n WHERE tybz = '0'\" )",
              '仓库', 'mc', 500, 'edit.limit=50 edit.case=any')


def pay_types():
    drop_list('ddw_pay_type', ['Drop-down of the payment kinds of the goods documents. The kinds are the',
                               'ones kept in the code table 付款方式 (ba_car_pay_info), so one list serves',
                               'every register.'],
              "table(column=(type=char(50) updatewhereclause=yes name=name dbname=\"ba_car_pay_info.pay\" )\n retrieve=\"SELECT pay AS name\n  FROM ba_car_pay_info\n WHERE pay IS NOT NULL AND pay <> ''\n ORDER BY xh\" )",
              '付款方式', 'name', 700, 'edit.limit=50 edit.case=any edit.autoselect=yes edit.displayonly=yes')


def warehouse_register():
    """The warehouse register in the code-table maintenance window: number,
    name and the 停用 mark (a warehouse marked 停用 leaves the drop-downs)."""
    t = 'ba_qxqp_cangku_info'
    lines = ['release 9;', '// Code table of the warehouses (ba_qxqp_cangku_info).',
             HEAD.format(color='16777215', proc='1', title='仓库', extra='grid.lines=0 selected.mouse=no '),
             'header(height=80 color="536870912" )', 'summary(height=0 color="536870912" )',
             'footer(height=0 color="536870912" )', 'detail(height=72 color="536870912" )',
             'table(column=(type=long key=yes identity=yes updatewhereclause=yes name=xh dbname="ba_qxqp_cangku_info.xh" )\n'
             ' column=(type=char(20) update=yes updatewhereclause=yes name=bm dbname="ba_qxqp_cangku_info.bm" )\n'
             ' column=(type=char(50) update=yes updatewhereclause=yes name=mc dbname="ba_qxqp_cangku_info.mc" )\n'
             ' column=(type=char(1) update=yes updatewhereclause=yes name=tybz dbname="ba_qxqp_cangku_info.tybz" initial="0" values="停用~t1/在用~t0/" )\n'
             f' retrieve="SELECT xh, bm, mc, tybz\n  FROM {t}" update="{t}" updatewhere=2 updatekeyinplace=no )']
    hl = 'background.mode="0" background.color="16777215~tif(getrow()=currentRow(),RGB(102,147,251) ,rgb(255,255,255))"'
    head = 'background.mode="0" background.color="12632256"'
    lines.append(f'text(band=header alignment="2" text="序号" border="6" color="0" x="9" y="8" height="64" width="206" name=compute_1_t {FONT} {head} )')
    lines.append(f'compute(band=detail alignment="2" expression="getrow()" border="0" color="0" x="9" y="4" height="64" width="206" format="[GENERAL]" name=compute_1 {FONT} {hl} )')
    x = 224
    for i, (label, c, w, edit) in enumerate([
            ('仓库编号', 'bm', 400, 'edit.limit=20 edit.case=any edit.autoselect=yes'),
            ('仓库名称', 'mc', 800, 'edit.limit=50 edit.case=any edit.autoselect=yes'),
            ('状态', 'tybz', 300, 'ddlb.limit=1 ddlb.allowedit=no ddlb.case=any ddlb.useasborder=yes')]):
        lines.append(f'text(band=header alignment="2" text="{label}" border="6" color="0" x="{x}" y="8" height="64" width="{w}" name={c}_t {FONT} {head} )')
        lines.append(f'column(band=detail id={i + 2} alignment="0" tabsequence={(i + 1) * 10} border="0" color="0" x="{x}" y="4" height="64" width="{w}" format="[general]" name={c} {edit} {FONT} background.mode="0" background.color="16777215" )')
        x += w + 9
    write('dw_car_cangku_info', lines)



def print_form(name, main_t, detail_t, title, doc, general=(), ruled_head=False):
    """The printed document: one row per stored goods line, each carrying its
    header's columns; a header block, the ruled goods table and a foot. The
    fees print as the register's grid shows them, but those named in general,
    which print unformatted. With ruled_head the header block is ruled as
    well: a line around each label and each value, so the whole note is one
    ruled form."""
    M, D = main_t, detail_t
    cols = [(M, 'yw_code', 'char(20)'), (M, 'yw_date', 'datetime'), (M, 'supplier_code', 'char(20)'),
            (M, 'supplier_name', 'char(60)'), (M, 'stockcode', 'char(20)'), (M, 'human', 'char(10)'),
            (M, 'memo', 'char(200)'), (M, 'selfno', 'char(50)'), (M, 'salesman', 'char(20)'),
            (M, 'settlekind', 'char(50)'), (D, 'pjbm', 'char(20)'), (D, 'pjmc', 'char(60)'), (D, 'cx', 'char(50)'),
            (D, 'gg', 'char(50)'), (D, 'dw', 'char(20)'), (D, 'dj', 'decimal(2)'), (D, 'zk', 'decimal(4)'),
            (D, 'je', 'decimal(2)'), (D, 'ssje', 'decimal(2)'), (D, 'cangwei', 'char(20)'), (M, 'carno', 'char(50)'),
            (M, 'drivername', 'char(50)'), (M, '装卸费', 'decimal(2)'), (M, '仓储费', 'decimal(2)'),
            (M, '运输费', 'decimal(2)'), (M, '其他费用', 'decimal(2)'), (D, 'by_4', 'decimal(2)'),
            (D, 'sl', 'decimal(0)'), (D, 'stock', 'char(20)'), (D, 'bz', 'char(20)'), (M, 'totalmoney', 'decimal(2)')]
    nm = lambda t, c: f'{t}_{c}'
    ids = {nm(t, c): i + 1 for i, (t, c, _) in enumerate(cols)}
    out = [f'column=(type={typ} updatewhereclause=yes name={nm(t, c)} dbname="{t}.{c}" )' for t, c, typ in cols]
    sel = ', '.join(f'{t}.{c}' for t, c, _ in cols)
    lines = ['release 9;', f'// The printed {doc} document "{title}": header and stored goods lines.',
             HEAD.format(color='16777215', proc='0', title=title, extra=''),
             # The header ends on the rule under the goods table's heading
             # row, so that the goods lines' rules meet it without a gap.
             'header(height=559 color="536870912" )', 'summary(height=0 color="536870912" )',
             'footer(height=100 color="536870912" )', 'detail(height=72 color="536870912" )',
             'table(' + '\n '.join(out) + f'\n retrieve="SELECT {sel}\n  FROM {M}, {D}\n WHERE {M}.yw_code = {D}.yw_code AND {M}.yw_code = :yw_code\n ORDER BY {D}.xh" arguments=(("yw_code", string)) )']
    big = 'font.face="黑体" font.height="-16" font.weight="700" font.family="2" font.pitch="2" font.charset="134"'
    lines.append(f'compute(band=header alignment="2" expression="gf_zgs()" border="0" color="0" x="9" y="8" height="64" width="3300" format="[general]" name=company {FONT} background.mode="1" background.color="536870912" )')
    lines.append(f'text(band=header alignment="2" text="{title}" border="0" color="0" x="9" y="72" height="112" width="3300" name=title_t {big} background.mode="1" background.color="536870912" )')
    rows = [[('单号', 'yw_code', M, '[general]'), ('日期', 'yw_date', M, '[shortdate] [time]'),
             ('自编号', 'selfno', M, '[general]'), ('司机姓名', 'drivername', M, '[general]')],
            [('客户编码', 'supplier_code', M, '[general]'), ('客户名称', 'supplier_name', M, '[general]'),
             ('车牌号', 'carno', M, '[general]'), ('装卸费', '装卸费', M, '#,##0.00')],
            [('仓储费', '仓储费', M, '#,##0.00'), ('运输费', '运输费', M, '#,##0.00'),
             ('其他费用', '其他费用', M, '#,##0.00'), ('合计费用', 'totalmoney', M, '#,##0.00')]]
    for r, fields in enumerate(rows):
        y = 190 + r * 80
        # Each value as wide as a document number the register writes; the
        # last ends where the form's lines end, so the form fits the paper.
        # A fee stands at the right of its cell, clear of the next label.
        for k, (label, c, t, fmt) in enumerate(fields):
            x = 9 + k * 850
            align = '1' if fmt != '[general]' and not fmt.startswith('[shortdate]') else '0'
            vw = (580 if align == '1' else 620) if k < 3 else 520
            if c in general:
                fmt = '[General]' if c == '装卸费' else '[general]'
            lines.append(f'text(band=header alignment="1" text="{label}" border="0" color="0" x="{x}" y="{y}" height="64" width="220" name={nm(t, c)}_t {FONT} background.mode="1" background.color="536870912" )')
            lines.append(f'column(band=header id={ids[nm(t, c)]} alignment="{align}" tabsequence=32766 border="0" color="0" x="{x + 230}" y="{y}" height="64" width="{vw}" format="{fmt}" name={nm(t, c)} edit.limit=0 edit.case=any {FONT} background.mode="1" background.color="536870912" )')
    lines.append(f'text(band=header alignment="1" text="备注" border="0" color="0" x="9" y="430" height="64" width="240" name=memo_t {FONT} background.mode="1" background.color="536870912" )')
    lines.append(f'column(band=header id={ids[nm(M, "memo")]} alignment="0" tabsequence=32766 border="0" color="0" x="259" y="430" height="64" width="3050" format="[general]" name={nm(M, "memo")} height.autosize=yes edit.limit=0 edit.case=any {FONT} background.mode="1" background.color="536870912" )')
    if ruled_head:
        rule = 'pen.style="0" pen.width="5" pen.color="0" background.mode="2" background.color="16777215"'
        # The rows of fields and the remark's row, each 80 high, the first
        # under the title and the last over the goods table's heading.
        tops = [186, 266, 346, 426, 494]
        for k, y in enumerate(tops[:-1]):
            lines.append(f'line(band=header x1="9" y1="{y}" x2="3309" y2="{y}" name=hr_{k} {rule} )')
        for k, x in enumerate((9, 234, 859, 1084, 1709, 1934, 2559, 2784, 3309)):
            lines.append(f'line(band=header x1="{x}" y1="186" x2="{x}" y2="426" name=vr_{k} {rule} )')
        for k, x in enumerate((9, 254, 3309)):
            lines.append(f'line(band=header x1="{x}" y1="426" x2="{x}" y2="494" name=vm_{k} {rule} )')
    table_cols = [('序号', None, 200), ('货物名称', (D, 'pjmc'), 500), ('批号', (D, 'gg'), 450), ('计量单位', (D, 'dw'), 300),
                  ('重量（吨）', (D, 'by_4'), 350), ('数量', (D, 'sl'), 350), ('仓库', (D, 'stock'), 450),
                  ('备注', (D, 'bz'), 700)]
    x = 9
    hy = 500
    for label, col, w in table_cols:
        lines.append(f'text(band=header alignment="2" text="{label}" border="0" color="0" x="{x}" y="{hy}" height="56" width="{w}" name=h_{x} {FONT} background.mode="1" background.color="536870912" )')
        if col is None:
            lines.append(f'compute(band=detail alignment="2" expression="getrow()" border="0" color="0" x="{x}" y="4" height="64" width="{w}" format="[general]" name=line_no {FONT} background.mode="1" background.color="536870912" )')
        else:
            t, c = col
            fmt = '0.00' if c == 'sl' else ('#,##0.00' if c == 'by_4' else '[general]')
            align = '1' if c in ('sl', 'by_4') else '0'
            lines.append(f'column(band=detail id={ids[nm(t, c)]} alignment="{align}" tabsequence=32766 border="0" color="0" x="{x}" y="4" height="64" width="{w}" format="{fmt}" name={nm(t, c)} edit.limit=0 edit.case=any {FONT} background.mode="1" background.color="536870912" )')
        lines.append(f'line(band=detail x1="{x}" y1="0" x2="{x}" y2="72" name=v_{x} pen.style="0" pen.width="5" pen.color="0" background.mode="2" background.color="16777215" )')
        lines.append(f'line(band=header x1="{x}" y1="{hy - 6}" x2="{x}" y2="559" name=hv_{x} pen.style="0" pen.width="5" pen.color="0" background.mode="2" background.color="16777215" )')
        x += w
    lines.append(f'line(band=detail x1="{x}" y1="0" x2="{x}" y2="72" name=v_end pen.style="0" pen.width="5" pen.color="0" background.mode="2" background.color="16777215" )')
    lines.append(f'line(band=header x1="{x}" y1="{hy - 6}" x2="{x}" y2="559" name=hv_end pen.style="0" pen.width="5" pen.color="0" background.mode="2" background.color="16777215" )')
    lines.append(f'line(band=detail x1="9" y1="72" x2="{x}" y2="72" name=h_bottom pen.style="0" pen.width="5" pen.color="0" background.mode="2" background.color="16777215" )')
    lines.append(f'line(band=header x1="9" y1="{hy - 6}" x2="{x}" y2="{hy - 6}" name=h_top pen.style="0" pen.width="5" pen.color="0" background.mode="2" background.color="16777215" )')
    lines.append(f'line(band=header x1="9" y1="559" x2="{x}" y2="559" name=h_head pen.style="0" pen.width="5" pen.color="0" background.mode="2" background.color="16777215" )')
    lines.append(f'text(band=footer alignment="0" text="经手人签名：" border="0" color="0" x="9" y="16" height="64" width="400" name=sign_t {FONT} background.mode="1" background.color="536870912" )')
    lines.append(f'text(band=footer alignment="1" text="操作员:" border="0" color="0" x="1300" y="16" height="64" width="250" name=human_t {FONT} background.mode="1" background.color="536870912" )')
    lines.append(f'column(band=footer id={ids[nm(M, "human")]} alignment="0" tabsequence=32766 border="0" color="0" x="1560" y="16" height="64" width="500" format="[general]" name={nm(M, "human")} edit.limit=0 edit.case=any {FONT} background.mode="1" background.color="536870912" )')
    lines.append(f'text(band=footer alignment="1" text="页号:" border="0" color="0" x="2500" y="16" height="64" width="200" name=page_t {FONT} background.mode="1" background.color="536870912" )')
    lines.append(f'compute(band=footer alignment="0" expression="page()" border="0" color="0" x="2710" y="16" height="64" width="200" format="[general]" name=page_no {FONT} background.mode="1" background.color="536870912" )')
    write(name, lines)


def find_list(name, t, number_label, party):
    """The find list of a document dialog: one row per stored header."""
    cols = [('yw_code', 'char(20)'), ('yw_date', 'datetime'), ('human', 'char(10)'), ('memo', 'char(200)'),
            ('checkstates', 'char(1)'), ('isprint', 'char(1)'), ('selfno', 'char(50)'), ('salesman', 'char(20)'),
            ('supplier_code', 'char(20)'), ('supplier_name', 'char(60)'), ('stockcode', 'char(20)'),
            ('totalmoney', 'decimal(2)'), ('装卸费', 'decimal(2)'), ('仓储费', 'decimal(2)'), ('运输费', 'decimal(2)'),
            ('其他费用', 'decimal(2)'), ('carno', 'char(50)'), ('drivername', 'char(50)')]
    ids = {c: i + 1 for i, (c, _) in enumerate(cols)}
    types = dict(cols)
    out = [f'column=(type={typ} updatewhereclause=yes name={c} dbname="{t}.{c}" )' for c, typ in cols]
    sel = ', '.join(c for c, _ in cols)
    lines = ['release 9;', f'// The find list of the documents in {t}.',
             HEAD.format(color='16777215', proc='1', title='记录定位', extra='grid.lines=0 selected.mouse=no '),
             'header(height=80 color="536870912" )', 'summary(height=76 color="536870912" )',
             'footer(height=0 color="536870912" )', 'detail(height=72 color="536870912" )',
             'table(' + '\n '.join(out) + f'\n retrieve="SELECT {sel}\n  FROM {t}\n ORDER BY yw_date, yw_code" )']
    hl = '16777215~tif(getrow()=currentRow(),RGB(102,147,251) ,rgb(255,255,255))'
    lines.append(f'text(band=header alignment="2" text="序号" border="6" color="0" x="9" y="8" height="64" width="160" name=compute_1_t {FONT} background.mode="1" background.color="536870912" )')
    lines.append(f'compute(band=detail alignment="2" expression="getrow()" border="0" color="0" x="9" y="4" height="64" width="160" format="[general]" name=compute_1 {FONT} background.mode="0" background.color="{hl}" )')
    shown = [('审核', 'checkstates', 140), ('打印', 'isprint', 140), (number_label, 'yw_code', 680),
             ('单据日期', 'yw_date', 580), ('自编号', 'selfno', 300), (party + '编号', 'supplier_code', 300),
             (party + '名称', 'supplier_name', 500), ('总费用', 'totalmoney', 300), ('装卸费', '装卸费', 260),
             ('仓储费', '仓储费', 260), ('运输费', '运输费', 260), ('其他费用', '其他费用', 260),
             ('车牌号', 'carno', 300), ('驾驶员姓名', 'drivername', 300), ('操作人', 'human', 240), ('备注', 'memo', 600)]
    x = 178
    for label, c, w in shown:
        typ = types[c]
        if c in ('checkstates', 'isprint'):
            edit = edit_for(c, typ, 'check')
        else:
            edit = f'edit.limit={limit(typ)} edit.case=any edit.autoselect=yes'
        fmt = '[shortdate] [time]' if typ == 'datetime' else ('0.00' if typ.startswith('decimal') else '[general]')
        align = '1' if typ.startswith('decimal') else '0'
        lines.append(f'text(band=header alignment="2" text="{label}" border="6" color="0" x="{x}" y="8" height="64" width="{w}" name={c}_t {FONT} background.mode="1" background.color="536870912" )')
        lines.append(f'column(band=detail id={ids[c]} alignment="{align}" tabsequence=32766 border="0" color="0" x="{x}" y="4" height="64" width="{w}" format="{fmt}" name={c} {edit} {FONT} background.mode="1" background.color="536870912" )')
        if typ.startswith('decimal'):
            lines.append(f'compute(band=summary alignment="1" expression="sum({c} for all)" border="0" color="0" x="{x}" y="8" height="60" width="{w}" format="0.00" name=sum_{ids[c]} {FONT} background.mode="1" background.color="536870912" )')
        x += w + 9
    write(name, lines)

if __name__ == '__main__':
    os.makedirs(OUT, exist_ok=True)
    main_form()
    detail_grid()
    main_form('dw_car_boutique_xs_storage_main', 'kivu_boutique_storage_main_xs', '销售出库', '出库登记', '出库日期')
    detail_grid('dw_car_boutique_xs_storage_detail', 'kivu_boutique_storage_detail_xs', '销售出库', '重量（吨）')
    print_form('dw_car_boutique_cg_storage_print', 'kivu_boutique_storage_main', 'kivu_boutique_storage_detail', '采购入库单', '采购入库',
               general=('装卸费', 'totalmoney'))
    print_form('dw_car_boutique_xs_storage_print', 'kivu_boutique_storage_main_xs', 'kivu_boutique_storage_detail_xs', '出库单', '销售出库',
               ruled_head=True)
    find_list('dw_car_boutique_cg_storage_find', 'kivu_boutique_storage_main', '采购单号', '供应商')
    find_list('dw_car_boutique_xs_storage_find', 'kivu_boutique_storage_main_xs', '出库单号', '客户')
    ledger()
    warehouses()
    pay_types()
    warehouse_register()
