-- Tables of the setting that the shell owns: the one-row server-time table,
-- operators and their rights, departments, the company rows, system
-- parameters and system variables.

CREATE TABLE IF NOT EXISTS sys_table (
    id INTEGER PRIMARY KEY CHECK (id = 1)
);
INSERT OR IGNORE INTO sys_table (id) VALUES (1);

CREATE TABLE IF NOT EXISTS t_bt_dept (
    ch_deptno    VARCHAR(20) PRIMARY KEY,
    vch_deptname VARCHAR(50)
);

-- Operators. pw_hash holds a salted PBKDF2 hash of the password; the clear
-- password is never stored.
CREATE TABLE IF NOT EXISTS t_bt_operator (
    vch_operID   VARCHAR(20) PRIMARY KEY,
    vch_operator VARCHAR(50),
    Ch_sex       VARCHAR(2),
    Ch_deptno    VARCHAR(20),
    Vch_duty     VARCHAR(50),
    Ch_flag      CHAR(1) DEFAULT 'Y',
    ch_type      CHAR(1) DEFAULT 'Y',
    pw_hash      VARCHAR(200)
);

CREATE TABLE IF NOT EXISTS sys_t_oper_grant (
    oper_id VARCHAR(20) NOT NULL,
    func_id VARCHAR(40) NOT NULL,
    grant0  CHAR(1),
    PRIMARY KEY (oper_id, func_id)
);

CREATE TABLE IF NOT EXISTS sn_bt_company (
    vch_company VARCHAR(100)
);

CREATE TABLE IF NOT EXISTS kivu_car_company (
    gs   VARCHAR(100),
    zgs  VARCHAR(100),
    tybz CHAR(1)
);

CREATE TABLE IF NOT EXISTS sn_sys_parameter (
    vch_parameter VARCHAR(50) PRIMARY KEY,
    vch_value     VARCHAR(255),
    vch_explain   VARCHAR(255)
);

CREATE TABLE IF NOT EXISTS t_sys_system (
    sys_var_id    VARCHAR(50) PRIMARY KEY,
    sys_var_name  VARCHAR(100),
    sys_var_value VARCHAR(255)
);
