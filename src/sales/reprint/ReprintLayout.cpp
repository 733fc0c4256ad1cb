/*
 * Turns a stored bill read back for reprint into a print plan. The plan holds receipt jobs for
 * receipt printers, list-ticket jobs with print steps for ticket printers, and easy-check slips. A
 * composer built for each call first assembles the body: items, tax block, total, tenders, cash
 * receipts and the reprint line. While adding tenders it collects signature slips for room,
 * locker, event and credit tenders, then wraps the body with the title and header. Compose queues
 * jobs in a fixed order: cancelled card slips, cash receipt tickets, the receipt with its
 * signature copies, then the card slips, each present only for matching printer types.
 */
#include "sales/reprint/ReprintLayout.h"

#include "cards/CardRules.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"
#include "payment/PayLines.h"
#include "sales/receipt/BillHeader.h"
#include "sales/receipt/CashReceiptBlock.h"
#include "sales/receipt/PayReceipt.h"
#include "sales/receipt/PaySlips.h"
#include "sales/receipt/ReceiptFormat.h"
#include "sales/reprint/ReprintTaxBlock.h"

#include <cstdio>
#include <utility>

namespace pos {
namespace {

using enum TPrinterType;
using TLines = std::vector<std::string>;

// Appended to the title on the void form.
constexpr std::string_view kReturnMark = "반품";

// The card number of a stored card tender: its track text up to the "=" that
// precedes the expiry.
std::string cardNumberOf(const std::string& aStored) { return aStored.substr(0, aStored.find('=')); }

// Holds the bill and request by reference, so it is meant to live only inside ComposeReprint.
// composeBody must run before printReceipt, because adding tenders fills the slip lists and
// fullLines_ copies the body.
class TReprintComposer {
public:
    TReprintComposer(const TTerminalContext& aContext, TPrinters aPrinters, const TReprintBill& aBill,
                     const TReprintRequest& aRequest)
        : ctx_(aContext), printers_(aPrinters), bill_(aBill), request_(aRequest)
    {
        // Built once and reused on the receipt, on every ticket job and on every card slip.
        header_ = BillHeaderLine(TBillHeaderFields{aBill.date, aBill.time, aContext.gsMasterUpjangCode, aBill.posNo,
                                                   aBill.billNo, aBill.tableNo > 0, aBill.tableNo, aBill.cashierName});
    }

    TReprintPrint Compose()
    {
        composeBody();
        // The title (with the return mark on the void form), a blank line and the header go before
        // the body. Receipt printers and the TSP700 print this whole, while the TSP800 prints the
        // body alone.
        fullLines_ = {TitleLine(bill_.title) + (request_.sale ? "" : std::string(kReturnMark)), "", header_};
        fullLines_.insert(fullLines_.end(), body_.begin(), body_.end());

        // A modification's cancellation slips come before its receipt.
        printCardSlips(bill_.cancelledCards, false);
        for (const TLines& ticket : cashTickets_) out_.plan.push_back(ListTicketJob(header_, ticket));
        printReceipt();
        // Passing request_.sale prints the stored cards as cancellation slips on the void form.
        printCardSlips(bill_.cards, request_.sale);
        return std::move(out_);
    }

private:
    // The column header, items, tax block, total, tenders, cash receipts and,
    // on a Korean receipt, the reprint line.
    void composeBody()
    {
        body_ = {Rule('='), std::string(request_.english ? kColumnHeaderEnglish : kColumnHeader), Rule('-')};
        // The total sums each row's stored amount rather than count times unit: two at 5000 stored
        // as 9000 adds 9000.
        Currency total;
        for (const TReprintItem& item : bill_.items) {
            for (std::string& line : ItemLines(item.mark, item.name, Currency(item.count), item.unit))
                body_.push_back(std::move(line));
            total += item.amount;
        }
        body_.push_back(Rule('='));
        for (std::string& line : ReprintTaxBlockLines(ctx_, bill_, request_.english)) body_.push_back(std::move(line));
        body_.push_back(Rule('-'));
        // Korean with a TSP600 in either position gets the enlarged total. English with a TSP600
        // gets the ticket-format line. Without a TSP600, only the TSP700 or TSP800 checks below
        // add the ticket-format line, and otherwise the body has no total at all.
        const std::string_view caption = request_.english ? label::english::kTotal : label::kTotal;
        // The English caption is too long for double width: on a receipt
        // printer it prints at normal width, in the ticket form's format.
        if (printers_.Either(ptTSP600) && !request_.english) body_.push_back(EnlargedTotalLine(caption, total));
        else if (printers_.Either(ptTSP600)) body_.push_back(TicketTotalLine(caption, total));
        else if (printers_.Is1(ptTSP700) || printers_.Is1(ptTSP800) || printers_.Is2(ptTSP700))
            body_.push_back(TicketTotalLine(caption, total));
        body_.push_back(Rule('-'));
        for (const TReprintTender& tender : bill_.tenders) addTender(tender);
        addCashReceipts();
        body_.push_back(Rule('='));
        // The reprint count line is left off English receipts and modification receipts.
        if (!request_.english && !request_.modification) body_.push_back(ReprintLine(bill_.reprintCount));
    }

