// The look-ups, the room-charge transfer and the discount work area against
// a real PostgreSQL server: every test gets a fresh database from the
// migrated template, a small fixture of its own and a terminal wired to it
// (program folder, shipped catalogue, scripted dialogs).

#include "ServerTerminal.h"
#include "db/DbWork.h"
#include "lookups/Lookups.h"
#include "store/MasterStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pos::test {
namespace {

using Texts = std::vector<std::string>;

// Extra named statements the terminal loads next to its own: a "[NAME]" header line, then SQL
// whose :P0 and :P1 are filled by SetParam(0) and SetParam(1). addBillRow runs the block by the
// name "TEST-AddDayClose".
const char* const kTestStatements =
    "[TEST-AddDayClose]\r\n"
    "INSERT INTO day_close (sale_date, upjang_code) VALUES (:P0, :P1)\r\n";

// Messages that more than one test compares verbatim with the dialog texts, so a change of wording
// in the look-ups must be made here too; "\r" is the line break inside a dialog text.
const char* const kMsgTransferFailed = "객실 후불 이체처리를 하지 못했습니다.";
const char* const kMsgDCFailed = "우대할인 정보를 불러오지 못했습니다.\r전산팀에 문의하십시오.";
const char* const kMsgCantSale = "현재 회원에게는 판매를 할 수 없습니다.\r사무실에 문의하십시오.";
const char* const kMsgSportsStopped = "스포츠시설 카드사용이 중지된 회원 입니다.\r [회원팀]에 안내하십시오.";
const char* const kMsgOverdue = "연체회원에게는 판매할 수 없습니다.\r회원팀에 문의하십시오.";

// Each test gets a terminal on a fresh database, a context set to one sale day and outlet, a
// master store holding one outlet, and TLookups built on the terminal's data module and that
// store.
class LookupServerTest : public ServerTerminal {
protected:
    // kTestStatements is handed to the terminal, so "TEST-AddDayClose" can be run by name through
    // the data module.
    LookupServerTest() : ServerTerminal(kTestStatements)
    {
        // Every fixture date is set against 20240105. Stays arrive on 20240104, charges carry task
        // date 20240105, a member valid to 20240105 still passes and one valid from 20240106 does
        // not.
        ctx.gsToday = ctx.gsSaleDate = "20240105";
        ctx.gsMasterUpjangCode = ctx.gsUpjangCode = "3001";
        ctx.gsMasterUpjangName = "라운지 레스토랑";
        ctx.gsMasterPosNo = ctx.gsPosNo = "01";
        ctx.gsCashier = "C01";
        ctx.gsIP = "10.20.30.41";
        // The default is outlet 3001 with special-member sale off. Tests of the lift outlet call
        // setFirstOutlet again.
        setFirstOutlet("3001", false);
        // TLookups is created last, after the context and the store's outlet list are set.
        lookups = std::make_unique<TLookups>(*data, store);
    }

    // Replaces the whole outlet list with this one outlet, so a loop that calls it once per case
    // never keeps an outlet from an earlier case.
    void setFirstOutlet(const std::string& aUpjangCode, bool aSpecialMemberSaleYN)
    {
        store.glUpjangData.clear();
        TUpjangData outlet;
        outlet.UpjangCode = aUpjangCode;
        outlet.PosNo = "01";
        outlet.OffLineYN = true;
        outlet.SpecialMemberSaleYN = aSpecialMemberSaleYN;
        store.glUpjangData.push_back(outlet);
    }

    // Runs SQL through db, outside the data module's session. Rows the terminal writes inside an
    // open transaction stay invisible here until that transaction commits, and the bill tests rely
    // on this.
    void sql(const std::string& aSql) { db.query(aSql); }
    // Returns the statement's result as text, so counts are compared as "0" or "1". An aggregate
    // over no rows comes back as "", as masterCharges() shows after a failed transfer.
    std::string value(const std::string& aSql) { return db.query(aSql); }

    // A row of the bill being written, in the terminal's transaction.
    bool addBillRow()
    {
        // The query runs on the data module, so its row joins whatever transaction a TDbWork has
        // opened there. The day_close count afterwards shows whether that transaction committed.
        TDbQuery query(*data);
        query.SetSQL("TEST-AddDayClose");
        query.SetParam(0, "20240105");
        query.SetParam(1, "3001");
        return query.ExecSQL();
    }

    // Ends the data module's session behind its back: its next statement
    // finds the connection gone.
    void dropConnection()
    {
        // Connects first, so that BackendPID() names the live session that is then ended.
        ASSERT_TRUE(data->ConnectDB(true, false));
        // pg_terminate_backend waits up to 5000 ms for the backend to end. The data module's next
        // statement therefore finds the connection gone, with no race.
        sql("SELECT pg_terminate_backend(" + std::to_string(data->BackendPID()) + ", 5000)");
    }

    // Two hotels; the restaurant 3001 charges the guests of 2001 only.
    void addHotel()
    {
        // Gives guest type '010' the name that GetRoomInfo returns as GuestTypeName.
        sql("INSERT INTO common_code (head, code, code_name) VALUES ('Z0006', '010', '기명 회원')");
        // Room 01206 never gets a stay. Room 01207 belongs to hotel 2002, which 3001 does not
        // charge.
        sql("INSERT INTO hotel_room (hotel_upjang_code, room_no) VALUES ('2001', '01203'), ('2001', '01204'), "
            "('2001', '00808'), ('2001', '01205'), ('2001', '01206'), ('2001', '01901'), ('2002', '01207')");
        // Only this row ties 3001 to a hotel. A stay of any other hotel is reported as if its room
        // had no guest.
        sql("INSERT INTO hotel_charge_upjang VALUES ('3001', '2001', 0)");
    }
    // A stay of hotel 2001 (or aHotel); aCheckIn / aCheckOut "NULL" when none.
    void addStay(const std::string& aRsv, const std::string& aRoom, const std::string& aCheckIn,
                 const std::string& aCheckOut, const std::string& aPostYN = "Y", const std::string& aHotel = "2001")
    {
        // Arrival 20240104 and departure 20240107 are fixed. aCheckIn and aCheckOut are pasted in
        // as SQL, so dates must come already quoted. Every stay shares one member number, so
        // look-ups by member must choose by stay state.
        sql("INSERT INTO hotel_stay (hotel_upjang_code, rsv_no, manage_no, room_no, arrival_date, departure_date, "
            "check_in_date, check_out_date, member_no, member_name, come_name, guest_type, post_charge_yn) VALUES ('" +
            aHotel + "', '" + aRsv + "', 1, '" + aRoom + "', '20240104', '20240107', " + aCheckIn + ", " + aCheckOut +
            ", '1012345600', '한서윤', '한서윤 외 1명', '010', '" + aPostYN + "')");
    }

