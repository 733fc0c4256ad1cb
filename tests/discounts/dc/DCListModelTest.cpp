// The applied-discount list against the real PostgreSQL server of
// scripts/db: which stored lines a member's list shows, that a second
// Enter lists them once, that a failed read says so and keeps nothing of an
// earlier list, and that the number a message quotes is masked.

#include "ServerTerminal.h"

#include "discounts/dc/DCListModel.h"
#include "store/MasterStore.h"
#include "sync/MasterServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pos::test {
namespace {

using Texts = std::vector<std::string>;

class DCListModelTest : public ServerTerminal {
protected:
    // Every test runs on 20240105 at outlet 3001, POS 01. The rows inserted below are what the
    // list is read from.
    DCListModelTest()
    {
        ctx.gsToday = ctx.gsSaleDate = "20240105";
        ctx.gsMasterUpjangCode = ctx.gsUpjangCode = "3001";
        ctx.gsMasterPosNo = ctx.gsPosNo = "01";
        sql("INSERT INTO upjang (upjang_code, upjang_name, upjang_type) VALUES ('3001', '라운지 레스토랑', '30'), "
            "('5001', '리프트', '50')");
        sql("INSERT INTO goods (upjang_code, menu_code, menu_name) VALUES ('3001', 'A100', '안심 스테이크'), "
            "('5001', 'L200', '리프트 주간권')");
        // date, outlet, bill, kind, code, quantity, rate, discount, member, correction
        sql("INSERT INTO sale (sale_date, upjang_code, pos_no, bill_no, bill_seq, sale_yn, menu_code, sale_qty, "
            "unit_amt, dc_rate, dc_amt, member_no, correct_yn) VALUES "
            "('20240105', '3001', '01', '0001', 1, 'Y', 'A100', 2, 42000, 10, 8400, '1012345700', 'N'), "
            "('20240102', '5001', '01', '0002', 1, 'Y', 'L200', 1, 70000, 30, 0, '1012345700', 'N'), "
            "('20240103', '3001', '01', '0003', 1, 'N', 'A100', -1, 42000, 10, -4200, '1012345700', 'N'), "
            "('20231230', '3001', '01', '0004', 1, 'Y', 'A100', 1, 42000, 10, 4200, '1012345700', 'N'), "
            "('20240104', '3001', '01', '0005', 1, '*', 'A100', 1, 42000, 10, 4200, '1012345700', 'N'), "
            "('20240104', '3001', '01', '0006', 1, 'Y', 'A100', 1, 42000, 10, 4200, '1012345700', 'Y'), "
            "('20240104', '3001', '01', '0007', 1, 'Y', 'A100', 1, 42000, 0, 0, '1012345700', 'N'), "
            "('20240104', '3001', '01', '0008', 1, 'Y', 'A100', 1, 42000, 10, 4200, '1045678900', 'N')");
        // The outlet also goes into the store's outlet list, with the same name as on the server.
        TUpjangData outlet;
        outlet.UpjangCode = "3001";
        outlet.UpjangName = "라운지 레스토랑";
        outlet.PosNo = "01";
        outlet.UpjangType = "30";
        store.glUpjangData.push_back(outlet);
        // The database connection must succeed before the model can read anything.
        EXPECT_TRUE(data->ConnectDB(true, false));
    }
    void sql(const std::string& aSql) { db.query(aSql); }
    // The cashier's steps in order: open the member-number entry, type the number, press Enter.
    void type(const std::string& aText)
    {
        model.EnterMemberNo();
        model.Change(TDCField::MemberNo, aText);
        model.Enter(TDCField::MemberNo);
    }
    // Each row becomes date/outlet/menu/count/rate/unit amount, so a whole list compares as one
    // vector.
    Texts listed() const
    {
        Texts rows;
        for (const TDCListList& r : model.State().rows)
            rows.push_back(r.SaleDate + "/" + r.UpjangName + "/" + r.MenuName + "/" + r.SaleCount.toText() + "/" +
                           std::to_string(r.DCRate) + "/" + r.SaleUnitAmt.toText());
        return rows;
    }

