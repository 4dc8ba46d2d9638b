-- Spare-parts purchase and return documents: headers, lines and the
-- returns' stock table.

CREATE TABLE IF NOT EXISTS kivu_car_part_sale_main (
    xh         INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code    VARCHAR(20) NOT NULL UNIQUE,
    yw_date    DATETIME,
    selfno     VARCHAR(50),
    supplier   VARCHAR(50),
    settlekind VARCHAR(20),
    salesman   VARCHAR(20),
    human      VARCHAR(20),
    memo       VARCHAR(200),
    totalmoney DECIMAL(18,2),
    checkstate CHAR(1),
    checkman   VARCHAR(20),
    checkdate  DATETIME
);
CREATE TABLE IF NOT EXISTS kivu_car_part_sale_detail (
    xh      INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code VARCHAR(20),
    yw_date DATETIME,
    pjbm    VARCHAR(50),
    pjmc    VARCHAR(50),
    gg      VARCHAR(50),
    unit    VARCHAR(20),
    cx      VARCHAR(50),
    price   DECIMAL(18,2),
    num     DECIMAL(18,2),
    amount  DECIMAL(18,2),
    memo    VARCHAR(200)
);
CREATE INDEX IF NOT EXISTS ix_part_sale_detail_code ON kivu_car_part_sale_detail (yw_code);

CREATE TABLE IF NOT EXISTS kivu_car_part_return_main (
    xh         INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code    VARCHAR(20) NOT NULL UNIQUE,
    yw_date    DATETIME,
    selfno     VARCHAR(50),
    supplier   VARCHAR(50),
    settlekind VARCHAR(20),
    salesman   VARCHAR(20),
    human      VARCHAR(20),
    memo       VARCHAR(200),
    totalmoney DECIMAL(18,2)
);
CREATE TABLE IF NOT EXISTS kivu_car_part_return_detail (
    xh      INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code VARCHAR(20),
    yw_date DATETIME,
    pjbm    VARCHAR(50),
    pjmc    VARCHAR(50),
    gg      VARCHAR(50),
    unit    VARCHAR(20),
    cx      VARCHAR(50),
    price   DECIMAL(18,2),
    num     DECIMAL(18,2),
    amount  DECIMAL(18,2),
    memo    VARCHAR(200)
);
CREATE INDEX IF NOT EXISTS ix_part_return_detail_code ON kivu_car_part_return_detail (yw_code);

CREATE TABLE IF NOT EXISTS kivu_car_part_stock (
    xh       INTEGER PRIMARY KEY AUTOINCREMENT,
    pjbm     VARCHAR(20),
    pjmc     VARCHAR(60),
    gg       VARCHAR(50),
    cx       VARCHAR(60),
    kcl      DECIMAL(18,2),
    pjjj     DECIMAL(18,2),
    memo     VARCHAR(20),
    dw       VARCHAR(10),
    pycode   VARCHAR(30),
    所属类型 VARCHAR(50)
);
