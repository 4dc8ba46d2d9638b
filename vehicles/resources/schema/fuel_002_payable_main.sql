-- The payables ledger: one row per amount owed to an outside party because
-- of one of the company's documents (fuel-ups, repairs, parts purchases).
-- The fuel register is its first writer here; the repairs use the same table.
CREATE TABLE IF NOT EXISTS kivu_ysgl_payable_main (
    yw_code        VARCHAR(20),
    yw_date        DATETIME,
    company        VARCHAR(100),
    cp             VARCHAR(20),
    应付金额       DECIMAL(18,2),
    已付金额       DECIMAL(18,2) DEFAULT 0,
    未付金额       DECIMAL(18,2),
    本次金额       DECIMAL(18,2) DEFAULT 0,
    settlekind     VARCHAR(20),
    billtype       VARCHAR(20),
    salesman       VARCHAR(20),
    settlementtype VARCHAR(20),
    human          VARCHAR(50)
);
CREATE INDEX IF NOT EXISTS kivu_ysgl_payable_main_yw_code ON kivu_ysgl_payable_main (yw_code);