    // Declared before store, so it is constructed before the store that is given it.
    TNoMasterServer storeServer;
    // Holds glUpjangData, the outlet list that setFirstOutlet rewrites and the black-list checks
    // read.
    TMasterStore store{ctx, dialogs, storeServer};
    std::unique_ptr<TLookups> lookups;
};

// ---------------------------------------------------------------------------
// Hotel rooms

TEST_F(LookupServerTest, RoomIsChargedOnlyWhileItsGuestStaysAndTheFolioTakesCharges)
{
    // Only R0001 is checked in, not checked out, open to post charges and in a hotel 3001 charges.
    // Each other stay breaks exactly one of those conditions.
    addHotel();
    addStay("R0001", "01203", "'20240104'", "NULL");
    addStay("R0002", "01204", "NULL", "NULL");          // not arrived yet
    addStay("R0003", "00808", "'20240104'", "'20240105'");  // left this morning
    addStay("R0004", "01205", "'20240104'", "NULL", "N");   // folio closed to charges
    addStay("R0005", "01207", "'20240104'", "NULL", "Y", "2002");  // a hotel 3001 does not charge

    TRoomInfo room;
    ASSERT_TRUE(lookups->GetRoomInfo("01203", room)) << ::testing::PrintToString(shown());
    EXPECT_EQ(room.MemberNo, "1012345600");
    EXPECT_EQ(room.MemberName, "한서윤");
    EXPECT_EQ(room.ComeName, "한서윤 외 1명");
    // Dates come back formatted from the stored yyyymmdd text. CheckOutDate is the planned
    // departure 20240107, because check_out_date of R0001 is NULL.
    EXPECT_EQ(room.CheckInDate, "2024-01-04");
    EXPECT_EQ(room.CheckOutDate, "2024-01-07");
    EXPECT_EQ(room.UpjangCode, "2001");
    EXPECT_EQ(room.RsvNo, "R0001");
    EXPECT_EQ(room.ManageNo, 1);
    EXPECT_EQ(room.GuestTypeName, "기명 회원");
    EXPECT_TRUE(shown().empty());

    // The refusals in order: not checked in, checked out on the sale date, folio closed to
    // charges, no stay at all, and a stay in a hotel 3001 does not charge. The last one gets the
    // same message as an empty room.
    const struct {
        const char* room;
        const char* message;
    } refused[] = {
        {"01204", "01204번 객실에는 투숙객이 없습니다."},
        {"00808", "00808번 객실 고객은 이미 퇴실했습니다."},
        {"01205", "01205번 객실로는 객실후불을 할 수 없습니다. 프런트에 문의하십시오."},
        {"01206", "01206번 객실에는 투숙객이 없습니다."},
        {"01207", "01207번 객실에는 투숙객이 없습니다."},
    };
    for (const auto& c : refused) {
        // Cleared on every pass, so shown() holds only the current case's message.
        dialogs.clear();
        EXPECT_FALSE(lookups->GetRoomInfo(c.room, room)) << c.room;
        EXPECT_EQ(shown(), Texts{c.message});
    }
    // A refusal is an answer from the server, not a lost connection, so the terminal stays on
    // line.
    EXPECT_FALSE(ctx.gbOffLine);
}

TEST_F(LookupServerTest, RoomByMemberIsTheRoomTheMemberStaysInToday)
{
    // R0003 of the same member was checked out on the sale date. Only the open stay in 01203
    // counts as the room the member stays in today.
    addHotel();
    addStay("R0003", "00808", "'20240104'", "'20240105'");
    addStay("R0001", "01203", "'20240104'", "NULL");
    EXPECT_EQ(lookups->GetRoomMemberInfo("1012345600"), "01203");
    EXPECT_TRUE(shown().empty());
    // An unknown member gets an empty room number and a dialog, not an exception.
    EXPECT_EQ(lookups->GetRoomMemberInfo("1099999900"), "");
    EXPECT_EQ(shown(), Texts{"1099999900번 우대번호로 입실한 자료가 없습니다."});
}

// ---------------------------------------------------------------------------
// Room-charge transfer

class RoomTransferTest : public LookupServerTest {
protected:
    // R0001 routes to the master folio M0001, and R0002 routes to itself. R0003's route carries
    // outlet 3002, while all three charges are raised by 3001.
    RoomTransferTest()
    {
        addHotel();
        addStay("R0001", "01203", "'20240104'", "NULL");  // pays through the group's master folio
        addStay("M0001", "01901", "'20240104'", "NULL");  // the group's master folio
        addStay("R0002", "01204", "'20240104'", "NULL");  // pays its own charges
        sql("INSERT INTO hotel_folio_route (hotel_upjang_code, rsv_no, manage_no, to_hotel_upjang_code, to_rsv_no, "
            "to_manage_no) VALUES ('2001', 'R0001', 1, '2001', 'M0001', 1), ('2001', 'R0002', 1, '2001', 'R0002', 1)");
        // Only the bar's charges of R0003 go to the master folio.
        addStay("R0003", "01205", "'20240104'", "NULL");
        sql("INSERT INTO hotel_folio_route VALUES ('2001', 'R0003', 1, '3002', '2001', 'M0001', 1)");
        // Each folio gets charge seq 1 of 45000, raised at 3001 on 20240105.
        for (const char* rsv : {"R0001", "R0002", "R0003"}) addCharge(rsv, 1, "45000");
    }
    // Every charge is dated 20240105 and raised by 3001, POS 01, bill 0007. Only the folio, seq
    // and amount vary.
    void addCharge(const std::string& aRsv, int aSeq, const std::string& aAmount)
    {
        sql("INSERT INTO room_charge (hotel_upjang_code, rsv_no, manage_no, task_date, seq, raise_upjang_code, pos_no, "
            "bill_no, amount) VALUES ('2001', '" + aRsv + "', 1, '20240105', " + std::to_string(aSeq) +
            ", '3001', '01', '0007', " + aAmount + ")");
    }
    // Lists M0001's charges as "seq:amount" in seq order. trim_scale drops trailing zeros of the
    // numeric amount, so 45000 is shown as "45000" whatever its stored scale.
    std::string masterCharges() { return value("SELECT string_agg(seq || ':' || trim_scale(amount), ',' ORDER BY seq) "
                                               "FROM room_charge WHERE rsv_no = 'M0001'"); }
    std::string transfers() { return value("SELECT count(*) FROM room_charge_transfer"); }
};

TEST_F(RoomTransferTest, ChargeMovesToThePayingFolioOnce)
{
    // The arguments are task date, hotel, reservation, manage no and charge seq. R0001's route
    // sends its charge to M0001, where it becomes seq 1.
    EXPECT_TRUE(lookups->CallRoomModule("20240105", "2001", "R0001", 1, 1));
    EXPECT_EQ(masterCharges(), "1:45000");
    EXPECT_EQ(value("SELECT to_rsv_no || '/' || to_seq || '/' || raise_upjang_code || '/' || emp_no || '/' || ip "
                    "FROM room_charge_transfer WHERE from_rsv_no = 'R0001'"),
              "M0001/1/3001/C01/10.20.30.41");
    EXPECT_TRUE(shown().empty());
    // Called outside any bill, CallRoomModule opens and ends its own transaction.
    EXPECT_FALSE(data->InTransaction());

    // The procedure refuses the second move; the refusal is a failure.
    EXPECT_FALSE(lookups->CallRoomModule("20240105", "2001", "R0001", 1, 1));
    EXPECT_EQ(shown(), Texts{kMsgTransferFailed});
    EXPECT_EQ(masterCharges(), "1:45000");
    // The log entry names the procedure and then carries the procedure's own refusal text on the
    // next line.
    EXPECT_NE(log().find("PR_DCI030_02]\r\n이미 이체된 객실 후불 내역입니다."), std::string::npos) << log();
}

TEST_F(RoomTransferTest, NothingMovesWithoutAnotherPayingFolio)
{
    // No route, a route to the folio itself, a route for another outlet only.
    addStay("R0009", "01206", "'20240104'", "NULL");
    addCharge("R0009", 1, "12000");
    for (const char* rsv : {"R0009", "R0002", "R0003"})
        EXPECT_TRUE(lookups->CallRoomModule("20240105", "2001", rsv, 1, 1)) << rsv;
    EXPECT_EQ(transfers(), "0");
    EXPECT_TRUE(shown().empty());
}

TEST_F(RoomTransferTest, ProcedureRefusesWithoutWriting)
{
    // Here the procedure is called directly with an explicit target, so the folio route is not
    // consulted.
    TDbStoredProc& proc = data->dbpProcRoom;
    // The procedure runs on the data module's connection, so that connection is opened first.
    ASSERT_TRUE(data->ConnectDB(true, false));
    const auto call = [&](const std::string& aFromRsv, const std::string& aSeq, const std::string& aToRsv) {
        proc.ClearParams();
        for (const char* date : {"ATASK_DATE", "AFROM_TASK_DATE"}) proc.SetParam(date, "20240105");
        proc.SetParam("AFROM_UPJANG", "2001");
        proc.SetParam("AFROM_RSV", aFromRsv);
        proc.SetParam("AFROM_MANAGE", "1");
        proc.SetParam("AFROM_SEQ", aSeq);
        proc.SetParam("ATO_UPJANG", "2001");
        proc.SetParam("ATO_RSV", aToRsv);
        proc.SetParam("ATO_MANAGE", "1");
        // ExecProc succeeds even when the procedure refuses. The refusal comes back only as the
        // AERROR_MSG output.
        EXPECT_TRUE(proc.ExecProc()) << LogText(proc.Error());
        return proc.Output("AERROR_MSG");
    };
    // R0008 checked out on the sale date, so it serves as a target that has already left.
    addStay("R0008", "01206", "'20240103'", "'20240105'");
    const struct {
        const char *from, *seq, *to, *message;
    } cases[] = {
        {"R0001", "2", "M0001", "이체할 객실 후불 내역이 없습니다."},
        {"R0001", "1", "R0001", "같은 객실로는 객실 후불을 이체할 수 없습니다."},
        {"R0001", "1", "X0000", "객실 후불을 이체받을 객실이 없습니다."},
        {"R0001", "1", "R0008", "객실 후불을 이체받을 객실 고객은 이미 퇴실했습니다."},
        {"R0001", "x", "M0001", "이체할 객실 후불 내역이 올바르게 지정되지 않았습니다."},
        {"R0001", "", "M0001", "이체할 객실 후불 내역이 올바르게 지정되지 않았습니다."},
    };
    for (const auto& c : cases) EXPECT_EQ(call(c.from, c.seq, c.to), c.message) << c.from << "/" << c.seq << "/" << c.to;
    // None of the refusals wrote anything: no transfer rows, and all three charges are still in
    // place.
    EXPECT_EQ(transfers(), "0");
    EXPECT_EQ(value("SELECT count(*) FROM room_charge"), "3");

    // A target whose folio is closed to charges is refused. Opening it again lets the same move
    // succeed, with an empty message.
    sql("UPDATE hotel_stay SET post_charge_yn = 'N' WHERE rsv_no = 'M0001'");
    EXPECT_EQ(call("R0001", "1", "M0001"), "객실 후불을 이체받을 수 없는 객실입니다.");
    sql("UPDATE hotel_stay SET post_charge_yn = 'Y' WHERE rsv_no = 'M0001'");
    EXPECT_EQ(call("R0001", "1", "M0001"), "");
    // A negative charge moves too. Because the target is explicit, R0003's charge reaches M0001
    // here despite its 3002-only route. The master numbers it seq 2, after the earlier move.
    addCharge("R0003", 2, "-45000");
    EXPECT_EQ(call("R0003", "2", "M0001"), "");
    EXPECT_EQ(masterCharges(), "1:45000,2:-45000");
}

// The bill that writes the room charge owns the transaction: the transfer
// goes with its commit or rollback, and a failed transfer leaves the bill
// intact.
TEST_F(RoomTransferTest, TransferInsideTheBillNeverDecidesForTheBill)
{
    ASSERT_TRUE(data->ConnectDB(true, false));
    {
        // TDbWork opens the bill's transaction on the data module. Leaving the block without
        // Commit gives the bill up.
        TDbWork bill(*data);
        ASSERT_TRUE(addBillRow());
        EXPECT_TRUE(lookups->CallRoomModule("20240105", "2001", "R0001", 1, 1));
        EXPECT_TRUE(data->InTransaction());
        // transfers() reads on another session, so a transfer that joined the bill's open
        // transaction shows 0 rows.
        EXPECT_EQ(transfers(), "0");  // not committed by the transfer
    }  // the bill is given up
    // The rollback of the bill took the transfer with it, together with the bill's day_close row.
    EXPECT_EQ(transfers(), "0");
    EXPECT_EQ(value("SELECT count(*) FROM day_close"), "0");

    // From here on every new transfer row breaks this check, so the procedure fails with SQLSTATE
    // 23514 (check_violation).
    sql("ALTER TABLE room_charge_transfer ADD CONSTRAINT no_transfers_today CHECK (trans_reason = 'closed')");
    {
        TDbWork bill(*data);
        ASSERT_TRUE(addBillRow());
        // The failed transfer is reported, yet the bill's transaction stays usable, and the bill
        // then commits its own row.
        EXPECT_FALSE(lookups->CallRoomModule("20240105", "2001", "R0001", 1, 1));
        EXPECT_EQ(shown(), Texts{kMsgTransferFailed});
        EXPECT_TRUE(bill.Commit()) << LogText(bill.Error());
    }
    // The bill's row was committed, and no charge reached the master folio.
    EXPECT_EQ(value("SELECT count(*) FROM day_close"), "1");
    EXPECT_EQ(masterCharges(), "");
    EXPECT_NE(log().find("PR_DCI030_02]\r\n[23514]"), std::string::npos) << log();
    EXPECT_FALSE(ctx.gbOffLine);
}

// ---------------------------------------------------------------------------
// Golf lockers

TEST_F(LookupServerTest, LockerFindsTheOpenRoundAndRefusesSettledOnes)
{
    // Locker 0412 has a settled round 1 and an open round 2. 0413's only round is settled, 0414's
    // open round is being settled at the front, and 0415's visit is from the previous day.
    sql("INSERT INTO golf_locker_visit (sale_date, locker_no, seq, member_no, come_name, come_time, settled_yn) VALUES "
        "('20240105', '0412', 1, '', '도민재', '06:40', 'Y'), "
        "('20240105', '0412', 2, '1012345600', '한서윤', '09:05', 'N'), "
        "('20240105', '0413', 1, '', '문가온', '07:10', 'Y'), "
        "('20240105', '0414', 1, '', '서이준', '07:30', 'N'), "
        "('20240104', '0415', 1, '', '윤채아', '08:00', 'N')");
    // The front desk is settling 0414's round, and (too late) 0413's.
    sql("INSERT INTO golf_front_settlement (sale_date, locker_no, seq, emp_no) VALUES "
        "('20240105', '0414', 1, 'G07'), ('20240105', '0413', 1, 'G07')");

    TLockerInfo locker;
    // LockerSeq is left at 0 here, and the open round 2 of 0412 is found.
    ASSERT_TRUE(lookups->GetLockerInfo("0412", locker)) << ::testing::PrintToString(shown());
    EXPECT_EQ(locker.LockerSeq, 2);
    EXPECT_EQ(locker.MemberNo, "1012345600");
    EXPECT_EQ(locker.ComeName, "한서윤");
    EXPECT_EQ(locker.ComeTime, "09:05");
    // Only the shape of PassTime is checked, not its numbers. substr(size - 3) takes the last
    // character, which is three bytes in UTF-8.
    EXPECT_NE(locker.PassTime.find("시간 "), std::string::npos);
    EXPECT_EQ(locker.PassTime.substr(locker.PassTime.size() - 3), "분");

    const struct {
        const char* locker;
        std::int64_t seq;
        const char* message;
    } refused[] = {
        {"0412", 1, "0412번 락카는 이미 정산이 끝났습니다."},
        {"0413", 0, "0413번 락카는 이미 정산이 끝났습니다."},
        {"0414", 0, "0414번 락카는 현재 정산 중입니다.\r골프프런트에 문의하십시오."},
        {"0415", 0, "0415번 락카로 내장한 고객이 없습니다."},
    };
    for (const auto& c : refused) {
        dialogs.clear();
        TLockerInfo asked;
        // The seq is set before the call because GetLockerInfo reads LockerSeq from the struct it
        // fills.
        asked.LockerSeq = c.seq;
        EXPECT_FALSE(lookups->GetLockerInfo(c.locker, asked)) << c.locker;
        EXPECT_EQ(shown(), Texts{c.message});
    }
}

// ---------------------------------------------------------------------------
// Group contracts and house credit

TEST_F(LookupServerTest, GroupContractIsValidOnlyWithinItsTerm)
{
    // Member code 41 gets the name that GetEventInfo returns as MemberCodeName.
    sql("INSERT INTO member_code VALUES ('41', '연회', 'Y')");
    // The first contract runs 20240105 to 20240107 and covers the sale date. The second ended on
    // 20240104.
    sql("INSERT INTO group_contract (event_no, event_name, member_no, member_name, remark, member_code, guest_type, "
        "contract_from, contract_to) VALUES "
        "('4124010500', '새봄전자 신년 워크숍', '4124010500', '새봄전자', '석식 포함', '41', '410', '20240105', "
        "'20240107'), ('4123120100', '송년회', '4123120100', '바람길여행', '', '41', '410', '20231201', '20240104')");

    std::string eventNo = "4124010500";
    TEventInfo info;
    ASSERT_TRUE(lookups->GetEventInfo(eventNo, info));
    EXPECT_EQ(info.EventName, "새봄전자 신년 워크숍");
    EXPECT_EQ(info.MemberNo, "4124010500");
    EXPECT_EQ(info.MemberName, "새봄전자");
    EXPECT_EQ(info.Remark, "석식 포함");
    EXPECT_EQ(info.MemberCode, "41");
    EXPECT_EQ(info.MemberCodeName, "연회");
    EXPECT_EQ(info.GuestType, "410");

    eventNo = "4123120100";
    EXPECT_FALSE(lookups->GetEventInfo(eventNo, info));
    EXPECT_EQ(shown(), Texts{" 고객은 단체후불을 할 수 없는 고객이거나 계약기간이 만료되었습니다. 판촉팀에 문의하십시오."});

    dialogs.clear();
    eventNo = "12345";
    // A number of the wrong form is refused before any look-up, and GetEventInfo also empties the
    // number passed by reference.
    EXPECT_FALSE(lookups->GetEventInfo(eventNo, info));
    EXPECT_EQ(eventNo, "");
    EXPECT_EQ(shown(), Texts{"우대번호 형식이 맞지 않습니다."});
}

TEST_F(LookupServerTest, HouseCreditShowsThePrepaidBalanceLeft)
{
    // Only the first customer is in contract on the sale date. The second's contract ended on
    // 20231231.
    sql("INSERT INTO credit_customer (member_no, cust_no, cust_name, remark, prepay_amt, prepay_only_yn, "
        "contract_from, contract_to) VALUES ('0012345678', 'CR-0031', '청솔건설', '현장 식대', 500000, 'Y', "
        "'20240101', '20241231'), ('0012340000', 'CR-0007', '구름산업', '', 0, 'N', '20230101', '20231231')");
    // Use of the prepaid amount: 120000 sold, then -20000 with sale_yn 'N'. The remainder is
    // 500000 − 120000 − (−20000) = 400000.
    sql("INSERT INTO credit_prepay_use (sale_date, member_no, seq, sale_yn, amount) VALUES "
        "('20240103', '0012345678', 1, 'Y', 120000), ('20240104', '0012345678', 1, 'N', -20000)");

    std::string number = "12345678";  // typed: eight digits become the ten of the preferential number
    TCreditInfo credit;
    ASSERT_TRUE(lookups->GetCreditInfo(number, credit));
    // GetCreditInfo writes the padded number back: two leading zeros turn the 8 typed digits into
    // 10.
    EXPECT_EQ(number, "0012345678");
    EXPECT_EQ(credit.CustNo, "CR-0031");
    EXPECT_EQ(credit.CustName, "청솔건설");
    EXPECT_EQ(credit.Remark, "현장 식대");
    EXPECT_EQ(credit.PrepayAmt, Currency(500000));
    EXPECT_EQ(credit.RemainAmt, Currency(400000));
    EXPECT_FALSE(credit.JustDo);

    number = "0012340000";
    EXPECT_FALSE(lookups->GetCreditInfo(number, credit));
    EXPECT_EQ(shown(), Texts{"0012340000 고객은 외상을 할 수 없는 고객이거나 계약기간이 만료되었습니다."});
}

// ---------------------------------------------------------------------------
// Members

class MemberTest : public LookupServerTest {
protected:
    MemberTest()
    {
        // Member codes 11, 13 and 21 get names, and GetMemberInfo returns them as MemberCodeName.
        sql("INSERT INTO member_code VALUES ('11', '정회원', 'Y'), ('13', '임원', 'Y'), ('21', '직원', 'N')");
        // The members are: valid to the sale date, valid with a different id, valid only from the
        // next day, cancelled on 20231130, code 13 with guest type 013, and code 21 with guest
        // type 100.
        sql("INSERT INTO member (member_no, member_name, card_issue_count, id_no, member_code, guest_type, valid_from, "
            "valid_to, cancel_date) VALUES "
            "('1012345600', '한서윤', 2, '8506152000003', '11', '010', '20200101', '20240105', NULL), "
            "('1012345700', '한도윤', 0, '1101054000001', '11', '010', '20200101', '20291231', NULL), "
            "('1023456700', '강하람', 1, '7902111000005', '11', '010', '20240106', '20291231', NULL), "
            "('1034567800', '오지석', 1, '', '11', '010', '20200101', '20291231', '20231130'), "
            "('1045678900', '임세아', 1, '', '13', '013', '20200101', '20291231', NULL), "
            "('1056789000', '백도현', 1, '', '21', '100', '20200101', '20291231', NULL)");
    }
};

TEST_F(MemberTest, MemberInfoChecksCancellationAndValidity)
{
    TMemberInfo member;
    ASSERT_TRUE(lookups->GetMemberInfo("1012345600", member));  // valid to the sale date itself
    EXPECT_EQ(member.MemberNo, "1012345600");
    // Of the 13-character id only the first 7 characters arrive, and the other 6 are '*'.
    EXPECT_EQ(member.IDNo, "8506152******");  // the server gives what the age needs, no more
    EXPECT_EQ(member.MemberName, "한서윤");
    EXPECT_EQ(member.MemberCode, "11");
    EXPECT_EQ(member.MemberCodeName, "정회원");
    EXPECT_EQ(member.GuestType, "010");
    // DaesoCode is one of the context's two codes, chosen by the member's age on the sale date.
    EXPECT_EQ(member.DaesoCode, ctx.gsDaesoCodeAdult);
    ASSERT_TRUE(lookups->GetMemberInfo("1012345700", member));  // 13 today
    EXPECT_EQ(member.DaesoCode, ctx.gsDaesoCodeChild);
    EXPECT_TRUE(shown().empty());

    const struct {
        const char *member, *message;
    } refused[] = {
        {"1023456700", "사용 유효기간이 지난 우대번호입니다."},  // valid from tomorrow
        {"1034567800", "해약된 우대번호입니다."},
        {"1099999900", "통합 고객 정보를 조회할 수 없습니다."},
    };
    for (const auto& c : refused) {
        dialogs.clear();
        EXPECT_FALSE(lookups->GetMemberInfo(c.member, member)) << c.member;
        EXPECT_EQ(shown(), Texts{c.message});
    }
}

TEST_F(MemberTest, BlackListStopsAtTheLiftAndOverdueFeesEverywhere)
{
    // Kinds and outcomes, as the cases below expect: 'L' only warns, 'F' warns and blocks the sale
    // without refusing, and 'Y' refuses at the lift. 1034567800 is both 'Y' and overdue.
    sql("INSERT INTO member_black_list (member_no, black_kind, reason) VALUES ('1012345600', 'L', ''), "
        "('1012345700', 'Y', '분실 신고'), ('1023456700', 'F', ''), ('1034567800', 'Y', '')");
    // This 'Y' restriction ended on 20240104, the day before the sale date, so it no longer
    // applies.
    sql("INSERT INTO member_black_list (member_no, black_kind, valid_to) VALUES ('1045678900', 'Y', '20240104')");
    sql("INSERT INTO member_overdue (member_no, overdue_from, amount) VALUES ('1034567800', '20231201', 300000), "
        "('1056789000', '20231201', 150000)");
    // An overdue fee with a cleared date no longer refuses the member.
    sql("INSERT INTO member_overdue (member_no, overdue_from, amount, cleared_date) "
        "VALUES ('1012345600', '20231101', 90000, '20231215')");

    const char* const special = "특별회원 입니다.\r\r본인 확인 후 판매하십시오.";
    const char* const stopped = kMsgSportsStopped;
    const char* const lift = "리프트 발권이 제한된 회원입니다.\r 본인 확인 후 판매하십시오.";
    const char* const overdue = kMsgOverdue;
    const struct {
        const char* outlet;
        bool special;
        const char* member;
        bool refused, cantSale;
        Texts messages;
    } cases[] = {
        {"5001", false, "1012345600", false, false, {special}},
        {"5001", false, "1012345700", true, true, {stopped}},
        {"5001", false, "1023456700", false, true, {lift}},
        {"5001", false, "1034567800", true, true, {stopped}},  // the first refusal ends the check
        {"5001", false, "1045678900", false, false, {}},       // restriction expired
        {"5001", true, "1012345700", false, false, {}},        // the lift sells to them unchecked
        {"5001", true, "1056789000", true, true, {overdue}},
        {"3001", false, "1012345700", false, false, {}},       // card restrictions are the lift's
        {"3001", false, "1056789000", true, true, {overdue}},
        {"3001", false, "1012345600", false, false, {}},       // overdue fees cleared
    };
    // Outlet 5001 is where card restrictions apply; at 3001 only overdue fees count. The special
    // flag on 5001 skips the card check but not the overdue check.
    for (const auto& c : cases) {
        setFirstOutlet(c.outlet, c.special);
        dialogs.clear();
        // Reset on every pass, because a case expecting false must not read a true left from the
        // case before.
        ctx.gbCantSale = false;
        EXPECT_EQ(lookups->GetBlackListInfo(c.member), c.refused) << c.outlet << " " << c.member;
        EXPECT_EQ(ctx.gbCantSale, c.cantSale) << c.outlet << " " << c.member;
        EXPECT_EQ(shown(), c.messages) << c.outlet << " " << c.member;
    }
}

TEST_F(MemberTest, DiscountLimitByMemberCodeAndOutlet)
{
    // Members of code 13 may not be given a discount at 3001. GetDCLimit returns true for a
    // limited member and says so in a dialog.
    sql("INSERT INTO dc_limit VALUES ('3001', '13')");
    EXPECT_TRUE(lookups->GetDCLimit("1045678900", "3001"));
    EXPECT_EQ(shown(), Texts{"현재 영업장에서 할인을 할 수 없는 고객입니다."});
    dialogs.clear();
    EXPECT_FALSE(lookups->GetDCLimit("1045678900", "3002"));
    EXPECT_FALSE(lookups->GetDCLimit("1012345600", "3001"));
    EXPECT_TRUE(shown().empty());
}

// A restriction check that cannot be made on line must not let the member
// through as unrestricted; one that took the terminal off line answers as
// off line does.
TEST_F(MemberTest, FailedRestrictionChecksRefuseOnLine)
{
    setFirstOutlet("5001", false);
    // The renames make the black-list and limit queries fail with 42P01 (undefined table) and the
    // card count fail with 42703 (undefined column), while the connection stays up.
    sql("ALTER TABLE member_black_list RENAME TO member_black_list_old");
    sql("ALTER TABLE dc_limit RENAME TO dc_limit_old");
    sql("ALTER TABLE member RENAME COLUMN card_issue_count TO card_count_old");
    // The source is made once and used both while the tables are broken and after the connection
    // is dropped.
    const TMemberCardCountSource cardCount = MakeMemberCardCountSource(*data);

    // An on-line failure answers "restricted" with a dialog, yet gbCantSale stays false.
    EXPECT_TRUE(lookups->GetBlackListInfo("1012345600"));
    EXPECT_FALSE(ctx.gbCantSale);  // the bill itself goes on
    EXPECT_TRUE(lookups->GetDCLimit("1012345600", "3001"));
    EXPECT_EQ(cardCount("1012345600").State, TCardCountState::Failed);
    EXPECT_EQ(shown(), (Texts{"회원 제한 여부를 확인할 수 없습니다.\r전산팀에 문의하십시오.",
                              "할인 제한 여부를 확인할 수 없습니다.\r전산팀에 문의하십시오."}));
    for (const char* key : {"IZD000-GetBlackListInfo-1]\r\n[42P01]", "IZD000-GetDCLimit]\r\n[42P01]",
                            "IZC000-GetMemberCardCount]\r\n[42703]"})
        EXPECT_NE(log().find(key), std::string::npos) << key << "\n" << log();
    EXPECT_FALSE(ctx.gbOffLine);

    dialogs.clear();
    // Once the connection is gone, the black-list check takes the terminal off line and returns
    // false with no dialog. The limit check that follows, now off line, does the same.
    dropConnection();
    EXPECT_FALSE(lookups->GetBlackListInfo("1012345600"));
    EXPECT_TRUE(ctx.gbOffLine);
    EXPECT_FALSE(lookups->GetDCLimit("1012345600", "3001"));
    EXPECT_TRUE(shown().empty());

    // The flag is cleared and the session ended again, so the card count itself meets the lost
    // connection and sets the flag.
    ctx.gbOffLine = false;
    dropConnection();
    EXPECT_EQ(cardCount("1012345600").State, TCardCountState::OffLine);
    EXPECT_TRUE(ctx.gbOffLine);
}

TEST_F(MemberTest, MemberCardCountComesFromTheServer)
{
    TCardRules rules(ctx, store, dialogs);
    // TCardRules asks for the count through the function set here, which reads card_issue_count on
    // the data module.
    rules.MemberCardCount = MakeMemberCardCountSource(*data);

    const TCardCountAnswer answer = rules.MemberCardCount("1012345600");
    EXPECT_EQ(answer.State, TCardCountState::Answered);
    EXPECT_EQ(answer.CurrentCount, 2);
    // An unknown member is a valid answer with count 0, not a failure.
    const TCardCountAnswer unknown = rules.MemberCardCount("1099999900");
    EXPECT_EQ(unknown.State, TCardCountState::Answered);
    EXPECT_EQ(unknown.CurrentCount, 0);

    // With a stored count of 2, asking with 2 passes and asking with 1 fails. Only the failing
    // call shows a dialog.
    EXPECT_TRUE(rules.GetMemberCardCount("1012345600", 2));
    EXPECT_FALSE(rules.GetMemberCardCount("1012345600", 1));
    EXPECT_EQ(shown().size(), 1u);

    // Off line, the source answers OffLine without touching the connection.
    ctx.gbOffLine = true;
    EXPECT_EQ(rules.MemberCardCount("1012345600").State, TCardCountState::OffLine);
}

// ---------------------------------------------------------------------------
// Off line

TEST_F(LookupServerTest, OffLineEveryLookupRefusesWithItsMessageOrSilently)
{
    // With gbOffLine set beforehand, no look-up may reach the server. Room, locker, group and
    // credit look-ups and the discount registration say why, and the rest fail silently.
    ctx.gbOffLine = true;
    const char* const room = "객실후불는(은) Off Line 상태에서 할 수 없습니다.";
    const char* const credit = "외상는(은) Off Line 상태에서 할 수 없습니다.";
    TRoomInfo roomInfo;
    TLockerInfo lockerInfo;
    TEventInfo eventInfo;
    TCreditInfo creditInfo;
    TMemberInfo memberInfo;
    std::string eventNo = "4124010500", creditNo = "0012345678";
    const struct {
        const char* name;
        std::function<bool()> call;
        Texts messages;
    } cases[] = {
        {"GetRoomInfo", [&] { return lookups->GetRoomInfo("01203", roomInfo); }, {room}},
        {"GetRoomMemberInfo", [&] { return !lookups->GetRoomMemberInfo("1012345600").empty(); }, {room}},
        {"GetLockerInfo", [&] { return lookups->GetLockerInfo("0412", lockerInfo); },
         {"락카후불는(은) Off Line 상태에서 할 수 없습니다."}},
        {"GetEventInfo", [&] { return lookups->GetEventInfo(eventNo, eventInfo); }, {credit}},
        {"GetCreditInfo", [&] { return lookups->GetCreditInfo(creditNo, creditInfo); }, {credit}},
        {"CallDCModule", [&] { return lookups->CallDCModule("1012345600", false, true); }, {kMsgDCFailed}},
        {"GetMemberInfo", [&] { return lookups->GetMemberInfo("1012345600", memberInfo); }, {}},
        {"CallRoomModule", [&] { return lookups->CallRoomModule("20240105", "2001", "R0001", 1, 1); }, {}},
        {"GetBlackListInfo", [&] { return lookups->GetBlackListInfo("1012345600"); }, {}},
        {"GetDCLimit", [&] { return lookups->GetDCLimit("1012345600", "3001"); }, {}},
        {"ClearDCModule", [&] { return lookups->ClearDCModule(); }, {}},
    };
    for (const auto& c : cases) {
        dialogs.clear();
        EXPECT_FALSE(c.call()) << c.name;
        EXPECT_EQ(shown(), c.messages) << c.name;
    }
    // No call opened a connection while off line.
    EXPECT_FALSE(data->Connected());
    // With its last argument false, CallDCModule returns true even off line.
    EXPECT_TRUE(lookups->CallDCModule("1012345600", false, false));  // nothing to call
}

// Each terminal records what it sells for another outlet under a POS number
// of its own there: the sale keys (date, outlet, POS, bill number) of two
// terminals, each counting its own bills, never meet.
TEST_F(LookupServerTest, TwoTerminalsNeverSellForAnOutletUnderOnePosNumber)
{
    // The demo master data must already keep every (sale outlet, sale POS number) pair on one row.
    LoadDemoMasterData(db);
    EXPECT_EQ(value("SELECT count(*) FROM (SELECT FROM pos_sale_upjang GROUP BY sale_upjang_code, sale_pos_no "
                    "HAVING count(*) > 1) shared"),
              "0");
    // The ticket office's second window sells rental tickets under its own number.
    EXPECT_EQ(value("SELECT string_agg(sale_pos_no, ',' ORDER BY pos_no) FROM pos_sale_upjang "
                    "WHERE upjang_code = '5001' AND sale_upjang_code = '5003'"),
              "11,12");

    try {
        // The sql helper is expected to throw, and the catch checks the constraint's name in the
        // error text.
        sql("INSERT INTO pos_sale_upjang (upjang_code, pos_no, sale_upjang_code, sale_pos_no) "
            "VALUES ('5001', '02', '5004', '11')");
        // Reached only if the duplicate insert was accepted.
        ADD_FAILURE() << "the second window took the ticket office's number at the ski school";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("pos_sale_upjang_sale_pos_once"), std::string::npos) << e.what();
    }
    // The rejected insert left the single 5004 row of the demo data as it was.
    EXPECT_EQ(value("SELECT count(*) FROM pos_sale_upjang WHERE sale_upjang_code = '5004'"), "1");
}

