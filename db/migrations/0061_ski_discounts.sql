-- The ski office's discounts and bundles: the discount policies of guest
-- types at the ski outlets with their five daily quantities (one per usage
-- class of the ticket kinds), the employee policies, the coupons and their
-- policies, the free units of named master members, the travel-agency package
-- members, and the packages and camps with their components and prices.
--
-- Quantities are what a member may take a day; -1 is no limit. What a
-- member has used is read from the stored bills (sale rows with a discount,
-- voided rows and amount corrections left out, returns giving the use back),
-- so a limit holds from the moment a bill is stored.

-- A usage class k (1 .. 5) of a ticket kind: the k-th digit of item3 of its
-- ticket-kind code (head I0005); a text that is not five digits uses none.
CREATE OR REPLACE FUNCTION ski_class_digit(a_ticket_kind text, a_class integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT substr(c.item3, a_class, 1)::integer
                       FROM common_code c
                      WHERE c.head = 'I0005' AND c.code = a_ticket_kind AND c.item3 ~ '^[0-9]{5}$'), 0)
$$;

-- The discounted uses of one usage class a member made on a day at the
-- outlets of one outlet type.
CREATE OR REPLACE FUNCTION ski_class_uses(a_member_no text, a_date text, a_upjang_type text, a_class integer)
RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(s.sale_qty * ski_class_digit(s.ticket_kind, a_class)), 0)
      FROM sale s
      JOIN upjang u ON u.upjang_code = s.upjang_code
     WHERE a_member_no IN (s.accept_member_no, s.member_no) AND s.sale_date = a_date
       AND u.upjang_type = a_upjang_type
       AND s.dc_amt <> 0 AND s.sale_yn <> '*' AND s.correct_yn IS DISTINCT FROM 'Y'
$$;

-- The discounted units a member (with an additional number, that one) took
-- at an outlet: on one day, or over a span of days.
CREATE OR REPLACE FUNCTION ski_member_uses(a_member_no text, a_add_no text, a_upjang_code text, a_from text,
                                           a_to text) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(sum(s.sale_qty), 0)
      FROM sale s
     WHERE a_member_no IN (s.accept_member_no, s.member_no)
       AND (a_add_no IS NULL OR s.member_add_no = a_add_no)
       AND (a_upjang_code IS NULL OR s.upjang_code = a_upjang_code)
       AND s.sale_date BETWEEN a_from AND a_to
       AND s.dc_amt <> 0 AND s.sale_yn <> '*' AND s.correct_yn IS DISTINCT FROM 'Y'
$$;

-- dc_rate: percent when above 0; 0 or below, the fixed unit price in won
-- (its absolute value). min_yn 1: a quantity below min_qty is raised to it.
CREATE TABLE ski_dc_policy (
    guest_type     text NOT NULL,
    upjang_code    text NOT NULL REFERENCES upjang,
    season_code    text NOT NULL DEFAULT '1',
    business_gubun text NOT NULL DEFAULT '1',
    dc_rate        integer NOT NULL CHECK (dc_rate <= 100),
    min_qty        integer NOT NULL DEFAULT 0,
    qty1           integer NOT NULL DEFAULT -1,
    qty2           integer NOT NULL DEFAULT -1,
    qty3           integer NOT NULL DEFAULT -1,
    qty4           integer NOT NULL DEFAULT -1,
    qty5           integer NOT NULL DEFAULT -1,
    max_qty        integer NOT NULL DEFAULT -1,
    min_yn         integer NOT NULL DEFAULT 0 CHECK (min_yn IN (0, 1)),
    valid_from     yyyymmdd NOT NULL DEFAULT '19000101',
    valid_to       yyyymmdd NOT NULL DEFAULT '99991231',
    PRIMARY KEY (guest_type, upjang_code, season_code, business_gubun, valid_from),
    CHECK (valid_from <= valid_to)
);

-- The policies of the employee guest types at an outlet (the member's own
-- guest type picks the row).
CREATE TABLE ski_emp_policy (
    guest_type  text NOT NULL,
    upjang_code text NOT NULL REFERENCES upjang,
    dc_rate     integer NOT NULL CHECK (dc_rate <= 100),
    min_qty     integer NOT NULL DEFAULT 0,
    qty1        integer NOT NULL DEFAULT -1,
    qty2        integer NOT NULL DEFAULT -1,
    qty3        integer NOT NULL DEFAULT -1,
    qty4        integer NOT NULL DEFAULT -1,
    qty5        integer NOT NULL DEFAULT -1,
    max_qty     integer NOT NULL DEFAULT -1,
    min_yn      integer NOT NULL DEFAULT 0 CHECK (min_yn IN (0, 1)),
    valid_from  yyyymmdd NOT NULL DEFAULT '19000101',
    valid_to    yyyymmdd NOT NULL DEFAULT '99991231',
    PRIMARY KEY (guest_type, upjang_code, valid_from),
    CHECK (valid_from <= valid_to)
);

