-- The purchase return's suppliers are kept in the code-table maintenance
-- window of the basic data: its catalogue gets the supplier register.
INSERT INTO kivu_car_data_csh (event_no, event_name, dw)
SELECT '0131', '供货商', 'dw_car_gonghuoshang_info'
 WHERE NOT EXISTS (SELECT 1 FROM kivu_car_data_csh WHERE dw = 'dw_car_gonghuoshang_info');