// ---------------------------------------------------------------------------
// The discount work area

class DCModuleTest : public MemberTest {
protected:
    DCModuleTest()
    {
        // 3002 has a POS 01 as well, but pos_sale_upjang links 3001/01 only to 3003 (as sale POS
        // 11). A registration at 3001/01 must cover 3001 and 3003 and skip 3002.
        sql("INSERT INTO upjang (upjang_code, upjang_name) VALUES ('3001', '라운지 레스토랑'), ('3002', '로비 라운지'), "
            "('3003', '중식당')");
        // 3001/01 also sells for 3003; 3002 has a POS of the same number but
        // is none of its outlets.
        sql("INSERT INTO upjang_pos (upjang_code, pos_no, sort_order) VALUES ('3001', '01', 0), ('3002', '01', 1), "
            "('3003', '02', 0), ('3003', '11', 1)");
        sql("INSERT INTO pos_sale_upjang (upjang_code, pos_no, sale_upjang_code, sale_pos_no) "
            "VALUES ('3001', '01', '3003', '11')");
        // Daily counts: 4 at 3001, -1 at 3002 and 3003, which the registration copies as -1 and
        // never reduces. Guest type 100 has its own single use at 3001.
        sql("INSERT INTO member_dc_rate (guest_type, upjang_code, daeso_gubun, dc_rate, daily_use_count, remark) "
            "VALUES ('010', '3001', 'Z', 10, 4, ''), ('010', '3002', 'Z', 20, -1, '[음료무료]'), "
            "('010', '3003', 'Z', 30, -1, ''), ('100', '3001', 'Z', 50, 1, '')");
        // A100 carries its own menu discount at 3001, 8000 for two uses a day.
        sql("INSERT INTO member_dc_menu (guest_type, upjang_code, menu_code, dc_amt, daily_use_count) "
            "VALUES ('010', '3001', 'A100', 8000, 2)");
    }
    std::string memberWork()
    {
        // concat_ws joins fields with '/' and rows with ','. An empty remark shows as "//" between
        // the daily count and keyin_yn, while a NULL would be skipped and shift the later fields.
        return value("SELECT string_agg(concat_ws('/', upjang_code, pos_no, multi_upjang_code, accept_member_no, seq, "
                     "dc_rate, daily_use_count, remark, keyin_yn), ',' ORDER BY pos_no, multi_upjang_code, "
                     "accept_member_no) FROM dc_member_work");
    }
    std::string menuWork()
    {
        return value("SELECT string_agg(concat_ws('/', multi_upjang_code, accept_member_no, menu_code, "
                     "trim_scale(dc_amt), daily_use_count), ',') FROM dc_menu_work");
    }
};

