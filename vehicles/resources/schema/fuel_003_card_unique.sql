-- A fuel card number names one card: the fuel-ups and recharges find the
-- card by it.
CREATE UNIQUE INDEX IF NOT EXISTS ux_ba_car_fuel_card_info_card ON ba_car_fuel_card_info (Fuel_card);
