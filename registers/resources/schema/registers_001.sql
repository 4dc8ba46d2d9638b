-- The standardisation register: numbered text items (six-digit number, the
-- time the item was started, its name and content, who entered it and who
-- operated the form). xh is assigned by the database.
CREATE TABLE IF NOT EXISTS table_标准化管理表 (
    xh       INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code  VARCHAR(20),
    yw_date  DATETIME,
    name     VARCHAR(50),
    memo     TEXT,
    salesman VARCHAR(50),
    human    VARCHAR(50)
);
CREATE INDEX IF NOT EXISTS ix_标准化管理表_yw_code ON table_标准化管理表 (yw_code);