TEST_F(DCModuleTest, MemberIsRegisteredForTheOutletsOfThisPos)
{
    ASSERT_TRUE(lookups->CallDCModule("1012345600", false, true)) << ::testing::PrintToString(shown());
    // Rows are written for 3001 and 3003 only, each with seq 1, the member's rate and count, an
    // empty remark and keyin_yn N.
    EXPECT_EQ(memberWork(), "3001/01/3001/1012345600/1/10/4//N,3001/01/3003/1012345600/1/30/-1//N");
    EXPECT_EQ(menuWork(), "3001/1012345600/A100/8000/2");
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(data->InTransaction());

    // Registered again (typed this time): replaced, not doubled.
    ASSERT_TRUE(lookups->CallDCModule("1012345600", true, true));
    EXPECT_EQ(memberWork(), "3001/01/3001/1012345600/1/10/4//Y,3001/01/3003/1012345600/1/30/-1//Y");

    // The rows are read back by the store's statements.
    TDbQuery read(*data);
    // The store's own statement reads the rows back, which keeps the written columns in line with
    // what the store expects.
    read.SetSQL("IZC002-ReadDCMemberData");
    read.SetParam(0, "3001");
    read.SetParam(1, "01");
    ASSERT_TRUE(read.Open());
    EXPECT_EQ(read.RecordCount(), 2);
    EXPECT_EQ(read.AsString(5), "8506152******");  // the resident number as far as the age needs it
}

