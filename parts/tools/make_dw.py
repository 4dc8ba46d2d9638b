#!/usr/bin/env python3
# Writes the data-window objects of the parts archive into resources/dw.
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
import dwgen  # noqa: E402
OUT = dwgen.dw_folder(__file__)
FONT = dwgen.FONT
ARIAL = 'font.face="Arial" font.height="-9" font.weight="400" font.family="2" font.pitch="2" font.charset="134"'
HL = '16777215~tif(getrow()=currentRow(),RGB(255,213,141) ,rgb(255,255,255))'
TAIL = dwgen.TRAILER
T = 'ba_car_partinfo_list'
COLS = [('xh', 'long'), ('商品类别', 'char(50)'), ('配件编码', 'char(100)'), ('配件名称', 'char(100)'),
        ('配件规格', 'char(100)'), ('单位', 'char(10)'), ('所属车型', 'char(100)'), ('供应商', 'char(100)'),
        ('进货单价', 'decimal(2)'), ('库存单价', 'decimal(2)'), ('期初数量', 'decimal(2)'), ('当前数量', 'decimal(2)'),
        ('库存上限', 'decimal(2)'), ('库存下限', 'decimal(2)'), ('备注', 'char(100)'), ('条码', 'char(50)'),
        ('拼音码', 'char(50)')]
TYPES = dict(COLS)
# The member record the sheet's detail pane edits, and the ten of its items
# that the part list carries (empty for a part) so that a saved member shows.
M = 'ba_car_member_info'
MEMBER = [('vch_memberno', 'char(20)', '会员编号:'), ('vch_membername', 'char(50)', '会员名称:'),
          ('ch_member_typeno', 'char(10)', '会员类型:'), ('vch_linktel', 'char(30)', '联系电话:'),
          ('ch_cardflag', 'char(1)', '发卡标志:'), ('dt_limit', 'datetime', '有效期:'),
          ('num_limit', 'decimal(2)', '限额:'), ('vch_create_operid', 'char(20)', '建档人:'),
          ('dt_create', 'datetime', '建档日期:'), ('ch_state', 'char(1)', '状态:')]
SQLTYPE = {'datetime': 'TIMESTAMP', 'decimal(2)': 'DECIMAL(18,2)'}


def null_item(name, typ):
    sql = SQLTYPE.get(typ) or 'VARCHAR(%s)' % typ[5:-1]
    return f'CAST(NULL AS {sql}) AS {name}'


AMOUNTS = {'进货单价', '库存单价', '期初数量', '当前数量', '库存上限', '库存下限'}


def table(cols, update):
    out = []
    for i, (name, typ) in enumerate(cols):
        extra = ''
        if update:
            extra = ' key=yes identity=yes' if name == 'xh' else ' update=yes'
        out.append(f'column=(type={typ}{extra} updatewhereclause=yes name={name} dbname="{T}.{name}" )')
    return 'table(' + '\n '.join(out)


def limit(name):
    t = TYPES[name]
    return t[5:-1] if t.startswith('char(') else '0'


def grid(name, title, comment, cols, shown, where, args, update, count, members=False):
    lines = ['release 9;', f'// {comment}',
             f'datawindow(units=0 timer_interval=0 color=16777215 processing=1 print.documentname="{title}" print.orientation=0 print.margin.left=110 print.margin.right=110 print.margin.top=96 print.margin.bottom=96 print.paper.source=0 print.paper.size=0 print.prompt=no print.preview.buttons=no grid.lines=0 selected.mouse=no )',
             'header(height=80 color="536870912" )',
             'summary(height=%d color="536870912" )' % (76 if count else 0),
             'footer(height=0 color="536870912" )',
             'detail(height=72 color="536870912" )']
    sel = ', '.join(c for c, _ in cols)
    tab = table(cols, update)
    if members:
        sel += ', ' + ', '.join(null_item(c, t) for c, t, _ in MEMBER)
        tab += ''.join(f'\n column=(type={t} name={c} dbname="{c}" )' for c, t, _ in MEMBER)
    upd = f' update="{T}" updatewhere=2 updatekeyinplace=no' if update else ''
    argtext = ', '.join(f'("{a}", string)' for a in args)
    lines.append(tab + f'\n retrieve="SELECT {sel}\n  FROM {T}\n WHERE {where}"{upd} arguments=({argtext}) )')
    hdr = '12639424' if update else '536870912'
    x = 9
    lines.append(f'text(band=header alignment="2" text="序号" border="6" color="0" x="{x}" y="8" height="64" width="206" name=compute_1_t {FONT} background.mode="0" background.color="{hdr}" )')
    lines.append(f'compute(band=detail alignment="2" expression="getrow()" border="0" color="0" x="{x}" y="4" height="64" width="206" format="[GENERAL]" name=compute_1 {FONT} background.mode="0" background.color="{HL}" )')
    x += 215
    ids = {c: i + 1 for i, (c, _) in enumerate(cols)}
    for c in shown:
        w = 360 if c in AMOUNTS else 480
        fmt = '#,##0.00' if c in AMOUNTS else '[general]'
        align = '1' if c in AMOUNTS else '0'
        bg = f'background.mode="0" background.color="{HL}"' if (c == '商品类别' and update) else 'background.mode="1" background.color="536870912"'
        lines.append(f'text(band=header alignment="2" text="{c}" border="6" color="0" x="{x}" y="8" height="64" width="{w}" name={c}_t {FONT} background.mode="0" background.color="{hdr}" )')
        lines.append(f'column(band=detail id={ids[c]} alignment="{align}" tabsequence=32766 border="0" color="0" x="{x}" y="4" height="64" width="{w}" format="{fmt}" name={c} edit.limit={limit(c)} edit.case=any edit.autoselect=yes edit.displayonly=yes {FONT} {bg} )')
        x += w + 9
    if count:
        lines.append(f'compute(band=summary alignment="0" expression="\'共\'+COUNT(  配件编码  )+\'条数据\'" border="0" color="0" x="9" y="8" height="60" width="900" format="[general]" name=compute_count {FONT} background.mode="1" background.color="536870912" )')
    write(name, lines)


