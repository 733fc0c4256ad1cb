-- Demo: member codes and group (event) contracts. 4103121001 is the ad-hoc
-- group whose name the cashier types (a banquet contract open all year, so
-- that "연회조회" finds it); the others are contracts of this week,
-- of a past month and one stopped. Two banquets run this week, with their
-- details and meals at the buffet and the halls: "워크숍" finds one, an empty
-- search both (the contract list opens).

INSERT INTO member_code (member_code, member_code_name, keyin_yn) VALUES
    ('11', '정회원', 'Y'), ('12', '가족회원', 'Y'), ('13', '임원', 'Y'), ('21', '직원', 'N'),
    ('41', '연회', 'Y'), ('42', '여행사', 'Y'), ('43', '버스 단체', 'Y'), ('44', '기타 단체', 'Y'),
    ('51', '쿠폰', 'Y')
ON CONFLICT DO NOTHING;

INSERT INTO group_contract (event_no, event_name, member_no, member_name, remark, member_code, guest_type,
                            contract_from, contract_to, stop_yn)
SELECT c.event_no, c.event_name, c.member_no, c.member_name, c.remark, c.member_code, c.guest_type,
       to_char(current_date + c.from_day, 'YYYYMMDD'), to_char(current_date + c.to_day, 'YYYYMMDD'), c.stop_yn
  FROM (VALUES
    ('4103121001', '임시 단체', '4103121001', '임시 단체', '단체명은 판매 시 입력', '41', '410', -3650, 3650, 'N'),
    ('4124010500', '새봄전자 신년 워크숍', '4124010500', '새봄전자', '석식 포함, 주류 별도', '41', '410', -1, 1, 'N'),
    ('4224011200', '바람길여행 겨울 스키 투어', '4224011200', '바람길여행', '리프트 2일권 포함', '42', '410', -2, 4, 'N'),
    ('4324010800', '푸른산악회 버스 단체', '4324010800', '푸른산악회', '', '43', '410', 0, 0, 'N'),
    ('4124010700', '솔바람상사 창립 기념 연회', '4124010700', '솔바람상사', '현수막 설치', '41', '410', 0, 1, 'N'),
    ('4123112000', '한빛정밀 송년회', '4123112000', '한빛정밀', '계약 종료', '41', '410', -60, -30, 'N'),
    ('4424010300', '누리학원 겨울 캠프', '4424010300', '누리학원', '인솔자 요청으로 중지', '44', '410', -2, 5, 'Y')
  ) AS c(event_no, event_name, member_no, member_name, remark, member_code, guest_type, from_day, to_day, stop_yn)
ON CONFLICT DO NOTHING;

INSERT INTO banquet_contract (event_no, head_count, regist_date, confirm_date, pay_method, cust_dept, cust_tel,
                              cust_contact, cust_mobile, contract_staff, contract_staff_tel, event_staff,
                              event_staff_tel)
SELECT b.event_no, b.head_count, to_char(current_date + b.regist_day, 'YYYYMMDD'),
       to_char(current_date + b.confirm_day, 'YYYYMMDD'), b.pay_method, b.cust_dept, b.cust_tel, b.cust_contact,
       b.cust_mobile, b.contract_staff, b.contract_staff_tel, b.event_staff, b.event_staff_tel
  FROM (VALUES
    ('4124010500', 42, -30, -10, '단체 후불', '인사팀', '02-555-0142', '오세린 과장', '010-4410-0142',
     '김판촉', '033-330-7101', '이행사', '033-330-7105'),
    ('4124010700', 120, -45, -20, '법인카드', '총무팀', '02-777-0120', '문태오 대리', '010-3120-0777',
     '김판촉', '033-330-7101', '박연회', '033-330-7106')
  ) AS b(event_no, head_count, regist_day, confirm_day, pay_method, cust_dept, cust_tel, cust_contact, cust_mobile,
         contract_staff, contract_staff_tel, event_staff, event_staff_tel)
ON CONFLICT DO NOTHING;

INSERT INTO banquet_schedule (event_no, event_date, seq, upjang_code, place_name, contract_time, contract_menu,
                              contract_qty, contract_unit_amt, result_time, result_menu, result_qty, result_unit_amt)
SELECT s.event_no, to_char(current_date + s.day, 'YYYYMMDD'), s.seq, s.upjang, s.place, s.c_time, s.c_menu, s.c_qty,
       s.c_amt, s.r_time, s.r_menu, s.r_qty, s.r_amt
  FROM (VALUES
    ('4124010500', -1, 1, '3001', '', '18:30', '석식 뷔페', 42, 69000, '18:40', '석식 뷔페', 40, 69000),
    ('4124010500', 0, 1, '', '그랜드홀 A', '09:00', '커피 브레이크', 42, 8000, '09:10', '커피 브레이크', 41, 8000),
    ('4124010500', 0, 2, '3001', '', '12:00', '중식 뷔페', 42, 45000, '', '', 0, 0),
    ('4124010500', 1, 1, '3101', '', '07:30', '해장국 정식', 42, 15000, '', '', 0, 0),
    ('4124010700', 0, 1, '', '그랜드홀 B', '18:00', '연회 코스 A', 120, 95000, '', '', 0, 0),
    ('4124010700', 1, 1, '3001', '', '07:00', '조식 뷔페', 60, 32000, '', '', 0, 0)
  ) AS s(event_no, day, seq, upjang, place, c_time, c_menu, c_qty, c_amt, r_time, r_menu, r_qty, r_amt)
ON CONFLICT DO NOTHING;
