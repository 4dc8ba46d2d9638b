#!/usr/bin/env python3
"""Writes the vehicle archive's resources from one description of its tables:

    resources/schema/001_vehicles.sql   the tables, their identities and indexes
    resources/dw/<name>.dw              one data-window object per file

The vehicle register has 137 columns and six layouts over it; keeping the
columns, their types, labels and edit styles in one place keeps the table and
every layout in step. Run it from anywhere after changing a column:

    python3 vehicles/tools/make_resources.py [output folder]

A schema already shipped is never rewritten: a change to a table that users
hold goes into a new script (002_...) registered with a higher version.
"""
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
import dwgen  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
RES = dwgen.resources_folder(__file__)
TABLE = 'table_车辆登记表'

# ---------------------------------------------------------------------------
# The vehicle register, in the order of its record description.
#
# type: 'long', 'dt' (datetime), 'c<n>' (char(n)), 'd<s>' (decimal(s)).
# label: the text beside the field (None: the column's own name + ":").
# sec: the group of the entry layouts the field stands in.
# Options:
#   only   'goods' (not in the passenger layout) or 'pass' (not in the goods one)
#   field  False: the entry layouts carry the column but show no field for it
#   dddw   (drop-down, column, allowedit); dddw_only: the layout it applies to
#   values code table (shown and stored alike)
#   widths {'goods': n, 'pass': n} where the two layouts declare other widths
#   sql    the column's type in the database, where it differs from the type
#   pic    {'goods': label object, 'pass': label object}: a photo path shown
#          as a picture, with the label that a double-click picks a file on
#   date   'YYYY-MM-DD' unless given; wide: the field takes a whole line
# ---------------------------------------------------------------------------
SEX = ['男', '女']
YESNO = ['是', '否']
STATES = ['可用', '出车', '维修', '停运']
UNIT = ('ddw_car_unit', '车属单位', 'no')
TYPE = ('ddw_car_type', 'type', 'no')
OILNO = ('ddw_car_oilno', 'oil_no', 'no')
INSURANCE = ('ddw_car_insurance', 'insurance', 'no')
COMPANY = ('ddw_car_insurance_company', 'insurance_company', 'no')
DRIVER = ('ddw_car_driver', 'driver', 'yes')
LINE = ('ddw_car_transit_line', 'line', 'no')


def C(name, type_, label=None, sec='car', **opt):
    d = dict(name=name, type=type_, label=label, sec=sec)
    d.update(opt)
    return d


