/*
 * Records one settled payment as database rows, either for the bill being sold or again for a
 * stored bill. SavePayData drives it: on line it checks the account tenders again, reads sign pad
 * images and writes through writeOnLine or writeBatch; off line it only keeps the rows. buildRows
 * turns the lines into rows in the order of the offered tender kinds, using head, lineSeq, payRow
 * and eventRow for the shared values. The last lines, their off-line rows and the sign images stay
 * in members until Clear or the next SavePayData, and BillStored acts on them after the bill is
 * stored.
 */
#include "sales/recording/PayRecording.h"

#include "core/DialogService.h"
#include "core/IdentityNumbers.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"
#include "db/DataModule.h"
#include "db/DayLog.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"
#include "lookups/Lookups.h"
#include "sales/SaleBill.h"
#include "sales/recording/SaleRows.h"
#include "sales/recording/SignImages.h"
#include "store/MasterStore.h"

namespace pos {
namespace {

// Each row carries one of these keys, and the writers run the statement stored under it; kKeySign
// also names the log entry written when a sign pad image cannot be read.
const char* const kKeyCash = "ICI010-SavePayData-Cash-1";
const char* const kKeyCardBase = "ICI010-SavePayData-Card-1";
const char* const kKeyCard = "ICI010-SavePayData-Card-2";
const char* const kKeySign = "ICI010-SavePayData-Card-5";
const char* const kKeyRoomSeq = "ICI010-SavePayData-Room-1";
const char* const kKeyRoom = "ICI010-SavePayData-Room-2";
const char* const kKeyGiftCard = "ICI010-SavePayData-GiftCard-1";
const char* const kKeyLocker = "ICI010-SavePayData-Locker";
const char* const kEasyCheck = "이지체크";
const char* const kPrepayShort = "선납금액이 부족합니다.";

// Keeps only the ASCII digits, so "12/27" becomes "1227"; an input without digits gives an empty
// string.
std::string digits(const std::string& aText)
{
    std::string out;
    for (char c : aText)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string text(Currency aValue) { return aValue.toText(); }

bool sameCard(const TPayCardList& a, const TPayCardList& b)
{
    // Expiry dates are compared by their digits alone, so "12/27" and "1227" count as the same
    // card.
    return a.CardNo == b.CardNo && digits(a.VaildThru) == digits(b.VaildThru) && a.AgreeNo == b.AgreeNo &&
           a.Amt == b.Amt;
}

// One step of the on-line write: rows, and after them the room transfer of
// a room charge.
struct TStep {
    TBillRows rows;
    const TPayRoomList* roomTransfer = nullptr;
    std::int64_t roomSeq = 0;
};

}  // namespace

bool CardLineStored(const std::vector<TPayCardList>& aLines, std::size_t aIndex)
{
    const TPayCardList& line = aLines[aIndex];
    // A line of amount 0 is never stored, even at index 0.
    if (line.Amt == Currency()) return false;
    // Only an approval number can repeat: EasyCheck slips all carry "이지체크".
    return aIndex == 0 || line.AgreeNo == kEasyCheck || !sameCard(aLines[aIndex - 1], line);
}

// The bill being sold is held by pointer; the stored-bill constructor leaves it null, so every use
// of *bill_ below sits behind a check of stored_.
TPayRecording::TPayRecording(TTerminalContext& aContext, const TMasterStore& aStore, const TSaleBill& aBill,
                             TfrmData& aData, TLookups& aLookups, DialogService& aDialogs,
                             std::function<void()> aDuplicateBillNo)
    : ctx_(aContext),
      store_(aStore),
      bill_(&aBill),
      data_(aData),
      lookups_(aLookups),
      dialogs_(aDialogs),
      duplicateBillNo_(std::move(aDuplicateBillNo))
{
}

TPayRecording::TPayRecording(TTerminalContext& aContext, const TMasterStore& aStore, TfrmData& aData,
                             TLookups& aLookups, DialogService& aDialogs, TStoredPayBill aBill)
    : ctx_(aContext),
      store_(aStore),
      bill_(nullptr),
      stored_(std::move(aBill)),
      data_(aData),
      lookups_(aLookups),
      dialogs_(aDialogs)
{
}

std::string TPayRecording::rowDate() const { return stored_ ? stored_->saleDate : ctx_.gsToday; }
std::string TPayRecording::rowBillNo() const { return stored_ ? stored_->billNo : ctx_.gsBillNo; }

// The first five values are always the bill's identity and "Y", so aCount must be at least 5; the
// rest start empty for the caller to fill (head(23) gives the card approval row 18 free places).
std::vector<std::string> TPayRecording::head(std::size_t aCount) const
{
    std::vector<std::string> p(aCount, std::string());
    p[0] = rowDate();
    p[1] = stored_ ? stored_->upjangCode : ctx_.gsMasterUpjangCode;
    p[2] = stored_ ? stored_->posNo : ctx_.gsMasterPosNo;
    p[3] = rowBillNo();
    p[4] = "Y";
    return p;
}

std::string TPayRecording::lineSeq(std::int64_t aTenderCode, std::size_t aIndex) const
{
    std::int64_t last = 0;
    if (stored_) {
        const auto found = stored_->lastSeq.find(aTenderCode);
        if (found != stored_->lastSeq.end()) last = found->second;
    }
    return std::to_string(last + static_cast<std::int64_t>(aIndex) + 1);
}

std::vector<std::string> TPayRecording::payRow(std::int64_t aTenderCode, const std::string& aSeq, Currency aAmount) const
{
    // For a stored bill the row has 20 values: 8 from head and the amount, 10 empty tender details
    // that the callers' detail lambdas fill, then cashier and IP.
    if (!stored_) return TSaleRowsBuilder(ctx_, store_, *bill_).PayRowParams(aTenderCode, aSeq, aAmount);
    std::vector<std::string> p = head(8);
    p[5] = std::to_string(aTenderCode);
    p[6] = aSeq;
    p[7] = text(aAmount);
    p.resize(18);  // the tender details P8 .. P17: empty
    p.push_back(ctx_.gsCashier);
    p.push_back(ctx_.gsIP);
    return p;
}

std::vector<TStoredRow> TPayRecording::eventRow(std::int64_t aTenderCode, const std::string& aSeq,
                                                Currency aAmount) const
{
    if (!stored_) return TSaleRowsBuilder(ctx_, store_, *bill_).EventPayRow(aTenderCode, aSeq, aAmount);
    // A stored bill outside a group has no event row, so pay adds nothing after its payment row.
    if (stored_->eventNo.empty()) return {};
    std::vector<std::string> p{stored_->eventNo, stored_->saleDate, stored_->upjangCode, stored_->posNo,
                               stored_->billNo,  "Y",               std::to_string(aTenderCode), aSeq,
                               stored_->groupNo, text(aAmount),     ctx_.gsCashier,     ctx_.gsIP};
    return {{kKeySavePayEvent, std::move(p), TOffLineQueue::PayEvent}};
}

void TPayRecording::Clear()
{
    // Everything from the last attempt goes, so OffLineRows and Saved never describe a payment
    // that failed.
    lines_ = {};
    offLineRows_.clear();
    signImages_.clear();
    saved_ = false;
}

void TPayRecording::readSignImages()
{
    // Only the card lines get a slot; the EasyCheck lines never look theirs up because cardRows
    // skips the sign row for them.
    signImages_.assign(lines_.card.size(), std::string());
    for (std::size_t i = 0; i < lines_.card.size(); ++i) {
        TPayCardList& line = lines_.card[i];
        std::string problem;
        const std::filesystem::path path = stored_ ? SignImagePath(ctx_, stored_->posNo, std::atoll(stored_->billNo.c_str()), line)
                                                   : SignImagePath(ctx_, line);
        // For a bill being sold, a line that will not be stored is never read, so it stays
        // unsigned; a stored bill reads every line because every line is written.
        const std::optional<std::string> image =
            (stored_ || CardLineStored(lines_.card, i)) ? ReadSignImage(path, problem) : std::nullopt;
        // A read problem does not stop the payment: it is logged, and the line is marked unsigned
        // so its slip gets a signature line.
        if (!problem.empty()) WriteLogFile(ctx_, kKeySign, problem + "; the slip asks for a signature");
        if (image) signImages_[i] = ByteaText(*image);
        line.SignYN = image.has_value();
    }
}

void TPayRecording::BillStored(bool aQueued)
{
    if (aQueued)
        for (TPayCardList& line : lines_.card) line.SignYN = false;
    DeleteSignImages(ctx_);
}

// A server's message may quote the row it refused, card number included.
void TPayRecording::failed(const std::string& aKey, const std::string& aMessage)
{
    // The masked text is used for both the log and the dialog, so the unmasked message appears in
    // neither.
    const std::string masked = MaskNumbersForLog(aMessage);
    WriteLogFile(ctx_, "ICI010-" + aKey, masked);
    dialogs_.ErrBox(kMsgPayNotSaved + masked, true);
}

// Every account tender is asked again just before the payment is stored: a
// guest may have checked out or a balance been used up since it was looked
// up. The first refusal selects that tender; its own message was shown.
std::int64_t TPayRecording::recheckAccounts(const TPayLines& aLines)
{
    // The checks run room, locker, event, then credit, and the first refusal returns that tender's
    // kind code; 0 means every line passed.
    for (const TPayRoomList& r : aLines.room) {
        TRoomInfo info;
        if (!lookups_.GetRoomInfo(r.RoomNo, info)) return ctx_.giPayRoom;
    }
    for (const TPayLockerList& l : aLines.locker) {
        TLockerInfo info;
        // The locker's sequence is set before the lookup, so the lookup is made for that charge of
        // the locker.
        info.LockerSeq = l.Seq;
        if (!lookups_.GetLockerInfo(l.LockerNo, info)) return ctx_.giPayLocker;
    }
    for (const TPayEventList& e : aLines.event) {
        std::string eventNo = e.EventNo;
        TEventInfo info;
        if (!lookups_.GetEventInfo(eventNo, info)) return ctx_.giPayEvent;
    }
    for (const TPayCreditList& c : aLines.credit) {
        std::string memberNo = c.MemberNo;
        TCreditInfo info;
        if (!lookups_.GetCreditInfo(memberNo, info)) return ctx_.giPayCredit;
        // The prepaid balance as it stands now, not as it stood at look-up.
        if (info.PrepayAmt > Currency() && !info.JustDo && info.RemainAmt < c.Amt) {
            dialogs_.ErrBox(kPrepayShort, true);
            return ctx_.giPayCredit;
        }
    }
    return 0;
}

TPaySaveResult TPayRecording::SavePayData(const TPayLines& aLines)
{
    Clear();
    TPaySaveResult result;
    // Only the first outlet row of the master store decides whether selling off line is allowed;
    // no rows means it is not.
    const TUpjangData* own = store_.glUpjangData.empty() ? nullptr : &store_.glUpjangData.front();
    if (ctx_.gbOffLine) {
        // A stored bill is never recorded off line, and the result goes back with saved false and
        // no tender selected.
        if (stored_ || own == nullptr || !own->OffLineYN) return result;  // this outlet does not sell off line
    } else if ((result.selectKind = recheckAccounts(aLines)) != 0) {
        return result;
    }
    lines_ = aLines;
    if (ctx_.gbOffLine) {
        // Off line no image is kept, so every card slip asks for a paper signature.
        for (TPayCardList& line : lines_.card) line.SignYN = false;
    } else {
        readSignImages();
    }
    // The off-line form is built even on line, with card base 0 and every room sequence 0 because
    // nothing is read from the server, so a settlement that loses the connection later can queue
    // the same payment.
    offLineRows_ = buildRows(aLines, true, 0, std::vector<std::int64_t>(aLines.room.size(), 0));
    if (!ctx_.gbOffLine && !writeOnLine(aLines, result.selectKind)) {
        // A failed write leaves nothing behind, so the caller cannot queue a payment that the
        // server refused.
        Clear();
        return result;
    }
    saved_ = true;
    result.saved = true;
    return result;
}

TBillRows TPayRecording::buildRows(const TPayLines& aLines, bool aOffLine, std::int64_t aCardBase,
                                   const std::vector<std::int64_t>& aRoomSeqs) const
{
    TBillRows rows;
    // Each tender line's payment row is followed by the group's event row for the same tender,
    // sequence and amount, when there is one.
    const auto pay = [&](std::int64_t aCode, const std::string& aSeq, Currency aAmount,
                         const std::function<void(std::vector<std::string>&)>& aDetail) {
        std::vector<std::string> p = payRow(aCode, aSeq, aAmount);
        aDetail(p);
        rows.push_back({kKeySavePay, std::move(p), TOffLineQueue::Pay});
        for (TStoredRow& e : eventRow(aCode, aSeq, aAmount)) rows.push_back(std::move(e));
    };
    const auto cardRows = [&](const std::vector<TPayCardList>& aList, bool aEasyCheck, std::int64_t aBase) {
        for (std::size_t i = 0; i < aList.size(); ++i) {
            // A repeated or zero card line of the bill being sold gets no rows; its number is
            // still used up, because the sequence comes from the list index.
            if (!stored_ && !CardLineStored(aList, i)) continue;
            const TPayCardList& c = aList[i];
            const std::string seq = std::to_string(aBase + static_cast<std::int64_t>(i) + 1);
            pay(ctx_.giPayCard, seq, c.Amt, [&](std::vector<std::string>& p) {
                if (aEasyCheck) p[8] = kEasyCheck;
                p[9] = StoredCardNo(c.CardNo);  // whole only in the card approval row
                if (aOffLine) p[17] = "Off Line";
            });
            std::vector<std::string> a = head(23);
            a[5] = seq;
            a[6] = c.OldAgreeNo.empty() ? "Y" : "N";
            a[7] = text(c.Amt);
            a[8] = c.CardNo;
            a[9] = digits(c.VaildThru);
            a[10] = digits(c.HalbuMonth);
            a[11] = aEasyCheck ? kEasyCheck : c.AgreeNo;
            a[12] = c.OldAgreeNo;
            a[13] = c.CompanyCode;
            a[14] = c.CompanyName;
            a[15] = c.BankCode;
            a[16] = c.BankName;
            a[17] = c.CardJoinNo;
            a[18] = c.AgreeDate;
            a[19] = aEasyCheck ? "N" : "Y";
            a[20] = "";  // track data is never stored once an approval is answered
            a[21] = ctx_.gsCashier;
            a[22] = ctx_.gsIP;
            rows.push_back({kKeyCard, std::move(a), TOffLineQueue::Card});
            // A sign row follows only an on-line, non-EasyCheck line whose image was read; it has
            // no queue, so it could never be queued anyway.
            if (aOffLine || aEasyCheck || i >= signImages_.size() || signImages_[i].empty()) continue;
            std::vector<std::string> s = head(12);
            s[5] = seq;
            s[6] = text(c.Amt);
            s[7] = "";  // the card number stays in the approval row alone
            s[8] = c.AgreeNo;
            s[9] = signImages_[i];
            s[10] = ctx_.gsCashier;
            s[11] = ctx_.gsIP;
            rows.push_back({kKeySign, std::move(s), std::nullopt});
        }
    };

    // Rows follow the order of offeredKinds, and a kind missing from that list writes none of its
    // lines.
    for (const std::int64_t kind : aLines.offeredKinds) {
        if (kind == ctx_.giPayCash) {
            for (std::size_t i = 0; i < aLines.cash.size(); ++i) {
                const TPayCashList& c = aLines.cash[i];
                const std::string seq = lineSeq(ctx_.giPayCash, i);
                pay(ctx_.giPayCash, seq, c.Amt, [&](std::vector<std::string>& p) {
                    p[8] = c.AgreeNo;
                    p[9] = c.CardNo;
                    p[11] = c.ManYN ? "0" : "1";
                    // Otherwise the agreement amount is written only for a line that carries a
                    // card number.
                    if (aOffLine || stored_ || !c.CardNo.empty()) p[17] = text(c.AgreeAmt);
                });
                // A cash line without an approval number has only its payment row, with no cash
                // receipt row.
                if (c.AgreeNo.empty()) continue;
                std::vector<std::string> r = head(15);
                r[5] = seq;
                // "Y" only when the sale kind is 0.
                r[6] = ctx_.giSaleGubun == 0 ? "Y" : "N";
                r[7] = c.ManYN ? "Y" : "N";
                r[8] = c.CardNo;
                r[9] = "";  // the identity as typed or read is not kept; the number stands in CardNo
                r[10] = text(c.AgreeAmt);
                r[11] = c.AgreeNo;
                r[12] = c.AgreeDate;
                r[13] = ctx_.gsCashier;
                r[14] = ctx_.gsIP;
                rows.push_back({kKeyCash, std::move(r), TOffLineQueue::Cash});
            }
        } else if (kind == ctx_.giPayCard) {
            cardRows(aLines.card, false, aCardBase);
        } else if (kind == ctx_.giPayEasyCheck) {
            // EasyCheck lines continue the card sequence, so their card rows
            // never share a key with the bill's card lines.
            cardRows(aLines.easyCheck, true, aCardBase + static_cast<std::int64_t>(aLines.card.size()));
        } else if (kind == ctx_.giPayRoom) {
            for (std::size_t i = 0; i < aLines.room.size(); ++i) {
                const TPayRoomList& r = aLines.room[i];
                // The pay row's own sequence comes from lineSeq, while P15 holds the room's charge
                // sequence, 0 until writeOnLine reads the real one.
                const std::int64_t seq = aRoomSeqs[i];
                pay(ctx_.giPayRoom, lineSeq(ctx_.giPayRoom, i), r.Amt, [&](std::vector<std::string>& p) {
                    p[8] = r.MemberNo;
                    p[9] = r.MemberName;
                    p[12] = r.UpjangCode;
                    p[13] = r.RsvNo;
                    p[14] = std::to_string(r.ManageNo);
                    p[15] = std::to_string(seq);
                    p[16] = r.RoomNo;
                });
                // The room row has no queue, so QueueRows refuses a bill that carries a room
                // charge; index 4 holds the charge sequence that writeOnLine sets.
                rows.push_back({kKeyRoom,
                                {r.UpjangCode, r.RsvNo, std::to_string(r.ManageNo), rowDate(), std::to_string(seq),
                                 head(5)[1], head(5)[2], rowBillNo(), text(r.Amt), ctx_.gsCashier, ctx_.gsIP},
                                std::nullopt});
            }
        } else if (kind == ctx_.giPayGiftCard) {
            for (std::size_t i = 0; i < aLines.giftCard.size(); ++i) {
                const TPayGiftCardList& g = aLines.giftCard[i];
                const std::string seq = lineSeq(ctx_.giPayGiftCard, i);
                pay(ctx_.giPayGiftCard, seq, g.Amt, [&](std::vector<std::string>& p) {
                    p[8] = g.GiftCardNo;
                    p[9] = g.GiftCardName;
                });
                std::vector<std::string> v = head(11);
                v[5] = seq;
                v[6] = g.GiftCardNo;
                v[7] = CopyStr(g.GiftCardNo, 1, 3);
                v[8] = text(g.Amt);
                v[9] = ctx_.gsCashier;
                v[10] = ctx_.gsIP;
                rows.push_back({kKeyGiftCard, std::move(v), std::nullopt});
            }
        } else if (kind == ctx_.giPayCredit) {
            for (std::size_t i = 0; i < aLines.credit.size(); ++i) {
                const TPayCreditList& c = aLines.credit[i];
                // A member line with a prepaid amount is recorded under the prepay tender code and
                // numbered under that code.
                const std::int64_t code = c.PrepayAmt > Currency() ? ctx_.giPayPrepay : ctx_.giPayCredit;
                pay(code, lineSeq(code, i), c.Amt, [&](std::vector<std::string>& p) {
                    p[8] = c.MemberNo;
                    p[9] = c.CustName;
                    p[17] = c.Remarks;
                });
            }
        } else if (kind == ctx_.giPayEvent) {
            for (std::size_t i = 0; i < aLines.event.size(); ++i) {
                const TPayEventList& e = aLines.event[i];
                pay(ctx_.giPayEvent, lineSeq(ctx_.giPayEvent, i), e.Amt, [&](std::vector<std::string>& p) {
                    p[8] = e.EventNo;
                    p[9] = e.EventName;
                });
            }
        } else if (kind == ctx_.giPayLocker) {
            for (std::size_t i = 0; i < aLines.locker.size(); ++i) {
                const TPayLockerList& l = aLines.locker[i];
                pay(ctx_.giPayLocker, lineSeq(ctx_.giPayLocker, i), l.Amt, [&](std::vector<std::string>& p) {
                    p[8] = l.MemberNo;
                    p[9] = l.ComeName;
                    p[10] = l.LockerNo;
                    p[11] = std::to_string(l.Seq);
                });
                // The locker row carries no sequence, only the bill's identity, the amount and the
                // locker.
                std::vector<std::string> v = head(11);
                v[5] = text(l.Amt);
                v[6] = l.LockerNo;
                v[7] = std::to_string(l.Seq);
                v[8] = ctx_.gsCashier;
                v[9] = ctx_.gsIP;
                v[10] = "1";
                rows.push_back({kKeyLocker, std::move(v), std::nullopt});
            }
        }
    }
    // A stored bill ends here, with no change row and no pre-sale rows.
    if (stored_) return rows;  // no change is given, and no pre-sale is settled
    // The change goes in as a cash row with sequence "0" and the opposite sign: change of 7,000
    // gives a cash row of -7,000, with its event row when the bill is a group's.
    if (aLines.change != Currency()) pay(ctx_.giPayCash, "0", -aLines.change, [](std::vector<std::string>&) {});
    for (TStoredRow& r : TSaleRowsBuilder(ctx_, store_, *bill_).PreSaleRows(aLines.due)) rows.push_back(std::move(r));
    return rows;
}

// One attempt under a savepoint of the settlement's transaction: the card
// base and each room's charge sequence are read where they are needed, each
// room charge is moved to the folio that pays it at once, and anything that
// fails takes the attempt back.
bool TPayRecording::writeOnLine(const TPayLines& aLines, std::int64_t& aSelectKind)
{
    // Without a room line, nothing has to be read between rows, and the batch path is used.
    if (aLines.room.empty()) return writeBatch(aLines);
    TDbWork attempt(data_);
    if (!attempt.Active()) {
        failed(kKeySavePay, attempt.Error().message);
        return false;
    }
    TDbQuery query(data_);
    const auto readNumber = [&](const char* aKey, const std::vector<std::string>& aParams,
                                std::int64_t& aValue) -> bool {
        query.SetSQL(aKey);
        for (std::size_t i = 0; i < aParams.size(); ++i) query.SetParam(static_cast<int>(i), aParams[i]);
        if (!query.Open()) return false;
        // A query with no row reads as 0, so a bill with no card row yet starts its cards from
        // sequence 1.
        aValue = query.Eof() ? 0 : query.AsInteger(0);
        query.Close();
        return true;
    };
    std::int64_t cardBase = 0;
    // The card base is read only when there are card or EasyCheck lines; a failed read takes the
    // attempt back before any row is written.
    if ((!aLines.card.empty() || !aLines.easyCheck.empty()) &&
        !readNumber(kKeyCardBase, head(5), cardBase)) {
        const TDbError error = query.Error();
        attempt.Fail(error);
        failed(error.key, error.message);
        return false;
    }
    std::vector<std::int64_t> roomSeqs(aLines.room.size(), 0);
    // Rows are built with every room sequence 0; the loop below puts in each real one just before
    // its rows are written.
    TBillRows rows = buildRows(aLines, false, cardBase, roomSeqs);
    // Each room line's new charge sequence, read as its turn comes (two
    // charges to one folio must not share a number): the rows are written
    // up to a room charge, the next sequence read, and so on.
    std::size_t room = 0;
    for (TStoredRow& row : rows) {
        // The payment row of room line n comes before its kKeyRoom row, and room only advances
        // after that room row, so the two rows of one line read the same index.
        if (row.key == kKeySavePay && row.params[5] == std::to_string(ctx_.giPayRoom) && room < aLines.room.size()) {
            const TPayRoomList& r = aLines.room[room];
            std::int64_t last = 0;
            if (!readNumber(kKeyRoomSeq, {r.UpjangCode, r.RsvNo, std::to_string(r.ManageNo), rowDate()}, last)) {
                const TDbError error = query.Error();
                attempt.Fail(error);
                failed(error.key, error.message);
                return false;
            }
            // The last stored charge of that folio and date plus one: a folio whose last charge
            // was 4 gets 5, in both the payment row and the room row.
            roomSeqs[room] = last + 1;
            row.params[15] = std::to_string(last + 1);
        }
        if (row.key == kKeyRoom) row.params[4] = std::to_string(roomSeqs[room]);
        query.SetSQL(row.key);
        for (std::size_t i = 0; i < row.params.size(); ++i) query.SetParam(static_cast<int>(i), row.params[i]);
        if (!query.ExecSQL()) {
            const TDbError error = query.Error();
            attempt.Fail(error);
            // SQLSTATE 23505 is a unique-key violation; the sale screen is told so that it can
            // move on to a new bill number.
            if (error.sqlState == "23505" && duplicateBillNo_) duplicateBillNo_();
            failed(error.key, error.message);
            return false;
        }
        if (row.key == kKeyRoom) {
            const TPayRoomList& r = aLines.room[room];
            // A charge the hotel did not take is no payment: the tender is
            // refused and the payment screen stays open.
            if (!lookups_.CallRoomModule(rowDate(), r.UpjangCode, r.RsvNo, r.ManageNo, roomSeqs[room])) {
                // The attempt is taken back under its own error, and no failed() message is shown
                // here; only the room tender is selected.
                attempt.Fail({TDbErrorKind::Other, "IZD000-CallRoomModule", {}, "room transfer refused"});
                aSelectKind = ctx_.giPayRoom;
                return false;
            }
            ++room;
        }
    }
    // Only a commit that works counts as a saved payment; a failing one is reported like any
    // statement.
    if (attempt.Commit()) return true;
    failed(kKeySavePay, attempt.Error().message);
    return false;
}

// Without a room charge nothing needs to happen between the rows: the card
// base is read, then every row goes in one round trip.
bool TPayRecording::writeBatch(const TPayLines& aLines)
{
    std::int64_t cardBase = 0;
    if (!aLines.card.empty() || !aLines.easyCheck.empty()) {
        // The card base is read in a read-only unit of its own, which is committed before the rows
        // are written.
        TDbWork read(data_, TDbWork::Read);
        TDbQuery query(data_);
        query.SetSQL(kKeyCardBase);
        const std::vector<std::string> bill = head(5);
        for (std::size_t i = 0; i < bill.size(); ++i) query.SetParam(static_cast<int>(i), bill[i]);
        if (!query.Open()) {
            const TDbError error = query.Error();
            read.Fail(error);
            failed(error.key, error.message);
            return false;
        }
        cardBase = query.Eof() ? 0 : query.AsInteger(0);
        read.Commit();
    }
    // No room lines reach this path, so the empty sequence list is never indexed.
    const TBillRows rows = buildRows(aLines, false, cardBase, {});
    std::vector<TfrmData::TBatchStatement> batch;
    for (const TStoredRow& row : rows) batch.push_back({row.key, &row.params, nullptr});
    // All rows go in one batch; the first error that comes back reports the whole payment as not
    // saved.
    if (const TDbError error = TDbWork::Batch(data_, batch)) {
        if (error.sqlState == "23505" && duplicateBillNo_) duplicateBillNo_();
        failed(error.key, error.message);
        return false;
    }
    return true;
}

}  // namespace pos
