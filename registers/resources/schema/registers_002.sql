-- The management manual: numbered text items like the standardisation
-- register's, each number stored once. xh is assigned by the database.
CREATE TABLE IF NOT EXISTS table_管理手册表 (
    xh       INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code  VARCHAR(20) NOT NULL,
    yw_date  DATETIME,
    name     VARCHAR(50),
    memo     TEXT,
    salesman VARCHAR(50),
    human    VARCHAR(50)
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_管理手册表_yw_code ON table_管理手册表 (yw_code);
