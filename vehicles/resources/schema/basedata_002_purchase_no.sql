-- The goods documents find their customer (提货单位) by its number: every
-- customer has one, and no two share it. Customers entered before the
-- number was kept get "KH" and their row number; of two that share a
-- number, the later one is renumbered so. Documents keep the customer's
-- name beside its number, so none of them changes.
UPDATE ba_car_purchase_info
   SET purchase_No = 'KH' || CAST(xh AS VARCHAR(20))
 WHERE (purchase_No IS NULL
        OR trim(purchase_No) = ''
        OR EXISTS (SELECT 1 FROM ba_car_purchase_info o
                    WHERE o.purchase_No = ba_car_purchase_info.purchase_No
                      AND o.xh < ba_car_purchase_info.xh))
   AND NOT EXISTS (SELECT 1 FROM ba_car_purchase_info t
                    WHERE t.purchase_No = 'KH' || CAST(ba_car_purchase_info.xh AS VARCHAR(20)));
CREATE UNIQUE INDEX IF NOT EXISTS ux_ba_car_purchase_info_no ON ba_car_purchase_info (purchase_No);
