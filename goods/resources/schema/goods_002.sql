-- The warehouses are kept in the code-table maintenance window of the
-- basic data: its catalogue gets the warehouse register.
INSERT INTO kivu_car_data_csh (event_no, event_name, dw)
SELECT '0130', '仓库', 'dw_car_cangku_info'
 WHERE NOT EXISTS (SELECT 1 FROM kivu_car_data_csh WHERE dw = 'dw_car_cangku_info');
