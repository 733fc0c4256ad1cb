-- What a terminal may write is what its statements need, and no more. The
-- rows of most tables stay the terminals' (migration 0030); these writes are
-- guarded here, because a terminal's login is only a password away from
-- anyone on the resort's network. The guards bind the terminals' roles; the
-- owner (an administrator correcting a closed day, the tests' fixtures) is
-- not held by the triggers:
--
-- 1. A cashier's password changes only through change_cashier_password,
--    which checks the cashier's own current password. The terminals may not
--    write the cashier table otherwise (only the sign-on date), nor the
--    history of password changes.
-- 2. The rows of a bill (every table that holds sale_date, upjang_code,
--    pos_no and bill_no) are not written for a day that is closed for the
--    outlet, or for the POS that recorded them. A bill queued off line
--    before the close is still taken (see closed_day_guard).
-- 3. Closes (every table named ..._close..., close numbers included) are
--    never deleted, and an update never moves a close to another key.
--
-- 4. A member's resident registration number rests in full only in
--    member_identity, which the terminals cannot read; member.id_no (and
--    every copy the discount procedures make of it) holds its first seven
--    characters, which is all a terminal uses (birth date and century for
--    the adult/child rule), and the rest as '*'. The terminals do not write
--    the member base.
--
-- The rules find their tables by their columns and names, so a table of an
-- earlier migration that fits is covered as well; a later migration that
-- adds such a table runs guard_terminal_tables() again.
--
-- A manager resetting a cashier (password := cashier number) is an
-- administrator's UPDATE as the owner, as before.

-- Whether the statement runs for a terminal: a member of pos_terminal that is
-- no superuser (a superuser counts as a member of every role). Inside a
-- function of the owner's rights (SECURITY DEFINER) it is the owner.
CREATE FUNCTION is_terminal_role() RETURNS boolean
LANGUAGE sql STABLE AS $$
    SELECT pg_has_role(current_user, 'pos_terminal', 'MEMBER')
       AND NOT (SELECT r.rolsuper FROM pg_roles r WHERE r.rolname = current_user)
$$;

-- ---------------------------------------------------------------------------
-- 1. Cashier passwords

-- The new password of a_emp_no, when a_old_password is the cashier's current
-- one: a_new_hash is stored (a clear value is hashed by the table's
-- trigger), the change cycle starts again and the change is recorded.
-- Returns the days left before the next change, NULL when the server does not
-- know the cashier. Raises 28P01 for a wrong current password, and also when
-- the stored password is not a bcrypt hash: the server cannot check the
-- other kinds (a yescrypt hash made by a terminal of an older version), so
-- such a cashier's password is reset by a manager first.
-- Owned by the schema's owner and run with its rights: the terminals may
-- call it but not write the table themselves.
CREATE FUNCTION change_cashier_password(a_emp_no text, a_old_password text, a_new_hash text, a_ip text)
RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    v_stored text;
    v_remain integer;
BEGIN
    SELECT password INTO v_stored FROM cashier WHERE emp_no = a_emp_no FOR UPDATE;
    IF NOT FOUND THEN
        RETURN NULL;
    END IF;
    -- The message never carries a password or a hash.
    IF v_stored !~ '^\$2a\$' OR coalesce(a_old_password, '') = ''
       OR crypt(a_old_password, v_stored) IS DISTINCT FROM v_stored THEN
        RAISE EXCEPTION 'the current password of cashier % was not given', a_emp_no
            USING ERRCODE = 'invalid_password';
    END IF;
    IF coalesce(a_new_hash, '') = '' THEN
        RAISE EXCEPTION 'no new password for cashier %', a_emp_no USING ERRCODE = 'invalid_parameter_value';
    END IF;
    UPDATE cashier SET password = a_new_hash, remain_day = 90
     WHERE emp_no = a_emp_no
    RETURNING remain_day INTO v_remain;
    INSERT INTO cashier_password_change (emp_no, ip) VALUES (a_emp_no, a_ip);
    RETURN v_remain;
END
$$;

-- The sign-on date ("IAH010-SaveLoginInfo-1") is the one column of the
-- cashier table a terminal writes.
REVOKE INSERT, UPDATE, DELETE ON cashier FROM pos_terminal;
GRANT UPDATE (last_login_date) ON cashier TO pos_terminal;
REVOKE INSERT, UPDATE, DELETE ON cashier_password_change FROM pos_terminal;

-- ---------------------------------------------------------------------------
-- 2. No bill rows for a closed day

-- When the rows of a bill of a_sale_date under outlet a_upjang_code and POS
-- number a_pos_no stopped being open: the earliest of the outlet's day close
-- and the close of the POS that records under that number (itself, or the
-- terminal that sells for that outlet under it). NULL while open.
CREATE FUNCTION bill_day_closed_at(a_sale_date text, a_upjang_code text, a_pos_no text)
RETURNS timestamptz
LANGUAGE sql STABLE AS $$
    SELECT min(c.at)
      FROM (SELECT d.closed_at
              FROM day_close d
             WHERE d.sale_date = a_sale_date AND d.upjang_code = a_upjang_code
            UNION ALL
            SELECT p.closed_at
              FROM pos_close p
             WHERE p.sale_date = a_sale_date
               AND ((p.upjang_code = a_upjang_code AND p.pos_no = a_pos_no)
                    OR EXISTS (SELECT FROM pos_sale_upjang s
                                WHERE s.upjang_code = p.upjang_code AND s.pos_no = p.pos_no
                                  AND s.sale_upjang_code = a_upjang_code AND s.sale_pos_no = a_pos_no))
           ) c (at)
$$;

-- Refuses a row of a bill whose day is closed (SQLSTATE 55000, the outlet,
-- POS and date in the message, never the row's values).
--
-- One exception keeps the resort's money: a row that was queued off line
-- (offline_at, the terminal's local time "yyyymmddhhnnss") before the close
-- is a bill a guest has paid; the upload delivers it after the close, and
-- it is inserted like any late row. Updates and deletes of a closed day's
-- rows are refused without exception.
CREATE FUNCTION closed_day_guard() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_row jsonb;
    v_closed_at timestamptz;
BEGIN
    IF NOT is_terminal_role() THEN
        RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    FOR v_row IN
        SELECT to_jsonb(r) FROM (SELECT NEW AS r WHERE TG_OP IN ('INSERT', 'UPDATE')
                                 UNION ALL SELECT OLD WHERE TG_OP IN ('UPDATE', 'DELETE')) x
    LOOP
        v_closed_at := bill_day_closed_at(v_row ->> 'sale_date', v_row ->> 'upjang_code', v_row ->> 'pos_no');
        CONTINUE WHEN v_closed_at IS NULL;
        CONTINUE WHEN TG_OP = 'INSERT' AND v_row ->> 'offline_at' IS NOT NULL
                  AND v_row ->> 'offline_at' <= to_char(v_closed_at AT TIME ZONE 'Asia/Seoul', 'YYYYMMDDHH24MISS');
        RAISE EXCEPTION 'the day % of outlet % POS % is closed: % refused on %', v_row ->> 'sale_date',
            v_row ->> 'upjang_code', v_row ->> 'pos_no', lower(TG_OP), TG_TABLE_NAME
            USING ERRCODE = 'object_not_in_prerequisite_state';
    END LOOP;
    RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
END
$$;

-- ---------------------------------------------------------------------------
-- 3. Closes stay

-- Refuses the deletion of a close, and an update that changes its key (which
-- would take it away from the date, outlet or POS it closed).
CREATE FUNCTION close_row_guard() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_key text;
BEGIN
    IF NOT is_terminal_role() THEN
        RETURN CASE TG_OP WHEN 'DELETE' THEN OLD ELSE NEW END;
    END IF;
    IF TG_OP = 'DELETE' THEN
        RAISE EXCEPTION 'a close is never deleted (%)', TG_TABLE_NAME USING ERRCODE = 'insufficient_privilege';
    END IF;
    FOREACH v_key IN ARRAY TG_ARGV LOOP
        IF to_jsonb(NEW) -> v_key IS DISTINCT FROM to_jsonb(OLD) -> v_key THEN
            RAISE EXCEPTION 'a close keeps its % (%)', v_key, TG_TABLE_NAME USING ERRCODE = 'insufficient_privilege';
        END IF;
    END LOOP;
    RETURN NEW;
END
$$;

-- ---------------------------------------------------------------------------
-- 4. Resident registration numbers

-- The form a terminal sees: the first seven characters, the rest '*'.
CREATE FUNCTION masked_id_no(a_id_no text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN length(a_id_no) > 7 THEN left(a_id_no, 7) || repeat('*', length(a_id_no) - 7) ELSE a_id_no END
$$;

-- The full numbers, by member; the member office's systems write them
-- through the member table.
CREATE TABLE member_identity (
    member_no text PRIMARY KEY,
    id_no     text NOT NULL
);
REVOKE ALL ON member_identity FROM pos_terminal;

-- A full number written into member goes to member_identity; the row keeps
-- the masked form. A masked number written back leaves the full one alone.
CREATE FUNCTION member_keep_identity() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF NEW.id_no IS DISTINCT FROM masked_id_no(NEW.id_no) THEN
        INSERT INTO member_identity AS i (member_no, id_no) VALUES (NEW.member_no, NEW.id_no)
        ON CONFLICT (member_no) DO UPDATE SET id_no = EXCLUDED.id_no;
        NEW.id_no := masked_id_no(NEW.id_no);
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER member_keep_identity
    BEFORE INSERT OR UPDATE OF id_no ON member
    FOR EACH ROW EXECUTE FUNCTION member_keep_identity();

UPDATE member SET id_no = id_no WHERE id_no IS DISTINCT FROM masked_id_no(id_no);

-- The copies already made (discount work areas, table orders).
DO $$
DECLARE
    t regclass;
BEGIN
    FOR t IN
        SELECT a.attrelid::regclass
          FROM pg_attribute a
          JOIN pg_class c ON c.oid = a.attrelid
         WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p')
           AND a.attname = 'id_no' AND NOT a.attisdropped
           AND c.relname NOT IN ('member', 'member_identity')
    LOOP
        EXECUTE format('UPDATE %s SET id_no = masked_id_no(id_no) WHERE id_no IS DISTINCT FROM masked_id_no(id_no)', t);
    END LOOP;
END $$;

REVOKE INSERT, UPDATE, DELETE ON member FROM pos_terminal;

-- ---------------------------------------------------------------------------
-- The tables the rules apply to

-- Whether a table of the schema is a closed day's bill table that is still
-- written after the close on purpose: a cash receipt issued for a bill
-- afterwards (it changes no figure of the day), a reprint of a bill.
CREATE FUNCTION written_after_close(a_table regclass) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
    SELECT a_table::text IN ('cash_receipt', 'bill_reprint')
$$;

-- Puts the guards on every table they fit (again: a guard already there is
-- replaced). Run by the owner after a migration that adds such tables (a
-- terminal that calls it cannot make triggers and fails).
CREATE FUNCTION guard_terminal_tables() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    t regclass;
    v_keys text;
BEGIN
    -- Bill tables.
    FOR t IN
        SELECT c.oid::regclass
          FROM pg_class c
         WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p')
           AND (SELECT count(*) FROM pg_attribute a
                 WHERE a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped
                   AND a.attname IN ('sale_date', 'upjang_code', 'pos_no', 'bill_no')) = 4
    LOOP
        EXECUTE format('DROP TRIGGER IF EXISTS closed_day_guard ON %s', t);
        CONTINUE WHEN written_after_close(t);
        EXECUTE format('CREATE TRIGGER closed_day_guard BEFORE INSERT OR UPDATE OR DELETE ON %s '
                       'FOR EACH ROW EXECUTE FUNCTION closed_day_guard()', t);
    END LOOP;

    -- Closes: never deleted, keys kept.
    FOR t IN
        SELECT c.oid::regclass
          FROM pg_class c
         WHERE c.relnamespace = 'public'::regnamespace AND c.relkind IN ('r', 'p')
           AND c.relname ~ '(^|_)close(_|$)'
    LOOP
        SELECT string_agg(quote_literal(a.attname), ', ' ORDER BY a.attnum) INTO v_keys
          FROM pg_index i
          JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY (i.indkey)
         WHERE i.indrelid = t AND i.indisprimary;
        EXECUTE format('REVOKE DELETE, TRUNCATE ON %s FROM pos_terminal', t);
        EXECUTE format('DROP TRIGGER IF EXISTS close_row_guard ON %s', t);
        EXECUTE format('CREATE TRIGGER close_row_guard BEFORE UPDATE OR DELETE ON %s '
                       'FOR EACH ROW EXECUTE FUNCTION close_row_guard(%s)', t, coalesce(v_keys, ''));
    END LOOP;
END
$$;

DO $$ BEGIN PERFORM guard_terminal_tables(); END $$;
