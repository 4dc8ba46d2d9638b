-- The tyre register: one row per tyre of the fleet. xh is assigned by the
-- database; the tyre number is stored once.
CREATE TABLE IF NOT EXISTS kivu_car_tyre_manage (
    xh              INTEGER PRIMARY KEY AUTOINCREMENT,
    tyre_code       VARCHAR(50) NOT NULL,
    cp              VARCHAR(50),
    positions       VARCHAR(100),
    travelkilometer DECIMAL(18,2),
    salesdate       DATETIME,
    salesprice      DECIMAL(18,2),
    usedate         DATETIME,
    scrap           CHAR(1) DEFAULT 'N',
    scrapdate       DATETIME,
    tyretype        VARCHAR(50),
    brand           VARCHAR(100),
    specifications  VARCHAR(100),
    figure          VARCHAR(50),
    place           VARCHAR(100),
    supplier        VARCHAR(200),
    memo            VARCHAR(200),
    human           VARCHAR(50)
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_car_tyre_manage_code ON kivu_car_tyre_manage (tyre_code);
CREATE INDEX IF NOT EXISTS ix_car_tyre_manage_salesdate ON kivu_car_tyre_manage (salesdate);
