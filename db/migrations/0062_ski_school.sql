-- The ski school: its seasons, the lesson kinds it teaches, the pupils
-- registered with every lesson sold (receipts and their lessons, tied to the
-- bill and the bill row that sold them), the lessons given back by returns,
-- the post codes the registration completes addresses from, and the
-- members' telephones and address it pre-fills.

-- A ski school season: lessons sold on a day between its first and last day
-- are registered under it. A day outside every season sells no lesson.
CREATE TABLE ski_school_season (
    season    text PRIMARY KEY,
    date_from yyyymmdd NOT NULL,
    date_to   yyyymmdd NOT NULL,
    CHECK (date_from <= date_to)
);

-- The lesson kinds (goods type_code2) of ski ('S') and board ('B'), with
-- the instructors who teach them.
CREATE TABLE ski_school_lect_type (
    lect_gubun       text NOT NULL CHECK (lect_gubun IN ('S', 'B')),
    type_code        text NOT NULL,
    type_name        text NOT NULL,
    instructor_count integer NOT NULL DEFAULT 0,
    sort_order       integer NOT NULL DEFAULT 0,
    PRIMARY KEY (lect_gubun, type_code)
);

-- The receipt numbers of a season, taken inside the insert of a receipt:
-- the counter row stays locked until the taking transaction ends, so two
-- terminals never get the same number; a bill rolled back leaves its number
-- unused.
CREATE TABLE ski_school_receipt_counter (
    season  text PRIMARY KEY,
    last_no integer NOT NULL CHECK (last_no > 0)
);

CREATE FUNCTION next_ski_school_receipt_no(a_season text) RETURNS integer
LANGUAGE sql VOLATILE AS $$
    INSERT INTO ski_school_receipt_counter AS c (season, last_no)
    VALUES (a_season, 1)
    ON CONFLICT (season) DO UPDATE SET last_no = c.last_no + 1
    RETURNING c.last_no
$$;

-- One registration receipt per ski school bill (a sale or a return).
CREATE TABLE ski_school_receipt (
    season        text NOT NULL REFERENCES ski_school_season,
    receipt_no    integer NOT NULL,
    sale_yn       yn NOT NULL,
    sale_date     yyyymmdd NOT NULL,
    upjang_code   text NOT NULL,
    pos_no        text NOT NULL,
    bill_no       text NOT NULL,
    customer_name text NOT NULL DEFAULT '',
    emp_no        text NOT NULL DEFAULT '',
    ip            text NOT NULL DEFAULT '',
    created_at    timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (season, receipt_no),
    UNIQUE (sale_date, upjang_code, pos_no, bill_no)
);

-- One lesson unit sold: the pupil as registered, the kind and time of day
-- of the lesson, and the bill row that sold it.
CREATE TABLE ski_school_lesson (
    season      text NOT NULL,
    receipt_no  integer NOT NULL,
    seq         integer NOT NULL CHECK (seq > 0),
    sale_date   yyyymmdd NOT NULL,
    upjang_code text NOT NULL,
    pos_no      text NOT NULL,
    bill_no     text NOT NULL,
    bill_seq    integer NOT NULL,
    member_no   text NOT NULL DEFAULT '',
    name        text NOT NULL,
    gender      text NOT NULL DEFAULT '0',
    age         text NOT NULL DEFAULT '',
    id_no       text NOT NULL,
    zip_code    text NOT NULL DEFAULT '',
    addr1       text NOT NULL DEFAULT '',
    addr2       text NOT NULL DEFAULT '',
    phone_no    text NOT NULL DEFAULT '',
    mobile_no   text NOT NULL DEFAULT '',
    lect_gubun  text NOT NULL CHECK (lect_gubun IN ('S', 'B')),
    type_code   text NOT NULL,
    time_code   text NOT NULL DEFAULT '',
    emp_no      text NOT NULL DEFAULT '',
    ip          text NOT NULL DEFAULT '',
    PRIMARY KEY (season, receipt_no, seq),
    FOREIGN KEY (season, receipt_no) REFERENCES ski_school_receipt
);
CREATE INDEX ski_school_lesson_pupil ON ski_school_lesson (season, id_no);
CREATE INDEX ski_school_lesson_day ON ski_school_lesson (sale_date, upjang_code);

-- A lesson unit given back by a return bill row. A lesson is given back
-- once at most; the sold row stays as it was.
CREATE TABLE ski_school_lesson_return (
    season      text NOT NULL,
    receipt_no  integer NOT NULL,
    seq         integer NOT NULL,
    sale_date   yyyymmdd NOT NULL,
    upjang_code text NOT NULL,
    pos_no      text NOT NULL,
    bill_no     text NOT NULL,
    bill_seq    integer NOT NULL,
    emp_no      text NOT NULL DEFAULT '',
    ip          text NOT NULL DEFAULT '',
    PRIMARY KEY (season, receipt_no, seq),
    FOREIGN KEY (season, receipt_no, seq) REFERENCES ski_school_lesson
);

-- Gives back one lesson unit of a pupil, of a kind and lesson type, for a
-- return bill row: the latest one not given back yet. A return that finds
-- none fails, so a return bill never stores more than was sold.
CREATE FUNCTION return_ski_school_lesson(a_season text, a_id_no text, a_lect_gubun text, a_type_code text,
                                         a_sale_date text, a_upjang_code text, a_pos_no text, a_bill_no text,
                                         a_bill_seq integer, a_emp_no text, a_ip text) RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    l record;
BEGIN
    FOR l IN
        SELECT s.season, s.receipt_no, s.seq
          FROM ski_school_lesson s
         WHERE s.season = a_season AND s.id_no = a_id_no AND s.lect_gubun = a_lect_gubun
           AND s.type_code = a_type_code
           AND NOT EXISTS (SELECT FROM ski_school_lesson_return r
                            WHERE r.season = s.season AND r.receipt_no = s.receipt_no AND r.seq = s.seq)
         ORDER BY s.receipt_no DESC, s.seq DESC
    LOOP
        -- Another terminal may give back the same unit at the same moment:
        -- then the next one is taken.
        INSERT INTO ski_school_lesson_return (season, receipt_no, seq, sale_date, upjang_code, pos_no, bill_no,
                                              bill_seq, emp_no, ip)
        VALUES (l.season, l.receipt_no, l.seq, a_sale_date, a_upjang_code, a_pos_no, a_bill_no, a_bill_seq,
                coalesce(a_emp_no, ''), coalesce(a_ip, ''))
        ON CONFLICT DO NOTHING;
        IF FOUND THEN
            RETURN l.receipt_no;
        END IF;
    END LOOP;
    RAISE EXCEPTION '반품할 강습 내역이 없습니다.' USING ERRCODE = 'no_data_found';
END
$$;

-- Post codes: the code, the address as listed and the address written on
-- the pupil's record.
CREATE TABLE zip_code (
    zip_code     text NOT NULL,
    address      text NOT NULL,
    real_address text NOT NULL,
    PRIMARY KEY (zip_code, address)
);

ALTER TABLE member
    ADD COLUMN IF NOT EXISTS phone_no  text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS mobile_no text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS zip_code  text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS addr1     text NOT NULL DEFAULT '',
    ADD COLUMN IF NOT EXISTS addr2     text NOT NULL DEFAULT '';

-- The new bill tables get the closed-day guard.
DO $$ BEGIN PERFORM guard_terminal_tables(); END $$;
