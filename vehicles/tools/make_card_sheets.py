#!/usr/bin/env python3
"""Writes the printed sheets of one annual inspection, one fuel-card
recharge and one road-card recharge (resources/dw/): a bold title over a
ruled table of caption and value cells, three pairs to a row, the remark
over the full width. Run it after changing a column or a row:

    python3 vehicles/tools/make_card_sheets.py
"""
import os
import sys
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'scripts'))
import dwgen  # noqa: E402

DW = dwgen.dw_folder(__file__)
FONT = dwgen.FONT
TITLE_FONT = FONT.replace('font.height="-9" font.weight="400"', 'font.height="-16" font.weight="700"')

LEFT = 20          # the table's left rule
CAPTION = 400      # width of a caption cell
VALUE = 726        # width of a value cell
PAIR = CAPTION + VALUE
RIGHT = LEFT + 3 * PAIR
TOP = 150          # the table's top rule, under the title
ROW = 100          # height of a one-line row
LINE = 64          # height of one line of text
PAD = 16           # room between a rule and the text in its cell

DATETIME = '[shortdate] [time]'
MONEY = '###,##0.00'


def ddw(name, column, limit):
    """The edit of a printed column shown through its drop-down, which
    shows and stores the same column."""
    return ('dddw.name=%s dddw.displaycolumn=%s dddw.datacolumn=%s dddw.percentwidth=100 dddw.lines=10 '
            'dddw.limit=%d dddw.allowedit=no dddw.useasborder=no dddw.case=any' % (name, column, column, limit))


def line(name, x1, y1, x2, y2):
    return dwgen.line('detail', name, x1, y1, x2, y2)


def caption(name, text, x, y, w):
    return ('text(band=detail alignment="2" text="%s" border="0" color="0" x="%d" y="%d" height="%d" '
            'width="%d" name=%s_t %s background.mode="1" background.color="536870912" )'
            % (text, x + PAD, y, LINE, w - 2 * PAD, name, FONT))


def value(cid, name, fmt, edit, x, y, w, h):
    align = 1 if fmt == MONEY else 0
    edit = edit or 'edit.limit=0 edit.case=any edit.autoselect=no edit.displayonly=yes'
    return ('column(band=detail id=%d alignment="%d" tabsequence=32766 border="0" color="0" x="%d" y="%d" '
            'height="%d" width="%d" format="%s" name=%s %s %s background.mode="1" '
            'background.color="536870912" )' % (cid, align, x + PAD, y, h, w - 2 * PAD, fmt, name, edit, FONT))