    void addTender(const TReprintTender& aTender)
    {
        // Codes are compared with the terminal's configured pay codes. A code matching none still
        // prints its line, with an empty detail and no slip.
        const std::int64_t code = aTender.code;
        std::string detail;
        if (code == ctx_.giPayCard || code == ctx_.giPayEasyCheck) {
            TPayCardList card;
            // Keeps the text before the first '=', so "1234=5678" gives "1234". With no '=' the
            // whole text is kept.
            card.CardNo = cardNumberOf(aTender.nameOrCard);
            detail = TenderDetail(card);
        } else if (code == ctx_.giPayRoom) {
            TPayRoomList room;
            room.RoomNo = aTender.room;
            room.MemberNo = aTender.number;
            // The tender line's name is cut to 17 characters while the signature slip keeps it
            // whole; event and credit names are cut to 10.
            room.MemberName = Cut(aTender.nameOrCard, 17);
            detail = TenderDetail(room);
            roomSlips_.push_back(SignatureSlipLines(
                aTender.name,
                {{"객실번호", aTender.room}, {"회원번호", aTender.number}, {"투숙객명", aTender.nameOrCard}}));
        } else if (code == ctx_.giPayLocker) {
            TPayLockerList locker;
            locker.LockerNo = aTender.locker;
            locker.MemberNo = aTender.number;
            locker.ComeName = Cut(aTender.nameOrCard, 17);
            detail = TenderDetail(locker);
            lockerSlips_.push_back(SignatureSlipLines(
                aTender.name,
                {{"락카번호", aTender.locker}, {"회원번호", aTender.number}, {"내장객명", aTender.nameOrCard}}));
        } else if (code == ctx_.giPayGiftCard) {
            // A gift card gets a detail but no signature slip.
            TPayGiftCardList gift;
            gift.GiftCardName = aTender.nameOrCard;
            detail = TenderDetail(gift);
        } else if (code == ctx_.giPayEvent) {
            TPayEventList event;
            event.EventNo = aTender.number;
            event.EventName = Cut(aTender.nameOrCard, 10);
            detail = TenderDetail(event);
            eventSlips_.push_back(SignatureSlipLines(
                aTender.name, {{"연회번호", aTender.number}, {"연 회 명", aTender.nameOrCard}}));
        } else if (code == ctx_.giPayCredit) {
            TPayCreditList credit;
            credit.MemberNo = aTender.number;
            credit.CustName = Cut(aTender.nameOrCard, 10);
            detail = TenderDetail(credit);
            creditSlips_.push_back(SignatureSlipLines(
                aTender.name, {{"우대번호", aTender.number}, {"회원성명", aTender.nameOrCard}}));
        }
        body_.push_back(TenderLine(aTender.name, detail, aTender.amount));
    }