VEHICLE = [
    # keys and identity
    C('id', 'long', sec=None, field=False),
    C('登记编号', 'c50', '登记编号:', protect=True),
    C('车牌号码', 'c30', '车牌号码:', required=True),
    C('自编号', 'c100', '自编号:'),
    # owner
    C('车主姓名', 'c50', '车主姓名：', 'owner'),
    C('性别', 'c10', '性别:', 'owner', values=SEX),
    C('身份证号', 'c50', '身份证号码：', 'owner'),
    C('车主出生年月', 'dt', '车主出生年月:', 'owner'),
    C('车主地址', 'c50', '车主地址:', 'owner'),
    C('联系电话', 'c50', '联系电话：', 'owner'),
    C('电话号码2', 'c20', '电话号码2:', 'owner'),
    C('所在区域', 'c50', '所在区域:', 'owner'),
    C('车属单位', 'c200', '车属单位:', 'car', dddw=UNIT, required=True),
    C('合同年限', 'long', '合同年限:', 'owner'),
    C('入籍日期', 'dt', '入籍日期:', 'owner'),
    C('挂靠到期时间', 'dt', '挂靠到期时间:', 'owner', only='goods'),
    C('身份证复印件', 'c250', sec='photo', field=False),
    C('综合评价', 'c50', '综合评价:', 'owner'),
    # vehicle data
    C('车辆类型', 'c20', '车辆类型:', dddw=TYPE),
    C('车辆分类', 'c10', '车辆分类:'),
    C('厂牌类型', 'c20', '厂牌类型:'),
    C('车身颜色', 'c10', '车身颜色:'),
    C('燃料', 'c20', '燃料:', dddw=OILNO, dddw_only='pass'),
    C('发动机号', 'c20', '发动机号:'),
    C('车架号', 'c20', '车架号:'),
    C('车购税号', 'c30', '车购税号:'),
    C('机动车辆登记证书号', 'c100', '机动车辆登记证书号:'),
    C('营运证号', 'c30', '营运证号:'),
    C('核定吨数', 'd2', '核定吨数:', format='#,##0.00'),
    C('核定载客', 'c50', '核定载客:'),
    C('座位数量', 'd0', '座位数量:', only='pass', format='###,###0'),
    C('车辆总质量', 'c50', '车辆总质量:'),
    C('整备质量', 'c50', '整备质量:'),
    C('运营吨位', 'c50', '运营吨位:'),
    C('征收吨位', 'c50', '征收吨位:'),
    C('养路费标准', 'c50', '养路费标准:', only='goods'),
    C('货箱内部尺寸', 'c50', '货箱内部尺寸:', only='goods'),
    C('车辆外廓尺寸', 'c50', '车辆外廓尺寸:'),
    C('是否有gps', 'c50', '是否有Gps:', values=YESNO),
    C('是否有挂车', 'c50', '是否有挂车:', only='goods', values=YESNO),
    C('异动情况', 'c50', '异动情况:'),
    C('保险记录', 'c10', '保险记录:'),
    C('年审记录', 'c26', '年审记录:'),
    C('所属路线', 'c200', '所属路线:', only='pass', dddw=LINE, required=True),
    C('路线名称', 'c50', '路线名称:', only='pass'),
    # papers and due dates
    C('年审时间', 'dt', '年审时间:', 'paper'),
    C('年审到期时间', 'dt', '行驶证到期时间:', 'paper'),
    C('年审上牌时间', 'dt', '年审上牌时间:', 'paper'),
    C('二级维护开始时间', 'dt', '二级维护开始时间:', 'paper', only='goods'),
    C('二级维护到期时间', 'dt', '二级维护到期时间:', 'paper'),
    C('营运证期时间', 'dt', '营运证到期时间:', 'paper'),
    C('管理费到期时间', 'dt', '管理费到期时间:', 'paper'),
    # management fee and arrears
    C('管理费金额', 'd0', '管理费金额:', 'paper', format='#,##0'),
    C('欠费总数', 'd4', '欠费总数:', 'paper', only='goods', format='#,##0.00'),
    # commercial insurance
    C('保险单号', 'c255', '商险保单号:', 'ins'),
    C('保险公司', 'c60', '商险保险公司:', 'ins', dddw=COMPANY),
    C('投保险种', 'c200', '投保险种:', 'ins', dddw=INSURANCE),
    C('商险投保日期', 'dt', '商险投保日期:', 'ins', goods_date='[shortdate] [time]'),
    C('保险到期时间', 'dt', '商险到期时间:', 'ins'),
    C('保险金额', 'd4', '商险保险金额:', 'ins', money=True),
    C('商险保额', 'd0', '商险保额:', 'ins', money=True),
    C('出险情况', 'c50', '出险情况:', 'ins'),
    # compulsory insurance
    C('交强险保单号', 'c100', '交强险保单', 'ins'),
    C('强保险保险公司', 'c50', '交强险保险公司:', 'ins', dddw=COMPANY),
    C('投保日期', 'dt', '交强险投保时间:', 'ins'),
    C('强险到期时间', 'dt', '交强险到期时间:', 'ins'),
    C('强险保额', 'd0', '交强险保额', 'ins', money=True),
    # goods insurance
    C('货运险保单号', 'c100', '货运险保单号:', 'ins', only='goods'),
    C('货运险保险公司', 'c100', '货运险保险公司:', 'ins', only='goods', dddw=COMPANY),
    C('货运险投保日期', 'dt', '货运险投保日期:', 'ins', only='goods'),
    C('货运险险到期时间', 'dt', '货运险到期时间:', 'ins', only='goods'),
    C('货运险保险金额', 'd2', '货运险保险金额:', 'ins', only='goods', money=True),
    # carrier liability insurance
    C('承运人险保单号', 'c100', '承运人险保单号:', 'ins', only='goods'),
    C('承运人险保险公司', 'c100', '承运人险保险公司:', 'ins', only='goods', dddw=COMPANY),
    C('承运人险投保时间', 'dt', '承运人险投保时间:', 'ins', only='goods'),
    C('承运人保险到期时间', 'dt', '承运人保险到期时间:', 'ins', only='goods'),
    C('承运人保险金额', 'd2', '承运人保险金额:', 'ins', only='goods', money=True),
    # driver 1
    C('司机姓名', 'c50', '驾驶员姓名:', 'driver', dddw=DRIVER),
    C('驾驶员性别', 'c50', '驾驶员性别:', 'driver', values=SEX),
    C('驾驶员电话', 'c50', '驾驶员电话:', 'driver'),
    C('驾驶员地址', 'c50', '驾驶员地址:', 'driver'),
    C('司机身份证号', 'c50', '身份证号:', 'driver'),
    C('准驾车型', 'c10', '准驾车型:', 'driver', dddw=TYPE, dddw_only='goods'),
    C('驾驶证号', 'c30', '驾驶证号:', 'driver'),
    C('驾驶证办证日期', 'dt', '驾驶证办证日期:', 'driver'),
    C('驾驶员驾驶证年审到期时间', 'dt', '驾驶证年审到期时间:', 'driver'),
    C('资格证号', 'c30', '资格证号:', 'driver'),
    C('资格证办证日期', 'dt', '资格证办证日期:', 'driver'),
    C('驾驶员资格证年审到期时间', 'dt', '资格证年审到期时间:', 'driver'),
    C('上岗证', 'c250', '上岗证:', 'driver'),
    # driver 2: kept in the record, shown on neither layout
    C('司机姓名1', 'c50', sec='driver2', field=False),
    C('驾驶员性别1', 'c50', sec='driver2', field=False, values=SEX),
    C('驾驶员电话1', 'c50', sec='driver2', field=False),
    C('驾驶员地址1', 'c50', sec='driver2', field=False),
    C('司机身份证号1', 'c50', sec='driver2', field=False),
    C('准驾车型1', 'c10', sec='driver2', field=False),
    C('驾驶证号1', 'c30', sec='driver2', field=False),
    C('驾驶证办证日期1', 'dt', sec='driver2', field=False),
    C('驾驶员驾驶证年审到期时间1', 'dt', sec='driver2', field=False),
    C('资格证号1', 'c30', sec='driver2', field=False),
    C('资格证办证日期1', 'dt', sec='driver2', field=False),
    C('驾驶员资格证年审到期时间1', 'dt', sec='driver2', field=False),
    # trailer
    C('挂车信息', 'c200', '挂车信息:', 'trailer', only='goods', wide=True),
    C('挂车车牌号', 'c50', '挂车车牌号:', 'trailer', only='goods'),
    C('挂车车架号', 'c100', '挂车车架号:', 'trailer', only='goods'),
    C('挂车颜色', 'c100', '挂车颜色:', 'trailer', only='goods'),
    C('挂车外廓尺寸', 'c100', '挂车外廓尺寸:', 'trailer', only='goods'),
    C('挂车整备质量', 'c100', '挂车整备质量:', 'trailer', only='goods'),
    C('挂车车主姓名', 'c100', '挂车车主姓名:', 'trailer', only='goods'),
    C('挂车车主联系方式', 'c100', '挂车车主联系方式:', 'trailer', only='goods'),
    C('挂车行驶证到期时间', 'dt', '挂车行驶证到期时间:', 'trailer', only='goods'),
    C('挂车二级维护到期时间', 'dt', '挂车二级维护到期时间:', 'trailer', only='goods'),
    C('挂车商险单号', 'c50', '挂车商险单号:', 'trailer', only='goods'),
    C('挂车商险投保公司', 'c50', '挂车商险投保公司:', 'trailer', only='goods'),
    C('挂车商险投保时间', 'dt', '挂车商险投保时间:', 'trailer', only='goods'),
    C('挂车商险到期时间', 'dt', '挂车商险到期时间:', 'trailer', only='goods'),
    C('挂车商险保额', 'd0', '挂车商险保额:', 'trailer', only='goods', money=True),
    C('挂车强险单号', 'c50', '挂车强险单号:', 'trailer', only='goods'),
    C('挂车强险投保公司', 'c50', '挂车强险投保公司:', 'trailer', only='goods'),
    C('挂车强险投保时间', 'dt', '挂车强险投保时间:', 'trailer', only='goods'),
    C('挂车强险到期时间', 'dt', '挂车强险到期时间:', 'trailer', only='goods'),
    C('挂车强险保额', 'd0', '挂车强险保额:', 'trailer', only='goods', money=True),
    # photo and scan paths
    C('车辆照片', 'c250', '车辆照片', 'photo', pic={'goods': 't_16', 'pass': 't_16'}),
    C('驾驶证复印件', 'c250', sec='photo', field=False),
    C('驾驶员照片', 'c4099', sec='photo', field=False, widths={'goods': 4099, 'pass': 32766}, sql='TEXT'),
    C('驾驶员电子照片', 'c255', sec='photo', field=False, widths={'goods': 255, 'pass': 500}, sql='VARCHAR(500)'),
    C('车辆电子照片', 'c255', sec='photo', field=False, widths={'goods': 255, 'pass': 500}, sql='VARCHAR(500)'),
    C('身份证电子照片', 'c255', sec='photo', field=False, widths={'goods': 255, 'pass': 500}, sql='VARCHAR(500)'),
    C('驾驶证电子照片', 'c255', sec='photo', field=False, widths={'goods': 255, 'pass': 500}, sql='VARCHAR(500)'),
    C('资格证电子照片', 'c255', sec='photo', field=False, widths={'goods': 255, 'pass': 500}, sql='VARCHAR(500)'),
    C('行驶证电子照片', 'c255', '行驶证照片', 'photo', widths={'goods': 255, 'pass': 500}, sql='VARCHAR(500)',
      pic={'goods': 't_20'}),
    C('运营证电子照片', 'c255', '运营证照片', 'photo', widths={'goods': 255, 'pass': 500}, sql='VARCHAR(500)',
      pic={'goods': 't_21'}),
    C('机动车登记证书电子照片', 'c255', sec='photo', field=False, widths={'goods': 255, 'pass': 500},
      sql='VARCHAR(500)'),
    # state and remarks
    C('车辆状态', 'c50', '车辆状态:', values=STATES, initial='可用'),
    C('状态', 'c10', '状态:'),
    C('备注', 'c200', '备注:', wide=True),
    C('bz', 'c100', sec=None, field=False),
]
assert len(VEHICLE) == 137, len(VEHICLE)
BY_NAME = {c['name']: c for c in VEHICLE}

