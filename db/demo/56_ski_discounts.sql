-- Demo: the ski office's discounts, packages and camps.
--   Guest types 010 and 020 at the lift and the rental shop: 30 % (child 30 %)
--   with a day's quantities per usage class: 5 use tickets, 4 single rides,
--   2 daytime passes, 1 night pass, no season pass. 한서윤 (1071234500, 010)
--   buys three daytime passes: two discounted, one at full price.
--   Employees (guest type 100) ride at half price, two passes a day.
--   Scheme 8800501 "동반자 할인" at the lift: 20 %, once 3, daily 1 (a
--   companion takes up to three units in one bill, once a day).
--   Coupon 5100000011 (member code 51, guest type 510): 50 %, four units in
--   all, two a day.
--   Travel agency 7900000101 바람길여행 (bus fare 15,000 / 10,000 won) and
--   7900000102 솔바람투어 (no bus fare) sell packages. Package 50990001 is a
--   daytime pass and a ski set (79,000 + 31,000 = 110,000); 50990002 adds
--   the shuttle (its price is the agency's fare); camp 50970001 is three
--   days of child pass, child set and group lessons (177,000 + 96,000 +
--   117,000 = 390,000).

INSERT INTO common_code (head, code, code_name, item1, item2, item3, item4) VALUES
 ('Z0006', '510', '우대권', '', '', '', ''),
 ('I0011', '7900000101', '바람길여행 셔틀', '15000', '10000', '', '')
ON CONFLICT DO NOTHING;

INSERT INTO ski_dc_policy (guest_type, upjang_code, season_code, business_gubun, dc_rate, min_qty,
                           qty1, qty2, qty3, qty4, qty5, max_qty, min_yn)
SELECT g.guest_type, u.upjang_code, s.season_code, s.business_gubun, 30, 0, 5, 4, 2, 1, 0, -1, 0
  FROM (VALUES ('010'), ('020')) AS g (guest_type)
 CROSS JOIN upjang u
 CROSS JOIN (VALUES ('1', '1'), ('1', '2'), ('2', '1'), ('2', '2')) AS s (season_code, business_gubun)
 WHERE u.upjang_code IN ('5001', '5003')
   AND (u.season_code_yn = 'Y' OR s.season_code = '1')
   AND (u.business_gubun_yn = 'Y' OR s.business_gubun = '1')
ON CONFLICT DO NOTHING;

INSERT INTO ski_emp_policy (guest_type, upjang_code, dc_rate, min_qty, qty1, qty2, qty3, qty4, qty5, max_qty, min_yn)
VALUES ('100', '5001', 50, 0, 2, 2, 2, 2, 0, 2, 0),
       ('100', '5003', 50, 0, 2, 2, 2, 2, 0, 2, 0)
ON CONFLICT DO NOTHING;

INSERT INTO dc_partner (multi_upjang_code, member_no, member_name, member_add_no_title, member_add_no_length,
                        member_add_no_idno_yn, qty_accept_yn, gender_code, member_code, guest_type, dc_rate,
                        once_use_qty, daily_use_qty, limit_age, card_company_code, so_dc_rate)
VALUES ('5001', '8800501', '동반자 할인', '', 0, 'N', 'N', 'Z', '42', '001', 20, 3, 1, 0, '', 20)
ON CONFLICT DO NOTHING;

INSERT INTO member (member_no, member_name, card_issue_count, id_no, member_code, guest_type)
VALUES ('5100000011', '겨울 우대권', 1, '', '51', '510')
ON CONFLICT DO NOTHING;
INSERT INTO ski_coupon (coupon_no, guest_type, qty, dc_rate) VALUES ('5100000011', '510', 4, 50)
ON CONFLICT DO NOTHING;
INSERT INTO ski_coupon_policy (guest_type, upjang_code, dc_rate, daily_qty, total_qty)
VALUES ('510', '5001', 50, 2, 4)
ON CONFLICT DO NOTHING;

INSERT INTO ski_package_member (member_no, member_name, member_code, guest_type) VALUES
 ('7900000101', '바람길여행', '42', '790'),
 ('7900000102', '솔바람투어', '42', '790')
ON CONFLICT DO NOTHING;

INSERT INTO ski_package (upjang_code, menu_code, unit_amt) VALUES
 ('5099', '50990001', 110000),
 ('5099', '50990002', 110000),
 ('5097', '50970001', 390000)
ON CONFLICT DO NOTHING;
INSERT INTO ski_package_component (upjang_code, menu_code, seq, comp_upjang_code, comp_menu_code, unit_amt) VALUES
 ('5099', '50990001', 1, '5001', '50010001', 79000),
 ('5099', '50990001', 2, '5003', '50030001', 31000),
 ('5099', '50990002', 1, '5001', '50010001', 79000),
 ('5099', '50990002', 2, '5003', '50030001', 31000),
 ('5099', '50990002', 3, '5098', '50980001', 0),
 ('5097', '50970001', 1, '5001', '50010002', 177000),
 ('5097', '50970001', 2, '5003', '50030002', 96000),
 ('5097', '50970001', 3, '5004', '50040001', 117000)
ON CONFLICT DO NOTHING;
