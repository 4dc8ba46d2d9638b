#!/usr/bin/env python3
"""Writes the data-window objects of the basic data (code tables, their
catalogue, the owning units) into resources/dw:

    python3 vehicles/tools/basedata_resources.py

The code-table grids share one form (a row number, the table's columns, xh
fetched but hidden); keeping them in one table here keeps them alike.
"""
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
import dwgen  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
DW = dwgen.dw_folder(__file__)

FONT = dwgen.FONT
BLUE = 'if(getrow()=currentRow(),RGB(102,147,251) ,rgb(255,255,255))'
YELLOW = 'if(getrow()=currentRow(),RGB(255,255,193) ,rgb(255,255,255))'
TRAILER = dwgen.TRAILER


def dbtype(t):
    if t == 'long':
        return 'long'
    if t == 'dt':
        return 'datetime'
    if t.startswith('c'):
        return 'char(%s)' % t[1:]
    if t.startswith('d'):
        return 'decimal(%s)' % t[1:]
    raise ValueError(t)


def limit(t):
    return t[1:] if t.startswith('c') else '0'


def width_of(t):
    if t.startswith('c'):
        n = int(t[1:])
        return max(300, min(1200, 30 * n + 100))
    return 400


def header(doc, processing, detail_h, detail_color='536870912', header_h=80, grid=True):
    out = ['release 9;']
    return out + [
        'datawindow(units=0 timer_interval=0 color=16777215 processing=%d print.documentname="%s" '
        'print.orientation=0 print.margin.left=110 print.margin.right=110 print.margin.top=96 '
        'print.margin.bottom=96 print.paper.source=0 print.paper.size=0 print.prompt=no '
        'print.preview.buttons=no%s )' % (processing, doc, ' grid.lines=0 selected.mouse=no' if grid else ''),
        'header(height=%d color="536870912" )' % header_h,
        'summary(height=0 color="536870912" )',
        'footer(height=0 color="536870912" )',
        'detail(height=%d color="%s" )' % (detail_h, detail_color),
    ]


def table_block(table, cols, keys, update_cols, retrieve, args=None, identity='xh', update=True):
    lines = []
    for i, (name, t, _label, opt) in enumerate(cols):
        parts = ['type=%s' % dbtype(t)]
        if update and name in update_cols:
            parts.append('update=yes')
        parts.append('updatewhereclause=yes')
        if update and name in keys:
            parts.append('key=yes')
        if name == identity:
            parts.append('identity=yes')
        if 'initial' in opt:
            parts.append('initial="%s"' % opt['initial'])
        if 'values' in opt:
            parts.append('values="%s"' % opt['values'])
        parts.append('name=%s dbname="%s.%s"' % (name, table, name))
        lines.append(('table(' if i == 0 else ' ') + 'column=(' + ' '.join(parts) + ' )')
    tail = ' retrieve="%s"' % retrieve
    if update:
        tail += ' update="%s" updatewhere=2 updatekeyinplace=no' % table
    if args:
        tail += ' arguments=(' + ' '.join('("%s", string)' % a for a in args) + ')'
    lines.append(tail + ' )')
    return lines


def edit_style(name, t, opt):
    if 'dddw' in opt:
        dd, col = opt['dddw']
        return ('dddw.name=%s dddw.displaycolumn=%s dddw.datacolumn=%s dddw.percentwidth=100 dddw.lines=10 '
                'dddw.limit=0 dddw.allowedit=no dddw.useasborder=yes dddw.case=any dddw.vscrollbar=yes'
                % (dd, col, col))
    if 'checkbox' in opt:
        return 'checkbox.text="" checkbox.on="Y" checkbox.off="N" checkbox.scale=no checkbox.threed=yes'
    if 'mask' in opt:
        return 'editmask.mask="%s" editmask.focusrectangle=no' % opt['mask']
    extra = ' edit.autovscroll=yes' if opt.get('multiline') else ''
    return 'edit.limit=%s edit.case=any edit.autoselect=yes%s' % (limit(t), extra)


