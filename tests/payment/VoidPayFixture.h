#pragma once
// A terminal with bills settled on the real server (SettlementFixture), the
// card server simulator on loopback behind the terminal's card channels and
// journal, and the void engine the void screen runs, asking its questions
// with the scripted dialogs. The tender buttons are cash, card and EasyCheck.

#include "CardServerSim.h"
#include "SettlementFixture.h"

#include "payment/approval/ApprovalChannels.h"
#include "payment/approval/ApprovalClock.h"
#include "payment/approval/ApprovalDriver.h"
#include "payment/approval/ApprovalJournal.h"
#include "payment/approval/CardServerLink.h"
#include "payment/approval/ZoCard.h"
#include "payment/VoidPayModel.h"

#include <algorithm>

namespace pos::test {

class VoidPayFixture : public SettlementFixture {
protected:
    VoidPayFixture()
    {
        payScreen.tenders.offeredKinds = {ctx.giPayCash, ctx.giPayCard};
        store.AddPayData("현금", ctx.giPayCash);
        store.AddPayData("신용카드", ctx.giPayCard);
        store.AddPayData("이지체크", ctx.giPayEasyCheck);
        client.SetHost("127.0.0.1");
        client.SetPort(server.Port());
        EXPECT_TRUE(journal.Open());
    }

    // A card approved at the simulator for the bill being settled; its
    // journal entry goes as the bill is stored.
    std::string approve(const std::string& aCardNo, std::int64_t aAmount)
    {
        TCardApprovalRequest r;
        r.Today = r.SaleDate = ctx.gsToday;
        r.UpjangCode = ctx.gsMasterUpjangCode;
        r.PosNo = ctx.gsMasterPosNo;
        r.BillNo = ctx.giBillNo;
        r.CardData = aCardNo + "=2912";
        r.KeyIn = true;
        r.Amount = aAmount;
        const TCardApprovalResult answer = channels.ApproveCard(r);
        EXPECT_EQ(answer.Outcome, TCardOutcome::Approved) << answer.Message;
        journal.Remove(answer.JournalId);
        return answer.AgreeNo;
    }
    // Bill 0001: 김치찌개 (9,000) and 비빔밥 (11,000) paid by card 15,000 and cash 5,000.
    void settleCardAndCash()
    {
        ringUp("1001");
        ringUp("1002");
        payScreen.card(Currency(15000), kCard, approve(kCard, 15000));
        payScreen.cash(Currency(5000));
        ASSERT_EQ(settle(), TSettlement::TOutcome::Stored) << (dialogs.last() ? dialogs.last()->text : "");
    }
    // The void screen's model of bill 0001 (all its lines, or those of aSeqs).
    std::unique_ptr<TVoidPayModel> openVoid(const std::vector<int>& aSeqs = {})
    {
        // Bill 0001's lines as the bill screen hands them over, at their stored amounts.
        const Currency stored[] = {Currency(9000), Currency(11000)};
        TVoidChoice choice{"01", "0001", {}};
        for (const int seq : aSeqs) choice.lines.push_back({seq, stored[seq - 1], false});
        TVoidResult failure;
        std::optional<TStoredVoidBill> read = ReadVoidBill(engine, dialogs, choice, failure);
        if (!read) return nullptr;
        auto model = std::make_unique<TVoidPayModel>(ctx, store, dialogs, lookups, engine, *read, "");
        model->Show();
        return model;
    }
    int ledger(const char* aAction) const
    {
        const auto lines = server.Ledger();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const sim::TLedgerLine& l) { return l.Action == aAction; }));
    }
    int markedLines() const { return count("SELECT count(*) FROM sale WHERE bill_no = '0001' AND sale_yn = '*'"); }

    static constexpr const char* kCard = "9410123456781234";
    static std::uint16_t listening(sim::TCardServerSim& aServer)
    {
        EXPECT_TRUE(aServer.Listen());
        return aServer.Port();
    }
    sim::TCardServerSim server;
    std::uint16_t port = listening(server);
    TTcpCardServerLink link;
    TSteadyApprovalClock clock;
    TZoCard client{link, clock};
    TMissingApprovalDriver noDriver{"cards go over the dedicated line"};
    TApprovalJournal journal{dir / "Approvals"};
    TApprovalChannels channels{noDriver, client, journal};
    TVoidDialogQuestions questions{dialogs};
    TVoidEngine engine{ctx, *data, lookups, channels, journal, questions, "T0001"};
};

}  // namespace pos::test
