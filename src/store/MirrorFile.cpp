/*
 * Writes and reads the tab-separated mirror files of master data, one file per TMirrorKind.
 * Writing goes WriteMirrorFile → BuildMirrorBytes → TMirrorLineWriter, which quotes non-bare
 * fields, escapes tab, CR, LF and backslash, ends every row with CR LF and converts non-ASCII rows
 * to CP949. Reading goes through TMirrorReader::Next, which calls cutLine to split one line into
 * raw pieces flagged for high bytes and backslashes, then trims, unquotes, unescapes and decodes
 * only the flagged pieces into reused owned_ buffers. Both directions append TMirrorProblem
 * entries (file, line, message) to an optional vector instead of failing, and ParsePayFile and
 * ParseCompanyFile build on the reader.
 */
#include "store/MirrorFile.h"

#include "core/Codec.h"
#include "core/FileIO.h"
#include "core/TextHelpers.h"
#include "store/MasterFields.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pos {
namespace {

// True only when aItem is a valid index into R's field table and that entry is marked Bare, so an
// out-of-range item reads as not bare and gets quoted.
template <class R>
bool bareOf(int aItem)
{
    return aItem >= 0 && aItem < FieldCountOf<R>() && TRecordFields<R>::kFields[aItem].Bare;
}


}  // namespace

// An enum value not listed here yields an empty view.
std::string_view MirrorFileName(TMirrorKind aKind)
{
    switch (aKind) {
    case TMirrorKind::Cashier: return "Cashier.dat";
    case TMirrorKind::Common: return "Common.dat";
    case TMirrorKind::Upjang: return "Upjang.dat";
    case TMirrorKind::Goods: return "Goods.dat";
    case TMirrorKind::MenuGroup: return "MenuGroup.dat";
    case TMirrorKind::MenuSub: return "MenuSub.dat";
    case TMirrorKind::Menu: return "Menu.dat";
    case TMirrorKind::Pay: return "Pay.dat";
    case TMirrorKind::Calendar: return "Calendar.dat";
    case TMirrorKind::DC: return "DC.dat";
    case TMirrorKind::EtcDC: return "EtcDC.dat";
    case TMirrorKind::Company: return "Company.dat";
    }
    return {};
}

// Pay and Company use fixed counts (2 and 8) instead of a field table; these match the counts
// ParsePayFile and ParseCompanyFile pass to the reader.
int MirrorFieldCount(TMirrorKind aKind)
{
    switch (aKind) {
    case TMirrorKind::Cashier: return FieldCountOf<TCashierData>();
    case TMirrorKind::Common: return FieldCountOf<TCommonData>();
    case TMirrorKind::Upjang: return FieldCountOf<TUpjangData>();
    case TMirrorKind::Goods: return FieldCountOf<TGoodsData>();
    case TMirrorKind::MenuGroup: return FieldCountOf<TMenuGroupData>();
    case TMirrorKind::MenuSub: return FieldCountOf<TMenuSubGroupData>();
    case TMirrorKind::Menu: return FieldCountOf<TMenuData>();
    case TMirrorKind::Pay: return 2;
    case TMirrorKind::Calendar: return FieldCountOf<TCalendarData>();
    case TMirrorKind::DC: return FieldCountOf<TDCData>();
    case TMirrorKind::EtcDC: return FieldCountOf<TEtcDCData>();
    case TMirrorKind::Company: return 8;
    }
    return 0;
}

bool MirrorFieldBare(TMirrorKind aKind, int aItem)
{
    switch (aKind) {
    case TMirrorKind::Cashier: return bareOf<TCashierData>(aItem);
    case TMirrorKind::Common: return bareOf<TCommonData>(aItem);
    case TMirrorKind::Upjang: return bareOf<TUpjangData>(aItem);
    case TMirrorKind::Goods: return bareOf<TGoodsData>(aItem);
    case TMirrorKind::MenuGroup: return bareOf<TMenuGroupData>(aItem);
    case TMirrorKind::MenuSub: return bareOf<TMenuSubGroupData>(aItem);
    case TMirrorKind::Menu: return bareOf<TMenuData>(aItem);
    // BuildMirrorBytes swaps the two Pay columns first, so item 0 is the name (quoted) and item 1
    // the code (bare).
    case TMirrorKind::Pay: return aItem == 1;  // name, code
    case TMirrorKind::Calendar: return bareOf<TCalendarData>(aItem);
    case TMirrorKind::DC: return bareOf<TDCData>(aItem);
    case TMirrorKind::EtcDC: return bareOf<TEtcDCData>(aItem);
    case TMirrorKind::Company: return false;
    }
    return false;
}

