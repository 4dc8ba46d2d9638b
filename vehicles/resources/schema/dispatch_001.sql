-- Dispatch and return: the goods lines of a dispatch slip. The slip header
-- kivu_car_Vehicle_management is created with the vehicle archive.
CREATE TABLE IF NOT EXISTS kivu_car_Vehicle_management_detail (
    xh INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code VARCHAR(20) NOT NULL,
    yw_date DATETIME,
    goodscategory VARCHAR(50),
    goodsname VARCHAR(200),
    memo VARCHAR(200),
    planTonnum DECIMAL(18,2),
    actualTonnum DECIMAL(18,2),
    transportline VARCHAR(100),
    Purchase_company VARCHAR(200),
    Receipt_company VARCHAR(200),
    purchase_place VARCHAR(200),
    Receipt_place VARCHAR(200),
    unit VARCHAR(20),
    freightprice DECIMAL(18,2),
    freighttotalmoney DECIMAL(18,2),
    emptymiles DECIMAL(18,2),
    loadmiles DECIMAL(18,2),
    comego VARCHAR(20),
    receivedtonnum DECIMAL(18,2),
    rate DECIMAL(18,2),
    Billingmethods VARCHAR(50)
);

CREATE INDEX IF NOT EXISTS ix_vehicle_management_detail_code ON kivu_car_Vehicle_management_detail (yw_code);

-- The dispatch plans and the wage items of the setting's dispatch-plan and
-- wages modules, with the columns dispatch reads and marks; the modules add
-- their own.
CREATE TABLE IF NOT EXISTS kivu_car_dispatch_main (
    xh INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code VARCHAR(20),
    plan_ccdate DATETIME,
    plan_hcdate DATETIME,
    unit VARCHAR(20),
    cp VARCHAR(20),
    driver VARCHAR(50)
);

CREATE TABLE IF NOT EXISTS kivu_car_dispatch_detail (
    xh INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code VARCHAR(20),
    purchase_company VARCHAR(200),
    receipt_company VARCHAR(200),
    driver_line VARCHAR(100),
    goodscategory VARCHAR(50),
    goodsname VARCHAR(200),
    unit VARCHAR(20),
    advancenum DECIMAL(18,2),
    dispatchnum DECIMAL(18,2),
    price DECIMAL(18,2),
    totalmemoy DECIMAL(18,2),
    purchase_place VARCHAR(200),
    Receipt_place VARCHAR(200),
    emptymiles DECIMAL(18,2),
    loadmiles DECIMAL(18,2),
    rate DECIMAL(18,2),
    billingmethods VARCHAR(50),
    memo VARCHAR(200),
    Receipt_contacts VARCHAR(50),
    Receipt_phone VARCHAR(50),
    outstate CHAR(1) DEFAULT 'N'
);

CREATE INDEX IF NOT EXISTS ix_dispatch_detail_code ON kivu_car_dispatch_detail (yw_code);

CREATE TABLE IF NOT EXISTS table_工资项目设置表 (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    driver VARCHAR(50),
    提成 DECIMAL(18,2)
);
