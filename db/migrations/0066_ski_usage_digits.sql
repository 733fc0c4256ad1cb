-- A ticket kind's five usage digits are its common code's first item
-- (item1), as the terminal reads them; the day count is item2 and the ski
-- school's time of day item3.
CREATE OR REPLACE FUNCTION ski_class_digit(a_ticket_kind text, a_class integer) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT substr(c.item1, a_class, 1)::integer
                       FROM common_code c
                      WHERE c.head = 'I0005' AND c.code = a_ticket_kind AND c.item1 ~ '^[0-9]{5}$'), 0)
$$;