std::string FormatMirrorProblem(const TMirrorProblem& aProblem)
{
    std::string out = aProblem.File;
    if (aProblem.Line > 0) out += " line " + std::to_string(aProblem.Line);
    return out + ": " + aProblem.Message;
}

namespace {

// Fast path when there is nothing to escape. Otherwise each tab, CR, LF and backslash becomes two
// characters, so a value can never split a field or a line, and the escaped backslash keeps
// UnescapeMirrorValue unambiguous.
void appendEscaped(std::string& aOut, std::string_view aValue)
{
    if (aValue.find_first_of("\t\r\n\\") == std::string_view::npos) {
        aOut += aValue;
        return;
    }
    for (char c : aValue) {
        switch (c) {
        case '\t': aOut += "\\t"; break;
        case '\r': aOut += "\\r"; break;
        case '\n': aOut += "\\n"; break;
        case '\\': aOut += "\\\\"; break;
        default: aOut += c;
        }
    }
}

}  // namespace

std::string EscapeMirrorValue(std::string_view aValue)
{
    std::string out;
    // The extra 8 bytes are headroom for a few escapes.
    out.reserve(aValue.size() + 8);
    appendEscaped(out, aValue);
    return out;
}

// Bare fields are trimmed and written unquoted; others are wrapped in single quotes untrimmed, so
// the reader's trim-then-unquote keeps their inner blanks. Every field, the last one included, is
// followed by a TAB, which is why the reader treats text after the last TAB as stray.
void TMirrorLineWriter::Field(int aItem, std::string_view aValue)
{
    if (MirrorFieldBare(kind_, aItem)) {
        appendEscaped(line_, Trim(aValue));
    } else {
        line_ += '\'';
        appendEscaped(line_, aValue);
        line_ += '\'';
    }
    line_ += '\t';
}

// Returns false only when the CP949 output holds a full-width '?' and decoding it back does not
// give the original line, so a real full-width '?' in the data is not flagged. line_ is cleared so
// the writer can take the next row.
bool TMirrorLineWriter::EndLine(std::string& aOut)
{
    line_ += "\r\n";
    bool exact = true;
    if (IsAscii(line_)) {
        aOut += line_;
    } else {
        const std::string cp = ToCp949(line_);
        // The full-width '?' stands for a character CP949 cannot hold.
        exact = cp.find("\xA3\xBF") == std::string::npos || FromCp949(cp) == line_;
        aOut += cp;
    }
    line_.clear();
    return exact;
}

// Inverse of appendEscaped. An unknown escape such as "\x", or a lone trailing backslash, is
// copied through unchanged.
std::string UnescapeMirrorValue(std::string_view aValue)
{
    std::string out;
    out.reserve(aValue.size());
    for (std::size_t i = 0; i < aValue.size(); ++i) {
        const char c = aValue[i];
        if (c == '\\' && i + 1 < aValue.size()) {
            const char n = aValue[i + 1];
            if (n == 't') { out += '\t'; ++i; continue; }
            if (n == 'r') { out += '\r'; ++i; continue; }
            if (n == 'n') { out += '\n'; ++i; continue; }
            if (n == '\\') { out += '\\'; ++i; continue; }
        }
        out += c;
    }
    return out;
}

TFileAccess MirrorFileAccess(TMirrorKind aKind)
{
    // The Cashier file, which carries the password column, is the only one written OwnerOnly.
    return aKind == TMirrorKind::Cashier ? TFileAccess::OwnerOnly : TFileAccess::Shared;
}