// The limits are the resort's, shared by every terminal: a registration
// hands out what the stored bills of the day left. Returns give uses back;
// voided rows, corrections, undiscounted rows, other days, other outlets and
// goods with a menu price of their own use nothing of the rate.
TEST_F(DCModuleTest, RegistrationHandsOutTheUsesTheStoredBillsLeft)
{
    // For 3001's limit of 4 only bills 0001 (3 used) and 0002 (1 returned) count, giving 2 used
    // and 2 left. Bill 0006 uses one of A100's 2 menu uses, leaving 1.
    sql("INSERT INTO sale (sale_date, upjang_code, pos_no, bill_no, bill_seq, sale_yn, menu_code, sale_qty, dc_amt, "
        "member_no, correct_yn) VALUES "
        "('20240105', '3001', '02', '0001', 1, 'Y', 'B200', 3, 3000, '1012345600', 'N'),"  // another POS: 3 used
        "('20240105', '3001', '02', '0002', 1, 'Y', 'B200', -1, -1000, '1012345600', 'N'),"  // a return: 1 back
        "('20240105', '3001', '02', '0003', 1, '*', 'B200', 5, 5000, '1012345600', 'N'),"  // voided
        "('20240105', '3001', '02', '0004', 1, 'Y', 'B200', 1, 900, '1012345600', 'Y'),"  // a correction
        "('20240105', '3001', '02', '0005', 1, 'Y', 'B200', 4, 0, '1012345600', 'N'),"  // no discount
        "('20240104', '3001', '02', '0001', 1, 'Y', 'B200', 4, 4000, '1012345600', 'N'),"  // yesterday
        "('20240105', '3003', '11', '0001', 1, 'Y', 'B200', 2, 2000, '1012345600', 'N'),"  // unlimited there
        "('20240105', '3001', '02', '0006', 1, 'Y', 'A100', 1, 2000, '1012345600', 'N')");  // its menu price
    ASSERT_TRUE(lookups->CallDCModule("1012345600", false, true)) << ::testing::PrintToString(shown());
    EXPECT_EQ(memberWork(), "3001/01/3001/1012345600/1/10/2//N,3001/01/3003/1012345600/1/30/-1//N");
    EXPECT_EQ(menuWork(), "3001/1012345600/A100/8000/1");

    // Used up: the registration hands out 0, never less.
    sql("INSERT INTO sale (sale_date, upjang_code, pos_no, bill_no, bill_seq, sale_yn, menu_code, sale_qty, dc_amt, "
        "member_no, correct_yn) VALUES "
        "('20240105', '3001', '02', '0007', 1, 'Y', 'B200', 5, 5000, '1012345600', 'N'),"
        "('20240105', '3001', '02', '0007', 2, 'Y', 'A100', 2, 4000, '1012345600', 'N')");
    ASSERT_TRUE(lookups->CallDCModule("1012345600", false, true));
    EXPECT_EQ(memberWork(), "3001/01/3001/1012345600/1/10/0//N,3001/01/3003/1012345600/1/30/-1//N");
    EXPECT_EQ(menuWork(), "3001/1012345600/A100/8000/0");
}