def grid(name, table, cols, comment, shown=None, keys=('xh',), where='', doc='', hl=BLUE, note=None,
         update=True, update_cols=None, sort=None):
    """cols: (name, type, label or None, options) in the order selected."""
    byname = {c[0]: c for c in cols}
    if shown is None:
        shown = [c[0] for c in cols if c[2] is not None]
    if update_cols is None:
        update_cols = [c[0] for c in cols if c[0] != 'xh']
    header_h = 160 if note else 80
    ty = 88 if note else 8
    lines = header(doc, 1, 72, header_h=header_h)
    lines.insert(1, '// ' + comment)
    sql = 'SELECT ' + ', '.join(c[0] for c in cols) + '\n  FROM ' + table + (('\n ' + where) if where else '')
    block = table_block(table, cols, keys, update_cols, sql, update=update)
    if sort:
        block[-1] = block[-1][:-2] + ' sort="%s" )' % sort
    lines += block
    x = 9
    lines.append('text(band=header alignment="2" text="序号" border="6" color="0" x="%d" y="%d" height="64" '
                 'width="206" name=compute_1_t %s background.mode="0" background.color="12632256" )' % (x, ty, FONT))
    lines.append('compute(band=detail alignment="2" expression="getrow()" border="0" color="0" x="%d" y="4" '
                 'height="64" width="206" format="[GENERAL]" name=compute_1 %s background.mode="0" '
                 'background.color="16777215~t%s" )' % (x, FONT, hl))
    x += 215
    ids = {c[0]: i + 1 for i, c in enumerate(cols)}
    for tab, cname in enumerate(shown, start=1):
        c = byname[cname]
        t, label, opt = c[1], c[2], c[3]
        w = opt.get('width', width_of(t))
        lines.append('text(band=header alignment="2" text="%s" border="6" color="0" x="%d" y="%d" height="64" '
                     'width="%d" name=%s_t %s background.mode="0" background.color="12632256" )'
                     % (label, x, ty, w, cname, FONT))
        bg = opt.get('bg', '16777215')
        fmt = opt.get('format', '[general]')
        taborder = tab * 10
        style = edit_style(cname, t, opt) + (' edit.displayonly=yes' if opt.get('readonly') else '')
        lines.append('column(band=detail id=%d alignment="%s" tabsequence=%d border="0" color="0" x="%d" y="4" '
                     'height="64" width="%d" format="%s" name=%s %s %s background.mode="0" background.color="%s" )'
                     % (ids[cname], '1' if t.startswith('d') else '0', taborder, x, w, fmt, cname,
                        style, FONT, bg))
        x += w + 9
    if note:
        lines.append('text(band=header alignment="0" text="%s" border="0" color="255" x="9" y="8" height="64" '
                     'width="2000" name=note_t font.face="宋体" font.height="-9" font.weight="700" font.family="2" '
                     'font.pitch="2" font.charset="134" background.mode="1" background.color="536870912" )' % note)
    write(name, lines)


def write(name, lines):
    dwgen.write_lines(DW, name, lines)


X = 'xh', 'long', None, {}


def c(name, t, label, **opt):
    return (name, t, label, opt)


