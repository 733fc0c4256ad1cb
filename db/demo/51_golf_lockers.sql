-- Demo: today's golf players by locker (three digits), for the golf club
-- house (2010) and the locker tender. Tee-off hours 06, 07 and 08.
--   101-106, 109, 110 on the course; 107 has settled; 108 is being settled
--   at the golf front desk; 101 is on a second round (the first one is
--   settled); 110 is a foreign guest (the "A~Z" button finds him).

INSERT INTO golf_locker_visit (sale_date, locker_no, seq, member_no, come_name, come_time, tee_off_time, settled_yn)
SELECT to_char(current_date, 'YYYYMMDD'), v.locker, v.seq, v.member_no, v.come_name, v.come_time, v.tee_off, v.settled
  FROM (VALUES
    ('101', 1, '1071234500', '한서윤', '06:10', '06:40', 'Y'),
    ('101', 2, '1071234500', '한서윤', '12:40', '13:10', 'N'),
    ('102', 1, '', '오지석', '06:20', '07:00', 'N'),
    ('103', 1, '1073456700', '임세아', '06:20', '07:00', 'N'),
    ('104', 1, '', '백도현', '06:30', '07:08', 'N'),
    ('105', 1, '', '송다온', '07:05', '07:40', 'N'),
    ('106', 1, '', '장시우', '07:05', '07:40', 'N'),
    ('107', 1, '', '권나래', '05:50', '06:30', 'Y'),
    ('108', 1, '', '남궁율', '05:50', '06:30', 'N'),
    ('109', 1, '', '김도윤', '08:05', '08:48', 'N'),
    ('110', 1, '', 'James Brown', '08:10', '08:48', 'N')
  ) AS v(locker, seq, member_no, come_name, come_time, tee_off, settled)
ON CONFLICT DO NOTHING;

INSERT INTO golf_front_settlement (sale_date, locker_no, seq, emp_no)
VALUES (to_char(current_date, 'YYYYMMDD'), '108', 1, 'G07')
ON CONFLICT DO NOTHING;
