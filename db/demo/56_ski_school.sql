-- Demo: the ski school 5004. Its lessons carry their lesson type
-- (goods type_code2: '01' group lesson, '02' private lesson) and the ticket
-- kinds their time of day (common code I0005 item3: '1' dawn, '2' morning,
-- '3' afternoon, '4' day, '5' night); one season covers the demo calendar;
-- instructors per lesson type; a few post codes; two members with
-- telephones and an address.

UPDATE goods SET type_code2 = '01' WHERE upjang_code = '5004' AND menu_code IN ('50040001', '50040003');
UPDATE goods SET type_code2 = '02' WHERE upjang_code = '5004' AND menu_code = '50040002';

UPDATE common_code SET item3 = CASE code WHEN '01' THEN '2' WHEN '23' THEN '5' ELSE '4' END, item5 = ''
 WHERE head = 'I0005';

INSERT INTO ski_school_season (season, date_from, date_to)
VALUES (to_char(current_date, 'YYYY'), to_char(current_date - 60, 'YYYYMMDD'), to_char(current_date + 365, 'YYYYMMDD'))
ON CONFLICT DO NOTHING;

INSERT INTO ski_school_lect_type (lect_gubun, type_code, type_name, instructor_count, sort_order) VALUES
    ('S', '01', '스키 단체강습', 6, 1),
    ('S', '02', '스키 개인강습', 4, 2),
    ('B', '01', '보드 단체강습', 5, 1),
    ('B', '02', '보드 개인강습', 3, 2)
ON CONFLICT DO NOTHING;

INSERT INTO zip_code (zip_code, address, real_address) VALUES
    ('25342', '강원 솔바람군 가온면 눈꽃리', '강원 솔바람군 가온면 눈꽃로'),
    ('25343', '강원 솔바람군 가온면 설원리', '강원 솔바람군 가온면 설원길'),
    ('25350', '강원 솔바람군 하늘읍 중앙리', '강원 솔바람군 하늘읍 중앙로'),
    ('06236', '서울 강남구 역삼동', '서울 강남구 테헤란로'),
    ('48058', '부산 해운대구 우동', '부산 해운대구 해운대로')
ON CONFLICT DO NOTHING;

UPDATE member SET phone_no = '02-555-0142', mobile_no = '010-2345-0142', zip_code = '06236',
                  addr1 = '서울 강남구 테헤란로', addr2 = '101동 1402호'
 WHERE member_no = '1071234500';
UPDATE member SET phone_no = '033-330-0210', mobile_no = '010-7788-0210', zip_code = '25342',
                  addr1 = '강원 솔바람군 가온면 눈꽃로', addr2 = '12'
 WHERE member_no = '1072345600';
