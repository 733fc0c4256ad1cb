// A recalled held bill's discounts registered again in the server's
// discount work area of this terminal: what was registered for the terminal
// is replaced, a master number stays in the terminal, other terminals keep
// theirs.

#include "ServerTerminal.h"

#include "sales/held/WaitBills.h"

#include <gtest/gtest.h>

namespace pos::test {
namespace {

class WaitWorkArea : public ServerTerminal {
protected:
    WaitWorkArea()
    {
        ctx.gsMasterUpjangCode = "5001";
        ctx.gsMasterPosNo = "01";
        EXPECT_TRUE(data->ConnectDB(true, false));
    }
    TDCMemberData member(const std::string& aAcceptNo, bool aMaster)
    {
        TDCMemberData d;
        d.MultiUpjangCode = "5001";
        d.AcceptMemberNo = aAcceptNo;
        d.Seq = 1;
        d.MemberName = "한서윤";
        d.DCRate = 10;
        d.KeyInYN = true;
        d.MasterMemberYN = aMaster;
        return d;
    }
    TServerDiscountWorkArea area{*data};
};

TEST_F(WaitWorkArea, TheTerminalsRegistrationIsReplacedByTheRecalledBills)
{
    db.query("INSERT INTO dc_member_work (upjang_code, pos_no, multi_upjang_code, accept_member_no, seq) "
             "VALUES ('5001', '01', '5001', 'OLD', 1), ('5001', '02', '5001', 'OTHER', 1)");
    TDCMenuData menu;
    menu.MultiUpjangCode = "5001";
    menu.AcceptMemberNo = "A1";
    menu.Seq = 1;
    menu.MenuCode = "50010004";
    menu.DCAmt = Currency::fromText("1500.5");

    ASSERT_TRUE(area.RegisterDiscounts({member("A1", false), member("MASTER", true)}, {menu}));

    EXPECT_EQ(db.query("SELECT string_agg(pos_no || ':' || accept_member_no || ':' || keyin_yn || ':' || dc_rate, ',' "
                       "ORDER BY pos_no, accept_member_no) FROM dc_member_work"),
              "01:A1:Y:10,02:OTHER:N:0");
    EXPECT_EQ(db.query("SELECT menu_code || ':' || trim_scale(dc_amt) FROM dc_menu_work"), "50010004:1500.5");
    EXPECT_TRUE(area.RegisterDiscounts({member("A1", false)}, {menu}));  // again: replaced, not doubled
    EXPECT_EQ(count("SELECT count(*) FROM dc_member_work WHERE pos_no = '01'"), 1);
}

}  // namespace
}  // namespace pos::test
