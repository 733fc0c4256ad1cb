/*
 * Reads a stored sale back from the database for a reprint, and separately records that the bill
 * was reprinted. ReadReprintBill checks the connection and then has TReprintReader run keyed
 * queries, in a fixed order, inside one read work. The link and move steps may rewrite the bill's
 * date, POS number and bill numbers, which the header, item, tender, cash receipt and card queries
 * then take as parameters. The first failing query reports through the work and ends the read
 * without the Read status. CountReprint writes the raised reprint count in a work of its own.
 */
#include "sales/reprint/ReprintReader.h"

#include "core/DateHelpers.h"
#include "core/TerminalContext.h"
#include "db/DataModule.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"
#include "sales/reprint/ReprintUnit.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace pos {
namespace {

// Zero-pads to at least four digits: 37 becomes "0037", while 12345 keeps all five digits. The
// 32-byte buffer holds any 64-bit value.
std::string fourDigits(std::int64_t aValue)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04lld", static_cast<long long>(aValue));
    return text;
}

// Zero-pads to at least three digits, so 5 becomes "005".
std::string threeDigits(std::int64_t aValue)
{
    char text[32];
    std::snprintf(text, sizeof text, "%03lld", static_cast<long long>(aValue));
    return text;
}

// The statements of one read, each run with its parameters by position; the
// first failure ends the read through the work's one failure path.
class TBillRead {
public:
    TBillRead(TfrmData& aData, TDbWork& aWork) : data_(aData), work_(aWork) {}

    // Parameters bind at positions 0 to n-1 in vector order. An empty result returns true without
    // calling aRow. A failed open passes the query's error to the work's Fail and returns false.
    bool Run(const char* aKey, const std::vector<std::string>& aParams, const std::function<void(TDbQuery&)>& aRow)
    {
        TDbQuery query(data_);
        query.SetSQL(aKey);
        for (std::size_t i = 0; i < aParams.size(); ++i) query.SetParam(static_cast<int>(i), aParams[i]);
        if (!query.Open()) {
            work_.Fail(query.Error());
            return false;
        }
        for (; !query.Eof(); query.Next()) aRow(query);
        return true;
    }

private:
    TfrmData& data_;
    TDbWork& work_;
};

class TReprintReader {
public:
    TReprintReader(TfrmData& aData, const TReprintRequest& aRequest)
        : data_(aData), ctx_(aData.Context()), request_(aRequest)
    {
    }

    TReprintRead Read()
    {
        TReprintRead out;
        // When the read work does not start, the result returns with none of its fields filled.
        TDbWork work(data_, TDbWork::Read);
        if (!work.Active()) return out;
        TBillRead read(data_, work);
        TReprintBill& bill = out.bill;
        // Both pairs of keys start at the requested bill; billNo 37 is keyed as "0037".
        bill.date = bill.itemDate = request_.saleDate;
        bill.billNo = bill.itemBillNo = fourDigits(request_.billNo);
        bill.posNo = request_.posNo;

        bool found = false;
        // The order matters: readMove keys on the date and bill number readLink may have replaced,
        // and readHeader keys on the item keys both may have set. The && chain stops at the first
        // failure.
        const bool ok = readLink(read, bill) && readMove(read, bill) && readHeader(read, bill, found);
        if (!ok) return out;
        // No header row with a non-null title means the bill is not on record. The message names
        // the bill's date and POS number.
        if (!found) {
            out.status = TReprintStatus::NotFound;
            out.message = DateToString(bill.date, '-') + "일 " + bill.posNo + "번 POS에서 판매되지 않은 전표번호입니다.";
            return out;
        }
        if (!readItems(read, bill) || !readTenders(read, bill) || !readCashReceipts(read, bill) ||
            !readCards(read, bill))
            return out;
        // A failed commit also returns without the Read status.
        if (!work.Commit()) return out;
        out.status = TReprintStatus::Read;
        return out;
    }

private:
    std::string saleYN() const { return request_.sale ? "Y" : "N"; }
    // The flag is inverted: an English request passes "N", otherwise "Y".
    std::string engBill() const { return request_.english ? "N" : "Y"; }
    // Builds the bill's key parameters (date, master upjang code, POS number, bill number) and
    // appends aFurther. For example, own(bill, {"Y"}) yields five parameters with "Y" at position
    // 4.
    std::vector<std::string> own(const TReprintBill& aBill, std::vector<std::string> aFurther = {}) const
    {
        std::vector<std::string> p{aBill.date, ctx_.gsMasterUpjangCode, aBill.posNo, aBill.billNo};
        p.insert(p.end(), aFurther.begin(), aFurther.end());
        return p;
    }

