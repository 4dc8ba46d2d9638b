#!/usr/bin/env python3
# Writes the data-window objects of the goods purchase return and of the
# pickers of the goods documents into resources/dw (the shared pieces come
# from make_dw.py).
from make_dw import FONT, HL, HEAD, write, table, limit, edit_for, drop_list

M = 'kivu_boutique_return_main'
D = 'kivu_boutique_return_detail'
MAIN = [('yw_code', 'char(20)'), ('yw_date', 'datetime'), ('human', 'char(10)'), ('memo', 'char(200)'),
        ('supplier_code', 'char(20)'), ('supplier_name', 'char(60)'), ('checkstates', 'char(1)'),
        ('checkman', 'char(20)'), ('checkdate', 'datetime'), ('isprint', 'char(1)'), ('printman', 'char(20)'),
        ('printdate', 'datetime'), ('selfno', 'char(50)'), ('salesman', 'char(20)'), ('settlekind', 'char(50)'),
        ('stockcode', 'char(60)'), ('xh', 'long'), ('totalmoney', 'decimal(2)'), ('havechalk', 'char(1)'),
        ('havechalkman', 'char(20)'), ('havechalkdate', 'datetime')]
DETAIL = [('xh', 'long'), ('yw_code', 'char(20)'), ('pjbm', 'char(20)'), ('pjmc', 'char(60)'), ('gg', 'char(50)'),
          ('dw', 'char(20)'), ('sl', 'decimal(0)'), ('dj', 'decimal(2)'), ('je', 'decimal(2)'), ('bz', 'char(20)'),
          ('cgj', 'decimal(2)'), ('stock', 'char(60)'), ('cx', 'char(50)')]
BG = 'background.mode="1" background.color="536870912"'


def main_form():
    lines = ['release 9;', '// 精品采购退货: the header of one purchase return.',
             HEAD.format(color='67108864', proc='0', title='精品采购退货', extra=''),
             'header(height=0 color="536870912" )', 'summary(height=0 color="536870912" )',
             'footer(height=0 color="536870912" )', 'detail(height=610 color="536870912" )',
             table(M, MAIN, 'yw_code = :as_ywcode', ['as_ywcode'], update=True, keys=('yw_code', 'xh'), identity=('xh',))]
    ids = {c: i + 1 for i, (c, _) in enumerate(MAIN)}
    types = dict(MAIN)
    lines.append(f'text(band=detail alignment="2" text="采购退货" border="0" color="16711680" x="1600" y="8" height="100" width="800" name=t_9 font.face="宋体" font.height="-16" font.weight="700" font.family="2" font.pitch="2" font.charset="134" background.mode="1" background.color="536870912" )')
    lines.append(f'text(band=detail alignment="2" text="审    核" border="0" color="255" x="3450" y="300" height="100" width="560" name=t_sh visible="0" font.face="隶书" font.height="-18" font.weight="400" font.family="2" font.pitch="2" font.charset="134" background.mode="1" background.color="536870912" )')
    # label, column, tab order (0: filled by the window), edit kind, format,
    # width. The supplier row leaves room for the supplier button "..." at
    # x 2149 (the window's cb_1), between the rows above and below it.
    rows = [
        [('采购单号', 'yw_code', 0, None, '[general]', 700), ('采购日期', 'yw_date', 10, None, '[shortdate] [time]', 700),
         ('自编号', 'selfno', 20, None, '[general]', 700)],
        [('售车客户编号', 'supplier_code', 0, None, '[general]', 700), ('名称', 'supplier_name', 0, None, '[general]', 640),
         ('仓库', 'stockcode', 40, ('dddw', 'd_jh_fb_ck', 'mc'), '[general]', 700)],
        [('备注', 'memo', 60, None, '[general]', 2840)],
        [('录入人', 'human', 0, None, '[general]', 700), ('业务员', 'salesman', 30, ('dddw', 'ddw_basic_salesman_type', 'salesman'), '[general]', 700),
         ('付款方式', 'settlekind', 50, ('dddw', 'ddw_pay_type', 'name'), '[general]', 700)],
        [('审核人', 'checkman', 0, None, '[general]', 700), ('审核日期', 'checkdate', 0, None, '[shortdate] [time]', 700),
         ('合计金额', 'totalmoney', 0, None, '0.00', 700)],
        [('审核', 'checkstates', 0, 'check', '[general]', 200), ('入账', 'havechalk', 0, 'check', '[general]', 200),
         ('打印', 'isprint', 0, 'check', '[general]', 200)],
    ]
    slots = [10, 1090, 2330]
    for row, fields in enumerate(rows):
        y = 120 + row * 84
        for col, (label, c, tab, kind, fmt, width) in enumerate(fields):
            lx = slots[col]
            x = lx + 370
            lines.append(f'text(band=detail alignment="1" text="{label}" border="0" color="33554432" x="{lx}" y="{y + 6}" height="56" width="360" name={c}_t {FONT} {BG} )')
            bg = '67108864' if tab == 0 and kind != 'check' else '16777215'
            align = '1' if types[c].startswith('decimal') else '0'
            lines.append(f'column(band=detail id={ids[c]} alignment="{align}" tabsequence={tab if tab else 32766} border="5" color="33554432" x="{x}" y="{y}" height="64" width="{width}" format="{fmt}" name={c} {edit_for(c, types[c], kind)} {FONT} background.mode="2" background.color="{bg}" )')
    write('dw_car_boutique_cg_return_main', lines)


