-- Insurance policies, fixed fees, annual inspections, fuel-card recharges,
-- road-toll cards and their recharges. Every number column is unique, and so
-- is the code of a road-toll card.
CREATE TABLE IF NOT EXISTS kivu_car_insurance_register (
    xh          INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code     VARCHAR(20),
    yw_date     DATETIME,
    selfno      VARCHAR(50),
    cp          VARCHAR(20),
    tb_date     DATETIME,
    policy_no   VARCHAR(50),
    bxlx        VARCHAR(50),
    bxgs        VARCHAR(50),
    selfman     VARCHAR(20),
    tb_price    DECIMAL(18,2),
    end_date    DATETIME,
    bx_memo     VARCHAR(200),
    checkstates CHAR(1),
    checkdate   DATETIME,
    checkman    VARCHAR(20),
    isprint     CHAR(1),
    printman    VARCHAR(20),
    printdate   DATETIME,
    human       VARCHAR(20),
    pic         VARCHAR(255)
);
CREATE UNIQUE INDEX IF NOT EXISTS kivu_car_insurance_register_yw_code ON kivu_car_insurance_register (yw_code);

CREATE TABLE IF NOT EXISTS kivu_car_cost_register (
    xh          INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code     VARCHAR(20),
    yw_date     DATETIME,
    selfno      VARCHAR(50),
    cp          VARCHAR(20),
    pay_date    DATETIME,
    price_xm    VARCHAR(50),
    pay_price   DECIMAL(18,2),
    charge_unit VARCHAR(50),
    pay_mode    VARCHAR(50),
    next_pay    DATETIME,
    selfman     VARCHAR(20),
    fyzy        VARCHAR(200),
    fy_memo     VARCHAR(200),
    checkstates CHAR(1),
    checkman    VARCHAR(20),
    checkdate   DATETIME,
    isprint     CHAR(1),
    printman    VARCHAR(20),
    printdate   DATETIME,
    human       VARCHAR(20),
    cycle       INTEGER
);
CREATE UNIQUE INDEX IF NOT EXISTS kivu_car_cost_register_yw_code ON kivu_car_cost_register (yw_code);
CREATE INDEX IF NOT EXISTS kivu_car_cost_register_cp ON kivu_car_cost_register (cp, price_xm);

CREATE TABLE IF NOT EXISTS kivu_car_nj_register (
    xh          INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code     VARCHAR(20),
    yw_date     DATETIME,
    cp          VARCHAR(20),
    nj_date     DATETIME,
    nj_price    DECIMAL(18,2),
    cgs         VARCHAR(50),
    selfno      VARCHAR(50),
    selfman     VARCHAR(20),
    end_date    DATETIME,
    nj_memo     VARCHAR(200),
    checkstates CHAR(1),
    checkman    VARCHAR(20),
    checkdate   DATETIME,
    isprint     CHAR(1),
    printman    VARCHAR(20),
    printdate   DATETIME,
    human       VARCHAR(20),
    xs_date     DATETIME,
    xs_price    DECIMAL(18,2),
    xs_enddate  DATETIME,
    yy_date     DATETIME,
    yy_price    DECIMAL(18,2),
    yy_enddate  DATETIME,
    ej_date     DATETIME,
    ej_price    DECIMAL(18,2),
    ej_enddate  DATETIME
);
CREATE UNIQUE INDEX IF NOT EXISTS kivu_car_nj_register_yw_code ON kivu_car_nj_register (yw_code);

CREATE TABLE IF NOT EXISTS ba_car_oilcard_Recharge (
    xh             INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code        VARCHAR(20),
    yw_date        DATETIME,
    originaldate   DATETIME,
    oilcode        VARCHAR(50),
    originalprice  DECIMAL(18,2),
    chargeprice    DECIMAL(18,2),
    currentbalance DECIMAL(18,2),
    selfman        VARCHAR(20),
    selfno         VARCHAR(20),
    settlekind     VARCHAR(20),
    human          VARCHAR(20),
    memo           VARCHAR(200)
);
CREATE UNIQUE INDEX IF NOT EXISTS ba_car_oilcard_Recharge_yw_code ON ba_car_oilcard_Recharge (yw_code);

CREATE TABLE IF NOT EXISTS kivu_car_roadcard (
    xh        INTEGER PRIMARY KEY AUTOINCREMENT,
    code      VARCHAR(50),
    card_type VARCHAR(50),
    buydate   DATETIME,
    cp        VARCHAR(50),
    qc_price  DECIMAL(18,2),
    dq_price  DECIMAL(18,2),
    memo      VARCHAR(200)
);
CREATE UNIQUE INDEX IF NOT EXISTS kivu_car_roadcard_code ON kivu_car_roadcard (code);

CREATE TABLE IF NOT EXISTS kivu_car_roadcard_recharge (
    xh            INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code       VARCHAR(20),
    yw_date       DATETIME,
    roadcode      VARCHAR(50),
    settlekind    VARCHAR(50),
    salesman      VARCHAR(20),
    memo          VARCHAR(200),
    selfno        VARCHAR(50),
    originalprice DECIMAL(18,2),
    chargeprice   DECIMAL(18,2),
    endprice      DECIMAL(18,2),
    human         VARCHAR(20),
    chargedate    DATETIME
);
CREATE UNIQUE INDEX IF NOT EXISTS kivu_car_roadcard_recharge_yw_code ON kivu_car_roadcard_recharge (yw_code);
CREATE INDEX IF NOT EXISTS kivu_car_roadcard_recharge_roadcode ON kivu_car_roadcard_recharge (roadcode);