def write(name, lines):
    dwgen.write_lines(OUT, name, lines)


def card():
    lines = ['release 9;', '// 配件信息: the card of one spare part.',
             'datawindow(units=0 timer_interval=0 color=67108864 processing=0 print.documentname="配件信息" print.orientation=0 print.margin.left=110 print.margin.right=110 print.margin.top=96 print.margin.bottom=96 print.paper.source=0 print.paper.size=0 print.prompt=no print.preview.buttons=no )',
             'header(height=0 color="536870912" )', 'summary(height=0 color="536870912" )',
             'footer(height=0 color="536870912" )', 'detail(height=780 color="536870912" )']
    sel = ', '.join(c for c, _ in COLS)
    lines.append(table(COLS, True) + f'\n retrieve="SELECT {sel}\n  FROM {T}\n WHERE 配件编码 = :as_pjbm" update="{T}" updatewhere=2 updatekeyinplace=no arguments=(("as_pjbm", string)) )')
    fields = [('商品类别', '商品类别:', 10, ('ddw_car_sptype', 'spname')),
              ('配件编码', '配件编码:', 20, None), ('配件名称', '配件名称:', 30, None),
              ('配件规格', '配件规格:', 40, None), ('单位', '单位:', 50, ('ddw_car_part_unit', 'part_unit')),
              ('所属车型', '所属车型:', 60, ('ddw_car_type', 'type')),
              ('供应商', '供应商:', 70, ('ddw_car_supplier', 'supplier')),
              ('进货单价', '进货单价:', 80, None), ('库存单价', '库存单价:', 90, None),
              ('期初数量', '期初数量:', 100, None), ('当前数量', '当前数量:', 110, None),
              ('备注', '备注:', 140, None), ('条码', '条码:', 150, None), ('拼音码', '拼音码', 160, None)]
    ids = {c: i + 1 for i, (c, _) in enumerate(COLS)}
    for i, (c, label, tab, dd) in enumerate(fields):
        colx = 0 if i % 2 == 0 else 1
        row = i // 2
        lx = 30 + colx * 1300
        x = lx + 400
        y = 30 + row * 100
        lines.append(f'text(band=detail alignment="1" text="{label}" border="0" color="33554432" x="{lx}" y="{y + 6}" height="56" width="380" name={c}_t {ARIAL} background.mode="1" background.color="536870912" )')
        if dd:
            edit = f'dddw.name={dd[0]} dddw.displaycolumn={dd[1]} dddw.datacolumn={dd[1]} dddw.percentwidth=100 dddw.lines=10 dddw.limit={limit(c)} dddw.allowedit=no dddw.useasborder=yes dddw.case=any dddw.vscrollbar=yes'
            fmt = '[general]'
        elif c in AMOUNTS:
            edit = 'editmask.mask="###,###.00" editmask.focusrectangle=no'
            fmt = '#,##0.00'
        else:
            edit = f'edit.limit={limit(c)} edit.case=any edit.autoselect=yes edit.autohscroll=yes'
            fmt = '[general]'
        align = '1' if c in AMOUNTS else '0'
        lines.append(f'column(band=detail id={ids[c]} alignment="{align}" tabsequence={tab} border="5" color="33554432" x="{x}" y="{y}" height="68" width="820" format="{fmt}" name={c} {edit} {ARIAL} background.mode="2" background.color="16777215" )')
    write('dw_car_partinfo_insert', lines)