def detail_grid():
    lines = ['release 9;', '// 采购退货明细: the part lines of one purchase return.',
             HEAD.format(color='16777215', proc='1', title='采购退货明细', extra='grid.lines=0 selected.mouse=no '),
             'header(height=80 color="536870912" )', 'summary(height=76 color="536870912" )',
             'footer(height=0 color="536870912" )', 'detail(height=72 color="536870912" )',
             table(D, DETAIL, 'yw_code = :as_ywcode', ['as_ywcode'], update=True, keys=('xh',), identity=('xh',))]
    ids = {c: i + 1 for i, (c, _) in enumerate(DETAIL)}
    types = dict(DETAIL)
    x = 9
    lines.append(f'text(band=header alignment="2" text="序号" border="6" color="0" x="{x}" y="8" height="64" width="160" name=compute_1_t {FONT} {BG} )')
    lines.append(f'compute(band=detail alignment="2" expression="getrow()" border="0" color="0" x="{x}" y="4" height="64" width="160" format="[general]" name=compute_1 {FONT} background.mode="0" background.color="{HL}" )')
    x += 169
    shown = [('车型', 'cx', 0, 300), ('配件编码', 'pjbm', 0, 400), ('配件名称', 'pjmc', 0, 480), ('规格', 'gg', 0, 360),
             ('单位', 'dw', 0, 200), ('数量', 'sl', 10, 260), ('单价', 'dj', 20, 300), ('金额', 'je', 0, 320),
             ('采购价', 'cgj', 0, 300), ('仓库', 'stock', 30, 420), ('备注', 'bz', 40, 360)]
    at = {}
    for label, c, tab, w in shown:
        at[c] = (x, w)
        typ = types[c]
        fmt = '[general]' if c in ('pjbm', 'sl') or not typ.startswith('decimal') else '0.00'
        align = '1' if typ.startswith('decimal') else '0'
        kind = ('dddw', 'd_jh_fb_ck', 'mc') if c == 'stock' else None
        lines.append(f'text(band=header alignment="2" text="{label}" border="6" color="0" x="{x}" y="8" height="64" width="{w}" name={c}_t {FONT} {BG} )')
        lines.append(f'column(band=detail id={ids[c]} alignment="{align}" tabsequence={tab if tab else 32766} border="0" color="0" x="{x}" y="4" height="64" width="{w}" format="{fmt}" name={c} {edit_for(c, typ, kind)} {FONT} {BG} )')
        x += w + 9
    px, pw = at['pjbm']
    lines.append(f'compute(band=summary alignment="0" expression="\'共\'+COUNT(  pjbm )+\'条数据\'" border="0" color="0" x="{px}" y="8" height="60" width="{pw}" format="[general]" name=compute_count {FONT} {BG} )')
    sx, sw = at['sl']
    lines.append(f'compute(band=summary alignment="1" expression="sum(  sl  for all )" border="0" color="0" x="{sx}" y="8" height="60" width="{sw}" format="[general]" name=compute_sl {FONT} {BG} )')
    jx, jw = at['je']
    lines.append(f'compute(band=summary alignment="1" expression="sum(  je   for all )" border="0" color="0" x="{jx}" y="8" height="60" width="{jw}" format="0.00" name=sum {FONT} {BG} )')
    write('dw_car_boutique_cg_return_detail', lines)


