-- What the guest look-up screens show besides the accounts themselves: the
-- tee-off time of a golf visit (players are found by the hour they tee off),
-- and a banquet contract's details and its schedule of meals, as the
-- contract screen shows them. A hotel guest may be found by the resident
-- number of the member staying; the full numbers stay in member_identity,
-- which the terminals cannot read, and a terminal asks the server which
-- members hold the number it was told (member_nos_by_id_no), never sees
-- another's.

ALTER TABLE golf_locker_visit
    ADD COLUMN tee_off_time text CHECK (tee_off_time ~ '^([01][0-9]|2[0-3]):[0-5][0-9]$');  -- "hh:nn"
CREATE INDEX golf_locker_visit_tee_off ON golf_locker_visit (sale_date, tee_off_time);

-- One row per banquet contract (group_contract of the banquet member code).
CREATE TABLE banquet_contract (
    event_no           text PRIMARY KEY REFERENCES group_contract,
    head_count         integer NOT NULL DEFAULT 0 CHECK (head_count >= 0),
    regist_date        yyyymmdd,
    confirm_date       yyyymmdd,
    pay_method         text NOT NULL DEFAULT '',
    cust_dept          text NOT NULL DEFAULT '',
    cust_tel           text NOT NULL DEFAULT '',
    cust_contact       text NOT NULL DEFAULT '',
    cust_mobile        text NOT NULL DEFAULT '',
    contract_staff     text NOT NULL DEFAULT '',
    contract_staff_tel text NOT NULL DEFAULT '',
    event_staff        text NOT NULL DEFAULT '',
    event_staff_tel    text NOT NULL DEFAULT ''
);

-- The meals of a banquet: what was contracted and, once served, what was
-- served. The place is one of the resort's outlets (its name is shown) or a
-- hall that sells nothing itself (place_name).
CREATE TABLE banquet_schedule (
    event_no          text NOT NULL REFERENCES banquet_contract,
    event_date        yyyymmdd NOT NULL,
    seq               integer NOT NULL,
    upjang_code       text NOT NULL DEFAULT '',
    place_name        text NOT NULL DEFAULT '',
    contract_time     text NOT NULL DEFAULT '',
    contract_menu     text NOT NULL DEFAULT '',
    contract_qty      integer NOT NULL DEFAULT 0,
    contract_unit_amt numeric(18, 4) NOT NULL DEFAULT 0,
    result_time       text NOT NULL DEFAULT '',
    result_menu       text NOT NULL DEFAULT '',
    result_qty        integer NOT NULL DEFAULT 0,
    result_unit_amt   numeric(18, 4) NOT NULL DEFAULT 0,
    PRIMARY KEY (event_no, event_date, seq)
);

-- The members whose resident number is a_id_no (the whole number); none for
-- a masked or partial number. Runs with the owner's rights so that the
-- terminals can match a number without reading the others.
CREATE FUNCTION member_nos_by_id_no(a_id_no text) RETURNS SETOF text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT i.member_no FROM member_identity i WHERE a_id_no ~ '^[0-9]{13}$' AND i.id_no = a_id_no
$$;
REVOKE ALL ON FUNCTION member_nos_by_id_no(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION member_nos_by_id_no(text) TO pos_terminal;

-- The short names of the hotels the guest list shows in its first column.
CREATE TABLE hotel (
    hotel_upjang_code text PRIMARY KEY,
    hotel_name        text NOT NULL
);