    // Each cash receipt closes the receipt, or prints as a list ticket of its
    // own where a TSP700 prints with the tickets.
    void addCashReceipts()
    {
        // Collects the blocks for the receipt body, separated by blank lines. Ticket-form receipts
        // go to cashTickets_ instead, each with its own enquiry lines.
        TLines blocks;
        for (const TReprintCashReceipt& receipt : bill_.cashReceipts) {
            TPayCashList cash;
            cash.ManYN = !receipt.business;
            cash.CardName = CashToString(receipt.identity, true);
            cash.AgreeAmt = receipt.amount;
            cash.AgreeNo = receipt.approvalNo;
            TLines block = CashReceiptBlock(cash);
            if (CashReceiptAsTicket(printers_)) {
                block.push_back(Rule('-'));
                for (std::string& line : CashReceiptEnquiryLines()) block.push_back(std::move(line));
                cashTickets_.push_back(std::move(block));
                continue;
            }
            if (!blocks.empty()) blocks.emplace_back();
            blocks.insert(blocks.end(), block.begin(), block.end());
        }
        // In the receipt body the enquiry lines print once, below all the blocks.
        if (blocks.empty()) return;
        body_.push_back(Rule('-'));
        body_.insert(body_.end(), blocks.begin(), blocks.end());
        body_.push_back(Rule('-'));
        for (std::string& line : CashReceiptEnquiryLines()) body_.push_back(std::move(line));
    }

    // Gathers pointers into the four slip lists in the order room, locker, event, credit. They
    // stay valid while the composer lives, since the lists do not change after composeBody.
    std::vector<const TLines*> signatureSlips() const
    {
        std::vector<const TLines*> slips;
        for (const auto* list : {&roomSlips_, &lockerSlips_, &eventSlips_, &creditSlips_})
            for (const TLines& slip : *list) slips.push_back(&slip);
        return slips;
    }

    // The receipt and, once more each, the receipt with a signature slip.
    void printReceipt()
    {
        const std::string fullText = JoinLines(fullLines_);
        // A receipt printer gets the receipt with its footer, then one more print per slip: the
        // full receipt followed by the slip, without the footer.
        const auto onReceiptPrinter = [&](int aPrinter) {
            out_.plan.push_back(ReceiptJob(aPrinter, fullText + ReceiptFooter()));
            for (const TLines* slip : signatureSlips()) out_.plan.push_back(ReceiptJob(aPrinter, fullText + JoinLines(*slip)));
        };
        // Each slip loses its last aSlipTail lines, and a slip with no more lines than that is
        // skipped; a tail of 3 skips a 3-line slip.
        const auto asTickets = [&](const TLines& aReceipt, std::size_t aSlipTail) {
            ticket(aReceipt);
            for (const TLines* slip : signatureSlips()) {
                if (slip->size() <= aSlipTail) continue;
                TLines lines = aReceipt;
                lines.insert(lines.end(), slip->begin(), slip->end() - static_cast<std::ptrdiff_t>(aSlipTail));
                ticket(lines);
            }
        };
        // The checks are independent: a TSP600 first and a TSP700 second print both as a receipt
        // and as tickets.
        if (printers_.Is1(ptTSP600)) onReceiptPrinter(1);
        // The page-mode printer prints the body under its own ticket header,
        // and a slip without its closing lines (the page ends there).
        if (printers_.Is1(ptTSP800)) asTickets(body_, kSignatureSlipTail);
        if (printers_.Is1(ptTSP700) || printers_.Is2(ptTSP700)) asTickets(fullLines_, 0);
        // The second position's TSP600 is used only when the first is not one, so at most one
        // receipt printer prints the receipt.
        if (!printers_.Is1(ptTSP600) && printers_.Is2(ptTSP600)) onReceiptPrinter(2);
    }

    void ticket(const TLines& aLines)
    {
        // Every ticket is followed by its own print step.
        out_.plan.push_back(ListTicketJob(header_, aLines));
        out_.plan.push_back(StepJob(TPrintStep::PrintTickets));
    }

