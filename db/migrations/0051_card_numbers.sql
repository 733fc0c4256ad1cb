-- Card numbers are kept whole in one place only: card_approval.card_no, the
-- number a later cancellation sends (as a keyed-in card, with valid_thru).
-- Everything else keeps the masked number (first 6 and last 4 digits), and
-- the terminals cannot read the whole number back:
--
-- - pay.detail2 of a card or EasyCheck line held "card number=expiry"; it
--   now holds the masked card number, which is all the receipt's tender
--   line prints. The rows stored so far are masked here.
-- - card_approval.card_no_masked is the masked number, kept by the server
--   itself; the reprint, the off-line upload's comparison and the approval
--   journal's check read and compare that.
-- - pos_terminal may write card_no (a new approval) but not SELECT or
--   UPDATE it: its SELECT is granted column by column, card_no left out.
--
-- And the sign pad's image of a card approval is stored beside it, in
-- card_sign, with card_approval.sign_yn marking the approval as signed.

-- The masked form of a card number: the first 6 and the last 4 digits of a
-- number of 13 digits or more, the last 4 of one of 8 to 12 digits, the
-- others '*'. The terminal masks by the same rule (StoredCardNo).
CREATE FUNCTION mask_card_no(aCardNo text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT CASE
             WHEN aCardNo !~ '^[0-9]+$' OR length(aCardNo) < 8 THEN aCardNo
             WHEN length(aCardNo) < 13 THEN repeat('*', length(aCardNo) - 4) || right(aCardNo, 4)
             ELSE left(aCardNo, 6) || repeat('*', length(aCardNo) - 10) || right(aCardNo, 4)
           END
$$;

-- A payment row's detail2 as a card line may keep it: "card number=expiry"
-- (as terminals wrote it until now) becomes the masked card number; any
-- other value stays. The upload applies it to queued lines that older
-- terminals wrote.
CREATE FUNCTION mask_pay_card_detail(aDetail text) RETURNS text
LANGUAGE sql IMMUTABLE STRICT PARALLEL SAFE AS $$
    SELECT CASE
             WHEN aDetail ~ '^[0-9]{12,19}=[0-9]*$' THEN mask_card_no(split_part(aDetail, '=', 1))
             ELSE aDetail
           END
$$;

UPDATE pay SET detail2 = mask_pay_card_detail(detail2) WHERE detail2 ~ '^[0-9]{12,19}=[0-9]*$';

-- The old versions of the updated rows keep the whole numbers in the
-- table's pages until they are vacuumed; rewriting the table leaves them in
-- no live file (backups and archived WAL from before still hold them, as
-- db/README.md says for the track data).
CLUSTER pay USING pay_pkey;
ALTER TABLE pay SET WITHOUT CLUSTER;

ALTER TABLE card_approval ADD COLUMN card_no_masked text GENERATED ALWAYS AS (mask_card_no(card_no)) STORED;

-- The terminals' read of card_approval: every column but card_no. A column
-- added later is readable only once a migration grants it.
REVOKE SELECT, UPDATE ON card_approval FROM pos_terminal;
DO $$
DECLARE
    readable text;
BEGIN
    SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum)
      INTO readable
      FROM pg_attribute
     WHERE attrelid = 'card_approval'::regclass
       AND attnum > 0
       AND NOT attisdropped
       AND attname <> 'card_no';
    EXECUTE format('GRANT SELECT (%s) ON card_approval TO pos_terminal', readable);
END $$;
-- Marking an approval signed is the only change a terminal makes to one.
GRANT UPDATE (sign_yn) ON card_approval TO pos_terminal;

-- The sign pad's image of a card approval, as the approval driver left it
-- (a bitmap), stored with the bill ("ICI010-SavePayData-Card-5"). The card
-- number is not kept again: the approval row has it.
CREATE TABLE card_sign (
    sale_date   yyyymmdd NOT NULL,
    upjang_code text NOT NULL,
    pos_no      text NOT NULL,
    bill_no     text NOT NULL,
    card_yn     char(1) NOT NULL,
    card_seq    integer NOT NULL,
    agree_yn    yn_flag NOT NULL,
    amt         numeric(18, 4) NOT NULL,
    agree_no    text,
    sign_image  bytea NOT NULL CHECK (octet_length(sign_image) BETWEEN 1 AND 1048576),
    emp_no      text,
    ip          text,
    created_at  timestamptz NOT NULL DEFAULT now(),
    PRIMARY KEY (sale_date, upjang_code, pos_no, bill_no, card_yn, card_seq, agree_yn),
    FOREIGN KEY (sale_date, upjang_code, pos_no, bill_no, card_yn, card_seq, agree_yn)
        REFERENCES card_approval (sale_date, upjang_code, pos_no, bill_no, card_yn, card_seq, agree_yn)
        ON DELETE CASCADE
);