-- A coupon (voucher) number: its guest type, how many units it is good for
-- in all (-1 no limit) and its rate.
CREATE TABLE ski_coupon (
    coupon_no   text PRIMARY KEY,
    guest_type  text NOT NULL DEFAULT '',
    qty         integer NOT NULL DEFAULT -1,
    dc_rate     integer NOT NULL DEFAULT 0 CHECK (dc_rate <= 100),
    valid_from  yyyymmdd NOT NULL DEFAULT '19000101',
    valid_to    yyyymmdd NOT NULL DEFAULT '99991231',
    CHECK (valid_from <= valid_to)
);

-- The coupon policy of a guest type at an outlet: its rate, and how many
-- units one coupon takes a day and in all (-1 no limit).
CREATE TABLE ski_coupon_policy (
    guest_type  text NOT NULL,
    upjang_code text NOT NULL REFERENCES upjang,
    dc_rate     integer NOT NULL CHECK (dc_rate <= 100),
    daily_qty   integer NOT NULL DEFAULT -1,
    total_qty   integer NOT NULL DEFAULT -1,
    valid_from  yyyymmdd NOT NULL DEFAULT '19000101',
    valid_to    yyyymmdd NOT NULL DEFAULT '99991231',
    PRIMARY KEY (guest_type, upjang_code, valid_from),
    CHECK (valid_from <= valid_to)
);

-- Free units a day for the members named under a master key (guest type of
-- the key + "0").
CREATE TABLE ski_master_free (
    master_guest_type text NOT NULL,
    upjang_code       text NOT NULL REFERENCES upjang,
    season_code       text NOT NULL DEFAULT '1',
    business_gubun    text NOT NULL DEFAULT '1',
    free_qty          integer NOT NULL CHECK (free_qty >= 0),
    PRIMARY KEY (master_guest_type, upjang_code, season_code, business_gubun)
);

-- Travel agencies under which ski packages are sold. The member number is
-- also the key of the agency's bus fares (common code head I0011).
CREATE TABLE ski_package_member (
    member_no   text PRIMARY KEY,
    member_name text NOT NULL,
    member_code text NOT NULL REFERENCES member_code,
    guest_type  text NOT NULL,
    stop_yn     char(1) NOT NULL DEFAULT 'N' CHECK (stop_yn IN ('Y', 'N'))
);

-- Packages (outlet 5099) and camps (outlet 5097): the price of one unit
-- before the bus fare, and the components a unit is stored as. The bus
-- component's own price is the fare of the package member, so it is kept
-- at 0 here; the other components add up to the price.
CREATE TABLE ski_package (
    upjang_code text NOT NULL REFERENCES upjang,
    menu_code   text NOT NULL,
    unit_amt    numeric(18, 4) NOT NULL CHECK (unit_amt > 0),
    PRIMARY KEY (upjang_code, menu_code)
);

CREATE TABLE ski_package_component (
    upjang_code      text NOT NULL,
    menu_code        text NOT NULL,
    seq              integer NOT NULL,
    comp_upjang_code text NOT NULL REFERENCES upjang,
    comp_menu_code   text NOT NULL,
    unit_amt         numeric(18, 4) NOT NULL CHECK (unit_amt >= 0),
    PRIMARY KEY (upjang_code, menu_code, seq),
    FOREIGN KEY (upjang_code, menu_code) REFERENCES ski_package ON DELETE CASCADE
);

-- A package whose components do not add up to its price would store rows
-- that are not its sale: checked when the transaction that changes either
-- commits.
CREATE OR REPLACE FUNCTION ski_package_adds_up() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_upjang text := coalesce(NEW.upjang_code, OLD.upjang_code);
    v_menu   text := coalesce(NEW.menu_code, OLD.menu_code);
    v_price  numeric;
    v_sum    numeric;
BEGIN
    SELECT unit_amt INTO v_price FROM ski_package WHERE upjang_code = v_upjang AND menu_code = v_menu;
    IF v_price IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT coalesce(sum(unit_amt), 0) INTO v_sum
      FROM ski_package_component WHERE upjang_code = v_upjang AND menu_code = v_menu;
    IF v_sum <> v_price THEN
        RAISE EXCEPTION 'ski package % % components add up to %, price %', v_upjang, v_menu, v_sum, v_price
              USING ERRCODE = '23514';
    END IF;
    RETURN NULL;
END
$$;

CREATE CONSTRAINT TRIGGER ski_package_adds_up AFTER INSERT OR UPDATE ON ski_package
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION ski_package_adds_up();
CREATE CONSTRAINT TRIGGER ski_package_component_adds_up AFTER INSERT OR UPDATE OR DELETE ON ski_package_component
    DEFERRABLE INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION ski_package_adds_up();