    // A bill settled from a pre-sale prints the pre-sale's receipt; a bill
    // linked otherwise keeps its number and reads its items from the link.
    bool readLink(TBillRead& aRead, TReprintBill& aBill)
    {
        return aRead.Run("IZC000-ReprintReceipt-5",
                         own(aBill, {threeDigits(ctx_.giPayPreSale), threeDigits(ctx_.giPayPreSaleTransfer)}),
                         [&](TDbQuery& q) {
                             const std::string link = q.AsString(1);
                             // Only 13-character links are used: characters 0-7 give the date and
                             // 9-12 the bill number, and character 8 is skipped. When several rows
                             // qualify, the last one wins.
                             if (link.size() != 13) return;
                             // A pre-sale link replaces the bill's own keys as well as the item
                             // keys; any other link replaces the item keys only.
                             if (q.AsInteger(0) == ctx_.giPayPreSale) {
                                 aBill.date = aBill.itemDate = link.substr(0, 8);
                                 aBill.billNo = aBill.itemBillNo = link.substr(9, 4);
                             } else {
                                 aBill.itemDate = link.substr(0, 8);
                                 aBill.itemBillNo = link.substr(9, 4);
                             }
                         });
    }

    bool readMove(TBillRead& aRead, TReprintBill& aBill)
    {
        return aRead.Run("IZC000-ReprintReceipt-6", own(aBill), [&](TDbQuery& q) {
            const std::string moved = q.AsString(1);
            // Rows with a null or non-positive column 0, or a value shorter than 7 characters,
            // leave the keys alone. Otherwise characters 0-1 give the POS number and 3-6 the bill
            // number, while the item date is kept.
            if (q.IsNull(0) || q.AsInteger(0) <= 0 || moved.size() < 7) return;
            aBill.posNo = moved.substr(0, 2);
            aBill.billNo = aBill.itemBillNo = moved.substr(3, 4);
        });
    }

    bool readHeader(TBillRead& aRead, TReprintBill& aBill, bool& aFound)
    {
        return aRead.Run("IZC000-ReprintReceipt-1", own(aBill, {engBill(), aBill.itemDate, aBill.itemBillNo}),
                         [&](TDbQuery& q) {
                             // Only the first row with a non-null title counts.
                             if (aFound || q.IsNull(0)) return;
                             aFound = true;
                             aBill.title = q.AsString(0);
                             aBill.time = q.AsString(3);
                             aBill.cashierName = q.AsString(7);
                             aBill.tableNo = q.AsInteger(8);
                             // The count this reprint will have: a stored 2 gives 3, which
                             // CountReprint then writes.
                             aBill.reprintCount = q.AsInteger(9) + 1;
                         });
    }

    bool readItems(TBillRead& aRead, TReprintBill& aBill)
    {
        // Items are keyed by the item date and bill number, which differ from the bill's own keys
        // after a link. The ski flag is passed inverted.
        const std::vector<std::string> params{aBill.itemDate, ctx_.gsMasterUpjangCode, aBill.posNo, aBill.itemBillNo,
                                              saleYN(), ctx_.gbSki ? "N" : "Y", engBill()};
        return aRead.Run("IZC000-ReprintReceipt-2", params, [&](TDbQuery& q) {
            // The first row's switches become the bill's; each row's own switches still feed its
            // unit price.
            if (aBill.items.empty()) {
                aBill.noSvc = q.AsString(7) == "Y";
                aBill.noVat = q.AsString(8) == "Y";
            }
            const std::string taxCode = q.AsString(6);
            const Currency unit =
                EnteredUnitPrice(ctx_, taxCode, q.AsCurrency(4), q.AsString(7) == "Y", q.AsString(8) == "Y");
            aBill.items.push_back({q.AsString(0), q.AsString(1), q.AsInteger(2), unit, q.AsCurrency(5), taxCode,
                                   q.AsCurrency(9), q.AsCurrency(10), q.AsCurrency(11), q.AsCurrency(12),
                                   q.AsCurrency(13), q.AsCurrency(14)});
        });
    }

    bool readTenders(TBillRead& aRead, TReprintBill& aBill)
    {
        return aRead.Run("IZC000-ReprintReceipt-3", own(aBill, {saleYN(), engBill()}), [&](TDbQuery& q) {
            aBill.tenders.push_back({q.AsInteger(0), q.AsString(1), q.AsCurrency(2), q.AsString(3), q.AsString(4),
                                     q.AsString(5), q.AsString(6)});
        });
    }