# layout, table, what it holds, columns after xh (xh first)
SIMPLE = [
    ('dw_car_type_info', 'ba_car_type_info', '车辆类型', [c('type', 'c50', '车辆类型')]),
    ('dw_car_insurance_info', 'ba_car_insurance_info', '保险类型', [c('insurance', 'c50', '保险类型')]),
    ('dw_car_insurance_company_info', 'ba_car_insurance_company_info', '保险公司',
     [c('insurance_company', 'c50', '保险公司')]),
    ('dw_car_oilno_info', 'ba_car_Oilno_info', '油料标号', [c('oil_no', 'c50', '油料标号')]),
    ('dw_car_pay_info', 'ba_car_pay_info', '付款方式', [c('pay', 'c50', '付款方式')]),
    ('dw_car_repair_info', 'ba_car_repair_info', '修理厂', [c('repair', 'c50', '修理厂')]),
    ('dw_car_maintain_info', 'ba_car_maintain_info', '保养项目', [c('maintain', 'c50', '保养项目')]),
    ('dw_car_accident_info', 'ba_car_accident_info', '事故责任', [c('accident', 'c50', '事故责任')]),
    ('dw_car_illegalitem_info', 'ba_car_Illegalitem_info', '违章项目', [c('illegal_item', 'c50', '违章项目')]),
    ('dw_car_cgs_info', 'ba_car_cgs_info', '车管所', [c('cgs', 'c50', '车管所')]),
    ('dw_car_charging_unit_info', 'ba_car_Charging_unit_info', '收费单位', [c('charging_unit', 'c50', '收费单位')]),
    ('dw_car_region_info', 'ba_car_region_info', '所在区域', [c('region', 'c50', '所在区域')]),
    ('dw_car_roadcard_info', 'ba_car_roadcard_info', '路卡类别', [c('cardtype', 'c50', '路卡类别')]),
    ('dw_car_department_info', 'ba_car_department_info', '部门', [c('department', 'c50', '部门')]),
    ('dw_car_driver_info', 'ba_car_driver_info', '驾驶员', [c('driver', 'c20', '驾驶员')]),
    ('dw_car_meterunit_info', 'ba_car_meterunit_info', '计量单位', [c('meterunit', 'c20', '计量单位')]),
    ('dw_car_part_unit_info', 'ba_car_part_unit_info', '配件单位', [c('part_unit', 'c20', '单位')]),
    ('dw_car_rate_info', 'ba_car_rate_info', '费率', [c('rate', 'd2', '费率', format='0.00')]),
    ('dw_car_sptype_info', 'sys_sp_type', '商品类别',
     [c('spname', 'c100', '商品类别'), c('memo', 'c200', '备注')]),
    ('dw_car_reason_info', 'ba_car_reason_info', '货物',
     [c('reason', 'c50', '货物名称'), c('category', 'c20', '货物类型'),
      c('unit', 'c20', '单位', dddw=('ddw_car_meterunit', 'meterunit'))]),
    ('dw_car_transportline_info', 'ba_car_transportline_info', '运输路线',
     [c('driverline', 'c100', '运输路线'), c('loadmil', 'd0', '载重公里'), c('noloadmil', 'd0', '空载公里'),
      c('memo', 'c200', '备注')]),
    ('dw_car_place_info', 'ba_car_place_info', '行车地点',
     [c('drive_place', 'c50', '行车地点'), c('lxr', 'c50', '联系人'), c('lxdh', 'c20', '联系电话'),
      c('price', 'd2', '运费单价', format='###,##0.00')]),
    ('dw_car_receipt_info', 'ba_car_receipt_info', '收货单位',
     [c('receipt_company', 'c255', '收货单位'), c('receipt_contacts', 'c50', '联系人'),
      c('receipt_phone', 'c50', '联系电话'), c('receipt_place', 'c200', '地址')]),
    ('dw_car_fuel_card_info', 'ba_car_fuel_card_info', '加油卡',
     [c('Fuel_card', 'c20', '加油卡号'), c('price', 'd2', '当前余额', format='###,##0.00')]),
]

for name, table, what, cols in SIMPLE:
    grid(name, table, [X] + cols, 'Code table of the %s (%s).' % (what, table), doc=what)

grid('dw_car_cost_info', 'ba_car_cost_info',
     [X, c('cost_item', 'c50', '费用项目'), c('memo', 'c200', '备注')],
     'Code table of the cost items; the three annual-inspection fees are kept out of it.',
     where="WHERE cost_item NOT IN ('行驶证年审', '二级维护年审', '营运证年审') OR cost_item IS NULL", doc='费用项目')
grid('dw_car_supplier_info', 'ba_car_supplier_info',
     [X, c('supplier', 'c50', '供应商'), c('ID', 'c50', '编号'), c('address', 'c50', '地址'), c('beizhu', 'c50', '备注')],
     'Code table of the suppliers; the number stands first.', shown=['ID', 'supplier', 'address', 'beizhu'],
     keys=('xh', 'ID'), doc='供应商')
grid('dw_car_purchase_info', 'ba_car_purchase_info',
     [X, c('purchase_No', 'c20', '编号', width=400), c('purchase_company', 'c255', '提货单位'),
      c('purchase_contacts', 'c50', '联系人'), c('purchase_phone', 'c50', '联系电话'),
      c('purchase_place', 'c200', '地址')],
     'Code table of the 提货单位 (ba_car_purchase_info), the customers of the goods documents, which find '
     'them by their number: the number stands first, required and unique.', doc='提货单位',
     note='使用说明：编号不能为空，必须唯一')
