-- Orders the waiters take at the tables on hand-held terminals. The
-- hand-held service writes them straight into the table bills (migration
-- 0049): the table's header (created when the table has no bill yet), one
-- line per item ordered, and one handheld_order row per order sent. The
-- terminals of the outlet poll for orders not printed yet and print them for
-- the kitchen.
--
-- What the kitchen has heard of a line is table_order_line.old_sale_count
-- (migration 0053), for hand-held and terminal lines alike: a terminal that
-- loads the table after the poll printed its orders knows the kitchen has
-- them.

-- The hand-held order that added a line (the order's number); NULL: the
-- line was rung up at a terminal. A terminal remembers the highest number
-- among the lines it loaded: lines of later orders, written while it held the
-- table, are never deleted by its put-away.
ALTER TABLE table_order_line ADD COLUMN handheld_order_no bigint;

-- The terminal printing the table's hand-held orders, and since when. Only
-- one terminal claims a table at a time; a claim older than a minute (a
-- terminal that stopped) may be taken over.
ALTER TABLE table_order ADD COLUMN handheld_claim_pos text;
ALTER TABLE table_order ADD COLUMN handheld_claimed_at timestamptz;

-- One order sent from a hand-held terminal.
CREATE TABLE handheld_order (
    order_no     bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    sale_date    yyyymmdd NOT NULL,
    upjang_code  text NOT NULL,
    table_no     integer NOT NULL CHECK (table_no BETWEEN 1 AND 1500),
    handheld_id  text NOT NULL DEFAULT '',       -- the hand-held terminal that sent it
    close_yn     yn_flag NOT NULL DEFAULT 'N',   -- 'Y': the table's stored bill goes once the order is printed
    ordered_at   timestamptz NOT NULL DEFAULT now(),
    printed_at   timestamptz,                    -- NULL: the kitchen has not got it yet
    printed_pos  text                            -- the terminal that printed it
);
CREATE INDEX handheld_order_unprinted ON handheld_order (sale_date, upjang_code, table_no) WHERE printed_at IS NULL;

-- Per outlet, the order-bill mode the hand-held service works in: the
-- terminals print an order bill with the kitchen slip when it equals their
-- "PDAOrderBillPrint".
CREATE TABLE handheld_order_mode (
    upjang_code     text PRIMARY KEY,
    order_bill_mode integer NOT NULL DEFAULT 0
);
