-- Timetables of the transit lines (the line headers belong to the vehicle
-- archive's script), the daily schedulings and their runs. A run's return
-- figures are kept in the run itself.
CREATE TABLE IF NOT EXISTS kivu_transit_line_detail (
    xh INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code VARCHAR(20),
    outno VARCHAR(50),
    outdate DATETIME,
    site VARCHAR(200),
    revolution VARCHAR(50),
    salesman VARCHAR(20),
    human VARCHAR(20),
    memo VARCHAR(200),
    line VARCHAR(200)
);
CREATE INDEX IF NOT EXISTS ix_transit_line_detail_code ON kivu_transit_line_detail (yw_code);
CREATE INDEX IF NOT EXISTS ix_transit_line_detail_line ON kivu_transit_line_detail (line);

CREATE TABLE IF NOT EXISTS kivu_scheduling_every_main (
    xh INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code VARCHAR(20),
    salesman VARCHAR(20),
    human VARCHAR(20),
    memo VARCHAR(200),
    line_name VARCHAR(200),
    line VARCHAR(50),
    totalmoney DECIMAL(18,2),
    oilnum DECIMAL(18,2),
    kilmetre DECIMAL(18,2),
    line_code VARCHAR(20),
    yw_date DATETIME,
    everydate DATETIME
);
CREATE INDEX IF NOT EXISTS ix_scheduling_main_code ON kivu_scheduling_every_main (yw_code);
CREATE INDEX IF NOT EXISTS ix_scheduling_main_date ON kivu_scheduling_every_main (everydate);

CREATE TABLE IF NOT EXISTS kivu_scheduling_every_detail (
    xh INTEGER PRIMARY KEY AUTOINCREMENT,
    yw_code VARCHAR(20),
    yw_date DATETIME,
    flight VARCHAR(20),
    cp VARCHAR(50),
    driver VARCHAR(20),
    steward VARCHAR(20),
    site VARCHAR(200),
    isstop CHAR(1),
    zbr VARCHAR(20),
    rest VARCHAR(20),
    isleave VARCHAR(20),
    stopflight VARCHAR(20),
    totalmoney DECIMAL(18,2),
    oilnum DECIMAL(18,2),
    kilmetre DECIMAL(18,2),
    revolution DECIMAL(18,0),
    enddate DATETIME,
    salesman VARCHAR(20),
    human VARCHAR(20),
    memo VARCHAR(200),
    startdate DATETIME,
    startorder VARCHAR(20),
    line VARCHAR(50),
    everydate DATETIME
);
CREATE INDEX IF NOT EXISTS ix_scheduling_detail_code ON kivu_scheduling_every_detail (yw_code);
CREATE INDEX IF NOT EXISTS ix_scheduling_detail_line ON kivu_scheduling_every_detail (line, everydate);
