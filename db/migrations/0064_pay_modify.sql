-- The payment modification of a stored bill. The old payment rows of a
-- modified bill take pay_yn 'N' (the close counts 'Y' and '*' only, so the
-- bill's tenders are its new rows from then on). A prepaid credit payment
-- (430) booked its amount against the customer's balance when its row was
-- inserted; a row leaving 'Y' for 'N' gives the amount back, booked by the
-- same trigger (a terminal never books the balance itself, so nothing is
-- booked twice).
CREATE OR REPLACE FUNCTION pay_books_prepay_use() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_amount numeric;
BEGIN
    IF TG_OP = 'INSERT' THEN
        v_amount := NEW.amt;
    ELSIF OLD.pay_yn = 'Y' AND NEW.pay_yn = 'N' THEN
        v_amount := -OLD.amt;
    ELSE
        RETURN NEW;
    END IF;
    IF NEW.pay_code = '430' AND NEW.detail1 IS NOT NULL
       AND EXISTS (SELECT FROM credit_customer c WHERE c.member_no = NEW.detail1) THEN
        INSERT INTO credit_prepay_use (sale_date, member_no, seq, sale_yn, amount, emp_no, ip)
        SELECT NEW.sale_date, NEW.detail1, coalesce(max(u.seq), 0) + 1,
               CASE WHEN v_amount < 0 THEN 'N' ELSE 'Y' END, v_amount,
               coalesce(NEW.emp_no, ''), coalesce(NEW.ip, '')
          FROM credit_prepay_use u
         WHERE u.sale_date = NEW.sale_date AND u.member_no = NEW.detail1;
    END IF;
    RETURN NEW;
END $$;

CREATE TRIGGER pay_books_prepay_give_back AFTER UPDATE OF pay_yn ON pay
    FOR EACH ROW EXECUTE FUNCTION pay_books_prepay_use();