def find_list():
    cols = [('yw_code', 'char(20)'), ('yw_date', 'datetime'), ('human', 'char(10)'), ('memo', 'char(200)'),
            ('checkstates', 'char(1)'), ('isprint', 'char(1)'), ('selfno', 'char(50)'), ('salesman', 'char(20)'),
            ('supplier_code', 'char(20)'), ('supplier_name', 'char(60)'), ('stockcode', 'char(60)')]
    ids = {c: i + 1 for i, (c, _) in enumerate(cols)}
    types = dict(cols)
    out = [f'column=(type={typ} updatewhereclause=yes name={c} dbname="{M}.{c}" )' for c, typ in cols]
    sel = ', '.join(c for c, _ in cols)
    lines = ['release 9;', f'// The find list of the purchase returns.',
             HEAD.format(color='16777215', proc='1', title='记录定位', extra='grid.lines=0 selected.mouse=no '),
             'header(height=80 color="536870912" )', 'summary(height=0 color="536870912" )',
             'footer(height=0 color="536870912" )', 'detail(height=72 color="536870912" )',
             'table(' + '\n '.join(out) + f'\n retrieve="SELECT {sel}\n  FROM {M}\n ORDER BY yw_date, yw_code" )']
    hl = '16777215~tif(getrow()=currentRow(),RGB(102,147,251) ,rgb(255,255,255))'
    lines.append(f'text(band=header alignment="2" text="序号" border="6" color="0" x="9" y="8" height="64" width="160" name=compute_1_t {FONT} {BG} )')
    lines.append(f'compute(band=detail alignment="2" expression="getrow()" border="0" color="0" x="9" y="4" height="64" width="160" format="[general]" name=compute_1 {FONT} background.mode="0" background.color="{hl}" )')
    shown = [('审核', 'checkstates', 140), ('打印', 'isprint', 140), ('单据编号', 'yw_code', 680),
             ('自编号', 'selfno', 300), ('单据日期', 'yw_date', 580), ('供应商编号', 'supplier_code', 300),
             ('供应商名称', 'supplier_name', 500), ('业务员', 'salesman', 260), ('仓库', 'stockcode', 400),
             ('操作人', 'human', 240), ('备注', 'memo', 600)]
    x = 178
    for label, c, w in shown:
        typ = types[c]
        edit = edit_for(c, typ, 'check') if c in ('checkstates', 'isprint') else f'edit.limit={limit(typ)} edit.case=any edit.autoselect=yes'
        fmt = '[shortdate] [time]' if typ == 'datetime' else '[general]'
        lines.append(f'text(band=header alignment="2" text="{label}" border="6" color="0" x="{x}" y="8" height="64" width="{w}" name={c}_t {FONT} {BG} )')
        lines.append(f'column(band=detail id={ids[c]} alignment="0" tabsequence=32766 border="0" color="0" x="{x}" y="4" height="64" width="{w}" format="{fmt}" name={c} {edit} {FONT} {BG} )')
        x += w + 9
    write('dw_car_boutique_cg_return_find', lines)