grid('dw_car_gasstation_info', 'ba_car_gasstation_info',
     [X, c('Gas_station', 'c50', '加油站'), c('Gas_address', 'c50', '地址'), c('beizhu', 'c255', '备注'),
      c('Gas_NO', 'c50', '编号')],
     'Code table of the filling stations; the number stands first.',
     shown=['Gas_NO', 'Gas_station', 'Gas_address', 'beizhu'], keys=('xh', 'Gas_NO'), doc='加油站',
     note='使用说明：编号和名称不能重复，必须唯一')
grid('dw_car_department', 'ba_car_department_info',
     [X, c('departno', 'c20', '部门编号'), c('department', 'c50', '部门名称'), c('memo', 'c200', '备注')],
     'The departments with their numbers and remarks.', doc='部门', hl=YELLOW)

# The catalogue of the maintenance window.
grid('dw_basic_csh_type_weihu', 'kivu_car_data_csh',
     [X, c('event_no', 'c4', None), c('event_name', 'c20', '数据项', readonly=True, width=700, bg='16777215~t' + BLUE),
      c('dw', 'c50', None)],
     'The catalogue of the code tables: caption and editing layout of each.', doc='数据项', sort='event_no A')


# Drop-downs over the code tables the owning units use.
def dropdown(name, table, col, t, label, comment, select=None):
    cols = [c(col, t, label)]
    lines = header('', 1, 72, detail_color='16777215~t' + BLUE)
    lines.insert(1, '// ' + comment)
    sql = select or 'SELECT %s\n  FROM %s' % (col, table)
    lines += table_block(table, cols, (), (), sql, update=False)
    lines.append('text(band=header alignment="2" text="%s" border="6" color="0" x="9" y="8" height="64" '
                 'width="700" name=%s_t %s background.mode="1" background.color="536870912" )' % (label, col, FONT))
    lines.append('column(band=detail id=1 alignment="0" tabsequence=32766 border="0" color="0" x="9" y="4" '
                 'height="64" width="700" format="[general]" name=%s edit.limit=%s edit.case=any '
                 'edit.autoselect=yes edit.displayonly=yes %s background.mode="1" background.color="536870912" )'
                 % (col, limit(t), FONT))
    write(name, lines)


dropdown('ddw_car_region', 'ba_car_region_info', 'region', 'c50', '所在区域', 'Drop-down of the regions.',
         'SELECT region\n  FROM ba_car_region_info\n ORDER BY xh')
dropdown('ddw_car_pay', 'ba_car_pay_info', 'pay', 'c50', '付款方式', 'Drop-down of the payment kinds.',
         'SELECT pay\n  FROM ba_car_pay_info\n ORDER BY xh')
dropdown('ddw_car_meterunit', 'ba_car_meterunit_info', 'meterunit', 'c20', '计量单位',
         'Drop-down of the units of measure.', 'SELECT meterunit\n  FROM ba_car_meterunit_info\n ORDER BY xh')
dropdown('ddw_car_department', 'ba_car_department_info', 'department', 'c50', '部门', 'Drop-down of the departments.',
         'SELECT department\n  FROM ba_car_department_info\n ORDER BY xh')
# The other drop-downs over the code tables: each shows and stores its name
# column, in the order the rows were entered (the fee registers write
# ddw_car_cgs, ddw_car_charging_unit, ddw_car_cost and ddw_car_roadcard).
for ddw, table, col, t, label, what in [
    ('ddw_car_repair', 'ba_car_repair_info', 'repair', 'c50', '修理厂', 'repair shops'),
    ('ddw_car_maintain', 'ba_car_maintain_info', 'maintain', 'c50', '保养项目', 'maintenance items'),
    ('ddw_car_steward', 'ba_car_steward_info', 'steward', 'c50', '乘务员', 'stewards'),
    ('ddw_car_reason', 'ba_car_reason_info', 'reason', 'c50', '货物名称', 'goods'),
    ('ddw_car_place', 'ba_car_place_info', 'drive_place', 'c50', '行车地点', 'driving destinations'),
    ('ddw_car_transportline', 'ba_car_transportline_info', 'driverline', 'c100', '运输路线', 'transport routes'),
]:
    dropdown(ddw, table, col, t, label, 'Drop-down of the %s.' % what,
             'SELECT %s\n  FROM %s\n WHERE %s IS NOT NULL AND %s <> \'\'\n ORDER BY xh' % (col, table, col, col))
