-- Repair slips: one header per stay of a vehicle at a repair shop, and its
-- lines (repair items, spare parts and their costs), tied by yw_code.
CREATE TABLE IF NOT EXISTS kivu_car_repair_main (
    xh             INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code        VARCHAR(20),
    yw_date        DATETIME,
    selfno         VARCHAR(50),
    cp             VARCHAR(20),
    sx_date        DATETIME,
    yj_date        DATETIME,
    qc_date        DATETIME,
    salesman       VARCHAR(20),
    repair_name    VARCHAR(50),
    repair_memo    VARCHAR(200),
    maintain_type  CHAR(1),
    maintain_xm    VARCHAR(50),
    maintain_price DECIMAL(18,2),
    maintain_mil   DECIMAL(18,2),
    checkstates    CHAR(1) DEFAULT 'N',
    checkman       VARCHAR(20),
    checkdate      DATETIME,
    isprint        CHAR(1) DEFAULT 'N',
    printman       VARCHAR(20),
    printdate      DATETIME,
    totalmoney     DECIMAL(18,2),
    human          VARCHAR(20),
    qcmemo         VARCHAR(200),
    inrepair       CHAR(1) DEFAULT 'N',
    take           CHAR(1) DEFAULT 'N'
);
-- A slip number names one slip: a number another workstation stored in the
-- meantime is refused here and drawn again by the save.
CREATE UNIQUE INDEX IF NOT EXISTS kivu_car_repair_main_yw_code ON kivu_car_repair_main (yw_code);
CREATE INDEX IF NOT EXISTS kivu_car_repair_main_cp ON kivu_car_repair_main (cp);
CREATE INDEX IF NOT EXISTS kivu_car_repair_main_yw_date ON kivu_car_repair_main (yw_date);

CREATE TABLE IF NOT EXISTS kivu_car_repair_detail (
    xh       INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code  VARCHAR(20),
    yw_date  DATETIME,
    wxxm     VARCHAR(50),
    pjmc     VARCHAR(50),
    gzyy     VARCHAR(50),
    wxzt     VARCHAR(50),
    wx_price DECIMAL(18,2),
    pjbm     VARCHAR(50),
    gg       VARCHAR(50),
    unit     VARCHAR(50),
    num      DECIMAL(18,0),
    pj_price DECIMAL(18,2),
    stocknum DECIMAL(18,0),
    price    DECIMAL(18,2)
);
CREATE INDEX IF NOT EXISTS kivu_car_repair_detail_yw_code ON kivu_car_repair_detail (yw_code);