TEST_F(DCModuleTest, ProcedureRemarksAndRefusals)
{
    // Only this overdue row exists in the test, for the code-13 member.
    sql("INSERT INTO member_overdue (member_no, overdue_from) VALUES ('1045678900', '20231201')");
    const struct {
        const char* member;
        bool keyIn;
        std::int64_t saleGubun;
        bool result, cantSale;
        Texts messages;
        bool registered;
    } cases[] = {
        {"1099999900", false, 0, true, false, {"등록되지 않은 우대번호입니다."}, false},
        {"1034567800", false, 0, true, false, {"해약된 우대번호입니다."}, false},
        {"1023456700", false, 0, true, false, {"사용 유효기간이 지난 우대번호입니다."}, false},
        {"1056789000", true, 0, true, false, {"키보드로 입력할 수 없는 우대번호입니다."}, false},
        {"1056789000", false, 0, true, false, {}, true},  // the employee card itself
        {"1045678900", false, 0, false, true, {kMsgOverdue, kMsgCantSale}, false},
        {"1045678900", false, 2, true, false, {"현재 영업장에서 적용할 우대할인이 없습니다."}, false},  // a return
    };
    for (const auto& c : cases) {
        sql("DELETE FROM dc_member_work");
        dialogs.clear();
        ctx.giSaleGubun = c.saleGubun;
        // Set to true before each call, so a case expecting false shows that the call itself
        // clears it.
        ctx.gbCantSale = true;
        EXPECT_EQ(lookups->CallDCModule(c.member, c.keyIn, true), c.result) << c.member;
        EXPECT_EQ(ctx.gbCantSale, c.cantSale) << c.member;
        EXPECT_EQ(shown(), c.messages) << c.member;
        EXPECT_EQ(value("SELECT count(*) FROM dc_member_work") != "0", c.registered) << c.member;
    }
}