    // No master server, so the store answers only from what the tests put into it.
    TNoMasterServer noServer;
    TMasterStore store{ctx, dialogs, noServer};
    // Members are initialized in declaration order, so store is built before the model that takes
    // it.
    TDCListModel model{ctx, store, dialogs, *data};
};

TEST_F(DCListModelTest, AMembersDiscountedLinesOfThisYearAreListedOnceWhateverTheEnters)
{
    model.Show();
    // Of the member's eight rows only three are listed, newest first. 0002 is listed with a
    // discount amount of 0 because its rate is 30. 0003, with sale_yn 'N' and quantity -1, is
    // listed too. Left out are 0004 from last year, 0005 with sale_yn '*', 0006 with correct_yn
    // 'Y', 0007 with rate 0, and 0008 of another member.
    const Texts expected{"2024-01-05/라운지 레스토랑/안심 스테이크/2/10/42000",
                         "2024-01-03/라운지 레스토랑/안심 스테이크/-1/10/42000",
                         "2024-01-02/리프트/리프트 주간권/1/30/70000"};
    type("1012345700");
    EXPECT_EQ(listed(), expected) << "voided rows, corrections, undiscounted lines, last year and others are left out";
    // Only the row dated the sale date, 2024-01-05, counts as a sale-date row.
    EXPECT_TRUE(model.IsSaleDateRow(model.State().rows[0]));
    EXPECT_FALSE(model.IsSaleDateRow(model.State().rows[1]));
    model.Enter(TDCField::MemberNo);  // Enter again on the same number
    EXPECT_EQ(listed(), expected);
    EXPECT_EQ(model.State().current, 0);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DCListModelTest, NoHistoryIsSaidWithTheNumberMasked)
{
    model.Show();
    type("1056789000");
    // The first four and last two digits stay visible: "1056789000" becomes "1056****00".
    ASSERT_EQ(shown(), Texts{"'1056****00' 고객은 올해 할인 내역이 없습니다."});
    EXPECT_TRUE(model.State().rows.empty());
    // A seven-digit number keeps four and two, leaving one star. A three-digit number is shown as
    // it is.
    EXPECT_EQ(MaskedDCMemberNo("8800301"), "8800*01");
    EXPECT_EQ(MaskedDCMemberNo("101"), "101");
}

TEST_F(DCListModelTest, AFailedReadSaysSoAndKeepsNothingOfTheEarlierList)
{
    model.Show();
    type("1012345700");
    ASSERT_EQ(model.State().rows.size(), 3u);
    // With the column renamed, the list's query fails. It is renamed back at once, so nothing
    // after this read is affected.
    sql("ALTER TABLE sale RENAME COLUMN dc_rate TO dc_rate_gone");
    model.Enter(TDCField::MemberNo);
    sql("ALTER TABLE sale RENAME COLUMN dc_rate_gone TO dc_rate");
    EXPECT_TRUE(model.State().rows.empty());
    ASSERT_NE(dialogs.last(), nullptr);
    EXPECT_EQ(dialogs.last()->text, kMsgDCListNotRead);
    // The failure is logged under the read's name.
    EXPECT_NE(log().find("IBS010-ReadDCList"), std::string::npos) << log();
}

TEST_F(DCListModelTest, AButtonNumberPressesItsSchemeAndAWrongLengthKeepsTheAdditionalNumber)
{
    TEtcDCData scheme;
    scheme.MultiUpjangCode = "3001";
    scheme.MemberNo = "8800301";
    scheme.MemberName = "솔바람 패밀리";
    scheme.MemberAddNoTitle = "회원번호";
    // The additional number must be four digits long.
    scheme.MemberAddNoLength = 4;
    store.glEtcDCData.push_back(scheme);
    model.Show();
    // "19" matches no button, so no scheme is pressed and nothing is listed.
    type("19");
    EXPECT_TRUE(model.State().rows.empty());
    EXPECT_FALSE(model.State().addNoEnabled) << "no button 19: the text is only selected";
    // "1" presses the first button: its scheme's number replaces the typed text, and the focus
    // moves to the additional number.
    type("1");
    EXPECT_TRUE(model.State().addNoEnabled);
    EXPECT_EQ(model.State().memberNo, "8800301");
    EXPECT_EQ(model.State().focus, TDCField::MemberAddNo);
    // Two digits against a required length of four: the footer shows the error and the focus stays
    // for correction.
    model.Change(TDCField::MemberAddNo, "12");
    model.Enter(TDCField::MemberAddNo);
    EXPECT_EQ(model.State().footerError, "회원번호를 정확히 입력하십시오.");
    EXPECT_EQ(model.State().focus, TDCField::MemberAddNo);
}

}  // namespace
}  // namespace pos::test
