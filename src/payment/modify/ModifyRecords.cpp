// The kept records of unfinished payment modifications.
//
// File "PayModify.dat": CP949 text, line 1 "PayModify 1", then one checked
// line (CheckedLines.h) per modification: its values separated by TAB, a
// TAB, CR, LF or backslash inside a value written \t, \r, \n, \\. Values:
// the bill (date, outlet, POS, number, amount, event, group), the count of
// its payments and each payment's 12 values, then the new tender lines:
// the offered kinds, and each list as its count and its lines' values.
// Track data is never written (a card line keeps number and expiry).

#include "payment/modify/PayModifyEngine.h"

#include "core/CheckedLines.h"
#include "core/Codec.h"
#include "core/FileIO.h"

#include <cstdlib>

namespace pos {
namespace {

// The name of the record file inside the folder given to the constructor; it also begins each line
// that Problems reports.
constexpr const char* kFile = "PayModify.dat";
constexpr const char* kHeader = "PayModify 1";

// Each TAB, CR, LF and backslash becomes a backslash and a letter, so a value can never split into
// two values or two lines. For example, a value of a, TAB, b is written as the four characters a,
// \, t, b.
std::string escaped(const std::string& aValue)
{
    std::string out;
    for (const char c : aValue) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

// Undoes escaped. It returns nullopt for a lone backslash at the end or a backslash before any
// other letter, and parseRecord then rejects the whole line.
std::optional<std::string> unescaped(std::string_view aValue)
{
    std::string out;
    for (std::size_t i = 0; i < aValue.size(); ++i) {
        if (aValue[i] != '\\') {
            out += aValue[i];
            continue;
        }
        // Moves past the backslash. If the backslash was the last character, there is nothing left
        // to decode.
        if (++i == aValue.size()) return std::nullopt;
        switch (aValue[i]) {
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case '\\': out += '\\'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// Values written in order.
struct TOut {
    std::vector<std::string> values;
    void put(const std::string& aValue) { values.push_back(aValue); }
    void put(Currency aValue) { values.push_back(aValue.toText()); }
    void put(std::int64_t aValue) { values.push_back(std::to_string(aValue)); }
    // Written as "Y" or "N". TIn::get accepts only these two texts back.
    void put(bool aValue) { values.push_back(aValue ? "Y" : "N"); }
};

// Values read back in the same order; any value that does not read marks
// the whole line bad.
struct TIn {
    std::vector<std::string> values;
    // The next value to read. parseRecord compares it with values.size() at the end, so leftover
    // values also reject the line.
    std::size_t at = 0;
    // Stays set once a read fails, so the rest of the line's reads can only confirm the failure.
    bool bad = false;
    std::string text()
    {
        // Reading past the last value gives an empty text and marks the line bad, so a short line
        // fails instead of reading out of range.
        if (at >= values.size()) {
            bad = true;
            return {};
        }
        return values[at++];
    }
    void get(std::string& aValue) { aValue = text(); }
    void get(Currency& aValue)
    {
        const std::optional<Currency> c = Currency::parse(text());
        if (!c) bad = true;
        aValue = c.value_or(Currency());
    }
    void get(std::int64_t& aValue)
    {
        const std::string t = text();
        char* end = nullptr;
        aValue = std::strtoll(t.c_str(), &end, 10);
        // An empty text or one with trailing characters is bad. For example, "12x" stops at x and
        // fails, while "12" passes.
        if (t.empty() || *end != '\0') bad = true;
    }
    void get(bool& aValue)
    {
        const std::string t = text();
        // Any other text marks the line bad and reads as false.
        if (t != "Y" && t != "N") bad = true;
        aValue = t == "Y";
    }
    std::size_t count()
    {
        std::int64_t n = 0;
        get(n);
        // A count outside 0 to 10000, or any earlier failure, gives 0. A damaged count therefore
        // cannot start a huge read loop, and readList reads nothing more.
        if (n < 0 || n > 10000) bad = true;
        return bad ? 0 : static_cast<std::size_t>(n);
    }
};

// One field list for writing and reading alike.
template <class Io>
void fields(Io& aIo, TVoidPayment& p)
{
    // The same field list drives both TWriter and TReader, so a payment's 12 values are read back
    // in exactly the order they were written.
    aIo.put_or_get(p.payCode, p.seq, p.amount, p.detail1, p.detail2, p.detail3, p.detail4, p.detail5, p.detail6,
                   p.detail7, p.detail8, p.detail9);
}

struct TWriter : TOut {
    // Calls putOne on each value from left to right. The references are non-const only so that the
    // shared field lists also compile for TReader.
    template <class... T>
    void put_or_get(T&... aValues)
    {
        (putOne(aValues), ...);
    }
    void putOne(const std::string& v) { put(v); }
    void putOne(Currency v) { put(v); }
    void putOne(std::int64_t v) { put(v); }
    // An int field is widened and written as a decimal number, the same as an int64.
    void putOne(int v) { put(static_cast<std::int64_t>(v)); }
    void putOne(bool v) { put(v); }
};

struct TReader : TIn {
    template <class... T>
    void put_or_get(T&... aValues)
    {
        (getOne(aValues), ...);
    }
    void getOne(std::string& v) { get(v); }
    void getOne(Currency& v) { get(v); }
    void getOne(std::int64_t& v) { get(v); }
    // Reads the value as an int64 first, so the number rules of TIn::get apply, then narrows it to
    // int.
    void getOne(int& v)
    {
        std::int64_t n = 0;
        get(n);
        v = static_cast<int>(n);
    }
    void getOne(bool& v) { get(v); }
};

// Eight values per cash line. Adding, removing or reordering a field here changes the file layout
// in both directions at once.
template <class Io>
void fields(Io& aIo, TPayCashList& c)
{
    // Track2 (the identity or track as read) is for the request only.
    aIo.put_or_get(c.ManYNName, c.CardName, c.AgreeNo, c.AgreeAmt, c.Amt, c.AgreeDate, c.ManYN, c.CardNo);
}
// Fourteen values per card line.
template <class Io>
void fields(Io& aIo, TPayCardList& c)
{
    // TrackTwo is never written.
    aIo.put_or_get(c.CardNo, c.VaildThru, c.HalbuMonth, c.AgreeNo, c.Amt, c.AgreeDate, c.OldAgreeNo, c.CompanyCode,
                   c.CompanyName, c.BankCode, c.BankName, c.CardJoinNo, c.KeyIn, c.SignYN);
}
template <class Io>
void fields(Io& aIo, TPayRoomList& r)
{
    aIo.put_or_get(r.RoomNo, r.MemberNo, r.MemberName, r.ComeName, r.CheckIn, r.CheckOut, r.Amt, r.UpjangCode, r.RsvNo,
                   r.ManageNo);
}
template <class Io>
void fields(Io& aIo, TPayLockerList& l)
{
    aIo.put_or_get(l.LockerNo, l.MemberNo, l.ComeName, l.ComeTime, l.PassTime, l.Amt, l.Seq);
}
template <class Io>
void fields(Io& aIo, TPayEventList& e)
{
    aIo.put_or_get(e.EventNo, e.EventName, e.MemberNo, e.MemberName, e.Remark, e.Amt);
}
template <class Io>
void fields(Io& aIo, TPayGiftCardList& g)
{
    aIo.put_or_get(g.GiftCardNo, g.GiftCardName, g.UnitAmt, g.Count, g.Amt);
}
template <class Io>
void fields(Io& aIo, TPayCreditList& c)
{
    aIo.put_or_get(c.MemberNo, c.CustNo, c.CustName, c.Remark, c.Amt, c.PrepayAmt, c.RemainAmt, c.Remarks);
}

// The count comes first, then each line's fields. Each line is copied because put_or_get takes
// non-const references.
template <class T>
void writeList(TWriter& aOut, const std::vector<T>& aList)
{
    aOut.put(static_cast<std::int64_t>(aList.size()));
    for (T line : aList) fields(aOut, line);
}
// Stops at the first bad value. The partly read line is still appended, but parseRecord then
// discards the whole record.
template <class T>
void readList(TReader& aIn, std::vector<T>& aList)
{
    const std::size_t n = aIn.count();
    for (std::size_t i = 0; i < n && !aIn.bad; ++i) {
        T line;
        fields(aIn, line);
        aList.push_back(std::move(line));
    }
}

// Value order: the bill's 7 values, its payments, the offered kinds, the eight lists, then due,
// received and change. For example, a bill with one payment, no kinds and all lists empty gives 7
// + 1 + 12 + 1 + 8 + 3 = 32 values. The bill is copied for the same non-const reason as the list
// lines.
std::string recordLine(const TModifyBill& aBill, const TPayLines& aLines)
{
    TWriter out;
    TModifyBill bill = aBill;
    out.put_or_get(bill.saleDate, bill.upjangCode, bill.posNo, bill.billNo, bill.amount, bill.eventNo,
                   bill.eventMemberNo);
    writeList(out, bill.payments);
    out.put(static_cast<std::int64_t>(aLines.offeredKinds.size()));
    for (const std::int64_t kind : aLines.offeredKinds) out.put(kind);
    writeList(out, aLines.cash);
    writeList(out, aLines.card);
    writeList(out, aLines.easyCheck);
    writeList(out, aLines.room);
    writeList(out, aLines.locker);
    writeList(out, aLines.event);
    writeList(out, aLines.giftCard);
    writeList(out, aLines.credit);
    out.put(aLines.due);
    out.put(aLines.received);
    out.put(aLines.change);
    // Values are escaped and joined with TAB, and only then is the whole line converted to CP949
    // and wrapped by CheckedLine.
    std::string body;
    for (std::size_t i = 0; i < out.values.size(); ++i) {
        if (i > 0) body += '\t';
        body += escaped(out.values[i]);
    }
    return CheckedLine(ToCp949(body));
}

std::optional<TModifyRecords::TRecord> parseRecord(std::string_view aLine)
{
    // A line whose check fails is rejected before any value is read.
    const std::optional<std::string_view> body = CheckedLineBody(aLine);
    if (!body) return std::nullopt;
    TReader in;
    // The reverse of recordLine's steps: split on TAB, unescape each value, then convert it back
    // from CP949.
    for (const std::string_view value : SplitOn(*body, '\t')) {
        std::optional<std::string> v = unescaped(value);
        if (!v) return std::nullopt;
        in.values.push_back(FromCp949(*v));
    }
    TModifyRecords::TRecord r;
    in.put_or_get(r.bill.saleDate, r.bill.upjangCode, r.bill.posNo, r.bill.billNo, r.bill.amount, r.bill.eventNo,
                  r.bill.eventMemberNo);
    readList(in, r.bill.payments);
    const std::size_t kinds = in.count();
    for (std::size_t i = 0; i < kinds && !in.bad; ++i) {
        std::int64_t kind = 0;
        in.get(kind);
        r.lines.offeredKinds.push_back(kind);
    }
    readList(in, r.lines.cash);
    readList(in, r.lines.card);
    readList(in, r.lines.easyCheck);
    readList(in, r.lines.room);
    readList(in, r.lines.locker);
    readList(in, r.lines.event);
    readList(in, r.lines.giftCard);
    readList(in, r.lines.credit);
    in.get(r.lines.due);
    in.get(r.lines.received);
    in.get(r.lines.change);
    // The record is accepted only if every value read correctly and every value was used.
    if (in.bad || in.at != in.values.size()) return std::nullopt;
    return r;
}

// Only the bill's identity is compared; its amount and payments are not. A new record for the same
// bill therefore replaces the old one even if the amount differs.
bool sameBill(const TModifyBill& a, const TModifyBill& b)
{
    return a.saleDate == b.saleDate && a.upjangCode == b.upjangCode && a.posNo == b.posNo && a.billNo == b.billNo;
}

// A file that ReadWholeFile cannot give back yields no lines. CR before LF is stripped, and empty
// lines are skipped.
std::vector<std::string> fileLines(const std::filesystem::path& aPath)
{
    std::vector<std::string> lines;
    const std::optional<std::string> text = ReadWholeFile(aPath);
    if (!text) return lines;
    for (std::string_view line : SplitOn(*text, '\n')) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.emplace_back(line);
    }
    if (!lines.empty() && lines.front() == kHeader) lines.erase(lines.begin());
    return lines;
}

}  // namespace

TModifyRecords::TModifyRecords(std::filesystem::path aFolder) : folder_(std::move(aFolder)) {}

std::filesystem::path TModifyRecords::FilePath() const { return folder_ / kFile; }

// A damaged line is kept as it is: only a person decides what it was.
bool TModifyRecords::Keep(const TModifyBill& aBill, const TPayLines& aLines, std::string* aError)
{
    // The mutex keeps this object's reads and rewrites of the file from interleaving. The whole
    // file is rebuilt each time.
    std::lock_guard lock(mutex_);
    std::string text = std::string(kHeader) + "\r\n";
    for (const std::string& line : fileLines(FilePath())) {
        const std::optional<TRecord> r = parseRecord(line);
        // Only a readable record of the same bill is left out. Unreadable lines are copied
        // unchanged, so at most one readable record per bill remains.
        if (r && sameBill(r->bill, aBill)) continue;
        text += line + "\r\n";
    }
    text += recordLine(aBill, aLines) + "\r\n";
    // The new text replaces the file in one step and is readable by the owner only.
    return WriteFileAtomically(FilePath(), text, TFileAccess::OwnerOnly, aError);
}

bool TModifyRecords::Drop(const TModifyBill& aBill, std::string* aError)
{
    std::lock_guard lock(mutex_);
    const std::vector<std::string> lines = fileLines(FilePath());
    std::string text = std::string(kHeader) + "\r\n";
    bool found = false;
    for (const std::string& line : lines) {
        const std::optional<TRecord> r = parseRecord(line);
        if (r && sameBill(r->bill, aBill)) {
            found = true;
            continue;
        }
        text += line + "\r\n";
    }
    // When no record matches, Drop reports success and leaves the file unwritten; no file is
    // created if none existed.
    if (!found) return true;
    return WriteFileAtomically(FilePath(), text, TFileAccess::OwnerOnly, aError);
}

// Unreadable lines are skipped here. Problems is the one that reports them.
std::vector<TModifyRecords::TRecord> TModifyRecords::Pending() const
{
    std::lock_guard lock(mutex_);
    std::vector<TRecord> records;
    for (const std::string& line : fileLines(FilePath()))
        if (std::optional<TRecord> r = parseRecord(line)) records.push_back(std::move(*r));
    return records;
}

std::vector<std::string> TModifyRecords::Problems() const
{
    std::lock_guard lock(mutex_);
    std::vector<std::string> problems;
    int n = 1;
    for (const std::string& line : fileLines(FilePath())) {
        ++n;
        if (!parseRecord(line)) problems.push_back(std::string(kFile) + " line " + std::to_string(n) + " is damaged");
    }
    return problems;
}

}  // namespace pos