// The black list's card restrictions are the lift's: a member whose sports
// facilities are stopped is refused at a POS of the lift outlet itself, and
// not there either when the lift sells to special members unchecked. Overdue
// fees refuse a member at every outlet.
TEST_F(DCModuleTest, StoppedMembersAreRefusedAtTheLiftOnlyAndOverdueOnesEverywhere)
{
    // 5004's desk 01 sells for the lift as 5001/21, but a registration there still counts as at
    // 5004, not at the lift.
    sql("INSERT INTO upjang (upjang_code, upjang_name) VALUES ('5001', '리프트 매표소'), ('5004', '스키 스쿨')");
    sql("INSERT INTO upjang_pos (upjang_code, pos_no) VALUES ('5001', '01'), ('5001', '21'), ('5004', '01')");
    sql("INSERT INTO pos_sale_upjang (upjang_code, pos_no, sale_upjang_code, sale_pos_no) "
        "VALUES ('5004', '01', '5001', '21')");  // the school's desk also sells lift tickets
    sql("INSERT INTO member_dc_rate (guest_type, upjang_code, daeso_gubun, dc_rate) VALUES ('010', '5001', 'Z', 15), "
        "('010', '5004', 'Z', 25), ('100', '5001', 'Z', 40)");
    sql("INSERT INTO member_black_list (member_no, black_kind, reason) VALUES ('1012345700', 'Y', '분실 신고')");
    sql("INSERT INTO member_overdue (member_no, overdue_from) VALUES ('1056789000', '20231201')");

    const Texts stopped{kMsgSportsStopped, kMsgCantSale}, overdue{kMsgOverdue, kMsgCantSale};
    const struct {
        const char *outlet, *pos;
        bool specialMemberSale;
        const char* member;
        std::int64_t saleGubun;
        bool result;
        Texts messages;
    } cases[] = {
        {"5001", "01", false, "1012345700", 0, false, stopped},
        {"5001", "01", true, "1012345700", 0, true, {}},   // the lift sells to them unchecked
        {"5001", "01", false, "1012345700", 2, true, {}},  // a return gives money back
        {"5004", "01", false, "1012345700", 0, true, {}},  // selling for the lift is not the lift
        {"3001", "01", false, "1012345700", 0, true, {}},
        {"5001", "01", true, "1056789000", 0, false, overdue},
        {"3001", "01", false, "1056789000", 0, false, overdue},
    };
    for (const auto& c : cases) {
        const std::string where = std::string(c.outlet) + "/" + c.pos + " " + c.member;
        sql("DELETE FROM dc_member_work");
        // The flag is set on every outlet row, since the procedure reads it from the server's
        // upjang table and not from the store.
        sql(std::string("UPDATE upjang SET special_member_sale_yn = '") + (c.specialMemberSale ? "Y" : "N") + "'");
        // The master outlet and POS say where the registration is made, and the procedure is
        // called with them.
        ctx.gsMasterUpjangCode = c.outlet;
        ctx.gsMasterPosNo = c.pos;
        ctx.giSaleGubun = c.saleGubun;
        ctx.gbCantSale = false;
        dialogs.clear();
        EXPECT_EQ(lookups->CallDCModule(c.member, false, true), c.result) << where;
        // A refusal both returns false and sets gbCantSale, and every pass also leaves rows
        // written exactly when it succeeded.
        EXPECT_EQ(ctx.gbCantSale, !c.result) << where;
        EXPECT_EQ(shown(), c.messages) << where;
        EXPECT_EQ(value("SELECT count(*) FROM dc_member_work") != "0", c.result) << where;
    }
}

