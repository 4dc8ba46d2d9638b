-- The purchase return's suppliers are the repair shop's rows, which this
-- program only reads: the code-table maintenance window does not offer
-- them, so its catalogue keeps no item for them.
DELETE FROM kivu_car_data_csh WHERE dw = 'dw_car_gonghuoshang_info';
