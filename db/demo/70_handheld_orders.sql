-- The restaurant's hand-held order service prints an order bill with every
-- kitchen slip (the terminals' "PDAOrderBillPrint" is 8).
INSERT INTO handheld_order_mode (upjang_code, order_bill_mode) VALUES ('3101', 8)
    ON CONFLICT (upjang_code) DO UPDATE SET order_bill_mode = EXCLUDED.order_bill_mode;
