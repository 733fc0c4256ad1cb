-- Two things a table's stored bill keeps between a terminal leaving the table
-- and one loading it again.
--
-- What the kitchen has heard of. table_order_line.old_sale_count is the count
-- of the line the kitchen's printer confirmed, set when the printer answers
-- (which is after the bill was stored). A line whose slip did not print keeps
-- its old count, so the next kitchen slip carries the change. A line taken
-- off the bill after the kitchen heard of it stays stored with sale_count 0
-- and the count heard of until its cancellation is confirmed.
COMMENT ON COLUMN table_order_line.old_sale_count IS
    'the count of the line the kitchen printer confirmed; sale_count 0 with a count here: a cancellation still to tell';

-- What is left of a member's use limits. A member registered on the bill got
-- the uses left at that moment (PR_IAI010_01, migration 0048); bills stored
-- since, at this terminal or any other, may have used them. A table's member
-- rows are read through these views, which count the uses of the table's
-- day (and year) again for a member the registration procedure registered
-- (a member of the member list with a rate of its guest type at the row's
-- outlet; the rate's limits are NOT NULL, so a row without a rate reads them
-- as null); scheme, off-line and master-number rows keep their stored counts.
CREATE VIEW table_order_dc_member_left AS
SELECT d.sale_date, d.upjang_code, d.table_no, d.row_no, d.multi_upjang_code, d.accept_member_no, d.member_no,
       d.member_add_no, d.id_no, d.member_name, d.member_code, d.guest_type, d.daeso_gubun, d.dc_rate,
       d.once_use_count,
       CASE WHEN r.daily_use_count IS NULL THEN d.daily_use_count
            ELSE dc_uses_left(r.daily_use_count,
                              dc_rate_uses(d.member_no, d.guest_type, d.multi_upjang_code, d.sale_date, d.sale_date))
       END AS daily_use_count,
       CASE WHEN r.yearly_use_count IS NULL THEN d.yearly_use_count
            ELSE dc_uses_left(r.yearly_use_count,
                              dc_rate_uses(d.member_no, d.guest_type, d.multi_upjang_code,
                                           left(d.sale_date, 4) || '0101', d.sale_date))
       END AS yearly_use_count,
       d.remark, d.not_typed_yn, d.dc_yn, d.master_member_yn
  FROM table_order_dc_member d
  LEFT JOIN LATERAL (
       SELECT r.daily_use_count, r.yearly_use_count
         FROM member_dc_rate r
        WHERE d.master_member_yn = 'N' AND d.member_add_no = ''
          AND EXISTS (SELECT FROM member m WHERE m.member_no = d.member_no AND m.guest_type = d.guest_type)
          AND r.guest_type = d.guest_type AND r.upjang_code = d.multi_upjang_code
          AND r.daeso_gubun = d.daeso_gubun AND r.dc_rate = d.dc_rate
          AND r.valid_from <= d.sale_date AND d.sale_date <= r.valid_to
        ORDER BY r.valid_from DESC
        LIMIT 1) r ON true;

CREATE VIEW table_order_dc_menu_left AS
SELECT d.sale_date, d.upjang_code, d.table_no, d.row_no, d.multi_upjang_code, d.accept_member_no, d.menu_code,
       d.season_code, d.business_gubun, d.member_no, d.member_add_no, d.id_no, d.member_name, d.member_code,
       d.guest_type, d.daeso_gubun, d.dc_amt, d.once_use_count,
       CASE WHEN p.daily_use_count IS NULL THEN d.daily_use_count
            ELSE dc_uses_left(p.daily_use_count,
                              dc_menu_uses(d.member_no, d.multi_upjang_code, d.menu_code, d.sale_date))
       END AS daily_use_count,
       d.not_typed_yn
  FROM table_order_dc_menu d
  LEFT JOIN LATERAL (
       SELECT p.daily_use_count
         FROM member_dc_menu p
        WHERE d.member_add_no = ''
          AND EXISTS (SELECT FROM member m WHERE m.member_no = d.member_no AND m.guest_type = d.guest_type)
          AND p.guest_type = d.guest_type AND p.upjang_code = d.multi_upjang_code AND p.menu_code = d.menu_code
          AND p.season_code = d.season_code AND p.business_gubun = d.business_gubun
          AND p.daeso_gubun = d.daeso_gubun AND p.dc_amt = d.dc_amt
          AND p.valid_from <= d.sale_date AND d.sale_date <= p.valid_to
        ORDER BY p.valid_from DESC
        LIMIT 1) p ON true;
