// The void bill screen without its window: the bill number forms, the
// lines of a stored bill read back from the real server, lines left out of
// the void, unit prices corrected for it, and what is handed to the void.

#include "ServerTerminal.h"

#include "payment/voidbill/VoidBillModel.h"
#include "store/MasterStore.h"

#include <gtest/gtest.h>

#include <deque>

namespace pos::test {
namespace {

TEST(VoidBillNumberTest, TheFormsOfTheBillNumberField)
{
    struct Case {
        const char* typed;
        std::optional<TVoidBillNumber> bill;
    };
    const Case cases[] = {
        {"1234", TVoidBillNumber{"01", "1234", ""}},
        {"7", TVoidBillNumber{"01", "0007", ""}},
        {"031234", TVoidBillNumber{"03", "1234", ""}},
        {"12340005", TVoidBillNumber{"01", "1234", "5"}},  // the line as its number, not "0005"
        {"0312340005", TVoidBillNumber{"03", "1234", "5"}},
        {"0312340120", TVoidBillNumber{"03", "1234", "120"}},
        {"12345", std::nullopt},
        {"1234567", std::nullopt},
        {"123456789", std::nullopt},
        {"12345678901", std::nullopt},
        {"", std::nullopt},
        {"12a4", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitVoidBillNumber(c.typed, "01"), c.bill) << c.typed;
}

// The open-price entry answering from a script (below 0: cancelled).
struct PriceEntry final : TVoidPriceEntry {
    Currency GetOpenCodePrice(const std::string& aMenuName, const std::string&, Currency aPrice, std::int64_t&,
                              const std::string& aComment) override
    {
        asked.push_back(aMenuName + " " + aPrice.toText() + " " + aComment);
        const Currency answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<Currency> answers;
    std::vector<std::string> asked;
};

class VoidBillModelTest : public ServerTerminal {
protected:
    VoidBillModelTest()
    {
        ctx.gsToday = ctx.gsSaleDate = "20261209";
        ctx.gsMasterUpjangCode = ctx.gsUpjangCode = "3101";
        ctx.gsMasterPosNo = ctx.gsPosNo = "01";
        outlet = store.AddUpjangData();
        store.SetUpjangData(outlet, UpjangItem::UpjangCode, "3101");
        store.SetUpjangData(outlet, UpjangItem::UpjangType, "30");
        db.query("INSERT INTO upjang (upjang_code, upjang_name, void_price_change_yn) VALUES ('3101', '한식당', 'Y')");
        db.query("INSERT INTO upjang_pos (upjang_code, pos_no) VALUES ('3101', '01'), ('3101', '03')");
        // Bill 0001 of POS 01: a stew (2 x 4,000, 10% off: 7,200) and rice
        // (11,000); bill 1234 of POS 03: one beer; the pre-sale link row is
        // no line.
        line("01", "0001", 1, "1001", 2, 4000, 10, "7200");
        line("01", "0001", 2, "1002", 1, 11000, 0, "11000");
        line("01", "0001", 0, "9999", 0, 0, 0, "0");
        line("03", "1234", 1, "2001", 1, 7000, 0, "7000");
        line("03", "1234", 2, "2002", 1, 3000, 0, "3000");
        line("01", "0002", 1, "1001", 1, 4000, 0, "4000", "*");  // voided already
    }
    void line(const char* aPos, const char* aBill, int aSeq, const char* aMenu, int aCount, int aUnit, int aRate,
              const std::string& aAmt, const char* aSaleYN = "Y")
    {
        db.query(std::string("INSERT INTO sale (sale_date, upjang_code, pos_no, bill_no, bill_seq, sale_yn, menu_code, "
                             "season_code, business_gubun, tax_calcu_code, unit_amt, sale_qty, dc_rate, sale_amt) "
                             "VALUES ('20261209', '3101', '") +
                 aPos + "', '" + aBill + "', " + std::to_string(aSeq) + ", '" + aSaleYN + "', '" + aMenu +
                 "', '1', '1', '1', " + std::to_string(aUnit) + ", " + std::to_string(aCount) + ", " +
                 std::to_string(aRate) + ", " + aAmt + ")");
    }
    TVoidBillModel& model()
    {
        if (!model_) {
            model_ = std::make_unique<TVoidBillModel>(ctx, store, rows, dialogs, prices);
            model_->FormCreate();
        }
        return *model_;
    }
    bool type(const std::string& aTyped)
    {
        model().EditChange(aTyped);
        return model().Enter();
    }
    std::vector<int> seqs() const
    {
        std::vector<int> s;
        for (const TVoidBillLine& l : model_->Lines()) s.push_back(l.seq);
        return s;
    }

    TNoMasterServer noServer;
    TMasterStore store{ctx, dialogs, noServer};
    int outlet = 0;
    TServerVoidBillRows rows{ctx, *data};
    PriceEntry prices;
    std::unique_ptr<TVoidBillModel> model_;
};

// Each form of the number loads its bill of its POS, every voidable line
// or the one line typed; Enter on the loaded list hands it over.
TEST_F(VoidBillModelTest, TheTypedNumberLoadsItsBillAndEnterHandsItOver)
{
    EXPECT_FALSE(type("1"));
    EXPECT_EQ(seqs(), (std::vector<int>{1, 2}));
    EXPECT_EQ(model().Lines()[0].menuCode, "1001");
    EXPECT_EQ(model().Lines()[0].saleAmt, Currency(7200));
    EXPECT_EQ(model().Total(), Currency(18200));

    EXPECT_FALSE(type("031234"));
    EXPECT_EQ(seqs(), (std::vector<int>{1, 2}));
    EXPECT_EQ(model().Lines()[0].posNo, "03");
    EXPECT_FALSE(type("0312340002"));
    EXPECT_EQ(seqs(), (std::vector<int>{2}));
    EXPECT_FALSE(type("00010001"));  // line 0001 sent as 1
    EXPECT_EQ(seqs(), (std::vector<int>{1}));

    // Five digits name no bill: nothing loads, nothing is said.
    EXPECT_FALSE(type("00001"));
    EXPECT_TRUE(model().Lines().empty());
    EXPECT_TRUE(shown().empty());

    EXPECT_FALSE(type("031234"));
    ASSERT_TRUE(model().Enter());
    const TVoidChoice choice = model().Choice();
    EXPECT_EQ(choice.posNo, "03");
    EXPECT_EQ(choice.billNo, "1234");
    ASSERT_EQ(choice.lines.size(), 2u);
    EXPECT_EQ(choice.lines[1].seq, 2);
    EXPECT_EQ(choice.lines[1].voidAmount, Currency(3000));
    EXPECT_FALSE(choice.lines[1].corrected);
}

// Typing again empties a loaded list: Enter then loads the new number
// instead of handing over the old bill.
TEST_F(VoidBillModelTest, TypingEmptiesALoadedList)
{
    type("1");
    ASSERT_FALSE(model().Lines().empty());
    model().EditChange("03");
    EXPECT_TRUE(model().Lines().empty());
    model().EditChange("031234");
    EXPECT_FALSE(model().Enter());
    EXPECT_EQ(model().Choice().billNo, "1234");
}

// A bill voided already, or one line of it, has nothing to void; a failed
// read says so, and neither leaves lines to hand over.
TEST_F(VoidBillModelTest, NothingToVoidAndAFailedReadAreSaid)
{
    type("2");
    EXPECT_TRUE(model().Lines().empty());
    EXPECT_EQ(shown(), (std::vector<std::string>{NothingToVoidMessage("0002")}));
    type("00010003");
    EXPECT_TRUE(model().Lines().empty());
    EXPECT_EQ(shown().back(), NothingToVoidMessage("0001"));

    db.query("ALTER TABLE sale RENAME TO sale_away");
    type("1");
    db.query("ALTER TABLE sale_away RENAME TO sale");
    EXPECT_TRUE(model().Lines().empty());
    EXPECT_EQ(shown().back(), kMsgVoidBillReadFailed);
    EXPECT_FALSE(model().Enter());
}

// The line stored at 10,999.5 (a hotel restaurant's amount) is handed over
// as it is, not cut to whole won.
TEST_F(VoidBillModelTest, AmountsAreHandedOverWhole)
{
    line("01", "0003", 1, "1001", 1, 11000, 0, "10999.5");
    type("3");
    ASSERT_TRUE(model().Enter());
    EXPECT_EQ(model().Choice().lines.at(0).voidAmount, Currency::fromRaw(109995000));
}

// "삭제(VOID안함)" only at outlets that print tickets; the line left out
// is not handed over and stays voidable.
TEST_F(VoidBillModelTest, ALineLeftOutAtATicketOutlet)
{
    type("1");
    EXPECT_FALSE(model().DeleteEnabled());
    EXPECT_FALSE(model().Delete());

    store.SetUpjangData(outlet, UpjangItem::TicketPrtYN, "Y");
    model_.reset();
    type("1");
    ASSERT_TRUE(model().DeleteEnabled());
    dialogs.answers = {false, true};
    EXPECT_FALSE(model().Delete());  // "No" keeps it
    EXPECT_EQ(seqs(), (std::vector<int>{1, 2}));
    model().SetCurrent(0);
    EXPECT_TRUE(model().Delete());
    EXPECT_EQ(shown().back(), LeaveOutOfVoidQuestion("1001"));
    ASSERT_TRUE(model().Enter());
    ASSERT_EQ(model().Choice().lines.size(), 1u);
    EXPECT_EQ(model().Choice().lines[0].seq, 2);
    EXPECT_EQ(count("SELECT count(*) FROM sale WHERE bill_no = '0001' AND sale_yn = 'Y' AND bill_seq = 1"), 1);
}

// "단가조정": the price asked with the rounded stored unit and the void's
// comment; a price above 0 and within what one unit was sold for after its
// discount (7,200 / 2 = 3,600) replaces the line's amount (count x price)
// and clears its discount; any other price, or a cancelled entry, changes
// nothing.
TEST_F(VoidBillModelTest, AnAmountCorrectionStaysWithinWhatWasSold)
{
    type("1");
    ASSERT_TRUE(model().AmtModifyEnabled());
    prices.answers = {Currency(30000), Currency(3601), Currency(0), Currency(-1), Currency(3000)};
    for (int refused = 0; refused < 4; ++refused) {
        EXPECT_FALSE(model().AmtModify());
        EXPECT_EQ(model().Lines()[0].saleAmt, Currency(7200));
        EXPECT_EQ(model().Lines()[0].dcRate, Currency(10));
        EXPECT_FALSE(model().Lines()[0].corrected);
    }
    EXPECT_EQ(prices.asked.front(), "1001 4000 VOID 적용 금액을 입력하십시오.");
    EXPECT_EQ(shown(), (std::vector<std::string>{kMsgVoidPriceTooHigh, kMsgVoidPriceTooHigh, kMsgVoidPriceZero}));

    ASSERT_TRUE(model().AmtModify());
    const TVoidBillLine& corrected = model().Lines()[0];
    EXPECT_EQ(corrected.unitAmt, Currency(3000));
    EXPECT_EQ(corrected.saleAmt, Currency(6000));
    EXPECT_EQ(corrected.dcRate, Currency());
    ASSERT_TRUE(model().Enter());
    const TVoidChoice choice = model().Choice();
    EXPECT_EQ(choice.lines[0].voidAmount, Currency(6000));
    EXPECT_TRUE(choice.lines[0].corrected);
    EXPECT_FALSE(choice.lines[1].corrected);
}

// An outlet that does not allow it leaves the void amount as stored.
TEST_F(VoidBillModelTest, NoCorrectionWhereTheOutletDoesNotAllowIt)
{
    db.query("UPDATE upjang SET void_price_change_yn = 'N'");
    type("1");
    EXPECT_FALSE(model().AmtModifyEnabled());
    EXPECT_FALSE(model().AmtModify());
    EXPECT_TRUE(prices.asked.empty());
}

}  // namespace
}  // namespace pos::test