PASSENGER = [c for c in VEHICLE if c.get('only') != 'goods']
GOODS = [c for c in VEHICLE if c.get('only') != 'pass']
assert len(PASSENGER) == 101 and len(GOODS) == 134

INFORMATION = ['车牌号码', '厂牌类型', '车辆类型', '车身颜色', '核定吨数', '发动机号', '车架号', '车属单位',
               '司机姓名', '司机姓名1', '车辆状态', '登记编号', '车主姓名', '驾驶员电话', '驾驶员电话1',
               '所在区域', '联系电话', 'id', '车主地址', '身份证号']

# ---------------------------------------------------------------------------
# Text helpers
# ---------------------------------------------------------------------------
FONT = ('font.face="宋体" font.height="-9" font.weight="{w}" font.family="2" font.pitch="2" '
        'font.charset="134"')
ARIAL = ('font.face="Arial" font.height="-9" font.weight="{w}" font.family="2" font.pitch="2" '
         'font.charset="0"')
HIGHLIGHT = 'if(getrow()=currentRow(),RGB(255,213,141) ,rgb(255,255,255))'
HIGHLIGHT_BLUE = 'if(getrow()=currentRow(),RGB(102,147,251) ,rgb(255,255,255))'
WINDOWTEXT = '33554432'
BUTTONFACE = '67108864'
WHITE = '16777215'
TRANSPARENT = '536870912'
TRAILER = dwgen.TRAILER


def q(text):
    """A quoted value of the object syntax."""
    return '"' + text.replace('~', '~~').replace('"', '~"').replace('\t', '~t') + '"'


def font(weight=400, face='宋体'):
    return (ARIAL if face == 'Arial' else FONT).format(w=weight)


def dwtype(col, layout='goods'):
    t = col['type']
    if t == 'long':
        return 'long'
    if t == 'dt':
        return 'datetime'
    if t.startswith('d'):
        return 'decimal(%s)' % t[1:]
    width = col.get('widths', {}).get(layout, int(t[1:]))
    return 'char(%d)' % width


def charlimit(col, layout='goods'):
    t = dwtype(col, layout)
    return int(t[5:-1]) if t.startswith('char(') else 0


def sqltype(col):
    if 'sql' in col:
        return col['sql']
    t = col['type']
    if t == 'long':
        return 'INTEGER'
    if t == 'dt':
        return 'DATETIME'
    if t.startswith('d'):
        return 'DECIMAL(18,%s)' % t[1:]
    return 'VARCHAR(%s)' % t[1:]


def code_table(values):
    return ''.join('%s\t%s/' % (v, v) for v in values)


# The archive grids' unit condition: "%" lists every unit; a unit name is
# passed with each backslash, % and _ escaped by a backslash, so it matches
# itself only.
UNIT_MATCH = "车属单位 like :as_unit escape '\\'"


def select(cols, table, where, order=None):
    lines = []
    for i in range(0, len(cols), 8):
        lines.append(', '.join(cols[i:i + 8]))
    return ('SELECT ' + ',\n       '.join(lines) + '\n  FROM ' + table + ('\n WHERE ' + where if where else '')
            + ('\n ORDER BY ' + order if order else ''))


def table_block(columns, retrieve, update=None, args=(), updatewhere=2, keyinplace=False, sort=None):
    """columns: list of (name, type, dbname, attrs dict) in result order."""
    out = []
    for i, (name, type_, dbname, attrs) in enumerate(columns):
        parts = ['type=%s' % type_]
        if attrs.get('update'):
            parts.append('update=yes')
        parts.append('updatewhereclause=yes')
        if attrs.get('key'):
            parts.append('key=yes')
        if attrs.get('identity'):
            parts.append('identity=yes')
        parts.append('name=%s' % name)
        parts.append('dbname=%s' % q(dbname))
        if 'initial' in attrs:
            parts.append('initial=%s' % q(attrs['initial']))
        if 'values' in attrs:
            parts.append('values=%s' % q(code_table(attrs['values'])))
        out.append(('table(' if i == 0 else ' ') + 'column=(' + ' '.join(parts) + ' )')
    tail = ' retrieve=%s' % q(retrieve)
    if update:
        tail += ' update=%s updatewhere=%d updatekeyinplace=%s' % (q(update), updatewhere,
                                                                   'yes' if keyinplace else 'no')
    if args:
        tail += ' arguments=(%s)' % ','.join('(%s, %s)' % (q(a), t) for a, t in args)
    if sort:
        tail += ' sort=%s' % q(sort)
    out.append(tail + ' )')
    return '\n'.join(out) + '\n'