dropdown('ddw_car_tuser', 't_bt_operator', 'username', 'c20', '业务员', 'Drop-down of the operators (by id).',
         'SELECT vch_operID AS username\n  FROM t_bt_operator\n ORDER BY vch_operID')

# The owning units.
UNIT = [
    c('xh', 'long', None),
    c('单位编号', 'c20', '单位编号', width=384),
    c('车属单位', 'c200', '车属单位', width=859),
    c('所属区域', 'c50', '所属区域', width=521, dddw=('ddw_car_region', 'region')),
    c('结算方式', 'c50', '结算方式', width=430, dddw=('ddw_car_pay', 'pay')),
    c('主要业务', 'c50', '主要业务', width=654),
    c('地址', 'c200', '地址', width=1810),
    c('联系人', 'c20', '联系人', width=402),
    c('电话', 'c20', '电话', width=453),
    c('手机', 'c20', '手机', width=453),
    c('邮箱', 'c50', '邮箱', width=891),
    c('业务员', 'c10', '业务员', width=357, dddw=('ddw_car_tuser', 'username')),
    c('停用状态', 'c1', '停用', width=247, initial='N', checkbox=True),
    c('备注', 'c200', '备注', multiline=True),
]

# The list grid: its own column order, only the name written back.
LIST_ORDER = ['xh', '单位编号', '车属单位', '结算方式', '主要业务', '地址', '联系人', '电话', '手机', '邮箱',
              '业务员', '停用状态', '备注', '所属区域']
byname = {u[0]: u for u in UNIT}
list_cols = []
for n in LIST_ORDER:
    name, t, label, opt = byname[n]
    o = {'width': opt.get('width', 1390), 'readonly': True}
    if n == '停用状态':
        o['values'] = 'Y~tY/N~tN/'
        label = '停用状态'
    list_cols.append((name, t, label, o))
grid('dw_car_unit_info', 'ba_car_unit_info', list_cols, 'The list of the owning units: every unit, as stored.',
     shown=['单位编号', '车属单位', '所属区域', '结算方式', '主要业务', '联系人', '电话', '手机', '地址', '邮箱',
            '业务员', '停用状态', '备注'],
     update_cols=['车属单位'], doc='车属单位设置')
# The name cell carries the current-row colour as the row number does.
p = os.path.join(DW, 'dw_car_unit_info.dw')
with open(p, encoding='utf-8') as f:
    text = f.read()
text = text.replace('name=车属单位 edit.limit=200 edit.case=any edit.autoselect=yes %s background.mode="0" '
                    'background.color="16777215"' % FONT,
                    'name=车属单位 edit.limit=200 edit.case=any edit.autoselect=yes %s background.mode="0" '
                    'background.color="16777215~t%s"' % (FONT, BLUE))
with open(p, 'w', encoding='utf-8', newline='\n') as f:
    f.write(text)


# The texts of a printed sheet that grow to show all their lines.
GROWS_ON_PAPER = ('车属单位', '地址', '备注', 'memo')