def print_form():
    cols = [(M, 'yw_code', 'char(20)'), (M, 'yw_date', 'datetime'), (M, 'selfno', 'char(50)'),
            (M, 'supplier_code', 'char(20)'), (M, 'supplier_name', 'char(60)'), (M, 'salesman', 'char(20)'),
            (M, 'stockcode', 'char(60)'), (M, 'human', 'char(10)'), (M, 'memo', 'char(200)'),
            (M, 'settlekind', 'char(50)'), (D, 'cx', 'char(50)'), (D, 'pjbm', 'char(20)'), (D, 'pjmc', 'char(60)'),
            (D, 'stock', 'char(60)'), (D, 'gg', 'char(50)'), (D, 'sl', 'decimal(0)'), (D, 'dj', 'decimal(2)'),
            (D, 'dw', 'char(20)'), (D, 'je', 'decimal(2)'), (M, 'totalmoney', 'decimal(2)')]
    nm = lambda t, c: f'{t}_{c}'
    ids = {nm(t, c): i + 1 for i, (t, c, _) in enumerate(cols)}
    out = [f'column=(type={typ} updatewhereclause=yes name={nm(t, c)} dbname="{t}.{c}" )' for t, c, typ in cols]
    sel = ', '.join(f'{t}.{c}' for t, c, _ in cols)
    title = '采购退货单'
    lines = ['release 9;', f'// The printed purchase return "{title}": header and stored part lines.',
             HEAD.format(color='16777215', proc='0', title=title, extra=''),
             'header(height=559 color="536870912" )', 'summary(height=90 color="536870912" )',
             'footer(height=100 color="536870912" )', 'detail(height=72 color="536870912" )',
             'table(' + '\n '.join(out) + f'\n retrieve="SELECT {sel}\n  FROM {M}, {D}\n WHERE {M}.yw_code = {D}.yw_code AND {M}.yw_code LIKE :yw_code\n ORDER BY {D}.xh" arguments=(("yw_code", string)) )']
    big = 'font.face="黑体" font.height="-16" font.weight="700" font.family="2" font.pitch="2" font.charset="134"'
    lines.append(f'compute(band=header alignment="2" expression="gf_zgs()" border="0" color="0" x="9" y="8" height="64" width="3300" format="[general]" name=company {FONT} {BG} )')
    lines.append(f'text(band=header alignment="2" text="{title}" border="0" color="0" x="9" y="72" height="116" width="3300" name=title_t {big} {BG} )')
    rows = [[('单号', 'yw_code', '[general]'), ('日期', 'yw_date', '[shortdate] [time]'), ('自编号', 'selfno', '[general]'),
             ('业务员', 'salesman', '[general]')],
            [('供应商编码', 'supplier_code', '[general]'), ('供应商', 'supplier_name', '[general]'),
             ('仓库', 'stockcode', '[general]'), ('付款方式', 'settlekind', '[general]')]]
    for r, fields in enumerate(rows):
        y = 190 + r * 80
        for k, (label, c, fmt) in enumerate(fields):
            # Label and value widths per column: the first holds 供应商编码 and
            # a full number, the second a date with its time.
            x, lw, vw = ((9, 340, 610), (970, 200, 620), (1800, 200, 500), (2510, 260, 540))[k]
            lines.append(f'text(band=header alignment="1" text="{label}" border="0" color="0" x="{x}" y="{y}" height="64" width="{lw}" name={nm(M, c)}_t {FONT} {BG} )')
            lines.append(f'column(band=header id={ids[nm(M, c)]} alignment="0" tabsequence=32766 border="0" color="0" x="{x + lw + 10}" y="{y}" height="64" width="{vw}" format="{fmt}" name={nm(M, c)} edit.limit=0 edit.case=any {FONT} {BG} )')
    lines.append(f'text(band=header alignment="1" text="备注" border="0" color="0" x="9" y="350" height="64" width="340" name=memo_t {FONT} {BG} )')
    lines.append(f'column(band=header id={ids[nm(M, "memo")]} alignment="0" tabsequence=32766 border="0" color="0" x="359" y="350" height="64" width="2950" format="[general]" name={nm(M, "memo")} height.autosize=yes edit.limit=0 edit.case=any {FONT} {BG} )')
    table_cols = [('序号', None, 200), ('配件编码', 'pjbm', 400), ('配件名称', 'pjmc', 560), ('规格', 'gg', 400),
                  ('车型', 'cx', 400), ('单位', 'dw', 240), ('数量', 'sl', 300), ('单价', 'dj', 360), ('金额', 'je', 440)]
    x = 9
    hy = 490
    at = {}
    for label, c, w in table_cols:
        at[c] = (x, w)
        lines.append(f'text(band=header alignment="2" text="{label}" border="0" color="0" x="{x}" y="{hy}" height="56" width="{w}" name=h_{x} {FONT} {BG} )')
        if c is None:
            lines.append(f'compute(band=detail alignment="2" expression="getrow()" border="0" color="0" x="{x}" y="4" height="64" width="{w}" format="[general]" name=line_no {FONT} {BG} )')
        else:
            fmt = '0.00' if c == 'je' else '[general]'
            align = '1' if c in ('sl', 'dj', 'je') else '0'
            lines.append(f'column(band=detail id={ids[nm(D, c)]} alignment="{align}" tabsequence=32766 border="0" color="0" x="{x}" y="4" height="64" width="{w}" format="{fmt}" name={nm(D, c)} edit.limit=0 edit.case=any {FONT} {BG} )')
        lines.append(f'line(band=detail x1="{x}" y1="0" x2="{x}" y2="72" name=v_{x} pen.style="0" pen.width="5" pen.color="0" background.mode="2" background.color="16777215" )')
        lines.append(f'line(band=header x1="{x}" y1="{hy - 6}" x2="{x}" y2="559" name=hv_{x} pen.style="0" pen.width="5" pen.color="0" background.mode="2" background.color="16777215" )')
        x += w
    end = x
    lines.append(f'line(band=header x1="{end}" y1="{hy - 6}" x2="{end}" y2="559" name=hv_end pen.style="0" pen.width="5" pen.color="0" background.mode="2" background.color="16777215" )')
    lines.append(f'line(band=detail x1="{end}" y1="0" x2="{end}" y2="72" name=v_end pen.style="0" pen.width="5" pen.color="0" background.mode="2" background.color="16777215" )')
    lines.append(f'line(band=detail x1="9" y1="72" x2="{end}" y2="72" name=h_bottom pen.style="0" pen.width="5" pen.color="0" background.mode="2" background.color="16777215" )')
    lines.append(f'line(band=header x1="9" y1="{hy - 6}" x2="{end}" y2="{hy - 6}" name=h_top pen.style="0" pen.width="5" pen.color="0" background.mode="2" background.color="16777215" )')
    lines.append(f'line(band=header x1="9" y1="559" x2="{end}" y2="559" name=h_head pen.style="0" pen.width="5" pen.color="0" background.mode="2" background.color="16777215" )')
    # The totals line: the header's total in words, the quantity and the
    # amount of the lines.
    lines.append(f'text(band=summary alignment="0" text="合计:" border="0" color="0" x="9" y="12" height="64" width="190" name=total_t {FONT} {BG} )')
    lines.append(f'text(band=summary alignment="1" text="(大写)" border="0" color="0" x="209" y="12" height="64" width="200" name=upper_t {FONT} {BG} )')
    lines.append(f'compute(band=summary alignment="0" expression="f_amount_upper( kivu_boutique_return_main_totalmoney)" border="0" color="0" x="419" y="12" height="64" width="1960" format="[general]" name=amount_upper {FONT} {BG} )')
    sx, sw = at['sl']
    lines.append(f'compute(band=summary alignment="1" expression="sum(  kivu_boutique_return_detail_sl for all)" border="0" color="0" x="{sx}" y="12" height="64" width="{sw}" format="[general]" name=sum_sl {FONT} {BG} )')
    jx, jw = at['je']
    lines.append(f'compute(band=summary alignment="1" expression="sum (kivu_boutique_return_detail_je for all)" border="0" color="0" x="{jx}" y="12" height="64" width="{jw}" format="[General]" name=sum_je {FONT} {BG} )')
    lines.append(f'text(band=footer alignment="0" text="经手人签名：" border="0" color="0" x="9" y="16" height="64" width="400" name=sign_t {FONT} {BG} )')
    lines.append(f'text(band=footer alignment="1" text="操作员:" border="0" color="0" x="1300" y="16" height="64" width="250" name=human_t {FONT} {BG} )')
    lines.append(f'column(band=footer id={ids[nm(M, "human")]} alignment="0" tabsequence=32766 border="0" color="0" x="1560" y="16" height="64" width="500" format="[general]" name={nm(M, "human")} edit.limit=0 edit.case=any {FONT} {BG} )')
    lines.append(f'text(band=footer alignment="1" text="页号:" border="0" color="0" x="2500" y="16" height="64" width="200" name=page_t {FONT} {BG} )')
    lines.append(f'compute(band=footer alignment="0" expression="page()" border="0" color="0" x="2710" y="16" height="64" width="200" format="[general]" name=page_no {FONT} {BG} )')
    write('dw_car_boutique_cg_return_print', lines)


