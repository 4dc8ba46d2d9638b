-- The insurance renewal history: per renewal the vehicle's policy as it
-- stood before (原...) beside the new commercial and compulsory policy
-- (新...). id is assigned by the database.
CREATE TABLE IF NOT EXISTS table_保险历史记录表 (
    id             INTEGER PRIMARY KEY AUTOINCREMENT,
    编号           VARCHAR(50),
    车牌号         VARCHAR(50),
    车主姓名       VARCHAR(50),
    原投保日期     DATETIME,
    原投保金额     DECIMAL(18,2),
    原投保险种     VARCHAR(255),
    原保险到期时间 DATETIME,
    原保险公司     VARCHAR(200),
    原交强险单号   VARCHAR(200),
    新投保时间     DATETIME,
    新投保金额     DECIMAL(18,2),
    新投保险种     VARCHAR(255),
    新保险到期时间 DATETIME,
    录入时间       DATETIME,
    登记人         VARCHAR(10),
    备注           VARCHAR(255),
    原保单号       VARCHAR(255),
    新保单号       VARCHAR(255),
    新保险公司     VARCHAR(200),
    新强险单号     VARCHAR(50),
    原强险到期时间 DATETIME,
    新强险到期时间 DATETIME,
    新强险保险公司 VARCHAR(255),
    新强险保险金额 DECIMAL(18,2),
    原强险投保时间 DATETIME,
    新强险投保时间 DATETIME,
    原强险保险公司 VARCHAR(200),
    原强险保险金额 DECIMAL(18,2)
);
CREATE INDEX IF NOT EXISTS ix_保险历史记录表_编号 ON table_保险历史记录表 (编号);
CREATE INDEX IF NOT EXISTS ix_保险历史记录表_录入时间 ON table_保险历史记录表 (录入时间);
