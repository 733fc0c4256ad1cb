/*
 * Builds a sale test bench for the ski office. The constructor fills the master store with three
 * outlets, four ticket kinds, seven ski goods and one partner card row. It also wires a TSkiEntry
 * to a scripted discount screen and a table of bundles. Tests queue member answers in
 * ScriptedSkiDC, then call tap or tapFor, which fill the bill's entry fields and hand the bill to
 * the ski entry's AddSkiSaleList. The scripted screen and the bundle table record what the entry
 * asked of them, so a test can afterwards check the requests, the key-in list and the read count.
 */
#pragma once
// A ski office with a lift outlet, its ticket kinds (usage digits), goods,
// a partner card scheme, the ski discount screen answered from a script and
// packages read from a table: enough to enter ski items as the cashier does.

#include "SaleFixture.h"
#include "ski/SkiEntry.h"

#include <deque>
#include <map>
#include <optional>

namespace pos::test {

struct ScriptedSkiDC : TSkiDCLauncher {
    // Answers are taken front first. A queued nullopt counts as a cancel in its place, so a cancel
    // can be scripted between members.
    std::deque<std::optional<TSkiDCResult>> answers;  // none left: cancelled
    std::vector<TSkiDCRequest> requests;
    // Set on every call before any answer is taken, so it points at the latest list even when that
    // opening was cancelled.
    std::vector<std::string>* keyInData = nullptr;  // the list the last opening was given
    std::optional<TSkiDCResult> ShowSkiDC(const TSkiDCRequest& aRequest, std::vector<std::string>& aKeyInData) override
    {
        // Every opening is recorded, answered or not.
        requests.push_back(aRequest);
        keyInData = &aKeyInData;
        if (answers.empty()) return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

struct TableSkiBundles : TSkiBundleSource {
    // The key is the two codes run together with no separator: outlet 5001 and code DAY look up
    // "5001DAY".
    std::map<std::string, TSkiBundle> bundles;  // by outlet + code
    int reads = 0;
    // The bool argument is ignored, so camps and packages are read from the same table.
    std::optional<TSkiBundle> ReadBundle(bool, const std::string& aUpjang, const std::string& aCode) override
    {
        // Counted before the lookup, so misses count as reads too.
        ++reads;
        auto found = bundles.find(aUpjang + aCode);
        if (found == bundles.end()) return std::nullopt;
        return found->second;
    }
};

class SkiFixture : public SaleFixture {
protected:
    SkiFixture()
    {
        context.gbSki = true;
        // The lift outlet is both the current and the master outlet.
        context.gsUpjangCode = context.gsMasterUpjangCode = "5001";
        addUpjang("5001", "01", "리프트", "50");
        addUpjang("5099", "11", "패키지", "50");
        addUpjang("5097", "11", "캠프", "50");
        // Each ticket kind is a common row under the context's ticket-kind head, with its digit
        // string in Item1 and Item2 left empty.
        addCommon(context.gsCommonTicketKind, "01", "1회권", "01000");
        addCommon(context.gsCommonTicketKind, "22", "주간권", "00100");
        addCommon(context.gsCommonTicketKind, "23", "야간권", "00010");
        addCommon(context.gsCommonTicketKind, "30", "2일권", "00200");
        addSkiGoods("5001", "DAY", "주간권 대인", "79000", "22", "1");
        addSkiGoods("5001", "DAYC", "주간권 소인", "59000", "22", "2");
        addSkiGoods("5001", "NIGHT", "야간권", "55000", "23", "1");
        // ODD carries an empty ticket kind, for entries that must cope with a good lacking one.
        addSkiGoods("5001", "ODD", "티켓 종류 없음", "10001", "", "1");
        addSkiGoods("5001", "TWO", "2일권", "20000", "30", "1");
        addSkiGoods("5099", "PKG", "패키지", "110000", "22", "1");
        addSkiGoods("5097", "CAMP", "캠프", "390000", "22", "2");
        // One partner card row at outlet 5001, with member number 8800101 and card company 01.
        const int card = store.AddEtcDCData();
        store.SetEtcDCData(card, EtcDCItem::MultiUpjangCode, "5001");
        store.SetEtcDCData(card, EtcDCItem::MemberNo, "8800101");
        store.SetEtcDCData(card, EtcDCItem::MemberName, "한빛카드");
        store.SetEtcDCData(card, EtcDCItem::CardCompanyCode, "01");
        // Enabled so that tap can hold the discount key down.
        bill.screen.commands[TSaleCommand::DC].enabled = true;
    }

    void addCommon(const std::string& head, const std::string& code, const std::string& name,
                   const std::string& item1, const std::string& item2 = "")
    {
        const int row = store.AddCommonData();
        store.SetCommonData(row, CommonItem::Head, head);
        store.SetCommonData(row, CommonItem::Code, code);
        store.SetCommonData(row, CommonItem::CodeName, name);
        store.SetCommonData(row, CommonItem::Item1, item1);
        store.SetCommonData(row, CommonItem::Item2, item2);
    }

    void addSkiGoods(const std::string& upjang, const std::string& code, const std::string& name,
                     const std::string& price, const std::string& ticketKind, const std::string& daeso)
    {
        const int row = addGoods(upjang, code, name, price);
        // Column 10 takes the ticket-kind code that matches a common row, and column 11 takes the
        // daeso value passed in.
        store.SetGoodsData(row, 10, ticketKind);
        store.SetGoodsData(row, 11, daeso);
        store.SetGoodsData(row, 14, "Y");  // discountable
    }

    // A member handed back by the ski discount screen.
    static TSkiDCResult member(const std::string& no, std::int64_t rate, TSkiUsage avail,
                               const std::string& guestType = "010", const std::string& addNo = "")
    {
        TSkiDCResult r;
        // Rate and so rate start equal, and the accepted member number is the member's own.
        r.dcRate = r.soDcRate = rate;
        r.cntAvail = avail;
        r.acceptMemberNo = r.memberNo = no;
        // The name uses the member number's last two characters. A number shorter than two
        // characters makes substr throw std::out_of_range.
        r.memberName = "회원" + no.substr(no.size() - 2);
        r.memberCodeName = "정회원";
        r.guestType = guestType;
        r.memberAddNo = addNo;
        return r;
    }

    // A menu button at the current outlet with a quantity, the discount key
    // down when a member answers.
    bool tap(const std::string& code, int quantity = 1, bool dc = false)
    {
        bill.entry.menuCode = code;
        bill.entry.saleCount = Currency(quantity);
        bill.entry.menuSelect = true;
        // The key is set up or down on every tap, so a discount from an earlier tap never carries
        // over.
        bill.screen.commands[TSaleCommand::DC].down = dc;
        // Passes a correcting amount of 0 and no open price, and returns whatever AddSkiSaleList
        // returns.
        return ski.AddSkiSaleList(bill, 0, std::nullopt);
    }

    bool tapFor(const TSkiDCResult& aMember, const std::string& code, int quantity = 1)
    {
        // Queued before the tap. If the entry never opens the discount screen, the answer stays
        // queued and answers the next opening instead.
        skiDC.answers.push_back(aMember);
        return tap(code, quantity, true);
    }

    std::string lastMessage() const { return dialogs.last() ? dialogs.last()->text : std::string(); }

    ScriptedSkiDC skiDC;
    TableSkiBundles bundles;
    // Declared after skiDC and bundles so both exist when ski is constructed from them. Context,
    // store and dialogs come from the base fixture and are built earlier still.
    TSkiEntry ski{context, store, dialogs, skiDC, bundles};
};

}  // namespace pos::test
