// Card numbers on the server: kept whole in card_approval.card_no alone,
// written there by the terminals' role but never read back by it; whatever
// else keeps a card number keeps it masked, by the same rule on the server
// as on the terminal. Against the cluster of scripts/db, as the terminal's
// login (a member of pos_terminal).

#include "PgTestDatabase.h"
#include "core/IdentityNumbers.h"

#include <gtest/gtest.h>

#include <string>

namespace pos::test {
namespace {

class CardNumberStorageTest : public ::testing::Test {
protected:
    CardNumberStorageTest() : conn(db.tryConnectAsTerminal(db.sslMode()))
    {
        EXPECT_EQ(PQstatus(conn.get()), CONNECTION_OK) << PQerrorMessage(conn.get());
    }

    // The SQLSTATE of aSql run as the terminal's role ("" when it ran).
    std::string refusal(const std::string& aSql)
    {
        PgResultHandle result(PQexec(conn.get(), aSql.c_str()));
        const ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return {};
        const char* state = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
        return state ? state : "?";
    }
    std::string asTerminal(const std::string& aSql) { return PgTestDatabase::run(conn.get(), aSql); }

    PgTestDatabase db;
    PgConnHandle conn;
};

TEST_F(CardNumberStorageTest, TheTerminalWritesACardNumberButCannotReadItBack)
{
    ASSERT_EQ(refusal("INSERT INTO card_approval (sale_date, upjang_code, pos_no, bill_no, card_yn, card_seq, agree_yn, "
                      "amt, card_no, valid_thru, agree_no) VALUES ('20261209', '3101', '01', '0001', 'Y', 1, 'Y', "
                      "9000, '9410123456781234', '2912', '30001')"),
              "");
    const char* const refused[] = {
        "SELECT card_no FROM card_approval",
        "SELECT * FROM card_approval",
        "SELECT count(*) FROM card_approval WHERE card_no LIKE '9410%'",
        "SELECT a FROM card_approval a",
        "UPDATE card_approval SET card_no = '9410000000000000'",
        "UPDATE card_approval SET amt = 1",
    };
    for (const char* sql : refused) EXPECT_EQ(refusal(sql), "42501") << sql;
    // What the reprint, the upload's comparison and the journal's check read.
    EXPECT_EQ(asTerminal("SELECT card_no_masked || ' ' || valid_thru || ' ' || agree_no FROM card_approval"),
              "941012******1234 2912 30001");
    EXPECT_EQ(refusal("UPDATE card_approval SET sign_yn = 'Y'"), "");
    EXPECT_EQ(db.query("SELECT card_no || ' ' || sign_yn FROM card_approval"), "9410123456781234 Y");
}

// The server's mask and the terminal's are one rule: a payment row or queue
// line masked by either is the same text, so the upload's comparison of a
// line an older terminal wrote whole finds the row the server masked.
TEST_F(CardNumberStorageTest, TheServerMasksAsTheTerminalDoes)
{
    const char* const numbers[] = {"9410123456781234", "37123456789012", "371234567890123", "1234567890123456789",
                                   "123456789012", "12345678", "1234567", "", "abc-123"};
    for (const std::string number : numbers) {
        EXPECT_EQ(db.query("SELECT mask_card_no('" + number + "')"), StoredCardNo(number)) << number;
    }
    struct Case {
        const char* detail;
        const char* kept;
    };
    const Case details[] = {
        {"9410123456781234=2912", "941012******1234"},  // a card line as older terminals wrote it
        {"9410123456781234=", "941012******1234"},
        {"941012******1234", "941012******1234"},       // as terminals write it now
        {"01012345678", "01012345678"},                 // a cash receipt's identity: another table's business
        {"김투숙", "김투숙"},
        {"12345=2912", "12345=2912"},                    // no card number
    };
    for (const Case& c : details) {
        EXPECT_EQ(db.query(std::string("SELECT mask_pay_card_detail('") + c.detail + "')"), c.kept) << c.detail;
        if (std::string(c.detail).find('=') != std::string::npos && std::string(c.detail) != "12345=2912") {
            EXPECT_EQ(StoredCardNo(c.detail), c.kept) << c.detail;
        }
    }
}

}  // namespace
}  // namespace pos::test