def freeform(name, cols, comment, doc, update, print_sheet):
    lines = header(doc, 0, 1000 if not print_sheet else 1400, grid=False, header_h=0)
    lines.insert(1, '// ' + comment)
    sql = ('SELECT ' + ', '.join(u[0] for u in cols) + '\n  FROM ba_car_unit_info\n WHERE 单位编号 = :as_ywcode')
    lines += table_block('ba_car_unit_info', cols, ('xh', '单位编号') if update else (),
                         [u[0] for u in cols if u[0] != 'xh'], sql, args=['as_ywcode'], update=update)
    ids = {u[0]: i + 1 for i, u in enumerate(cols)}
    y0 = 16
    if print_sheet:
        lines.append('text(band=detail alignment="2" text="车辆单位登记表" border="0" color="0" x="0" y="16" '
                     'height="100" width="2900" name=title_t font.face="宋体" font.height="-16" font.weight="700" '
                     'font.family="2" font.pitch="2" font.charset="134" background.mode="1" '
                     'background.color="536870912" )')
        y0 = 160
    grid_pos = {}
    if print_sheet:
        order = [('单位编号', '单位编号'), ('车属单位', '车属单位'), ('所属区域', '所属区域'), ('结算方式', '结算方式'),
                 ('主要业务', '主要业务'), ('联系人', '联系人'), ('手机', '手机'), ('邮箱', '邮箱'), ('电话', '电话'),
                 ('地址', '地址'), ('业务员', '经手人'), ('业务员', '操作人'), ('备注', '费用备注')]
    else:
        order = [(u[0], u[2]) for u in cols if u[2] is not None and u[0] not in ('备注', '停用状态')]
    tab = 10
    for i, (col, label) in enumerate(order):
        row, side = divmod(i, 2)
        if col == '备注':
            row, side = (len(order) + 1) // 2, 0
        x = 46 + side * 1450
        y = y0 + row * 96
        border = '1' if print_sheet else '0'
        suffix = '' if print_sheet else ':'
        oname = col if (print_sheet is False or label != '操作人') else '操作人_c'
        lines.append('text(band=detail alignment="1" text="%s%s" border="%s" color="0" x="%d" y="%d" height="72" '
                     'width="380" name=%s_t %s background.mode="1" background.color="536870912" )'
                     % (label, suffix, border, x, y, oname if print_sheet else col, FONT))
        w = 2800 if col == '备注' else 1000
        h = 72
        opt = byname[col][3]
        style = edit_style(col, byname[col][1], opt) if not print_sheet else 'edit.limit=0 edit.case=any'
        if print_sheet and label == '操作人':
            continue
        lines.append('column(band=detail id=%d alignment="0" tabsequence=%d border="%s" color="0" x="%d" y="%d" '
                     'height="%d" width="%d" format="[general]" name=%s %s %s background.mode="2" '
                     'background.color="16777215" )'
                     % (ids[col], 32766 if print_sheet else tab, '1' if print_sheet else '5', x + 400, y, h, w,
                        col + (' height.autosize=yes' if print_sheet and col in GROWS_ON_PAPER else ''), style, FONT))
        tab += 10
    if not print_sheet:
        rows = (len(order) + 1) // 2
        y = y0 + rows * 96
        lines.append('text(band=detail alignment="1" text="停用:" border="0" color="0" x="1496" y="%d" height="72" '
                     'width="380" name=停用状态_t %s background.mode="1" background.color="536870912" )' % (y, FONT))
        lines.append('column(band=detail id=%d alignment="0" tabsequence=%d border="0" color="0" x="1896" y="%d" '
                     'height="72" width="80" format="[general]" name=停用状态 %s %s background.mode="2" '
                     'background.color="16777215" )'
                     % (ids['停用状态'], tab, y, edit_style('停用状态', 'c1', {'checkbox': True}), FONT))
        tab += 10
        y += 96
        lines.append('text(band=detail alignment="1" text="备注:" border="0" color="0" x="46" y="%d" height="72" '
                     'width="380" name=备注_t %s background.mode="1" background.color="536870912" )' % (y, FONT))
        lines.append('column(band=detail id=%d alignment="0" tabsequence=%d border="5" color="0" x="446" y="%d" '
                     'height="220" width="2400" format="[general]" name=备注 %s %s background.mode="2" '
                     'background.color="16777215" )'
                     % (ids['备注'], tab, y, edit_style('备注', 'c200', {'multiline': True}), FONT))
    write(name, lines)


freeform('dw_car_unit_register', UNIT, 'The form of one owning unit, read by its number.', '车属单位登记', True, False)
freeform('dw_car_unit_register_print', UNIT[1:], 'The printed sheet of one owning unit, as stored.', '车辆单位登记表',
         False, True)


