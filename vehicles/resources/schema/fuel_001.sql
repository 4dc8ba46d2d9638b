-- Fuel-up slips and fuel cards.
CREATE TABLE IF NOT EXISTS kivu_car_gas_register (
    xh          INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code     VARCHAR(20),
    yw_date     DATETIME,
    selfno      VARCHAR(50),
    cp          VARCHAR(20),
    gas_code    VARCHAR(20),
    gas_date    DATETIME,
    settlekind  VARCHAR(20),
    gas_station VARCHAR(50),
    oil_no      VARCHAR(20),
    price       DECIMAL(18,2),
    gas_volume  DECIMAL(18,2),
    beforeprice DECIMAL(18,2),
    lastmileage DECIMAL(18,2),
    thismileage DECIMAL(18,2),
    salesman    VARCHAR(20),
    checkstates CHAR(1),
    checkman    VARCHAR(20),
    checkdate   DATETIME,
    isprint     CHAR(1),
    printman    VARCHAR(20),
    printdate   DATETIME,
    human       VARCHAR(50),
    memo        VARCHAR(200)
);
CREATE UNIQUE INDEX IF NOT EXISTS kivu_car_gas_register_yw_code ON kivu_car_gas_register (yw_code);

CREATE TABLE IF NOT EXISTS ba_car_fuel_card_info (
    xh        INTEGER PRIMARY KEY AUTOINCREMENT,
    Fuel_card VARCHAR(20),
    oil_lb    VARCHAR(20),
    sale_date DATETIME,
    oil_car   VARCHAR(50),
    yjprice   DECIMAL(18,0),
    qcprice   DECIMAL(18,0),
    price     DECIMAL(18,2)
);
CREATE INDEX IF NOT EXISTS ba_car_fuel_card_info_card ON ba_car_fuel_card_info (Fuel_card);
CREATE INDEX IF NOT EXISTS ba_car_fuel_card_info_car ON ba_car_fuel_card_info (oil_car);
