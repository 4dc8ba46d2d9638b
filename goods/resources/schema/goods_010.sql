-- The caption table of the goods reports: a text per object name of a
-- report layout, shown instead of the painted text. Empty, it changes
-- nothing.
CREATE TABLE IF NOT EXISTS dw_sys_column (
    xh INTEGER PRIMARY KEY AUTOINCREMENT,
    column_c VARCHAR(100) NOT NULL,
    newname VARCHAR(100)
);
