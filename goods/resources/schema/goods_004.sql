-- The goods purchase return (精品采购退货): header and part lines. Its
-- number shares the receipt's prefix "JPC"; the save keeps numbers unique
-- across both header tables, and the index here keeps them unique within
-- the return's own. A line's warehouse is copied from the header's, so both
-- have the same width.

CREATE TABLE IF NOT EXISTS kivu_boutique_return_main (
    yw_code VARCHAR(20) NOT NULL,
    yw_date DATETIME,
    human VARCHAR(10),
    memo VARCHAR(200),
    supplier_code VARCHAR(20),
    supplier_name VARCHAR(60),
    checkstates CHAR(1) DEFAULT 'N',
    checkman VARCHAR(20),
    checkdate DATETIME,
    isprint CHAR(1) DEFAULT 'N',
    printman VARCHAR(20),
    printdate DATETIME,
    selfno VARCHAR(50),
    salesman VARCHAR(20),
    settlekind VARCHAR(50),
    stockcode VARCHAR(60),
    xh INTEGER PRIMARY KEY AUTOINCREMENT,
    totalmoney DECIMAL(18,2),
    havechalk CHAR(1) DEFAULT 'N',
    havechalkman VARCHAR(20),
    havechalkdate DATETIME
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_boutique_return_code ON kivu_boutique_return_main (yw_code);

CREATE TABLE IF NOT EXISTS kivu_boutique_return_detail (
    xh INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code VARCHAR(20),
    pjbm VARCHAR(20),
    pjmc VARCHAR(60),
    gg VARCHAR(50),
    dw VARCHAR(20),
    sl DECIMAL(18,0),
    dj DECIMAL(18,2),
    je DECIMAL(18,2),
    bz VARCHAR(20),
    cgj DECIMAL(18,2),
    stock VARCHAR(60),
    cx VARCHAR(50)
);
CREATE INDEX IF NOT EXISTS ix_boutique_return_detail_code ON kivu_boutique_return_detail (yw_code);

-- Tables of the repair shop that the return reads and writes, with only the
-- columns it uses: the part stock per part and warehouse, the postings
-- waiting for (or done by) the receivables, and the suppliers.

CREATE TABLE IF NOT EXISTS kivu_qxqp_qipei_KC_kucun_main (
    pjbm VARCHAR(20) NOT NULL,
    ck VARCHAR(60) NOT NULL,
    kcl DECIMAL(18,2)
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_qxqp_kucun_part_ck ON kivu_qxqp_qipei_KC_kucun_main (pjbm, ck);

CREATE TABLE IF NOT EXISTS kivu_qxqp_repair_ruzhang_main (
    yw_date DATETIME,
    gys_code VARCHAR(20),
    gys_name VARCHAR(60),
    yw_code VARCHAR(20),
    js_date DATETIME,
    zje DECIMAL(18,2),
    yhje DECIMAL(18,2),
    yfyh DECIMAL(18,2),
    yfje DECIMAL(18,2),
    bcje DECIMAL(18,2),
    bcye DECIMAL(18,2),
    rzfs VARCHAR(20),
    bz VARCHAR(200),
    zt VARCHAR(20),
    by_1 VARCHAR(50),
    by_2 VARCHAR(50),
    lrr VARCHAR(20),
    ywy VARCHAR(20)
);
CREATE INDEX IF NOT EXISTS ix_qxqp_ruzhang_code ON kivu_qxqp_repair_ruzhang_main (yw_code);

CREATE TABLE IF NOT EXISTS BA_qxqp_repair_gonghuoshang_info (
    gys_type VARCHAR(20) NOT NULL,
    gys_name VARCHAR(60)
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_qxqp_gonghuoshang_type ON BA_qxqp_repair_gonghuoshang_info (gys_type);