def header(comment, processing, documentname, color=WHITE, extra=''):
    return ('release 9;\n// %s\n'
            'datawindow(units=0 timer_interval=0 color=%s processing=%d print.documentname=%s '
            'print.orientation=0 print.margin.left=110 print.margin.right=110 print.margin.top=96 '
            'print.margin.bottom=96 print.paper.source=0 print.paper.size=0 print.prompt=no '
            'print.preview.buttons=no%s )\n') % (comment, color, processing, q(documentname), extra)


def write(name, text):
    dwgen.write(dwgen.dw_folder(__file__), name, text + TRAILER)


# ---------------------------------------------------------------------------
# Free-form layouts of one vehicle (entry and print)
# ---------------------------------------------------------------------------
SECTIONS = {
    'pass': [('car', '车辆信息'), ('paper', '证件与到期时间'), ('owner', '车主信息'), ('ins', '保险信息'),
             ('driver', '驾驶员'), ('photo', '证件照片')],
    'goods': [('car', '车辆信息'), ('paper', '证件与到期时间'), ('owner', '车主信息'), ('trailer', '挂车信息'),
              ('ins', '保险信息'), ('driver', '驾驶员'), ('photo', '证件照片')],
}
LABEL_W, FIELD_W, PAIR_GAP, ROW_H, FIELD_H = 620, 600, 40, 88, 68
PAIRS = 3
LEFT = 46
BOX_W = LEFT * 2 + PAIRS * (LABEL_W + 10 + FIELD_W) + (PAIRS - 1) * PAIR_GAP


def column_object(col, cid, x, y, w, h, layout, tab, printing):
    name = col['name']
    a = ['band=detail', 'id=%d' % cid]
    t = col['type']
    numeric = t == 'long' or (t.startswith('d') and t != 'dt')
    a.append('alignment="%d"' % (1 if numeric else 0))
    a.append('tabsequence=%d' % (0 if printing else tab))
    a.append('border="%d"' % (0 if printing else 5))
    a.append('color="%s"' % WINDOWTEXT)
    a += ['x="%d"' % x, 'y="%d"' % y, 'height="%d"' % h, 'width="%d"' % w]
    if t == 'dt':
        fmt = col.get('goods_date') if layout == 'goods' and col.get('goods_date') else 'YYYY-MM-DD'
    elif col.get('money'):
        fmt = '###,##0.00' if layout == 'goods' else '#,##0.00'
    elif 'format' in col:
        fmt = col['format']
    else:
        fmt = '[general]'
    a.append('format=%s' % q(fmt))
    a.append('name=%s' % name)
    if col.get('pic') and col['pic'].get(layout if layout != 'print' else 'goods'):
        a.append('bitmapname=yes')
    dddw = col.get('dddw')
    if dddw and col.get('dddw_only') not in (None, layout):
        dddw = None
    if printing:
        a += ['edit.limit=%d' % charlimit(col, layout), 'edit.case=any', 'edit.displayonly=yes']
    elif col.get('protect'):
        a += ['edit.limit=%d' % charlimit(col, layout), 'edit.case=any', 'edit.autoselect=yes',
              'edit.displayonly=yes']
    elif dddw:
        a += ['dddw.name=%s' % dddw[0], 'dddw.displaycolumn=%s' % dddw[1], 'dddw.datacolumn=%s' % dddw[1],
              'dddw.percentwidth=100', 'dddw.lines=10', 'dddw.limit=%d' % charlimit(col, layout),
              'dddw.allowedit=%s' % dddw[2], 'dddw.useasborder=yes', 'dddw.case=any', 'dddw.vscrollbar=yes']
    elif col.get('values'):
        a += ['ddlb.limit=%d' % charlimit(col, layout), 'ddlb.allowedit=yes', 'ddlb.case=any',
              'ddlb.useasborder=yes', 'ddlb.vscrollbar=yes']
    elif t == 'dt':
        mask = 'YYYY-MM-DD HH:MM:SS' if fmt.startswith('[shortdate] [time]') else 'YYYY-MM-DD'
        a += ['editmask.mask=%s' % q(mask), 'editmask.ddcalendar=yes', 'editmask.focusrectangle=no']
    else:
        a += ['edit.limit=%d' % charlimit(col, layout), 'edit.case=any', 'edit.autoselect=yes',
              'edit.autohscroll=yes']
        if col.get('required') and not printing:
            a.append('edit.required=yes')
    bg = BUTTONFACE if printing or col.get('protect') else WHITE
    a += [font(700 if name == '车牌号码' else 400), 'background.mode="2"',
          'background.color="%s"' % bg]
    return 'column(' + ' '.join(a) + ' )'


def text_object(text, name, x, y, w, h, band='detail', align=1, weight=400, color=WINDOWTEXT,
                bgmode=1, bgcolor=TRANSPARENT, border=0, face='宋体'):
    return ('text(band=%s alignment="%d" text=%s border="%d" color="%s" x="%d" y="%d" height="%d" '
            'width="%d" name=%s %s background.mode="%d" background.color="%s" )') % (
        band, align, q(text), border, color, x, y, h, w, name, font(weight, face), bgmode, bgcolor)


def groupbox(text, name, x, y, w, h):
    return ('groupbox(band=detail text=%s border="5" color="%s" x="%d" y="%d" height="%d" width="%d" '
            'name=%s %s background.mode="2" background.color="%s" )') % (
        q(text), WINDOWTEXT, x, y, h, w, name, font(700), BUTTONFACE)


def form_layout(name, comment, columns, layout, printing, documentname):
    """A free-form layout of one vehicle: group boxes of label/field pairs."""
    ids = {c['name']: i + 1 for i, c in enumerate(columns)}
    objects = []
    y = 16
    tab = 10
    if printing:
        objects.append(text_object(documentname, 'title_t', 0, y, BOX_W, 100, align=2, weight=700))
        y += 130
    sections = SECTIONS['goods' if layout in ('goods', 'print') else 'pass']
    for gi, (sec, title) in enumerate(sections):
        fields = [c for c in columns if c['sec'] == sec and c.get('field', True)]
        if sec == 'photo':
            fields = [c for c in fields if c.get('pic', {}).get('goods' if layout == 'print' else layout)]
        if layout == 'print':
            fields = [c for c in fields if c['sec'] != 'photo']
        if not fields:
            continue
        box_top = y
        y += 64
        body = []
        if sec == 'photo':
            pic_w, pic_h = 900, 600
            for i, c in enumerate(fields):
                x = LEFT + i * (pic_w + 60)
                label = c['pic'].get(layout)
                body.append(text_object(c['label'], label, x, y, pic_w, 56, align=2))
                body.append(column_object(c, ids[c['name']], x, y + 64, pic_w, pic_h, layout, tab, printing))
                tab += 10
            y += 64 + pic_h + 30
        else:
            slot = 0
            for c in fields:
                if c.get('wide') and slot:
                    y += ROW_H
                    slot = 0
                x = LEFT + slot * (LABEL_W + 10 + FIELD_W + PAIR_GAP)
                width = (BOX_W - 2 * LEFT - LABEL_W - 10) if c.get('wide') else FIELD_W
                label = c['label'] or (c['name'] + ':')
                body.append(text_object(label, c['name'] + '_t', x, y + 6, LABEL_W, 56))
                body.append(column_object(c, ids[c['name']], x + LABEL_W + 10, y, width, FIELD_H, layout, tab,
                                          printing))
                tab += 10
                slot = 0 if c.get('wide') else slot + 1
                if slot == 0 or slot == PAIRS:
                    y += ROW_H
                    slot = 0
            if slot:
                y += ROW_H
        y += 24
        objects.append(groupbox(title, 'gb_%d' % (gi + 1), 18, box_top, BOX_W, y - box_top))
        objects += body
        y += 24
    cols = []
    for c in columns:
        attrs = {}
        if 'initial' in c:
            attrs['initial'] = '空车可用' if printing else c['initial']
        if 'values' in c:
            attrs['values'] = c['values']
        cols.append((c['name'], dwtype(c, 'goods' if layout == 'print' else layout), TABLE + '.' + c['name'],
                     attrs))
    return cols, objects, y


