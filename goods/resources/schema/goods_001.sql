-- The goods receipt: header, goods lines, and the movement ledger whose plain
-- sums are the goods stock. The warehouse list of the repair shop is read by
-- the warehouse drop-downs.

CREATE TABLE IF NOT EXISTS kivu_boutique_storage_main (
    xh INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code VARCHAR(20) NOT NULL,
    yw_date DATETIME,
    human VARCHAR(10),
    memo VARCHAR(200),
    supplier_code VARCHAR(20),
    supplier_name VARCHAR(60),
    checkstates CHAR(1) DEFAULT 'N',
    checkman VARCHAR(10),
    checkdate DATETIME,
    isprint CHAR(1) DEFAULT 'N',
    printman VARCHAR(20),
    printdate DATETIME,
    selfno VARCHAR(50),
    salesman VARCHAR(20),
    settlekind VARCHAR(50),
    stockcode VARCHAR(20),
    totalmoney DECIMAL(18,2),
    havechalk CHAR(1) DEFAULT 'N',
    havechalkman VARCHAR(20),
    havechalkdate DATETIME,
    carno VARCHAR(50),
    drivername VARCHAR(50),
    装卸费 DECIMAL(18,2),
    仓储费 DECIMAL(18,2),
    运输费 DECIMAL(18,2),
    其他费用 DECIMAL(18,2)
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_boutique_storage_code ON kivu_boutique_storage_main (yw_code);

CREATE TABLE IF NOT EXISTS kivu_boutique_storage_detail (
    xh INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code VARCHAR(20),
    pjbm VARCHAR(20),
    pjmc VARCHAR(60),
    gg VARCHAR(50),
    dw VARCHAR(20),
    sl DECIMAL(18,0),
    dj DECIMAL(18,2),
    zk DECIMAL(18,4),
    je DECIMAL(18,2),
    ssje DECIMAL(18,2),
    cangwei VARCHAR(20),
    bz VARCHAR(20),
    stock VARCHAR(20),
    cx VARCHAR(50),
    by_2 VARCHAR(60),
    by_4 DECIMAL(18,2)
);
CREATE INDEX IF NOT EXISTS ix_boutique_storage_detail_code ON kivu_boutique_storage_detail (yw_code);

CREATE TABLE IF NOT EXISTS kivu_boutique_stock_info (
    仓库 VARCHAR(50),
    客户名称 VARCHAR(50),
    货物名称 VARCHAR(50),
    数量 DECIMAL(18,2),
    重量 DECIMAL(18,2),
    批号 VARCHAR(19),
    单据编号 VARCHAR(50),
    标志 VARCHAR(50),
    日期 DATETIME,
    单位 VARCHAR(50),
    备注 VARCHAR(50),
    操作人 VARCHAR(50)
);
CREATE INDEX IF NOT EXISTS ix_boutique_stock_doc ON kivu_boutique_stock_info (单据编号);
CREATE INDEX IF NOT EXISTS ix_boutique_stock_key ON kivu_boutique_stock_info (仓库, 客户名称, 货物名称);

CREATE TABLE IF NOT EXISTS ba_qxqp_cangku_info (
    xh INTEGER PRIMARY KEY AUTOINCREMENT,
    bm VARCHAR(20),
    mc VARCHAR(50),
    tybz CHAR(1) DEFAULT '0'
);