def salesmen():
    """The salesmen offered to a return: the operators, as the parts
    documents offer them, kept where the operators are kept."""
    drop_list('ddw_basic_salesman_type', ['Drop-down of the salesmen: the operators (by id), as the parts documents offer them.'],
              "table(column=(type=char(20) updatewhereclause=yes name=salesman dbname=\"t_bt_operator.vch_operid\" )\n retrieve=\"SELECT vch_operID AS salesman\n  FROM t_bt_operator\n ORDER BY vch_operID\" )",
              '业务员', 'salesman', 700, 'edit.limit=20 edit.case=any edit.autoselect=yes edit.displayonly=yes')


def picker(name, t, comment, cols, where, order):
    """A picker's list: the given columns (name, type, heading, width),
    narrowed by one pattern argument."""
    lines = ['release 9;', f'// {comment}',
             HEAD.format(color='16777215', proc='1', title='', extra='grid.lines=0 selected.mouse=no '),
             'header(height=80 color="536870912" )', 'summary(height=0 color="536870912" )',
             'footer(height=0 color="536870912" )', 'detail(height=72 color="536870912" )']
    tb = table(t, [(c, typ) for c, typ, _, _ in cols], where, ['as_pattern'])
    tb = tb.replace('" arguments=', f'\n ORDER BY {order}" arguments=')
    lines.append(tb)
    hl = '16777215~tif(getrow()=currentRow(),RGB(102,147,251) ,rgb(255,255,255))'
    lines.append(f'text(band=header alignment="2" text="序号" border="6" color="0" x="9" y="8" height="64" width="160" name=compute_1_t {FONT} {BG} )')
    lines.append(f'compute(band=detail alignment="2" expression="getrow()" border="0" color="0" x="9" y="4" height="64" width="160" format="[general]" name=compute_1 {FONT} background.mode="0" background.color="{hl}" )')
    x = 178
    for i, (c, typ, label, w) in enumerate(cols):
        fmt = '0.00' if typ.startswith('decimal') else '[general]'
        align = '1' if typ.startswith('decimal') else '0'
        lines.append(f'text(band=header alignment="2" text="{label}" border="6" color="0" x="{x}" y="8" height="64" width="{w}" name=h_{i} {FONT} {BG} )')
        lines.append(f'column(band=detail id={i + 1} alignment="{align}" tabsequence=32766 border="0" color="0" x="{x}" y="4" height="64" width="{w}" format="{fmt}" name={c} edit.limit={limit(typ)} edit.case=any edit.autoselect=yes {FONT} {BG} )')
        x += w + 9
    write(name, lines)