def vehicle_form(name, comment, columns, layout, key, printing, documentname):
    cols, objects, height = form_layout(name, comment, columns, layout, printing, documentname)
    for n, t, db, attrs in cols:
        if n == 'id':
            attrs['identity'] = True
            attrs['key'] = key == 'id'
        elif not printing:
            attrs['update'] = True
            if n == key:
                attrs['key'] = True
    color = WHITE if printing else BUTTONFACE
    text = header(comment, 0, documentname, color=color)
    text += ('header(height=0 color="536870912" )\nsummary(height=0 color="536870912" )\n'
             'footer(height=0 color="536870912" )\ndetail(height=%d color="536870912" )\n') % (height + 20)
    text += table_block(cols, select([c[0] for c in cols], TABLE, '车牌号码 = :as_cp'), update=TABLE,
                        args=[('as_cp', 'string')], keyinplace=(key == '登记编号'))
    text += '\n'.join(objects) + '\n'
    write(name, text)


# ---------------------------------------------------------------------------
# Grids
# ---------------------------------------------------------------------------
def grid(name, comment, documentname, cols, retrieve, shown, args=(), update=None, row_number=206,
         highlight=None, highlight_cells=(), header_color=None, header_face='宋体', detail_color=None,
         footer=None, formats=None, headers=None, positions=None):
    """cols: (name, type, dbname, attrs); shown: column names left to right with widths."""
    formats = formats or {}
    headers = headers or {}
    ids = {c[0]: i + 1 for i, c in enumerate(cols)}
    hbg = header_color or '12632256'
    objects = []
    x = 9
    if row_number:
        bg = ('16777215\t' + highlight) if highlight and 'row' in highlight_cells else TRANSPARENT
        objects.append(text_object('序号', 'compute_1_t', x, 8, row_number, 64, band='header', align=2,
                                   bgmode=0 if header_color else 1, bgcolor=hbg if header_color else TRANSPARENT,
                                   border=6, face=header_face, color='0' if not header_color else WINDOWTEXT))
        objects.append(('compute(band=detail alignment="2" expression="getrow()" border="0" color="0" x="%d" '
                        'y="4" height="64" width="%d" format="[GENERAL]" name=compute_1 %s '
                        'background.mode="%d" background.color=%s )') % (
            x, row_number, font(), 0 if highlight and 'row' in highlight_cells else 1, q(bg)))
        x += row_number + 9
    for n, w in shown:
        if positions:
            x = positions[n]
        cid = ids[n]
        type_ = cols[cid - 1][1]
        numeric = type_.startswith('decimal') or type_ in ('long', 'number', 'real')
        objects.append(text_object(headers.get(n, n), n + '_t', x, 8, w, 64, band='header', align=2,
                                   bgmode=0 if header_color else 1, bgcolor=hbg if header_color else TRANSPARENT,
                                   border=6, face=header_face, color='0' if not header_color else WINDOWTEXT))
        lit = highlight and n in highlight_cells
        fmt = formats.get(n, '#,##0.00' if numeric and type_ != 'long' else '[general]')
        limit = int(type_[5:-1]) if type_.startswith('char(') else 0
        objects.append(('column(band=detail id=%d alignment="%d" tabsequence=32766 border="0" color="0" x="%d" '
                        'y="4" height="64" width="%d" format=%s name=%s edit.limit=%d edit.case=any '
                        'edit.autoselect=yes edit.displayonly=yes %s background.mode="%d" background.color=%s )')
                       % (cid, 1 if numeric else 0, x, w, q(fmt), n, limit, font(), 0 if lit else 1,
                          q('16777215\t' + highlight if lit else TRANSPARENT)))
        x += w + 9
    if footer:
        objects.append(footer)
    text = header(comment, 1, documentname, extra=' grid.lines=0 selected.mouse=no')
    text += 'header(height=80 color="%s" )\n' % TRANSPARENT
    text += 'summary(height=0 color="%s" )\n' % TRANSPARENT
    text += 'footer(height=%d color="%s" )\n' % (76 if footer else 0, TRANSPARENT)
    text += 'detail(height=72 color=%s )\n' % q(detail_color or TRANSPARENT)
    text += table_block(cols, retrieve, update=update, args=args)
    text += '\n'.join(objects) + '\n'
    write(name, text)


def vehicle_cols(names, update=(), key=None, widths=None):
    widths = widths or {}
    out = []
    for n in names:
        c = BY_NAME[n]
        attrs = {}
        if n == key:
            attrs['key'] = True
        if n == 'id':
            attrs['identity'] = True
        if n in update:
            attrs['update'] = True
        if 'values' in c:
            attrs['values'] = c['values']
        out.append((n, widths.get(n, dwtype(c)), TABLE + '.' + n, attrs))
    return out


