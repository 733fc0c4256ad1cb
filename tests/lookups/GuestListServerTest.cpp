// The guest look-up lists against the real server with the demo resort's
// guests, players and contracts (db/demo), one search of every kind, as the
// terminal's own role; and what a failing statement leaves in the day log.

#include "ServerFiles.h"
#include "ServerTerminal.h"
#include "lookups/EventLists.h"
#include "lookups/GolfList.h"
#include "lookups/HotelList.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace pos::test {
namespace {

class GuestListServerTest : public ServerTerminal {
protected:
    GuestListServerTest()
    {
        LoadDemoMasterData(db);
        PgConnHandle conn = db.connect();
        for (const char* name : {"50_hotel_guests.sql", "51_golf_lockers.sql", "52_group_contracts.sql",
                                 "54_members.sql"}) {
            const auto sql = ReadWholeFile(std::filesystem::path(POS_SOURCE_DIR) / "db" / "demo" / name);
            EXPECT_TRUE(sql.has_value()) << name;
            PgTestDatabase::run(conn.get(), sql.value_or(""));
        }
        ctx.gsToday = ctx.gsSaleDate = db.query("SELECT to_char(current_date, 'YYYYMMDD')");
        ctx.gsMasterUpjangCode = ctx.gsUpjangCode = "3001";
    }

    std::vector<std::string> rooms(const std::string& aText)
    {
        THotelListModel model(source, dialogs, "");
        model.TextChanged(aText);
        model.Enter();
        std::vector<std::string> found;
        for (const THotelList& g : model.List()) found.push_back(g.UpjangName + " " + g.RoomNo);
        return found;
    }

    std::vector<std::string> lockers(const std::function<void(TGolfListModel&)>& aSearch)
    {
        TGolfListModel model(source, dialogs, ctx.gsSaleDate, {}, false);
        aSearch(model);
        std::vector<std::string> found;
        for (const TGolfList& p : model.List()) found.push_back(p.LockerNo + " " + p.MemberName);
        return found;
    }