if __name__ == '__main__':
    main_form()
    detail_grid()
    find_list()
    print_form()
    salesmen()
    picker('dw_company_data_query', 'ba_car_purchase_info', 'The customers of the goods documents (ba_car_purchase_info).',
           [('purchase_No', 'char(20)', '客户编号', 360), ('purchase_company', 'char(255)', '客户名称', 900),
            ('purchase_contacts', 'char(50)', '联系人', 300), ('purchase_phone', 'char(50)', '电话', 420)],
           'purchase_No LIKE :as_pattern OR purchase_company LIKE :as_pattern', 'purchase_No')
    picker('dw_qxqp_gonghuoshang_select', 'BA_qxqp_repair_gonghuoshang_info', 'The suppliers of the repair shop.',
           [('gys_type', 'char(20)', '供应商编号', 400), ('gys_name', 'char(60)', '供应商名称', 1000)],
           'gys_type LIKE :as_pattern OR gys_name LIKE :as_pattern', 'gys_type')
    picker('dw_car_boutique_part_select', 'ba_car_partinfo_list', 'The parts archive, to pick the parts of a return.',
           [('配件编码', 'char(100)', '配件编码', 360), ('配件名称', 'char(100)', '配件名称', 480),
            ('配件规格', 'char(100)', '规格', 320), ('所属车型', 'char(100)', '车型', 320), ('单位', 'char(10)', '单位', 180),
            ('进价', 'decimal(2)', '进价', 240)],
           '配件编码 LIKE :as_pattern OR 配件名称 LIKE :as_pattern', '配件编码')