def main():
    os.makedirs(os.path.join(RES, 'dw'), exist_ok=True)
    os.makedirs(os.path.join(RES, 'schema'), exist_ok=True)

    # --- the two entry layouts and their print layouts --------------------
    vehicle_form('dw_car_data_insert', '车辆信息（客车）: the passenger entry layout of one vehicle.',
                 PASSENGER, 'pass', 'id', False, '车辆信息')
    vehicle_form('dw_car_data_insert2', '车辆信息（货车）: the goods entry layout of one vehicle.',
                 GOODS, 'goods', '登记编号', False, '车辆信息')
    vehicle_form('dw_car_data_print', 'Print layout of the passenger form: the goods columns and the line.',
                 GOODS + [BY_NAME['所属路线']], 'print', 'id', True, '车辆信息登记表')
    vehicle_form('dw_car_data_print2', 'Print layout of the goods form.',
                 GOODS, 'print', 'id', True, '车辆信息登记表')

    # --- the archive sheets' vehicle grid and its print copy ---------------
    info = vehicle_cols(INFORMATION, update=INFORMATION[:17], key='id')
    info_shown = [('车属单位', 731), ('车辆状态', 416), ('登记编号', 690), ('车牌号码', 471), ('厂牌类型', 507),
                  ('车辆类型', 457), ('车身颜色', 352), ('核定吨数', 384), ('发动机号', 672), ('车架号', 672),
                  ('车主姓名', 453), ('联系电话', 590), ('司机姓名', 384), ('驾驶员电话', 503), ('司机姓名1', 425),
                  ('驾驶员电话1', 535), ('所在区域', 517), ('车主地址', 1143), ('身份证号', 1143)]
    count = ('compute(band=footer alignment="0" expression=%s border="0" color="0" x="224" y="8" '
             'height="60" width="731" format="[general]" name=compute_count %s background.mode="1" '
             'background.color="%s" )') % (q(" '该'+ 车属单位 +count(  车牌号码  for all )+'条数据'"), font(700),
                                            TRANSPARENT)
    grid('dw_car_data_information', 'The vehicle grid of the archive sheets: the vehicles of one owning unit.',
         '车辆信息', info, select(INFORMATION, TABLE, UNIT_MATCH), info_shown,
         args=[('as_unit', 'string')], update=TABLE, highlight=HIGHLIGHT, highlight_cells=('row', '车属单位'),
         footer=count)
    info17 = vehicle_cols(INFORMATION[:17])
    grid('dw_car_data_information_print', 'Print copy of the vehicle grid: its first seventeen columns, without the row number.',
         '车辆信息', info17, select(INFORMATION[:17], TABLE, UNIT_MATCH),
         [('车属单位', 731), ('所在区域', 517), ('车辆状态', 416), ('登记编号', 690), ('车牌号码', 471),
          ('车主姓名', 453), ('联系电话', 590), ('厂牌类型', 507), ('车辆类型', 457), ('车身颜色', 352)],
         args=[('as_unit', 'string')], row_number=0)

    # --- the vehicle picker -----------------------------------------------
    qcols = vehicle_cols(['车主姓名', '车牌号码', '车属单位'])
    grid('dw_car_data_query', 'The vehicle picker: vehicles by owning unit and part of the plate.',
         '车辆信息检索', qcols, select(['车主姓名', '车牌号码', '车属单位'], TABLE,
                                    '车属单位 like :as_part AND 车牌号码 like :as_cp'),
         [('车属单位', 731), ('车牌号码', 600)], args=[('as_part', 'string'), ('as_cp', 'string')],
         row_number=0, detail_color='16777215\t' + HIGHLIGHT_BLUE)

    # --- the status board: list and view layouts, and the dispatch tip ------
    list_names = ['登记编号', '车牌号码', '厂牌类型', '车辆类型', '车身颜色', '核定吨数', '发动机号', '车架号',
                  '车属单位', '司机姓名', '司机姓名1', '车辆状态']
    # 登记编号 as wide as the archive's grid gives it: a number the register
    # writes (CL and sixteen digits) shows whole, on the screen and on paper.
    list_shown = [('车属单位', 731), ('车辆状态', 416), ('登记编号', 690), ('车牌号码', 471), ('厂牌类型', 507),
                  ('车辆类型', 457), ('车身颜色', 352), ('核定吨数', 384), ('发动机号', 672), ('车架号', 672),
                  ('司机姓名', 384), ('司机姓名1', 425)]
    positions = {'车属单位': 224, '车辆状态': 965, '登记编号': 1390}
    after = 1920 + 169
    for n, x in [('车牌号码', 1920), ('厂牌类型', 2400), ('车辆类型', 2917), ('车身颜色', 3383), ('核定吨数', 3744),
                 ('发动机号', 4137), ('车架号', 4818), ('司机姓名', 5499), ('司机姓名1', 5893)]:
        positions[n] = x + after - 1920
    grid('dw_car_data_list', 'The status board in list mode: the vehicles of one state.', '车辆状态',
         vehicle_cols(list_names), select(list_names, TABLE, '车辆状态 like :as_zt', order='id'), list_shown,
         args=[('as_zt', 'string')], highlight=HIGHLIGHT_BLUE, highlight_cells=('row', '车属单位'),
         header_color='12639424', header_face='Arial', positions=positions)

    view_cols = vehicle_cols(['车牌号码', '车属单位', '车辆状态'])
    view = header('The status board in view mode: one tile per vehicle, coloured by its state.', 2, '车辆状态',
                  extra=' label.width=1000 label.height=1000 label.columns=10 label.columns.spacing=100 '
                        'label.rows=1 label.rows.spacing=100 label.topdown=no label.sheet=no')
    view += ('header(height=0 color="%s" )\nsummary(height=0 color="%s" )\nfooter(height=0 color="%s" )\n'
             'detail(height=1000 color="%s" )\n') % (TRANSPARENT, TRANSPARENT, TRANSPARENT, TRANSPARENT)
    view += table_block(view_cols, select(['车牌号码', '车属单位', '车辆状态'], TABLE,
                                          '车辆状态 like :as_zt AND 车属单位 like :as_dw AND 车牌号码 like :as_cp',
                                          order='id'),
                        args=[('as_zt', 'string'), ('as_dw', 'string'), ('as_cp', 'string')])
    state_color = ("case(  车辆状态  when IS = '出车' then rgb(255,0,0) when IS ='可用' then rgb(0,255,0) "
                   "when IS = '停运' then rgb(255,128,0) else rgb(255,255,0))")
    tile = ('column(band=detail id=%d alignment="2" tabsequence=32766 border="0" color="%s" x="10" y="%d" '
            'height="%d" width="979" format="[general]" name=%s edit.limit=%d edit.case=any edit.displayonly=yes '
            '%s background.mode="%d" background.color=%s )')
    view += tile % (2, WINDOWTEXT, 10, 541, '车属单位', 200, font(400, 'Arial').replace('"-9"', '"-8"'), 1,
                    q(TRANSPARENT)) + '\n'
    view += tile % (1, WINDOWTEXT, 572, 187, '车牌号码', 30, font(400, 'Arial'), 1, q(TRANSPARENT)) + '\n'
    view += tile % (3, WINDOWTEXT, 781, 197, '车辆状态', 50, font(400, 'Arial'), 0,
                    q('65535\t' + state_color)) + '\n'
    write('dw_car_data_view', view)

    tip_cols = [('cp', 'char(20)', 'kivu_car_vehicle_management.cp', {}),
                ('cc_date', 'datetime', 'kivu_car_vehicle_management.cc_date', {}),
                ('yj_date', 'datetime', 'kivu_car_vehicle_management.yj_date', {}),
                ('driver', 'char(20)', 'kivu_car_vehicle_management.driver', {}),
                ('qs_place', 'char(50)', 'kivu_car_vehicle_management.qs_place', {}),
                ('md_place', 'char(50)', 'kivu_car_vehicle_management.md_place', {}),
                ('cc_state', 'char(20)', 'kivu_car_vehicle_management.cc_state', {})]
    grid('dw_car_data_tip', 'The status board\'s tip: every dispatch slip of one plate.', '出车信息',
         tip_cols, select([c[0] for c in tip_cols], 'kivu_car_Vehicle_management', 'cp = :ls_cp',
                            order='xh'),
         [('cp', 430), ('cc_date', 475), ('yj_date', 503), ('driver', 489), ('qs_place', 466), ('md_place', 462),
          ('cc_state', 279)], args=[('ls_cp', 'string')], row_number=169, header_color='65535',
         header_face='Arial', detail_color='16777215\tif( mod(getRow(), 2)=1, RGB(255,255,255), RGB(230,240,255) )',
         formats={'cc_date': '[shortdate]', 'yj_date': '[shortdate]'},
         headers={'cp': '车牌', 'cc_date': '出车时间', 'yj_date': '预计回车时间', 'driver': '驾驶员',
                  'qs_place': '起始点', 'md_place': '目的地', 'cc_state': '出车状态'},
         positions={'cp': 187, 'cc_date': 626, 'yj_date': 1111, 'driver': 1623, 'qs_place': 2121, 'md_place': 2597,
                    'cc_state': 3067})

    # --- drop-down lists of the code tables -----------------------------------
    def dropdown(name, comment, table, cols, shown, headers, sort=None):
        tcols = [(n, t, table + '.' + n, {'key': n == 'xh'}) for n, t in cols]
        grid(name, comment, '', tcols, select([c[0] for c in cols], table, None), shown, row_number=0,
             headers=headers, detail_color='16777215\t' + HIGHLIGHT_BLUE)

    dropdown('ddw_car_unit', 'Drop-down of the owning units.', 'ba_car_unit_info',
             [('车属单位', 'char(200)'), ('单位编号', 'char(20)')], [('车属单位', 800), ('单位编号', 300)],
             {'单位编号': '编号'})
    dropdown('ddw_car_type', 'Drop-down of the vehicle types.', 'ba_car_type_info',
             [('type', 'char(50)')], [('type', 600)], {'type': '车辆类型'})
    dropdown('ddw_car_oilno', 'Drop-down of the fuel grades.', 'ba_car_Oilno_info',
             [('oil_no', 'char(50)')], [('oil_no', 600)], {'oil_no': '油料标号'})
    dropdown('ddw_car_insurance', 'Drop-down of the insurance kinds.', 'ba_car_insurance_info',
             [('insurance', 'char(50)')], [('insurance', 600)], {'insurance': '保险类型'})
    dropdown('ddw_car_insurance_company', 'Drop-down of the insurance companies.', 'ba_car_insurance_company_info',
             [('insurance_company', 'char(50)')], [('insurance_company', 800)], {'insurance_company': '保险公司'})
    dropdown('ddw_car_driver', 'Drop-down of the drivers.', 'ba_car_driver_info',
             [('driver', 'char(20)'), ('telephone', 'char(11)')], [('driver', 400), ('telephone', 400)],
             {'driver': '驾驶员', 'telephone': '手机'})
    dropdown('ddw_car_transit_line', 'Drop-down of the transit lines: code and name.', 'kivu_transit_line_main',
             [('line', 'char(50)'), ('line_name', 'char(200)')], [('line', 400), ('line_name', 800)],
             {'line': '线路代号', 'line_name': '线路名称'})

    write_schema()