    // The company and customer copy of each card (aAgree: its approval, else
    // its cancellation).
    void printCardSlips(const std::vector<TReprintCard>& aCards, bool aAgree)
    {
        // With no route, cards print only as easy-check slips and only when the second printer is
        // one; otherwise nothing is printed for them.
        const TReceiptRoute route = CardSlipRouteOf(printers_);
        const TCardSlipStyle style{aAgree, route == TReceiptRoute::TicketList, bill_.noVat};
        bool ticketsQueued = false;
        for (const TReprintCard& card : aCards) {
            if (route == TReceiptRoute::None) {
                if (printers_.Is2(ptEasyCheck)) out_.easyCheckSlips.push_back(easyCheckSlip(card, aAgree));
                continue;
            }
            const TPayCardList line = cardLine(card);
            // Each card gets two copies, the company copy first.
            for (TSlipCopy copy : {TSlipCopy::Company, TSlipCopy::Customer}) {
                TLines lines = CardSlipLines(line, copy, style, header_, ctx_.gsMasterUpjangName);
                if (style.ticketForm) {
                    out_.plan.push_back(ListTicketJob(header_, std::move(lines)));
                    ticketsQueued = true;
                } else {
                    // Uses printer 1 when it is a TSP600, otherwise printer 2.
                    out_.plan.push_back(ReceiptJob(printers_.Is1(ptTSP600) ? 1 : 2, JoinLines(lines)));
                }
            }
        }
        // A single print step follows all the ticket copies of the list.
        if (ticketsQueued) out_.plan.push_back(StepJob(TPrintStep::PrintTickets));
    }

    static TPayCardList cardLine(const TReprintCard& aCard)
    {
        TPayCardList line;
        line.Amt = aCard.amount;
        line.CardNo = aCard.cardNo;
        line.AgreeDate = aCard.approvalDate;
        line.VaildThru = aCard.validThru;
        line.HalbuMonth = aCard.instalment;
        line.AgreeNo = aCard.approvalNo;
        line.CompanyName = aCard.issuer;
        // The company name is cut to 26 characters for the slip.
        line.BankName = Cut(aCard.company, 26);
        line.CardJoinNo = aCard.merchantNo;
        line.SignYN = aCard.signedOnPad;
        return line;
    }

    TEasyCheckSlip easyCheckSlip(const TReprintCard& aCard, bool aAgree) const
    {
        TEasyCheckSlip slip;
        // The bill number text is parsed as an integer, and expiry and instalment keep only their
        // digits, so an instalment of "03" becomes 3.
        slip.billNo = StringToInteger(bill_.billNo);
        slip.agree = aAgree;
        // The amount is truncated to whole won.
        slip.amount = aCard.amount.truncWon();
        slip.cardNo = aCard.cardNo;
        slip.validThru = GetOnlyNumber(aCard.validThru);
        slip.instalment = StringToInteger(GetOnlyNumber(aCard.instalment));
        slip.approvalNo = aCard.approvalNo;
        slip.issuerName = aCard.issuer;
        slip.cardCompanyName = aCard.company;
        slip.merchantNo = aCard.merchantNo;
        slip.approvalDate = aCard.approvalDate;
        return slip;
    }

    const TTerminalContext& ctx_;
    TPrinters printers_;
    const TReprintBill& bill_;
    const TReprintRequest& request_;
    std::string header_;
    TLines body_, fullLines_;
    std::vector<TLines> roomSlips_, lockerSlips_, eventSlips_, creditSlips_;
    std::vector<TLines> cashTickets_;
    TReprintPrint out_;
};

}  // namespace

std::string ReprintLine(std::int64_t aCount)
{
    char text[128];
    // Puts the count into the Korean reprint sentence, with the 128-byte buffer bounding the text.
    std::snprintf(text, sizeof text, "이 영수증은 %lld번째 재발행 된 영수증입니다.", static_cast<long long>(aCount));
    return text;
}

TReprintPrint ComposeReprint(const TTerminalContext& aContext, TPrinters aPrinters, const TReprintBill& aBill,
                             const TReprintRequest& aRequest)
{
    // The composer is a temporary; the plan it built is moved out as the result.
    return TReprintComposer(aContext, aPrinters, aBill, aRequest).Compose();
}

}  // namespace pos