    TServerGuestLists source{*data};
};

using Texts = std::vector<std::string>;

TEST_F(GuestListServerTest, HotelGuestsInHouseByEveryKind)
{
    EXPECT_EQ(rooms("203"), Texts{"호텔 01203"});                // room, three digits
    EXPECT_EQ(rooms("1204"), Texts{});                           // arrives today, not checked in
    EXPECT_EQ(rooms("10304"), Texts{"콘도 10304"});              // room, five digits
    EXPECT_EQ(rooms("712345"), Texts{"호텔 01203"});             // member number, six digits
    EXPECT_EQ(rooms("1072345600"), Texts{"콘도 10304"});         // member number, ten digits
    EXPECT_EQ(rooms("8309252063175"), Texts{"호텔 01203"});      // the member's resident number
    EXPECT_EQ(rooms("8309252******"), Texts{});                  // never a masked one
    EXPECT_EQ(rooms("문가온"), Texts{});                         // left this morning
    EXPECT_EQ(rooms("워크숍"), Texts{"호텔 01901"});              // the guest's name
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(GuestListServerTest, GolfPlayersByHourLockerAndInitial)
{
    EXPECT_EQ(lockers([](auto& m) { m.TextChanged("07"); m.Enter(); }),
              (Texts{"102 오지석", "103 임세아", "104 백도현", "105 송다온", "106 장시우"}));
    EXPECT_EQ(lockers([](auto& m) { m.TextChanged("101"); m.Enter(); }), Texts{"101 한서윤"});  // the open round
    EXPECT_EQ(lockers([](auto& m) { m.Initial(0); }), Texts{"109 김도윤"});  // ㄱ: 김, not 권 (settled)
    EXPECT_EQ(lockers([](auto& m) { m.Initial(13); }), Texts{"101 한서윤"});
    EXPECT_EQ(lockers([](auto& m) { m.Initial(14); }), Texts{"110 James Brown"});

    TGolfListModel settled(source, dialogs, ctx.gsSaleDate, {}, false);
    settled.TextChanged("107");
    settled.Enter();
    EXPECT_EQ(settled.Message().text, std::string("107") + kMsgLockerSettled);
    TGolfListModel empty(source, dialogs, ctx.gsSaleDate, {}, false);
    empty.TextChanged("150");
    empty.Enter();
    EXPECT_EQ(empty.Message().text, std::string("150") + kMsgLockerEmpty);
    EXPECT_TRUE(empty.Enter());
    EXPECT_EQ(empty.Result().LockerNo, "150");
    EXPECT_TRUE(dialogs.shown.empty());
}

struct ListPicker : TBanquetPicker {
    ListPicker(TGuestListSource& aSource, DialogService& aDialogs, const TTerminalContext& aContext)
        : source(aSource), dialogs(aDialogs), context(aContext)
    {
    }
    std::optional<TEventList> PickBanquet(int aMode, const std::string& aCond) override
    {
        TEventListModel list(source, dialogs, context, true, aMode, aCond);
        list.SearchEventList();
        for (const TEventList& l : list.List()) listed.push_back(l.EventNo);
        list.Down();
        return list.Enter();
    }
    TGuestListSource& source;
    DialogService& dialogs;
    const TTerminalContext& context;
    std::vector<std::string> listed;
};

TEST_F(GuestListServerTest, ContractsByNumberNameAndList)
{
    ListPicker picker(source, dialogs, ctx);
    TEventModel model(source, dialogs, ctx, picker, {}, {"그린테이블 뷔페"});
    model.TextChanged("4124010500");
    model.Enter();
    EXPECT_EQ(model.Detail().EventName, "새봄전자 신년 워크숍");
    EXPECT_EQ(model.Detail().HeadCount, "42");
    EXPECT_EQ(model.Detail().CustContact, "오세린 과장");
    ASSERT_EQ(model.Schedule().size(), 4u);
    EXPECT_EQ(model.Schedule()[0].UpjangName, "그린테이블 뷔페");
    EXPECT_TRUE(model.OwnOutlet(0));
    EXPECT_EQ(model.Schedule()[1].UpjangName, "그랜드홀 A");
    EXPECT_EQ(model.Schedule()[1].ResultQty, 41);

    model.TextChanged("창립");
    model.Enter();
    EXPECT_EQ(model.Detail().EventNo, "4124010700");
    EXPECT_TRUE(picker.listed.empty());

    EXPECT_TRUE(model.Enter());  // an empty field accepts the contract shown
    model.SearchEventNo(3, "");  // the banquets of today: the list opens, the second is picked
    EXPECT_EQ(picker.listed, (Texts{"4103121001", "4124010500", "4124010700"}));
    EXPECT_EQ(model.Detail().EventNo, "4124010500");
    EXPECT_TRUE(model.Enter());

    model.TextChanged(ctx.gsEventTempMemberNo);  // the ad-hoc group: no meals of its own
    model.Enter();
    EXPECT_EQ(model.Detail().EventName, "임시 단체");
    EXPECT_TRUE(model.Schedule().empty());

    model.TextChanged("송년회");  // a contract of last month
    model.Enter();
    EXPECT_EQ(model.Message().text, kMsgEventNone);

    TEventListModel groups(source, dialogs, ctx, false, 3, "");
    groups.SearchEventList();
    ASSERT_EQ(groups.List().size(), 1u);
    EXPECT_EQ(groups.List()[0].EventNo, "4224011200");
    groups.SetEventMode(ctx.gsMemberCodeBus);
    ASSERT_EQ(groups.List().size(), 1u);
    EXPECT_EQ(groups.List()[0].MemberCodeName, "버스 단체");
    EXPECT_TRUE(dialogs.shown.empty());
}

// A statement that fails is reported, and the resident number searched for
// reaches the day log masked even when the server's message quotes it.
TEST_F(GuestListServerTest, AFailedResidentNumberSearchIsShownAndLoggedMasked)
{
    db.query("CREATE OR REPLACE FUNCTION member_nos_by_id_no(a_id_no text) RETURNS SETOF text LANGUAGE plpgsql AS "
             "$$ BEGIN RAISE EXCEPTION 'no identity for %', a_id_no; END $$");
    THotelListModel model(source, dialogs, "");
    model.TextChanged("8309252063175");
    model.Enter();
    ASSERT_EQ(shown(), Texts{kMsgListFailed});
    EXPECT_NE(log().find("IFH010-SearchRoomNo-4"), std::string::npos) << log();
    EXPECT_NE(log().find("8309252******"), std::string::npos) << log();
    EXPECT_EQ(log().find("8309252063175"), std::string::npos) << log();
}

}  // namespace
}  // namespace pos::test
