/*
 * Builds the ski school registration rows that a bill selling lessons adds to its transaction. A
 * bill has lessons only at an outlet whose first form is the ski school's, and a lesson is a line
 * of the ski school outlet whose goods carry a type. Refusal turns such a bill away off line or
 * without a pupil. Rows then turns each lesson line into unit rows tied to the bill's already
 * built sale rows, plus one receipt row. SkiSchoolSeason reads the season for a sale date from the
 * server, and its result is passed to Rows.
 */
#include "sales/recording/SkiSchoolRows.h"

#include "core/TerminalContext.h"
#include "db/DataModule.h"
#include "db/DbQuery.h"
#include "db/DbWork.h"
#include "sales/SaleList.h"
#include "sales/recording/SaleRows.h"
#include "store/MasterStore.h"

namespace pos {

bool IsSkiSchoolKey(const std::string& aKey)
{
    for (const char* key : {kKeySkiSchoolReceipt, kKeySkiSchoolLesson, kKeySkiSchoolReturn, kKeySkiSchoolReturnReceipt})
        if (aKey == key) return true;
    return false;
}

bool TSkiSchoolRows::AtSkiSchool() const
{
    // Only the first outlet entry decides, and an empty list means this is not the ski school.
    return !store_.glUpjangData.empty() && store_.glUpjangData.front().FirstFormCode == ctx_.gsFormSkiSchool;
}

std::string TSkiSchoolRows::typeOf(const TSaleList& aLine) const
{
    return store_.GetGoodsData(aLine.UpjangCode, aLine.MenuCode, aLine.SeasonCode, aLine.BusinessGubun,
                               GoodsItem::TypeCode2)
        .asText();
}

bool TSkiSchoolRows::isLesson(const TSaleList& aLine) const
{
    // The goods type, TypeCode2, is both what marks a line as a lesson and the type sent with each
    // unit.
    return aLine.UpjangCode == ctx_.gsUpjangSkiSchool && !typeOf(aLine).empty();
}

bool TSkiSchoolRows::HasLessons(const TSaleRows& aSale) const
{
    if (!AtSkiSchool()) return false;
    for (const TStoredLine& stored : aSale.lines)
        if (isLesson(*stored.line)) return true;
    return false;
}

std::optional<std::string> TSkiSchoolRows::Refusal(const TSaleRows& aSale) const
{
    if (!HasLessons(aSale)) return std::nullopt;
    // Off line is checked before the pupil, and a bill without lessons is never refused.
    if (ctx_.gbOffLine) return std::string(kMsgSkiSchoolOffLine);
    // A lesson is registered to a pupil or not sold: a bill rung up without
    // a registration (or after the last one was used) would store lessons
    // nobody is known to take.
    if (ctx_.gsSchoolName.empty() || ctx_.gsSchoolIDNo.empty()) return std::string(kMsgSkiSchoolNoPupil);
    return std::nullopt;
}

// The parameters of one lesson unit, shared by the sale and the return
// statements: the pupil, the lesson, and the bill row (P0..P3 date, outlet,
// POS, bill of aSaleRow; P4 its sequence).
std::vector<std::string> TSkiSchoolRows::unitParams(const std::vector<std::string>& aSaleRow, const TSaleList& aLine,
                                                    const std::string& aSeason, int aUnit) const
{
    const std::string timeOfDay = store_.GetCommonData(ctx_.gsCommonTicketKind, aLine.TicketKind, CommonItem::Item3);
    // The unit number is left blank when aUnit is 0, as it is for every return row.
    return {aSeason,
            aSaleRow[0],
            aUnit > 0 ? std::to_string(aUnit) : std::string(),
            ctx_.gsSchoolMemberNo,
            ctx_.gsSchoolName,
            ctx_.gsSchoolGender,
            ctx_.gsSchoolAge,
            ctx_.gsSchoolIDNo,
            ctx_.gsSchoolZipCode,
            ctx_.gsSchoolAddr1,
            ctx_.gsSchoolAddr2,
            ctx_.gsSchoolPhoneNo,
            ctx_.gsSchoolMobileNo,
            ctx_.gbSchoolSki ? "S" : "B",
            typeOf(aLine),
            timeOfDay,
            ctx_.gsCashier,
            ctx_.gsIP,
            aSaleRow[1],
            aSaleRow[2],
            aSaleRow[3],
            aSaleRow[4]};
}

TBillRows TSkiSchoolRows::Rows(const TSaleRows& aSale, const std::string& aSeason) const
{
    TBillRows rows;
    if (!HasLessons(aSale)) return rows;
    // The sale row of each stored line, by its sequence.
    const auto saleRowOf = [&](int aSeq) -> const std::vector<std::string>* {
        // Finds the first sale or cancelled-sale row whose P4 equals the line's sequence; a lesson
        // line without one gets no unit rows.
        for (const TStoredRow& row : aSale.rows)
            if ((row.key == kKeySaveSale || row.key == kKeySaveSaleCancel) && row.params.size() > 4 &&
                row.params[4] == std::to_string(aSeq))
                return &row.params;
        return nullptr;
    };
    // A giSaleGubun of 0 marks a sale, and any other value builds return rows.
    const bool sale = ctx_.giSaleGubun == 0;
    TBillRows units;
    const std::vector<std::string>* first = nullptr;
    int unit = 0;
    for (const TStoredLine& stored : aSale.lines) {
        if (!isLesson(*stored.line)) continue;
        const std::vector<std::string>* saleRow = saleRowOf(stored.seq);
        if (saleRow == nullptr) continue;
        if (first == nullptr) first = saleRow;
        // The absolute count means a return's negative count still yields rows. Sale units are
        // numbered across all lesson lines: counts 2 and 1 give units 1, 2 and 3.
        const std::int64_t count = stored.line->SaleCount.abs().truncWon();
        for (std::int64_t i = 0; i < count; ++i)
            units.push_back({sale ? kKeySkiSchoolLesson : kKeySkiSchoolReturn,
                             unitParams(*saleRow, *stored.line, aSeason, sale ? ++unit : 0), std::nullopt});
    }
    // When no lesson line matched a sale row, not even the receipt row is written.
    if (first == nullptr) return rows;
    // The receipt takes its date, outlet, POS and bill from the sale row of the first matched
    // lesson line.
    const std::vector<std::string> receipt{aSeason,         (*first)[0], ctx_.gsSchoolName, ctx_.gsCashier,
                                           ctx_.gsIP,       (*first)[1], (*first)[2],       (*first)[3]};
    // A sale's lessons go under its receipt; a return's receipt follows the
    // lessons it gave back.
    if (sale) rows.push_back({kKeySkiSchoolReceipt, receipt, std::nullopt});
    rows.insert(rows.end(), units.begin(), units.end());
    if (!sale) rows.push_back({kKeySkiSchoolReturnReceipt, receipt, std::nullopt});
    return rows;
}

std::optional<std::string> SkiSchoolSeason(TfrmData& aData, const std::string& aSaleDate, std::string& aError)
{
    TDbWork read(aData, TDbWork::Read);
    TDbQuery query(aData);
    query.SetSQL(kKeySkiSchoolSeason);
    query.SetParam(0, aSaleDate);
    // On failure, the error text goes to aError and the read work is failed. Returning nullopt
    // distinguishes this from a date that no season covers.
    if (!query.Open()) {
        aError = LogText(query.Error());
        read.Fail(query.Error());
        return std::nullopt;
    }
    // No row gives an empty string, meaning no season covers aSaleDate; otherwise the first column
    // is returned.
    return query.Eof() ? std::string() : query.AsString(0);
}

}  // namespace pos