std::string BuildMirrorBytes(TMirrorKind aKind, const TMirrorRows& aRows, const TPasswordHook& aScramble,
                             std::vector<TMirrorProblem>* aProblems)
{
    const std::string file(MirrorFileName(aKind));
    const int fields = MirrorFieldCount(aKind);
    auto report = [&](int aRow, std::string aMessage) {
        if (aProblems) aProblems->push_back({file, aRow, std::move(aMessage)});
    };
    std::string out;
    TMirrorLineWriter line(aKind);
    std::vector<const std::string*> values(static_cast<std::size_t>(fields));
    static const std::string kEmpty;
    // Estimate per value: its bytes plus two quotes and a TAB, then CR LF per row.
    std::size_t reserve = 0;
    for (const auto& row : aRows)
        for (const auto& v : row) reserve += v.size() + 3;
    out.reserve(reserve + aRows.size() * 2);

    int rowNo = 0;
    for (const auto& row : aRows) {
        ++rowNo;
        // Rows are numbered from 1. Short rows are padded with empty values, and columns past the
        // field count are dropped.
        if (static_cast<int>(row.size()) != fields)
            report(rowNo, std::to_string(row.size()) + " columns, expected " + std::to_string(fields) +
                              (static_cast<int>(row.size()) < fields ? " (missing ones written empty)"
                                                                      : " (extra ones not written)"));
        // Pointers let the Pay swap happen without copying strings; kEmpty is static so its
        // address stays valid for every row.
        for (int i = 0; i < fields; ++i)
            values[static_cast<std::size_t>(i)] = i < static_cast<int>(row.size()) ? &row[static_cast<std::size_t>(i)] : &kEmpty;
        if (aKind == TMirrorKind::Pay) std::swap(values[0], values[1]);  // server [code, name], file name first

        for (int i = 0; i < fields; ++i) {
            std::string_view v = *values[static_cast<std::size_t>(i)];
            std::string scrambled;
            // Only the Cashier password column is scrambled, and only when a hook is set.
            // scrambled lives inside the loop body so v still views it when Field runs.
            if (aKind == TMirrorKind::Cashier && i == CashierItem::Password && aScramble) {
                scrambled = aScramble(std::string(v));
                v = scrambled;
            }
            line.Field(i, v);
        }
        if (!line.EndLine(out)) report(rowNo, "a character CP949 cannot hold was written as a full-width '?'");
    }
    return out;
}

// Builds the whole file in memory, then writes it with a single WriteFileAtomically call using the
// kind's access. The return value is that call's result; problems found while building do not make
// it false.
bool WriteMirrorFile(const std::filesystem::path& aFolder, TMirrorKind aKind, const TMirrorRows& aRows,
                     const TPasswordHook& aScramble, std::vector<TMirrorProblem>* aProblems, std::string* aError)
{
    const std::string bytes = BuildMirrorBytes(aKind, aRows, aScramble, aProblems);
    return WriteFileAtomically(aFolder / std::string(MirrorFileName(aKind)), bytes, MirrorFileAccess(aKind), aError);
}

// ---------------------------------------------------------------------------
// Reading

TMirrorReader::TMirrorReader(std::string_view aBytes, std::string aFileName, int aExpectedFields,
                             std::vector<TMirrorProblem>* aProblems)
    : bytes_(aBytes), file_(std::move(aFileName)), expected_(aExpectedFields), problems_(aProblems)
{
    // Keeps at least one slot even when aExpectedFields is 0 or negative. An expected count of 0
    // or less turns off the field-count check in Next.
    const auto n = static_cast<std::size_t>(std::max(aExpectedFields, 1));
    raw_.reserve(n + 4);
    pieces_.resize(n);
    owned_.resize(n);
}

std::size_t TMirrorReader::CountLines(std::string_view aBytes)
{
    // Counts LF bytes plus one, so "a\nb\n" gives 3 because the trailing newline starts a final
    // empty line. CR-only line ends are not counted.
    std::size_t lines = 1;
    const char* p = aBytes.data();
    const char* const end = p + aBytes.size();
    while (p < end && (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))))) ++lines, ++p;
    return lines;
}