# ---------------------------------------------------------------------------
# The schema
# ---------------------------------------------------------------------------
def create(table, cols, comment):
    lines = ['-- ' + l for l in comment.strip().split('\n')]
    lines.append('CREATE TABLE IF NOT EXISTS %s (' % table)
    body = []
    for name, type_ in cols:
        body.append('    %s %s' % (name, type_))
    lines.append(',\n'.join(body))
    lines.append(');')
    return '\n'.join(lines) + '\n'


def write_schema():
    out = ['-- The vehicle archive and the tables its forms, lists and status board read:',
           '-- the vehicle register, the owning units, the code tables behind the',
           '-- drop-downs of the vehicle forms, the transit lines and the dispatch slips.',
           '-- Generated by vehicles/tools/make_resources.py.', '']
    vcols = []
    for c in VEHICLE:
        if c['name'] == 'id':
            vcols.append(('id', 'INTEGER PRIMARY KEY AUTOINCREMENT'))
        elif c['name'] == '登记编号':
            vcols.append(('登记编号', 'VARCHAR(50) NOT NULL'))
        elif c['name'] == '车辆状态':
            vcols.append(('车辆状态', "VARCHAR(50) DEFAULT '可用'"))
        else:
            vcols.append((c['name'], sqltype(c)))
    out.append(create(TABLE, vcols, '''
The vehicle register: one row per vehicle, keyed for every other register by
its plate. Plates and registration numbers are unique.'''))
    out.append('CREATE UNIQUE INDEX IF NOT EXISTS ux_vehicle_plate ON %s (车牌号码);' % TABLE)
    out.append('CREATE UNIQUE INDEX IF NOT EXISTS ux_vehicle_regno ON %s (登记编号);' % TABLE)
    out.append('CREATE INDEX IF NOT EXISTS ix_vehicle_unit ON %s (车属单位);\n' % TABLE)

    out.append(create('ba_car_unit_info', [
        ('xh', 'INTEGER PRIMARY KEY AUTOINCREMENT'), ('单位编号', 'VARCHAR(20)'), ('车属单位', 'VARCHAR(200)'),
        ('所属区域', 'VARCHAR(50)'), ('结算方式', 'VARCHAR(50)'), ('主要业务', 'VARCHAR(50)'), ('地址', 'VARCHAR(200)'),
        ('联系人', 'VARCHAR(20)'), ('电话', 'VARCHAR(20)'), ('手机', 'VARCHAR(20)'), ('邮箱', 'VARCHAR(50)'),
        ('业务员', 'VARCHAR(10)'), ('停用状态', "CHAR(1) DEFAULT 'N' CHECK (停用状态 IN ('Y', 'N'))"),
        ('备注', 'VARCHAR(200)')], '''
The owning units; vehicles hold their unit by its name 车属单位. 单位编号 is
the four-digit sequence number of the unit register.'''))
    out.append('CREATE UNIQUE INDEX IF NOT EXISTS ux_unit_code ON ba_car_unit_info (单位编号);\n')

    for table, col, width, what in [('ba_car_type_info', 'type', 50, 'vehicle types'),
                                    ('ba_car_Oilno_info', 'oil_no', 50, 'fuel grades'),
                                    ('ba_car_insurance_info', 'insurance', 50, 'insurance kinds'),
                                    ('ba_car_insurance_company_info', 'insurance_company', 50,
                                     'insurance companies')]:
        out.append(create(table, [('xh', 'INTEGER PRIMARY KEY AUTOINCREMENT'), (col, 'VARCHAR(%d)' % width)],
                          'Code table of the %s.' % what))

    out.append(create('ba_car_driver_info', [
        ('xh', 'INTEGER PRIMARY KEY AUTOINCREMENT'), ('code', 'VARCHAR(20)'), ('driver', 'VARCHAR(20)'),
        ('sex', 'VARCHAR(2)'), ('education', 'VARCHAR(50)'), ('birthday', 'DATETIME'), ('telephone', 'VARCHAR(11)'),
        ('driver_car', 'VARCHAR(50)'), ('department', 'VARCHAR(20)'), ('id_card', 'VARCHAR(20)'),
        ('place', 'VARCHAR(100)'), ('ly_date', 'DATETIME'), ('jsz_code', 'VARCHAR(50)'), ('zjz_code', 'VARCHAR(50)'),
        ('cyz_code', 'VARCHAR(50)'), ('quit', "CHAR(1) DEFAULT 'N'"), ('memo', 'VARCHAR(200)'),
        ('photofile', 'VARCHAR(200)')], '''
The driver archive; the goods vehicle form copies a driver's particulars from
it by name.'''))
    out.append('CREATE INDEX IF NOT EXISTS ix_driver_name ON ba_car_driver_info (driver);\n')

    out.append(create('kivu_transit_line_main', [
        ('xh', 'INTEGER PRIMARY KEY AUTOINCREMENT'), ('yw_code', 'VARCHAR(20)'), ('line_name', 'VARCHAR(200)'),
        ('line', 'VARCHAR(50)'), ('starts', 'VARCHAR(100)'), ('ends', 'VARCHAR(100)'),
        ('onewayoil', 'DECIMAL(18,2)'), ('basiccommission', 'DECIMAL(18,2)'), ('excesscommission', 'DECIMAL(18,2)'),
        ('basicprice', 'DECIMAL(18,2)'), ('onewaykilometre', 'DECIMAL(18,2)'), ('checkdate', 'DATETIME'),
        ('spacing', 'DECIMAL(18,0)'), ('opendate', 'DATETIME'), ('carnum', 'DECIMAL(18,0)'),
        ('salesman', 'VARCHAR(20)'), ('human', 'VARCHAR(20)'), ('memo', 'VARCHAR(200)')], '''
The transit lines; vehicles and schedules refer to a line by its code `line`.
yw_code is the six-digit sequence number of the line register.'''))
    out.append('CREATE UNIQUE INDEX IF NOT EXISTS ux_transit_line_code ON kivu_transit_line_main (yw_code);')
    out.append('CREATE INDEX IF NOT EXISTS ix_transit_line_line ON kivu_transit_line_main (line);\n')

    out.append(create('kivu_car_Vehicle_management', [
        ('xh', 'INTEGER PRIMARY KEY AUTOINCREMENT'), ('yw_code', 'VARCHAR(20)'), ('yw_date', 'DATETIME'),
        ('selfno', 'VARCHAR(50)'), ('cc_date', 'DATETIME'), ('yj_date', 'DATETIME'), ('driver', 'VARCHAR(50)'),
        ('depart', 'VARCHAR(20)'), ('yc_human', 'VARCHAR(20)'), ('sx_human', 'VARCHAR(20)'),
        ('qs_place', 'VARCHAR(50)'), ('md_place', 'VARCHAR(50)'), ('qs_mileage', 'DECIMAL(18,0)'),
        ('ycsy', 'VARCHAR(50)'), ('cc_memo', 'VARCHAR(200)'), ('cc_state', 'VARCHAR(20)'), ('hc_date', 'DATETIME'),
        ('hc_mileage', 'DECIMAL(18,2)'), ('bc_trip', 'DECIMAL(18,2)'), ('toll_price', 'DECIMAL(18,2)'),
        ('car_wash', 'DECIMAL(18,2)'), ('park_price', 'DECIMAL(18,2)'), ('qt_price', 'DECIMAL(18,2)'),
        ('hc_memo', 'VARCHAR(200)'), ('cp', 'VARCHAR(20)'), ('mileage', 'DECIMAL(18,0)'),
        ('Tasknum', 'DECIMAL(18,0)'), ('goodscategory', 'VARCHAR(50)'), ('Goodsname', 'VARCHAR(50)'),
        ('totalTonnum', 'DECIMAL(18,0)'), ('plan_code', 'VARCHAR(20)'), ('ccyf', 'DECIMAL(18,0)'),
        ('unit', 'VARCHAR(20)'), ('totalmoney', 'DECIMAL(18,2)'), ('drivercommission', 'DECIMAL(18,2)'),
        ('driverwages', 'DECIMAL(18,2)'), ('lossnum', 'DECIMAL(18,2)'), ('Indemnity', 'DECIMAL(18,2)'),
        ('Indemnitystate', "CHAR(1) DEFAULT 'N'")], '''
The dispatch slips, one row per trip of one vehicle (its goods lines belong to
the dispatch module). The status board reads a plate's slips for its tip.'''))
    out.append('CREATE UNIQUE INDEX IF NOT EXISTS ux_vehicle_management_code ON kivu_car_Vehicle_management (yw_code);')
    out.append('CREATE INDEX IF NOT EXISTS ix_vehicle_management_cp ON kivu_car_Vehicle_management (cp);\n')

    with open(os.path.join(RES, 'schema', '001_vehicles.sql'), 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(out))


if __name__ == '__main__':
    main()
