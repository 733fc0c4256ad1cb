-- What the POS close waits for, and how a cashier's closes are numbered.
--
-- A POS close counts every sale and payment row of the terminal's date; a
-- cashier close counts the rows of its cashier recorded up to its moment.
-- A row that no close of its cashier holds (sold after the cashier's last
-- close, or by a cashier who signed on off line and has no shift row) would
-- be in the POS close and in no cashier's close: the cash of it accounted
-- for by nobody.

-- The moment a cashier's current period at a POS starts, as the close
-- statements pass it on ("yyyymmddhh24missus", the resort's time; NULL
-- before the cashier's first close of the date there).
CREATE FUNCTION cashier_close_moment(a_sale_date text, a_upjang_code text, a_pos_no text, a_emp_no text)
RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT to_char(cashier_period_start(a_sale_date, a_upjang_code, a_pos_no, a_emp_no) AT TIME ZONE 'Asia/Seoul',
                   'YYYYMMDDHH24MISSUS')
$$;

-- The cashiers of a terminal's date (its own outlet and POS, as the close
-- reads them) whose shift is open, or who have sale or payment rows after
-- their last close there (rows of a cashier who never closed are all
-- after it). since: when the first of those began (the shift's sign-on or
-- the row's recording). Rows without a cashier are no cashier's to close.
CREATE FUNCTION cashiers_not_closed(a_sale_date text, a_upjang_code text, a_pos_no text)
RETURNS TABLE (emp_no text, since timestamptz)
LANGUAGE sql STABLE AS $$
    SELECT w.emp_no, min(w.at)
      FROM (SELECT s.emp_no, s.signed_on_at AS at
              FROM cashier_signon s
             WHERE s.sale_date = a_sale_date
               AND s.upjang_code = a_upjang_code
               AND s.pos_no = a_pos_no
               AND s.closed_at IS NULL
            UNION ALL
            SELECT r.emp_no, r.created_at
              FROM close_sale_rows(a_sale_date, a_upjang_code, a_pos_no, NULL, NULL) r
             WHERE in_close_period(r.created_at, a_sale_date,
                                   cashier_close_moment(a_sale_date, a_upjang_code, a_pos_no, r.emp_no))
            UNION ALL
            SELECT p.emp_no, p.created_at
              FROM pay p
             WHERE p.sale_date = a_sale_date
               AND p.upjang_code = a_upjang_code
               AND p.pos_no = a_pos_no
               AND p.pay_yn IN ('Y', '*')
               AND in_close_period(p.created_at, a_sale_date,
                                   cashier_close_moment(a_sale_date, a_upjang_code, a_pos_no, p.emp_no))) w
     WHERE nullif(w.emp_no, '') IS NOT NULL
     GROUP BY w.emp_no
$$;

-- ---------------------------------------------------------------------------
-- Cashier close numbers

-- The number on a cashier's close report ("마감차수") says which close of the
-- cashier's day at the POS it is: the first close of each cashier is 1, a
-- second close of the same day 2. Drawn from the outlet's counter, a
-- cashier's first close could read 3 because others had closed before.
-- The counter stays for the POS close; a cashier's number is one more than
-- their last close of the date at the POS. One cashier closes at one POS
-- one close at a time; two that met anyway would meet at the key, and the
-- second would not be recorded.
ALTER TABLE cashier_close DROP CONSTRAINT cashier_close_pkey;
ALTER TABLE cashier_close ADD PRIMARY KEY (sale_date, upjang_code, pos_no, emp_no, close_no);

CREATE FUNCTION next_cashier_close_no(a_sale_date text, a_upjang_code text, a_pos_no text, a_emp_no text)
RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce(max(c.close_no), 0) + 1
      FROM cashier_close c
     WHERE c.sale_date = a_sale_date
       AND c.upjang_code = a_upjang_code
       AND c.pos_no = a_pos_no
       AND c.emp_no = a_emp_no
$$;