void TMirrorReader::report(std::string aMessage)
{
    if (problems_) problems_->push_back({file_, lineNo_, std::move(aMessage)});
}

// Cuts one line into raw_ (one piece per TAB) and returns what follows the
// last TAB in aTail. CR LF, LF and a lone CR end a line. One pass over the
// bytes, sixteen at a time where SSE2 is there, noting per piece whether it
// holds a byte >= 0x80 or a backslash, so plain ASCII pieces need no second look.
bool TMirrorReader::cutLine(std::string_view& aTail)
{
    const char* const base = bytes_.data();
    const std::size_t size = bytes_.size();
    if (pos_ >= size) return false;
    raw_.clear();
    std::size_t p = pos_;
    std::size_t pieceStart = p;
    bool high = false, backslash = false;
    // Sets aTail to the open piece. It then advances pos_ past CR LF as a unit, and otherwise past
    // the single byte, so a lone CR and a lone LF each end a line.
    auto endLine = [&](std::size_t aAt) {
        aTail = std::string_view(base + pieceStart, aAt - pieceStart);
        pos_ = (base[aAt] == '\r' && aAt + 1 < size && base[aAt + 1] == '\n') ? aAt + 2 : aAt + 1;
        return true;
    };
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi8('\t'), lf = _mm_set1_epi8('\n'), cr = _mm_set1_epi8('\r'),
                  bsl = _mm_set1_epi8('\\');
    // Handles only whole 16-byte blocks. The scalar loop below finishes the rest, carrying over
    // pieceStart, high and backslash.
    while (p + 16 <= size) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(base + p));
        const unsigned tabs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, tab)));
        const unsigned eols =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, lf), _mm_cmpeq_epi8(v, cr))));
        const unsigned highs = static_cast<unsigned>(_mm_movemask_epi8(v));
        const unsigned slashes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, bsl)));
        unsigned stops = tabs | eols;
        unsigned from = 0;  // first bit of the chunk that belongs to the current piece
        while (stops) {
            const unsigned i = static_cast<unsigned>(__builtin_ctz(stops));
            // Mask of bits from through i-1, the piece's bytes inside this chunk. For example
            // from=3, i=7 gives 0x7F & ~0x07 = 0x78, which is bits 3 to 6.
            const unsigned range = ((1u << i) - 1u) & ~((1u << from) - 1u);
            high |= (highs & range) != 0;
            backslash |= (slashes & range) != 0;
            // A stop that is not a TAB is CR or LF.
            if (!(tabs & (1u << i))) return endLine(p + i);
            raw_.push_back({base + pieceStart, p + i - pieceStart, high, backslash});
            pieceStart = p + i + 1;
            high = backslash = false;
            from = i + 1;
            // Clears the lowest set bit to move to the next stop.
            stops &= stops - 1;
        }
        // Bytes from `from` to 15 still belong to the open piece. from reaches 16 when byte 15 was
        // a TAB, leaving nothing.
        const unsigned rest = from >= 16 ? 0u : (0xFFFFu & ~((1u << from) - 1u));
        high |= (highs & rest) != 0;
        backslash |= (slashes & rest) != 0;
        p += 16;
    }
#endif
    for (; p < size; ++p) {
        const auto c = static_cast<unsigned char>(base[p]);
        if (c == '\t') {
            raw_.push_back({base + pieceStart, p - pieceStart, high, backslash});
            pieceStart = p + 1;
            high = backslash = false;
        } else if (c == '\n' || c == '\r') {
            return endLine(p);
        } else {
            high |= c >= 0x80;
            backslash |= c == '\\';
        }
    }
    // The last line had no line end, so what is left becomes the tail, and pos_ = size makes the
    // next call return false.
    aTail = std::string_view(base + pieceStart, size - pieceStart);
    pos_ = size;
    return true;
}