TEST_F(DCModuleTest, FailedProcedureIsReportedAndLoggedWithoutTheNumber)
{
    // An empty POS number makes the procedure fail with 22023 (invalid_parameter_value), which is
    // reported as kMsgDCFailed and logged under the procedure name.
    ctx.gsMasterPosNo = "";
    EXPECT_FALSE(lookups->CallDCModule("1012345600", false, true));
    EXPECT_EQ(shown(), Texts{kMsgDCFailed});
    EXPECT_NE(log().find("PR_IAI010_01]\r\n[22023]"), std::string::npos) << log();

    // Whatever a server message carries, a card or resident number reaches
    // the log masked.
    ctx.gsMasterPosNo = "01";
    // The replacement keeps the procedure's signature and always raises, putting the member number
    // and a resident number into the error text.
    sql("CREATE OR REPLACE FUNCTION PR_IAI010_01(ASALE_DATE text, AUPJANG_CODE text, APOS_NO text, AMEMBER_NO text, "
        "ASALE_YN text, AKEYIN_YN text, OUT AREMARKS text, OUT ACAN_SALE_YN text) LANGUAGE plpgsql AS $$ BEGIN "
        "RAISE EXCEPTION 'no member % (resident %)', AMEMBER_NO, '8506152000003'; END $$");
    EXPECT_FALSE(lookups->CallDCModule("9410123412341234", false, true));
    // The 16-digit card keeps its first 6 and last 4 digits, so "9410123412341234" becomes
    // "941012******1234". The 13-digit number keeps 7 characters and masks 6.
    EXPECT_NE(log().find("no member 941012******1234 (resident 8506152******)"), std::string::npos) << log();
    EXPECT_EQ(log().find("9410123412341234"), std::string::npos);
    EXPECT_EQ(log().find("8506152000003"), std::string::npos);
    EXPECT_FALSE(ctx.gbOffLine);
}

TEST_F(DCModuleTest, ClearingEmptiesOnlyThisPos)
{
    // Registrations at 3001/01 and 3003/02. Going back to 3001/01 afterwards makes the clearing
    // act on that POS.
    ASSERT_TRUE(lookups->CallDCModule("1012345600", false, true));
    ctx.gsMasterUpjangCode = "3003";
    ctx.gsMasterPosNo = "02";
    ASSERT_TRUE(lookups->CallDCModule("1012345600", false, true));
    ctx.gsMasterUpjangCode = "3001";
    ctx.gsMasterPosNo = "01";

    EXPECT_TRUE(lookups->ClearDCModule());
    // Only the 3003/02 row survives. The menu rows, which came only from 3001's A100, are gone
    // too.
    EXPECT_EQ(memberWork(), "3003/02/3003/1012345600/1/30/-1//N");
    EXPECT_EQ(menuWork(), "");
    EXPECT_FALSE(data->InTransaction());
}

// Cleared while a bill's transaction is open, the work area goes with that
// bill: it is neither committed early nor does a failure abort the bill.
TEST_F(DCModuleTest, ClearingInsideTheBillNeverDecidesForTheBill)
{
    // The registration commits by itself before the bill starts, so its rows are visible on the
    // other session.
    ASSERT_TRUE(lookups->CallDCModule("1012345600", false, true));
    const std::string registered = memberWork();
    {
        TDbWork bill(*data);
        ASSERT_TRUE(addBillRow());
        EXPECT_TRUE(lookups->ClearDCModule());
        EXPECT_TRUE(data->InTransaction());
        EXPECT_EQ(value("SELECT count(*) FROM day_close"), "0");  // the bill's row is not committed
        // The deletes sit in the bill's open transaction, so the other session still sees the
        // registered rows.
        EXPECT_EQ(memberWork(), registered);
    }  // the bill is given up, and the clearing with it
    EXPECT_EQ(memberWork(), registered);
    EXPECT_EQ(value("SELECT count(*) FROM day_close"), "0");

    // The second delete of ClearDCModule now fails with 42P01, after the first has already run.
    sql("ALTER TABLE dc_menu_work RENAME TO dc_menu_work_old");
    {
        TDbWork bill(*data);
        ASSERT_TRUE(addBillRow());
        // The clearing fails, but the bill's transaction stays usable and commits its own row.
        EXPECT_FALSE(lookups->ClearDCModule());
        EXPECT_TRUE(bill.Commit()) << LogText(bill.Error());
    }
    EXPECT_EQ(value("SELECT count(*) FROM day_close"), "1");
    EXPECT_EQ(memberWork(), registered);  // the first delete went back with the savepoint
    EXPECT_NE(log().find("IZD000-ClearDCModule-2]\r\n[42P01]"), std::string::npos) << log();

    // On its own it rolls back its own transaction.
    EXPECT_FALSE(lookups->ClearDCModule());
    EXPECT_FALSE(data->InTransaction());
    EXPECT_EQ(memberWork(), registered);
    EXPECT_TRUE(shown().empty());
    EXPECT_FALSE(ctx.gbOffLine);
}

}  // namespace
}  // namespace pos::test