# The driver archive: a form of one driver and its printed sheet (by code).
DRIVER = [
    c('xh', 'long', None),
    c('code', 'c20', '编号'),
    c('driver', 'c20', '姓名'),
    c('sex', 'c2', '性别', values='男~t男/女~t女/', ddlb=True),
    c('education', 'c50', '学历', values='本科~t本科/专科~t专科/高中~t高中/初中~t初中/小学~t小学/文盲~t文盲/', ddlb=True),
    c('birthday', 'dt', '生日', format='[shortdate]'),
    c('telephone', 'c11', '手机'),
    c('driver_car', 'c50', '准驾车型', dddw=('ddw_car_type', 'type')),
    c('department', 'c20', '部门', dddw=('ddw_car_department', 'department')),
    c('id_card', 'c20', '身份证号'),
    c('place', 'c100', '地址'),
    c('ly_date', 'dt', '录用日期', mask='yyyy-mm-dd'),
    c('jsz_code', 'c50', '驾驶证编号'),
    c('zjz_code', 'c50', '准驾证号码'),
    c('cyz_code', 'c50', '从业证号码'),
    c('quit', 'c1', '离职', initial='N', checkbox=True),
    c('memo', 'c200', '备注'),
    c('photofile', 'c200', None),
]


def driver_layout(name, comment, doc, update, print_sheet):
    lines = header(doc, 0, 1300, grid=False, header_h=0)
    lines.insert(1, '// ' + comment)
    sql = ('SELECT ' + ', '.join(u[0] for u in DRIVER) + '\n  FROM ba_car_driver_info\n WHERE code = :as_code')
    lines += table_block('ba_car_driver_info', DRIVER, ('xh',), [u[0] for u in DRIVER if u[0] != 'xh'], sql,
                         args=['as_code'], update=update)
    y0 = 16
    if print_sheet:
        lines.append('text(band=detail alignment="2" text="驾驶员登记表" border="0" color="0" x="0" y="16" '
                     'height="100" width="2900" name=title_t font.face="宋体" font.height="-16" font.weight="700" '
                     'font.family="2" font.pitch="2" font.charset="134" background.mode="1" '
                     'background.color="536870912" )')
        y0 = 160
    shown = [u for u in DRIVER if u[2] is not None]
    for i, (col, t, label, opt) in enumerate(shown):
        row, side = divmod(i, 2)
        x = 46 + side * 1450
        y = y0 + row * 96
        lines.append('text(band=detail alignment="1" text="%s:" border="0" color="0" x="%d" y="%d" height="72" '
                     'width="380" name=%s_t %s background.mode="1" background.color="536870912" )'
                     % (label, x, y, col, FONT))
        if print_sheet:
            style = 'edit.limit=0 edit.case=any'
        elif opt.get('ddlb'):
            style = 'ddlb.limit=0 ddlb.allowedit=no ddlb.case=any ddlb.useasborder=yes'
        else:
            style = edit_style(col, t, opt)
        fmt = opt.get('format', '[general]')
        if t == 'dt' and 'format' not in opt:
            fmt = 'yyyy-mm-dd'
        lines.append('column(band=detail id=%d alignment="0" tabsequence=%d border="%s" color="0" x="%d" y="%d" '
                     'height="72" width="%d" format="%s" name=%s %s %s background.mode="2" '
                     'background.color="16777215" )'
                     % (DRIVER.index((col, t, label, opt)) + 1, 32766 if print_sheet else (i + 1) * 10,
                        '1' if print_sheet else '5', x + 400, y, 80 if opt.get('checkbox') and not print_sheet else 1000,
                        fmt, col + (' height.autosize=yes' if print_sheet and col in GROWS_ON_PAPER else ''), style,
                        FONT))
    if print_sheet:
        y = y0 + ((len(shown) + 1) // 2) * 96
        lines.append('column(band=detail id=%d alignment="0" tabsequence=32766 border="0" color="0" x="46" y="%d" '
                     'height="72" width="2800" format="[general]" name=photofile edit.limit=0 edit.case=any '
                     'visible="0" %s background.mode="1" background.color="536870912" )'
                     % (len(DRIVER), y, FONT))
    write(name, lines)


driver_layout('dw_car_driver', 'The form of one driver of the driver archive, read by code.', '驾驶员', True, False)
driver_layout('dw_car_driver_print', 'The printed sheet of one driver, read by code.', '驾驶员登记表', False, True)
