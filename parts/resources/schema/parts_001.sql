-- The spare-parts archive: one record per part, and the code tables its
-- card and stock query offer (categories, part units, suppliers).

CREATE TABLE IF NOT EXISTS ba_car_partinfo_list (
    xh INTEGER PRIMARY KEY AUTOINCREMENT,
    商品类别 VARCHAR(50),
    配件编码 VARCHAR(100),
    配件名称 VARCHAR(100),
    配件规格 VARCHAR(100),
    单位 VARCHAR(10),
    所属车型 VARCHAR(100),
    供应商 VARCHAR(100),
    进货单价 DECIMAL(18,2),
    库存单价 DECIMAL(18,2),
    期初数量 DECIMAL(18,2),
    当前数量 DECIMAL(18,2),
    库存上限 DECIMAL(18,2),
    库存下限 DECIMAL(18,2),
    备注 VARCHAR(100),
    条码 VARCHAR(50),
    拼音码 VARCHAR(50),
    进价 DECIMAL(18,2),
    销售价格 DECIMAL(18,2),
    批发价 DECIMAL(18,2),
    开单价 DECIMAL(18,2)
);
-- Every statement finds a part by its code: one record per code, also when
-- two cards save the same new code at the same moment.
CREATE UNIQUE INDEX IF NOT EXISTS ux_partinfo_code ON ba_car_partinfo_list (配件编码);
CREATE INDEX IF NOT EXISTS ix_partinfo_category ON ba_car_partinfo_list (商品类别);

-- The code tables the card and the stock query offer belong to the basic
-- data; they are made here, with the same columns, when that module has not
-- made them yet.
CREATE TABLE IF NOT EXISTS sys_sp_type (
    xh     INTEGER PRIMARY KEY AUTOINCREMENT,
    spname VARCHAR(100),
    memo   VARCHAR(200)
);
CREATE TABLE IF NOT EXISTS ba_car_part_unit_info (xh INTEGER PRIMARY KEY AUTOINCREMENT, part_unit VARCHAR(20));
CREATE TABLE IF NOT EXISTS ba_car_supplier_info (
    xh      INTEGER PRIMARY KEY AUTOINCREMENT,
    supplier VARCHAR(50),
    ID      VARCHAR(50),
    address VARCHAR(50),
    beizhu  VARCHAR(50)
);