bool TMirrorReader::Next()
{
    std::string_view tailRaw;
    while (cutLine(tailRaw)) {
        ++lineNo_;
        const std::string_view tail = Trim(tailRaw);
        // The tail has already been trimmed, so a line with only blanks and no TAB is skipped here
        // too and still advances lineNo_.
        if (raw_.empty() && tail.empty()) {
            report("empty line skipped");
            continue;
        }
        if (!tail.empty()) report("text after the last TAB ignored (" + std::to_string(tail.size()) + " bytes)");
        count_ = raw_.size();
        if (expected_ > 0 && static_cast<int>(count_) != expected_)
            report(std::to_string(count_) + " fields, expected " + std::to_string(expected_) +
                   (static_cast<int>(count_) < expected_ ? " (missing items keep their defaults)"
                                                         : " (extra fields ignored)"));
        // pieces_ and owned_ only ever grow, so their buffers are reused from line to line.
        if (pieces_.size() < count_) {
            pieces_.resize(count_);
            owned_.resize(count_);
        }
        for (std::size_t i = 0; i < count_; ++i) {
            TMirrorPiece& piece = pieces_[i];
            const RawPiece& raw = raw_[i];
            std::string_view v(raw.begin, raw.size);
            // Trim blanks (the common piece has none: two byte tests).
            if (!v.empty() && (v.front() == ' ' || v.back() == ' ')) v = Trim(v);
            piece.Owned = nullptr;
            // An empty or all-blank piece is not Present. A quoted '' still counts as Present with
            // empty Text, because the quotes are stripped only after this test.
            if (v.empty()) {
                piece.Present = false;
                piece.Text = {};
                continue;
            }
            piece.Present = true;
            // Strips one pair of quotes, and only when there are at least two characters, so a
            // lone "'" stays as it is.
            if (v.size() > 1 && v.front() == '\'' && v.back() == '\'') v = v.substr(1, v.size() - 2);
            // Pieces with no high bytes and no backslashes view bytes_ directly, with no copy.
            if (!raw.high && !raw.backslash) {
                piece.Text = v;
                continue;
            }
            std::string& own = owned_[i];
            if (raw.backslash) own = UnescapeMirrorValue(v);
            else own.assign(v.data(), v.size());
            if (raw.high) {
                bool bad = false;
                own = FromCp949(own, &bad);
                if (bad) report("field " + std::to_string(i) + " is not valid CP949 (kept with U+FFFD)");
            }
            // Owned and Text point into owned_[i], which the next call to Next overwrites.
            piece.Text = own;
            piece.Owned = &own;
        }
        return true;
    }
    return false;
}

// Produces one entry per non-empty line. The name is trimmed, and the code is parsed only when the
// second field is present; otherwise Code keeps its default.
std::vector<TMirrorPayEntry> ParsePayFile(std::string_view aBytes, std::vector<TMirrorProblem>* aProblems)
{
    std::vector<TMirrorPayEntry> out;
    TMirrorReader reader(aBytes, std::string(MirrorFileName(TMirrorKind::Pay)), 2, aProblems);
    while (reader.Next()) {
        TMirrorPayEntry entry;
        if (reader.FieldCount() >= 1) entry.Name = TrimCopy(reader.Piece(0).Text);
        if (reader.FieldCount() >= 2 && reader.Piece(1).Present) {
            const std::string_view code = reader.Piece(1).Text;
            entry.Code = StringToInteger(code);
            // Text such as "abc" parses to 0 and is reported, while "0" itself is not.
            if (entry.Code == 0 && Trim(code) != "0" && aProblems)
                aProblems->push_back({std::string(MirrorFileName(TMirrorKind::Pay)), reader.LineNumber(),
                                      "tender code is not a number (read as 0)"});
        }
        out.push_back(std::move(entry));
    }
    return out;
}

std::vector<std::string> ParseCompanyFile(std::string_view aBytes, std::vector<TMirrorProblem>* aProblems)
{
    std::vector<std::string> out(8);
    TMirrorReader reader(aBytes, std::string(MirrorFileName(TMirrorKind::Company)), 8, aProblems);
    if (reader.Next()) {
        const int n = std::min(reader.FieldCount(), 8);
        for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = TrimCopy(reader.Piece(i).Text);
    } else if (aProblems) {
        aProblems->push_back({std::string(MirrorFileName(TMirrorKind::Company)), 0, "no company line"});
    }
    return out;
}

}  // namespace pos
