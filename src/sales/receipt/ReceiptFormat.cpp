/*
 * Builds the fixed-width text lines of receipts and slips, measuring every width in CP949 columns
 * through the text helpers. ColumnsLine is the shared core: ItemLine and TenderLine give it a left
 * text and right-aligned amount columns, and ItemLines and TenderLines use WrapColumns to carry a
 * long name or detail onto indented lines. The tax, total and title formats pad fixed fields so
 * that their lines fill 42 columns. SplitLines and JoinLines convert between a carriage-return
 * text and its lines. No function keeps state.
 */
#include "sales/receipt/ReceiptFormat.h"

#include "cards/CardRules.h"
#include "core/Codec.h"
#include "core/TextHelpers.h"

#include <algorithm>

namespace pos {

std::string Rule(char aChar) { return std::string(kReceiptWidth, aChar); }

std::string LeftIn(std::string_view aText, int aWidth) { return RPad(aText, aWidth); }
std::string RightIn(std::string_view aText, int aWidth) { return LPad(aText, aWidth); }
std::string Cut(std::string_view aText, int aWidth) { return CopyStr(aText, 1, aWidth); }

std::string Amount(Currency aValue) { return FormatThousands(aValue); }

// Only the sign of aSign counts: -5000 with sign 1 gives 5000, and 5000 with sign -1 gives -5000;
// a sign of 0 counts as positive.
Currency BillSigned(Currency aAmount, std::int64_t aSign) { return aSign < 0 ? -aAmount.abs() : aAmount.abs(); }

std::string ColumnsLine(std::string_view aLeft, int aLeftWidth, const std::vector<TColumn>& aColumns)
{
    std::string right;
    int width = aLeftWidth;
    for (const TColumn& column : aColumns) {
        width += column.width;
        // Each column is widened to its text plus one blank when the text fills or overflows its
        // column, so adjacent columns never touch.
        right += RightIn(column.text, std::max(column.width, Cp949Width(column.text) + 1));
    }
    // The left text gets whatever the columns leave. For an item line (18 + 4 + 10 + 10 = 42), a
    // 13-column total widens its column to 14; the right part becomes 28 columns, and the name
    // part is cut to 14.
    const int room = std::max(0, width - Cp949Width(right));
    return LeftIn(Cut(aLeft, room), room) + right;
}

std::vector<std::string> WrapColumns(std::string_view aText, int aColumns)
{
    // Starts with one empty line, so empty or all-blank text still yields one line, and callers
    // may read front().
    std::vector<std::string> lines{std::string()};
    std::size_t start = 0;
    while (start < aText.size()) {
        const std::size_t blank = aText.find(' ', start);
        const std::string_view word = aText.substr(start, blank == std::string_view::npos ? blank : blank - start);
        start = blank == std::string_view::npos ? aText.size() : blank + 1;
        // Consecutive blanks produce empty words, and these are skipped.
        if (word.empty()) continue;
        std::string& line = lines.back();
        // Example at 14 columns: "Grilled Salmon Steak" becomes "Grilled Salmon" (7 + 1 + 6 = 14)
        // and "Steak".
        if (!line.empty() && Cp949Width(line) + 1 + Cp949Width(word) <= aColumns) {
            line += ' ';
            line += word;
            continue;
        }
        if (!line.empty()) lines.emplace_back();
        for (std::size_t at = 0; at < word.size();) {
            const CharStep step = NextChar(word, at);
            // Breaks inside a word one character at a time. A character wider than the line still
            // goes onto an empty line, so the loop always advances.
            if (!lines.back().empty() && Cp949Width(lines.back()) + step.width > aColumns) lines.emplace_back();
            lines.back().append(word.substr(at, step.utf8Len));
            at += step.utf8Len;
        }
    }
    return lines;
}

std::string ItemLine(std::string_view aSymbol, std::string_view aName, Currency aCount, Currency aUnit)
{
    return ColumnsLine(LeftIn(aSymbol, 1) + Cut(aName, kItemNameColumns), 18,
                       {{std::to_string(aCount.truncWon()), 4}, {Amount(aUnit), 10}, {Amount(aCount * aUnit), 10}});
}

std::vector<std::string> ItemLines(std::string_view aSymbol, std::string_view aName, Currency aCount, Currency aUnit)
{
    if (Cp949Width(aName) <= kItemNameColumns) return {ItemLine(aSymbol, aName, aCount, aUnit)};
    const std::vector<std::string> pieces = WrapColumns(aName, kItemNameColumns);
    std::vector<std::string> lines{ItemLine(aSymbol, pieces.front(), aCount, aUnit)};
    // The leading blank aligns continuation lines under the name, past the one-column symbol.
    for (std::size_t i = 1; i < pieces.size(); ++i) lines.push_back(" " + pieces[i]);
    return lines;
}

std::string TitleLine(std::string_view aTitle)
{
    const std::string centred = StringCenterAlign(Cut(aTitle, 21), kReceiptWidth, true);
    // The 20 blanks guarantee that the cut yields a full 19 cells even when the centred text is
    // shorter.
    return "{X}" + Cut(centred + std::string(20, ' '), 19) + "{S}";
}

std::string LabelLine(std::string_view aLabel, std::string_view aValue)
{
    return std::string(aLabel) + " :" + RightIn(aValue, 22);
}

std::string EnglishLabelLine(std::string_view aLabel, std::string_view aValue)
{
    return LeftIn(aLabel, 19) + ":" + RightIn(aValue, 22);
}

std::string EnlargedTotalLine(std::string_view aCaption, Currency aAmount)
{
    const std::string amount = Amount(aAmount);
    if (Cp949Width(amount) > 10) return TicketTotalLine(aCaption, aAmount);
    // 8 + 3 + 10 = 21 cells, which is 42 columns at double width.
    return "{X}" + RightIn(aCaption, 8) + " : " + RightIn(amount, 10) + "{S}";
}

std::string TicketTotalLine(std::string_view aCaption, Currency aAmount)
{
    return RightIn(aCaption, 16) + "  :  " + RightIn(Amount(aAmount), 21);
}

std::string TenderLine(std::string_view aName, std::string_view aDetail, Currency aAmount)
{
    return ColumnsLine(LeftIn(Cut(aName, 10), 10) + Cut(aDetail, kTenderDetailColumns), 32, {{Amount(aAmount), 10}});
}

std::vector<std::string> TenderLines(std::string_view aName, std::string_view aDetail, Currency aAmount)
{
    if (Cp949Width(aDetail) <= kTenderDetailColumns) return {TenderLine(aName, aDetail, aAmount)};
    const std::vector<std::string> pieces = WrapColumns(aDetail, kTenderDetailColumns);
    std::vector<std::string> lines{TenderLine(aName, pieces.front(), aAmount)};
    // Ten blanks align continuation lines under the detail column.
    for (std::size_t i = 1; i < pieces.size(); ++i) lines.push_back(std::string(10, ' ') + pieces[i]);
    return lines;
}

std::string SignatureRule() { return Cut("--- 고객서명 " + std::string(kReceiptWidth, '-'), kReceiptWidth); }

std::string MaskedCardNo(std::string_view aCardNo)
{
    const std::string grouped = CardToString(aCardNo, false);
    // A number read back from the server is masked already ('*' for the
    // hidden digits): it prints the same as the whole number.
    const auto isDigit = [](char c) { return (c >= '0' && c <= '9') || c == '*'; };
    const auto digits = static_cast<std::size_t>(std::count_if(grouped.begin(), grouped.end(), isDigit));
    // The issuer prefix and the last four identify a card to its holder and
    // to the card company; nothing more is printed.
    const std::size_t keepHead = digits >= 13 ? 6 : 0;
    // For 16 digits, indices 0 to 5 and 12 to 15 show and 6 to 11 become '*'. For 8 to 12 digits,
    // only the last four show; below 8, all digits are masked.
    const std::size_t keepTail = digits >= 8 ? 4 : 0;
    std::string out;
    std::size_t index = 0;
    for (char c : grouped) {
        // Group separators are copied through and are not counted in index.
        if (!isDigit(c)) {
            out += c;
            continue;
        }
        out += (index < keepHead || index + keepTail >= digits) ? c : '*';
        ++index;
    }
    return out;
}

std::vector<std::string> SplitLines(std::string_view aText)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty text gives no lines. "a\r\rb" gives "a", "" and "b".
    while (start < aText.size()) {
        const std::size_t end = aText.find(kLineEnd, start);
        if (end == std::string_view::npos) {
            lines.emplace_back(aText.substr(start));
            break;
        }
        lines.emplace_back(aText.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string JoinLines(const std::vector<std::string>& aLines)
{
    std::string out;
    // For lines without carriage returns, SplitLines of the result returns the same lines.
    for (const std::string& line : aLines) out += line + kLineEnd;
    return out;
}

}  // namespace pos
