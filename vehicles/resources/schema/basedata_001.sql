-- The code tables behind the drop-down lists of the registers and the
-- catalogue of the code-table maintenance window. The vehicle types, fuel
-- grades, insurance kinds and companies, drivers and owning units are
-- created with the vehicle archive; the fuel cards with the fuel-ups.
-- Every code table is keyed by xh, which the database assigns.

CREATE TABLE IF NOT EXISTS kivu_car_data_csh (
    xh         INTEGER PRIMARY KEY AUTOINCREMENT,
    event_no   VARCHAR(4),
    event_name VARCHAR(20),
    dw         VARCHAR(50)
);

CREATE TABLE IF NOT EXISTS ba_car_pay_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, pay VARCHAR(50));
CREATE TABLE IF NOT EXISTS ba_car_repair_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, repair VARCHAR(50));
CREATE TABLE IF NOT EXISTS ba_car_maintain_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, maintain VARCHAR(50));
CREATE TABLE IF NOT EXISTS ba_car_accident_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, accident VARCHAR(50));
CREATE TABLE IF NOT EXISTS ba_car_Illegalitem_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, illegal_item VARCHAR(50));
CREATE TABLE IF NOT EXISTS ba_car_cgs_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, cgs VARCHAR(50));
CREATE TABLE IF NOT EXISTS ba_car_Charging_unit_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, charging_unit VARCHAR(50));
CREATE TABLE IF NOT EXISTS ba_car_region_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, region VARCHAR(50));
CREATE TABLE IF NOT EXISTS ba_car_roadcard_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, cardtype VARCHAR(50));
CREATE TABLE IF NOT EXISTS ba_car_department_info (
    xh         INTEGER PRIMARY KEY AUTOINCREMENT,
    departno   VARCHAR(20),
    department VARCHAR(50),
    memo       VARCHAR(200)
);
CREATE TABLE IF NOT EXISTS ba_car_meterunit_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, meterunit VARCHAR(20));
CREATE TABLE IF NOT EXISTS ba_car_part_unit_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, part_unit VARCHAR(20));
CREATE TABLE IF NOT EXISTS ba_car_rate_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, rate DECIMAL(18,2));
CREATE TABLE IF NOT EXISTS ba_car_cost_info (
    xh        INTEGER PRIMARY KEY AUTOINCREMENT,
    cost_item VARCHAR(50),
    memo      VARCHAR(200)
);
CREATE TABLE IF NOT EXISTS sys_sp_type (
    xh     INTEGER PRIMARY KEY AUTOINCREMENT,
    spname VARCHAR(100),
    memo   VARCHAR(200)
);
CREATE TABLE IF NOT EXISTS ba_car_reason_info (
    xh       INTEGER PRIMARY KEY AUTOINCREMENT,
    reason   VARCHAR(50),
    category VARCHAR(20),
    unit     VARCHAR(20)
);
CREATE TABLE IF NOT EXISTS ba_car_transportline_info (
    xh         INTEGER PRIMARY KEY AUTOINCREMENT,
    driverline VARCHAR(100),
    loadmil    DECIMAL(18,0),
    noloadmil  DECIMAL(18,0),
    memo       VARCHAR(200)
);
CREATE TABLE IF NOT EXISTS ba_car_place_info (
    xh          INTEGER PRIMARY KEY AUTOINCREMENT,
    drive_place VARCHAR(50),
    lxr         VARCHAR(50),
    lxdh        VARCHAR(20),
    price       DECIMAL(18,2)
);
CREATE TABLE IF NOT EXISTS ba_car_purchase_info (
    xh                INTEGER PRIMARY KEY AUTOINCREMENT,
    purchase_No       VARCHAR(20),
    purchase_company  VARCHAR(255),
    purchase_contacts VARCHAR(50),
    purchase_phone    VARCHAR(50),
    purchase_place    VARCHAR(200)
);
CREATE TABLE IF NOT EXISTS ba_car_receipt_info (
    xh               INTEGER PRIMARY KEY AUTOINCREMENT,
    receipt_company  VARCHAR(255),
    receipt_contacts VARCHAR(50),
    receipt_phone    VARCHAR(50),
    receipt_place    VARCHAR(200)
);
CREATE TABLE IF NOT EXISTS ba_car_supplier_info (
    xh      INTEGER PRIMARY KEY AUTOINCREMENT,
    supplier VARCHAR(50),
    ID      VARCHAR(50),
    address VARCHAR(50),
    beizhu  VARCHAR(50)
);
-- The grid asks for unique numbers and names of the filling stations.
CREATE TABLE IF NOT EXISTS ba_car_gasstation_info (
    xh          INTEGER PRIMARY KEY AUTOINCREMENT,
    Gas_station VARCHAR(50),
    Gas_address VARCHAR(50),
    beizhu      VARCHAR(255),
    Gas_NO      VARCHAR(50)
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_gasstation_no ON ba_car_gasstation_info (Gas_NO);
CREATE UNIQUE INDEX IF NOT EXISTS ux_gasstation_name ON ba_car_gasstation_info (Gas_station);
CREATE TABLE IF NOT EXISTS ba_car_steward_info (steward VARCHAR(50), xh INTEGER PRIMARY KEY AUTOINCREMENT);

-- The annual-inspection fees: kept out of the cost-item grid.
INSERT INTO ba_car_cost_info (cost_item) VALUES ('行驶证年审'), ('二级维护年审'), ('营运证年审');

-- The catalogue: installation data that no window writes.
INSERT INTO kivu_car_data_csh (event_no, event_name, dw) VALUES
    ('0101', '车辆类型', 'dw_car_type_info'),
    ('0102', '保险类型', 'dw_car_insurance_info'),
    ('0103', '保险公司', 'dw_car_insurance_company_info'),
    ('0104', '油料标号', 'dw_car_oilno_info'),
    ('0105', '付款方式', 'dw_car_pay_info'),
    ('0106', '修理厂', 'dw_car_repair_info'),
    ('0107', '保养项目', 'dw_car_maintain_info'),
    ('0108', '事故责任', 'dw_car_accident_info'),
    ('0109', '违章项目', 'dw_car_illegalitem_info'),
    ('0110', '车管所', 'dw_car_cgs_info'),
    ('0111', '收费单位', 'dw_car_charging_unit_info'),
    ('0112', '所在区域', 'dw_car_region_info'),
    ('0113', '路卡类别', 'dw_car_roadcard_info'),
    ('0114', '部门', 'dw_car_department'),
    ('0115', '驾驶员', 'dw_car_driver_info'),
    ('0116', '乘务员', 'dw_car_steward_info'),
    ('0117', '计量单位', 'dw_car_meterunit_info'),
    ('0118', '配件单位', 'dw_car_part_unit_info'),
    ('0119', '费率', 'dw_car_rate_info'),
    ('0120', '费用项目', 'dw_car_cost_info'),
    ('0121', '商品类别', 'dw_car_sptype_info'),
    ('0122', '货物名称', 'dw_car_reason_info'),
    ('0123', '运输路线', 'dw_car_transportline_info'),
    ('0124', '行车地点', 'dw_car_place_info'),
    ('0125', '提货单位', 'dw_car_purchase_info'),
    ('0126', '收货单位', 'dw_car_receipt_info'),
    ('0127', '供应商', 'dw_car_supplier_info'),
    ('0128', '加油站', 'dw_car_gasstation_info'),
    ('0129', '加油卡', 'dw_car_fuel_card_info');
