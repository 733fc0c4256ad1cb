-- Voiding a stored bill. A void cancels the bill's card approvals at the
-- card company, and a cancellation names the card: the number and expiry
-- kept whole in card_approval.card_no, which the terminals cannot read
-- (0051). This function hands them out for one purpose only: the standing
-- approvals (card_yn 'Y', no cancellation row of the same approval yet) of
-- one bill whose rows the calling transaction has locked for its void
-- ("ICI020-LockVoidData" takes the locks first; without them it answers
-- nothing). It runs as the schema's owner and returns one row per approval.
CREATE FUNCTION void_card_data(a_sale_date text, a_upjang_code text, a_pos_no text, a_bill_no text)
RETURNS TABLE (card_seq integer, agree_no text, card_data text, halbu_month text, amt numeric)
LANGUAGE sql SECURITY DEFINER SET search_path = public AS $$
    SELECT a.card_seq, a.agree_no, a.card_no || '=' || coalesce(a.valid_thru, ''), a.halbu_month, a.amt
      FROM card_approval a
     WHERE a.sale_date = a_sale_date AND a.upjang_code = a_upjang_code AND a.pos_no = a_pos_no
       AND a.bill_no = a_bill_no AND a.card_yn = 'Y' AND a.agree_yn = 'Y'
       AND a.agree_no IS NOT NULL AND a.agree_no <> '이지체크'
       AND NOT EXISTS (SELECT FROM card_approval c
                        WHERE c.sale_date = a.sale_date AND c.upjang_code = a.upjang_code
                          AND c.pos_no = a.pos_no AND c.bill_no = a.bill_no AND c.card_yn = '*'
                          AND c.old_agree_no = a.agree_no)
       -- The caller holds the bill's lock for a void: a lock on its payment
       -- rows that nobody else holds is taken here again without waiting.
       AND EXISTS (SELECT FROM pay p
                    WHERE p.sale_date = a.sale_date AND p.upjang_code = a.upjang_code
                      AND p.pos_no = a.pos_no AND p.bill_no = a.bill_no AND p.pay_yn = 'Y'
                      FOR UPDATE NOWAIT)
     ORDER BY a.card_seq
$$;
REVOKE ALL ON FUNCTION void_card_data(text, text, text, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION void_card_data(text, text, text, text) TO pos_terminal;
