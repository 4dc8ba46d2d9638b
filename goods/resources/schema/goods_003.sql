-- The goods issue (销售出库): header and goods lines, in the shape of the
-- receipt's. Its number is unique, so two issues can never share one.

CREATE TABLE IF NOT EXISTS kivu_boutique_storage_main_xs (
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
CREATE UNIQUE INDEX IF NOT EXISTS ux_boutique_storage_xs_code ON kivu_boutique_storage_main_xs (yw_code);

CREATE TABLE IF NOT EXISTS kivu_boutique_storage_detail_xs (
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
CREATE INDEX IF NOT EXISTS ix_boutique_storage_detail_xs_code ON kivu_boutique_storage_detail_xs (yw_code);