def member():
    lines = ['release 9;', '// 会员信息: one member record; isnew is 1 for a record not stored yet.',
             'datawindow(units=0 timer_interval=0 color=67108864 processing=0 print.documentname="会员信息" print.orientation=0 print.margin.left=110 print.margin.right=110 print.margin.top=96 print.margin.bottom=96 print.paper.source=0 print.paper.size=0 print.prompt=no print.preview.buttons=no )',
             'header(height=0 color="536870912" )', 'summary(height=0 color="536870912" )',
             'footer(height=0 color="536870912" )', 'detail(height=580 color="536870912" )']
    cols = []
    for c, t, _ in MEMBER:
        key = ' key=yes' if c == 'vch_memberno' else ''
        cols.append(f'column=(type={t}{key} update=yes updatewhereclause=yes name={c} dbname="{M}.{c}" )')
    cols.append('column=(type=long updatewhereclause=no name=isnew dbname="isnew" initial="1" )')
    sel = ', '.join(c for c, _, _ in MEMBER) + ', 0 AS isnew'
    lines.append('table(' + '\n '.join(cols) + f'\n retrieve="SELECT {sel}\n  FROM {M}\n WHERE vch_memberno = :as_memberno" update="{M}" updatewhere=0 updatekeyinplace=no arguments=(("as_memberno", string)) )')
    for i, (c, t, label) in enumerate(MEMBER):
        lx = 30 + (i % 2) * 1300
        x = lx + 400
        y = 30 + (i // 2) * 100
        lines.append(f'text(band=detail alignment="1" text="{label}" border="0" color="33554432" x="{lx}" y="{y + 6}" height="56" width="380" name={c}_t {ARIAL} background.mode="1" background.color="536870912" )')
        if t == 'datetime':
            edit = 'editmask.mask="yyyy-mm-dd" editmask.focusrectangle=no'
            fmt = 'yyyy-mm-dd'
        elif t == 'decimal(2)':
            edit = 'editmask.mask="###,###.00" editmask.focusrectangle=no'
            fmt = '#,##0.00'
        else:
            edit = f'edit.limit={t[5:-1]} edit.case=any edit.autoselect=yes edit.autohscroll=yes'
            fmt = '[general]'
        lines.append(f'column(band=detail id={i + 1} alignment="0" tabsequence={(i + 1) * 10} border="5" color="33554432" x="{x}" y="{y}" height="68" width="820" format="{fmt}" name={c} {edit} {ARIAL} background.mode="2" background.color="16777215" )')
    write('dw_car_member_info', lines)


def dropdown(name, comment, table_, col, title, width):
    lines = ['release 9;', f'// {comment}',
             'datawindow(units=0 timer_interval=0 color=16777215 processing=1 print.documentname="" print.orientation=0 print.margin.left=110 print.margin.right=110 print.margin.top=96 print.margin.bottom=96 print.paper.source=0 print.paper.size=0 print.prompt=no print.preview.buttons=no grid.lines=0 selected.mouse=no )',
             'header(height=80 color="536870912" )', 'summary(height=0 color="536870912" )',
             'footer(height=0 color="536870912" )',
             'detail(height=72 color="16777215~tif(getrow()=currentRow(),RGB(102,147,251) ,rgb(255,255,255))" )',
             f'table(column=(type=char({width}) updatewhereclause=yes name={col} dbname="{table_}.{col}" )\n retrieve="SELECT {col}\n  FROM {table_}" )',
             f'text(band=header alignment="2" text="{title}" border="6" color="0" x="9" y="8" height="64" width="600" name={col}_t {FONT} background.mode="1" background.color="536870912" )',
             f'column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="0" x="9" y="4" height="64" width="600" format="[general]" name={col} edit.limit={width} edit.case=any edit.autoselect=yes edit.displayonly=yes {FONT} background.mode="1" background.color="536870912" )']
    write(name, lines)


grid('dw_car_partinfo_list', '配件信息', 'The parts of one category (a like-pattern; "%" for every category).',
     COLS, ['条码', '商品类别', '配件编码', '配件名称', '配件规格', '单位', '所属车型', '供应商', '进货单价', '库存单价',
            '期初数量', '当前数量', '库存上限', '库存下限', '拼音码', '备注'],
     "isnull(商品类别, '') like :as_lb escape '\\'", ['as_lb'], True, False, members=True)
grid('dw_car_part_stock_main', '配件库存', 'The stock query: parts by category, code, name and vehicle type.',
     [c for c in COLS if c[0] != 'xh'],
     ['商品类别', '配件编码', '配件名称', '条码', '配件规格', '单位', '所属车型', '供应商', '进货单价', '库存单价',
      '期初数量', '当前数量', '拼音码', '备注'],
     "isnull(商品类别, '') like :as_lb and isnull(配件编码, '') like :as_bm and isnull(配件名称, '') like :as_mc and isnull(所属车型, '') like :as_cx",
     ['as_lb', 'as_bm', 'as_mc', 'as_cx'], False, True)
card()
member()
dropdown('ddw_car_sptype', 'Drop-down of the part categories.', 'sys_sp_type', 'spname', '商品类别', 100)
dropdown('ddw_car_part_unit', 'Drop-down of the part units.', 'ba_car_part_unit_info', 'part_unit', '单位', 20)
dropdown('ddw_car_supplier', 'Drop-down of the suppliers.', 'ba_car_supplier_info', 'supplier', '供应商', 50)
