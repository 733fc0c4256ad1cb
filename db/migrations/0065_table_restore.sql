-- Settled table bills put back on their tables ("주문내역 환원"). A restore is
-- two units of work: the void of the bill, which marks the lines it voids
-- with remarks naming the table, and then one transaction that writes those
-- lines back as the table's order together with the bill's row here. A
-- bill is restored once: the row's key refuses a second restore, so the
-- table never gets the lines twice. A bill voided by a restore without a
-- row here is one whose restore did not finish: it stays listed for the
-- table until a new restore completes it.
CREATE TABLE table_restore (
    sale_date    yyyymmdd NOT NULL,
    upjang_code  text NOT NULL,
    pos_no       text NOT NULL,   -- the restored bill's POS and number
    bill_no      text NOT NULL,
    table_no     integer NOT NULL CHECK (table_no BETWEEN 1 AND 1500),
    restore_pos  text NOT NULL,   -- the terminal that restored it
    restored_at  timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (sale_date, upjang_code, pos_no, bill_no)
);