def sheet(name, title, table, columns, retrieve, argument, rows):
    """rows: a list of rows, each a list of (column, caption, format, edit)
    pairs, or ('memo', (column, caption, lines)) for a remark over the full
    width. A row of fewer than three pairs leaves the rest of it one empty
    cell."""
    ids = {c: i + 1 for i, (c, _) in enumerate(columns)}
    body = [('text(band=detail alignment="2" text="%s" border="0" color="0" x="%d" y="20" height="100" '
             'width="%d" name=t_title %s background.mode="1" background.color="536870912" )')
            % (title, LEFT, RIGHT - LEFT, TITLE_FONT)]
    rules = [line('l_top', LEFT, TOP, RIGHT, TOP)]
    y = TOP
    for r, row in enumerate(rows, 1):
        if row[0] == 'memo':
            column, text, lines = row[1]
            h = ROW + (lines - 1) * LINE
            body.append(caption(column, text, LEFT, y + (ROW - LINE) // 2, CAPTION))
            body.append(value(ids[column], column, '[general]', '', LEFT + CAPTION, y + (ROW - LINE) // 2,
                              RIGHT - LEFT - CAPTION, lines * LINE))
            stops = [LEFT, LEFT + CAPTION, RIGHT]
        else:
            h = ROW
            stops = [LEFT]
            for i, (column, text, fmt, edit) in enumerate(row):
                x = LEFT + i * PAIR
                body.append(caption(column, text, x, y + (ROW - LINE) // 2, CAPTION))
                body.append(value(ids[column], column, fmt, edit, x + CAPTION, y + (ROW - LINE) // 2, VALUE, LINE))
                stops += [x + CAPTION, x + PAIR]
            if stops[-1] != RIGHT:
                stops.append(RIGHT)
        for i, x in enumerate(stops):
            rules.append(line('l_%d_%d' % (r, i), x, y, x, y + h))
        y += h
        rules.append(line('l_%d' % r, LEFT, y, RIGHT, y))
    text = ['release 9;', '// %s: the printed record, a ruled sheet.' % title,
            'datawindow(units=0 timer_interval=0 color=16777215 processing=0 print.documentname="%s" '
            'print.orientation=0 print.margin.left=110 print.margin.right=110 print.margin.top=96 '
            'print.margin.bottom=96 print.paper.source=0 print.paper.size=0 print.prompt=no '
            'print.preview.buttons=no )' % title,
            'header(height=0 color="536870912" )', 'summary(height=0 color="536870912" )',
            'footer(height=0 color="536870912" )', 'detail(height=%d color="536870912" )' % (y + 40)]
    cols = ['column=(type=%s updatewhereclause=yes %sname=%s dbname="%s.%s" )'
            % (t, 'identity=yes ' if c == 'xh' else '', c, table, c) for c, t in columns]
    text.append('table(' + '\n '.join(cols) + '\n retrieve="%s" arguments=(("%s", string)) )' % (retrieve, argument))
    dwgen.write_lines(DW, name, text + body + rules)


def select(columns, table, key, argument):
    return 'SELECT %s FROM %s WHERE %s = :%s' % (', '.join(c for c, _ in columns), table, key, argument)


def inspection():
    t = 'kivu_car_nj_register'
    columns = [('xh', 'long'), ('yw_code', 'char(20)'), ('yw_date', 'datetime'), ('cp', 'char(20)'),
               ('nj_date', 'datetime'), ('nj_price', 'decimal(2)'), ('cgs', 'char(50)'), ('selfno', 'char(50)'),
               ('selfman', 'char(20)'), ('end_date', 'datetime'), ('nj_memo', 'char(200)'),
               ('checkstates', 'char(1)'), ('checkman', 'char(20)'), ('checkdate', 'datetime'),
               ('isprint', 'char(1)'), ('printman', 'char(20)'), ('printdate', 'datetime'), ('human', 'char(20)'),
               ('xs_date', 'datetime'), ('xs_price', 'decimal(2)'), ('xs_enddate', 'datetime'),
               ('yy_date', 'datetime'), ('yy_price', 'decimal(2)'), ('yy_enddate', 'datetime'),
               ('ej_date', 'datetime'), ('ej_price', 'decimal(2)'), ('ej_enddate', 'datetime')]
    g = '[general]'
    rows = [
        [('yw_code', '单据编号', g, ''), ('yw_date', '单据日期', DATETIME, ''), ('selfno', '自编号', g, '')],
        [('cp', '车牌', g, ''), ('cgs', '车管所', g, ddw('ddw_car_cgs', 'cgs', 50)),
         ('selfman', '经手人', g, ddw('ddw_car_tuser', 'username', 20))],
        [('nj_date', '年检日期', '[shortdate]', ''), ('end_date', '到期日期', '[shortdate]', ''),
         ('nj_price', '年检费用', MONEY, '')],
    ]
    for p, text in (('xs', '行驶证'), ('yy', '运营证'), ('ej', '二级维护')):
        rows.append([(p + '_date', text + '日期', DATETIME, ''), (p + '_enddate', '到期日期', DATETIME, ''),
                     (p + '_price', text + '费用', MONEY, '')])
    rows += [('memo', ('nj_memo', '年检备注', 3)), [('human', '操作人', g, '')]]
    sheet('dw_car_nj_register_print', '车辆年检登记', t, columns, select(columns, t, 'yw_code', 'as_ywcode'),
          'as_ywcode', rows)


def fuel_card_recharge():
    t = 'ba_car_oilcard_Recharge'
    columns = [('yw_code', 'char(20)'), ('yw_date', 'datetime'), ('originaldate', 'datetime'),
               ('oilcode', 'char(50)'), ('originalprice', 'decimal(2)'), ('chargeprice', 'decimal(2)'),
               ('currentbalance', 'decimal(2)'), ('selfman', 'char(20)'), ('selfno', 'char(20)'),
               ('settlekind', 'char(20)'), ('human', 'char(20)'), ('memo', 'char(200)')]
    g = '[general]'
    rows = [
        [('yw_code', '单据编号', g, ''), ('yw_date', '单据日期', DATETIME, ''), ('selfno', '自编号', g, '')],
        [('originaldate', '充值日期', '[shortdate]', ''), ('oilcode', '加油卡号', g, ''),
         ('settlekind', '付款方式', g, '')],
        [('originalprice', '充值前金额', MONEY, ''), ('chargeprice', '充值金额', MONEY, ''),
         ('currentbalance', '当前余额', MONEY, '')],
        [('selfman', '经办人', g, '')],
        ('memo', ('memo', '备注', 3)),
        [('human', '操作人', g, '')],
    ]
    sheet('dw_car_oilcard_recharge_print', '加油卡充值登记', t, columns,
          select(columns, t, 'yw_code', 'as_ywcode'), 'as_ywcode', rows)


def road_card_recharge():
    t = 'kivu_car_roadcard_recharge'
    columns = [('yw_code', 'char(20)'), ('yw_date', 'datetime'), ('roadcode', 'char(50)'),
               ('settlekind', 'char(50)'), ('salesman', 'char(20)'), ('memo', 'char(200)'), ('selfno', 'char(50)'),
               ('originalprice', 'decimal(2)'), ('chargeprice', 'decimal(2)'), ('endprice', 'decimal(2)'),
               ('human', 'char(20)'), ('chargedate', 'datetime')]
    g = '[general]'
    rows = [
        [('yw_code', '充值单号', g, ''), ('yw_date', '单据日期', DATETIME, ''), ('selfno', '自编号', g, '')],
        [('chargedate', '充值日期', '[shortdate]', ''), ('roadcode', '路卡号', g, ''),
         ('settlekind', '付款方式', g, '')],
        [('originalprice', '充值前金额', MONEY, ''), ('chargeprice', '充值金额', MONEY, ''),
         ('endprice', '当前余额', MONEY, '')],
        [('salesman', '经办人', g, ''), ('human', '操作人', g, '')],
        ('memo', ('memo', '备注', 3)),
    ]
    sheet('dw_car_roadcard_charge_print', '路卡充值表', t, columns, select(columns, t, 'yw_code', 'as_code'),
          'as_code', rows)


if __name__ == '__main__':
    inspection()
    fuel_card_recharge()
    road_card_recharge()