    bool readCashReceipts(TBillRead& aRead, TReprintBill& aBill)
    {
        return aRead.Run("IZC000-ReprintReceipt-10", own(aBill, {saleYN()}), [&](TDbQuery& q) {
            // The first field is true when column 0 holds "N".
            aBill.cashReceipts.push_back({q.AsString(0) == "N", q.AsString(1), q.AsCurrency(2), q.AsString(3)});
        });
    }

    // The card approvals, each marked when the guest signed it on the pad:
    // the same amount, card number and approval number. A modification's
    // receipt reads the cancellations of the replaced approvals too, and
    // leaves those approvals out of the ones standing.
    bool readCards(TBillRead& aRead, TReprintBill& aBill)
    {
        // Without a modification, one pass runs under the request's sale flag.
        if (!request_.modification) return readCards(aRead, aBill, request_.sale, aBill.cards);
        // A modification reads cancellations first and then approvals, whatever the request's sale
        // flag.
        if (!readCards(aRead, aBill, false, aBill.cancelledCards) || !readCards(aRead, aBill, true, aBill.cards))
            return false;
        // An approval is dropped when a cancellation's cancelledNo equals its approval number.
        std::erase_if(aBill.cards, [&](const TReprintCard& aCard) {
            return std::any_of(aBill.cancelledCards.begin(), aBill.cancelledCards.end(),
                               [&](const TReprintCard& c) { return c.cancelledNo == aCard.approvalNo; });
        });
        return true;
    }

    // The approvals (aAgree) or the cancellations of a bill.
    bool readCards(TBillRead& aRead, TReprintBill& aBill, bool aAgree, std::vector<TReprintCard>& aCards)
    {
        struct TSigned {
            Currency amount;
            std::string cardNo, approvalNo;
        };
        const std::string yn = aAgree ? "Y" : "N";
        std::vector<TSigned> signedOnPad;
        const bool ok =
            aRead.Run("IZC000-ReprintReceipt-9", own(aBill, {yn}), [&](TDbQuery& q) {
                signedOnPad.push_back({q.AsCurrency(0), q.AsString(1), q.AsString(2)});
            }) &&
            aRead.Run("IZC000-ReprintReceipt-4", own(aBill, {yn, std::to_string(ctx_.giPayCard), yn}),
                      [&](TDbQuery& q) {
                          TReprintCard card{q.AsCurrency(0), q.AsString(1), q.AsString(2), q.AsString(3),
                                            q.AsString(4),   q.AsString(5), q.AsString(6), q.AsString(7),
                                            q.AsString(8),   false,         q.AsString(9)};
                          // A card counts as signed only when amount, card number and approval
                          // number all match one pad row.
                          for (const TSigned& s : signedOnPad)
                              if (s.amount == card.amount && s.cardNo == card.cardNo && s.approvalNo == card.approvalNo)
                                  card.signedOnPad = true;
                          aCards.push_back(std::move(card));
                      });
        return ok;
    }

    TfrmData& data_;
    const TTerminalContext& ctx_;
    const TReprintRequest& request_;
};

}  // namespace

TReprintRead ReadReprintBill(TfrmData& aData, const TReprintRequest& aRequest)
{
    // Off line, no query runs and only the OffLine status is set.
    if (!aData.ConnectDB(false, false)) {
        TReprintRead out;
        out.status = TReprintStatus::OffLine;
        return out;
    }
    return TReprintReader(aData, aRequest).Read();
}

bool CountReprint(TfrmData& aData, const TReprintBill& aBill)
{
    // The write uses the item keys, so a linked bill's count is stored under the link's date and
    // bill number. The result is true only after the commit succeeds.
    TDbWork work(aData);
    if (!work.Active()) return false;
    TDbQuery query(aData);
    query.SetSQL("IZC000-ReprintReceipt-8");
    query.SetParam(0, aBill.itemDate);
    query.SetParam(1, aData.Context().gsMasterUpjangCode);
    query.SetParam(2, aBill.posNo);
    query.SetParam(3, aBill.itemBillNo);
    query.SetParam(4, std::to_string(aBill.reprintCount));
    // A failed write reports through the work's Fail and returns false, so the count is not
    // committed.
    if (!query.ExecSQL()) {
        work.Fail(query.Error());
        return false;
    }
    return work.Commit();
}

}  // namespace pos
