-- The member records that the archive sheet's detail pane edits: one record
-- per member number.
CREATE TABLE IF NOT EXISTS ba_car_member_info (
    vch_memberno VARCHAR(20) NOT NULL PRIMARY KEY,
    vch_membername VARCHAR(50),
    ch_member_typeno VARCHAR(10),
    vch_linktel VARCHAR(30),
    ch_cardflag VARCHAR(1),
    dt_limit TIMESTAMP,
    num_limit DECIMAL(18,2),
    vch_create_operid VARCHAR(20),
    dt_create TIMESTAMP,
    ch_state VARCHAR(1)
);
