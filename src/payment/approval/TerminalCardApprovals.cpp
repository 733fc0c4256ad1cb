/*
 * Turns the sale screen's card and cash-receipt requests into driver requests for the current
 * bill, or for a fixed stored bill. Each request runs on the runner while a local Qt event loop
 * keeps the GUI thread responsive. The channel's result is then mapped back into the screen's
 * answer and tender line. Reversals of journal entries and stored-bill cash receipts go through
 * the same wait. Any journal problem a result carries is written to the day log.
 */
#include "payment/approval/TerminalCardApprovals.h"

#include "core/TerminalContext.h"
#include "db/DayLog.h"

#include <QEventLoop>

#include <optional>

namespace pos {
namespace {

constexpr const char* kLogApproval = "ICI010-ExecCard";
constexpr const char* kBusyCode = "BUSY";
constexpr const char* kBusyMessage = "이전 승인 요청이 끝나지 않았습니다.";

}  // namespace

// Approved and Uncertain pass through unchanged. Refused, and any other value, becomes Refused.
TApprovalOutcome ScreenOutcome(TCardOutcome aOutcome)
{
    switch (aOutcome) {
    case TCardOutcome::Approved: return TApprovalOutcome::Approved;
    case TCardOutcome::Uncertain: return TApprovalOutcome::Uncertain;
    case TCardOutcome::Refused: break;
    }
    return TApprovalOutcome::Refused;
}

// bill_ is set only for a stored bill's approvals. Otherwise the context's current bill is read
// afresh on every request, so a bill renumbered between two requests sends its new number.
TBillKey TTerminalCardApprovals::bill() const
{
    if (bill_) return *bill_;
    return {ctx_.gsSaleDate, ctx_.gsMasterUpjangCode, ctx_.gsMasterPosNo, ctx_.giBillNo};
}

TDriverCardRequest TTerminalCardApprovals::DriverRequest(const TCardRequest& aRequest) const
{
    const TBillKey b = bill();
    TDriverCardRequest r;
    // In test mode the driver is asked for a non-live request.
    r.Live = !ctx_.gbTestMode;
    r.Approve = aRequest.Approval;
    r.Today = ctx_.gsToday;
    r.UpjangCode = b.UpjangCode;
    r.PosNo = b.PosNo;
    r.BillNo = b.BillNo;
    r.CardData = aRequest.CardData;
    r.KeyIn = aRequest.KeyIn;
    r.Amount = aRequest.Amount.truncWon();
    r.HalbuMonth = aRequest.HalbuMonth;
    r.SaleDate = b.SaleDate;
    r.OrgAgreeNo = aRequest.OrgAgreeNo;
    r.TerminalID = terminalId_();
    r.SignPadType = ctx_.gbSignPadType;
    r.SignPadPort = ctx_.giSignPadPort;
    return r;
}

TDriverCashRequest TTerminalCardApprovals::DriverRequest(const TCashRequest& aRequest) const
{
    const TBillKey b = bill();
    TDriverCashRequest r;
    r.Live = !ctx_.gbTestMode;
    r.Approve = aRequest.Approval;
    r.SaleDate = b.SaleDate;
    r.UpjangCode = b.UpjangCode;
    r.PosNo = b.PosNo;
    r.BillNo = b.BillNo;
    r.Individual = aRequest.Individual;
    r.Identity = aRequest.Identity;
    r.Amount = aRequest.Amount.truncWon();
    r.TerminalID = terminalId_();
    return r;
}

// Blocks the caller without freezing the GUI. The completion writes into this frame's locals, so
// it must run before await returns.
template <class Result, class Work>
Result TTerminalCardApprovals::await(Work aWork)
{
    std::optional<Result> result;
    QEventLoop loop;
    const bool started = runner_.Run(std::move(aWork), [&](Result aResult) {
        result = std::move(aResult);
        loop.quit();
    });
    // The runner refuses a second request while one is running. The screen then gets a result with
    // code BUSY.
    if (!started) {
        Result busy;
        busy.ErrCode = kBusyCode;
        busy.Message = kBusyMessage;
        return busy;
    }
    // The completion may already have run inside Run. Calling exec then would wait for a quit that
    // has already happened.
    if (!result) loop.exec();
    if (!result->JournalProblem.empty()) WriteLogFile(ctx_, kLogApproval, result->JournalProblem);
    return std::move(*result);
}

TCardAnswer TTerminalCardApprovals::card(const TCardRequest& aRequest)
{
    const TDriverCardRequest request = DriverRequest(aRequest);
    const TCardApprovalResult result =
        await<TCardApprovalResult>([this, request] { return channels_.ApproveCard(request); });
    TCardAnswer answer;
    answer.Outcome = ScreenOutcome(result.Outcome);
    answer.ErrCode = result.ErrCode;
    answer.Message = result.Message;
    answer.DedicatedLine = result.Channel == TApprovalChannel::CardServer;
    TPayCardList& line = answer.Line;
    line.AgreeNo = result.AgreeNo;
    line.AgreeDate = result.AgreeDate;
    line.CompanyCode = result.CompCode;
    line.CompanyName = result.CompName;
    line.BankCode = result.IssueCode;
    line.BankName = result.IssueName;
    line.CardJoinNo = result.JoinNo;
    // Over the dedicated line the customer signs the paper slip instead.
    line.SignYN = !answer.DedicatedLine && ctx_.giSignPadPort > 0;
    return answer;
}

TReversalAnswer TTerminalCardApprovals::Reverse(const TJournalEntry& aEntry)
{
    const TReversalContext context{!ctx_.gbTestMode, ctx_.gsToday, ctx_.gbSignPadType, ctx_.giSignPadPort};
    // The entry and context are captured by value, so the worker holds its own copy.
    if (aEntry.Kind == TJournalKind::Cash)
        return ReversalAnswerOf(
            await<TCashApprovalResult>([this, aEntry, context] { return channels_.ReverseCash(aEntry, context); }));
    return ReversalAnswerOf(
        await<TCardApprovalResult>([this, aEntry, context] { return channels_.ReverseCard(aEntry, context); }));
}

TCashApprovalResult TTerminalCardApprovals::ApproveBillCash(const TBillKey& aBill, const TCashRequest& aRequest)
{
    // Uses the given stored bill's key, not bill(), so the receipt belongs to that bill.
    const TCashApprovalRequest request = BillCashRequest(aBill, aRequest, !ctx_.gbTestMode, terminalId_());
    return await<TCashApprovalResult>([this, request] { return channels_.ApproveCash(request); });
}

TCashAnswer TTerminalCardApprovals::cash(const TCashRequest& aRequest)
{
    const TDriverCashRequest request = DriverRequest(aRequest);
    const TCashApprovalResult result =
        await<TCashApprovalResult>([this, request] { return channels_.ApproveCash(request); });
    TCashAnswer answer;
    answer.Outcome = ScreenOutcome(result.Outcome);
    answer.ErrCode = result.ErrCode;
    answer.Message = result.Message;
    // Only the approval number and date reach the cash line.
    answer.Line.AgreeNo = result.AgreeNo;
    answer.Line.AgreeDate = result.AgreeDate;
    return answer;
}

}  // namespace pos
