/*
 * Composes the text of payment slips: the credit card slip in company and customer copies, and
 * signature slips for room, locker, group and credit tenders. Each per-tender function fills label
 * and value pairs and hands them to SignatureSlipLines, which lays them out enlarged and closes
 * with a signature rule, blank space and a rule. Values are cut or wrapped by their CP949 width so
 * that every line fits the receipt width.
 */
#include "sales/receipt/PaySlips.h"

#include "core/Codec.h"
#include "core/DateHelpers.h"
#include "core/TextHelpers.h"
#include "payment/PayLines.h"
#include "sales/receipt/ReceiptFormat.h"
#include "sales/receipt/TaxBlock.h"

#include <utility>

namespace pos {
namespace {

// "    %s : ".
std::string slipHead(std::string_view aLabel) { return "    " + std::string(aLabel) + " : "; }

// "    %s : %-s", the value cut so that the line stays 42 columns wide.
std::string slipItem(std::string_view aLabel, std::string_view aValue)
{
    const std::string head = slipHead(aLabel);
    // Korean characters count two columns: the head for "승인번호" is 4 + 8 + 3 = 15 columns, leaving
    // 27 for the value.
    return head + Cut(aValue, kReceiptWidth - Cp949Width(head));
}

std::string instalment(const std::string& aHalbuMonth)
{
    // Any month text starting with "0" prints as a lump sum ("00" gives 일시불); "12" gives "12 할부".
    return aHalbuMonth.starts_with("0") ? std::string("일시불") : aHalbuMonth + " 할부";
}

// The approved amount with the VAT it holds, a tenth of the supply value.
// Where the two do not fit one line (from a hundred million won on) the VAT
// goes on the next line under the amount: cut, it would print a wrong
// figure.
std::vector<std::string> approvedAmountLines(Currency aAmount, bool aNoVat)
{
    const std::string amount = Amount(aAmount) + "원";
    if (aNoVat) return {slipItem("승인금액", amount)};
    const std::string head = slipHead("승인금액");
    // The VAT is the amount less SupplyOf it, so amount and VAT figures stay consistent.
    const std::string vat = "(VAT " + Amount(aAmount - SupplyOf(aAmount)) + "포함)";
    if (Cp949Width(head + amount + vat) <= kReceiptWidth) return {head + amount + vat};
    // The second line is indented by the head's width so the VAT sits under the amount.
    return {head + amount, std::string(static_cast<std::size_t>(Cp949Width(head)), ' ') + vat};
}

std::string approvalDate(const std::string& aAgreeDate)
{
    // Only the first eight digits of the approval date are kept and formatted with '-' as
    // separator.
    return DateToString(GetOnlyNumber(aAgreeDate).substr(0, 8), '-');
}


}  // namespace

std::vector<std::string> SignatureSlipLines(std::string_view aTenderName, const std::vector<TSlipField>& aFields)
{
    std::vector<std::string> lines{"{X}[" + std::string(aTenderName) + "]{S}"};
    // Enlarged, a line holds 21 columns: the label, ": " and 10 for the
    // value. A longer value (a guest with their party) goes on under the
    // value column rather than being cut.
    constexpr int kLabel = 9;
    constexpr int kValue = 10;
    for (const auto& [label, value] : aFields) {
        const std::vector<std::string> pieces = WrapColumns(value, kValue);
        // The first wrapped piece shares the label's row; later pieces are indented by the label
        // width plus ": " so they line up under the value.
        lines.push_back("{X}" + LeftIn(label, kLabel) + ": " + LeftIn(pieces.front(), kValue) + "{S}");
        for (std::size_t i = 1; i < pieces.size(); ++i)
            lines.push_back("{X}" + std::string(kLabel + 2, ' ') + LeftIn(pieces[i], kValue) + "{S}");
    }
    lines.push_back(SignatureRule());
    // Five blank lines leave room for the signature above the closing rule.
    lines.insert(lines.end(), 5, std::string());
    lines.push_back(Rule('='));
    return lines;
}

std::vector<std::string> CardSlipLines(const TPayCardList& aLine, TSlipCopy aCopy, const TCardSlipStyle& aStyle,
                                       const std::string& aHeader, const std::string& aOutletName)
{
    const bool company = aCopy == TSlipCopy::Company;
    const std::string title = std::string("신용카드 ") + (aStyle.approval ? "승인" : "취소") + "전표";
    const std::string copy = company ? "(회사용)" : "(고객용)";
    // In ticket form the title and copy are centred on one line; otherwise the title is enlarged
    // and the copy follows.
    std::vector<std::string> lines{
        aStyle.ticketForm ? StringCenterAlign("[" + title + "] " + copy, kReceiptWidth, false)
                          : "{Z}" + title + "{S}" + copy,
        "",
        aHeader,
        Rule('='),
        "",
        slipItem("품　　목", aOutletName + " 이용료"),
        slipItem("카드종류", aLine.BankName + "(" + aLine.CompanyName + ")"),
        slipItem("카드번호", MaskedCardNo(aLine.CardNo)),
    };
    // The expiry date appears only on the company copy.
    if (company) lines.push_back(slipItem("유효기간", aLine.VaildThru));
    lines.push_back(slipItem("승인일자", approvalDate(aLine.AgreeDate)));
    lines.push_back(slipItem("할부기간", instalment(aLine.HalbuMonth)));
    for (std::string& line : approvedAmountLines(aLine.Amt, aStyle.noVat)) lines.push_back(std::move(line));
    lines.push_back(slipItem("승인번호", aLine.AgreeNo));
    lines.push_back(slipItem("가맹번호", aLine.CardJoinNo));
    lines.emplace_back();
    // A company copy of an unsigned card gets a signature line with three blank lines in ticket
    // form, four otherwise.
    if (company && !aLine.SignYN) {
        lines.push_back(SignatureRule());
        lines.insert(lines.end(), aStyle.ticketForm ? 3 : 4, std::string());
    }
    lines.push_back(Rule('='));
    return lines;
}

std::vector<std::string> RoomSignatureSlip(const TPayRoomList& aLine, std::string_view aTenderName)
{
    return SignatureSlipLines(aTenderName, {{"객실번호", aLine.RoomNo},
                                       {"회원번호", aLine.MemberNo},
                                       {"회원성명", aLine.MemberName},
                                       {"투숙객명", aLine.ComeName}});
}

std::vector<std::string> LockerSignatureSlip(const TPayLockerList& aLine, std::string_view aTenderName)
{
    return SignatureSlipLines(aTenderName, {{"락카번호", aLine.LockerNo},
                                       {"회원번호", aLine.MemberNo},
                                       {"내장객명", aLine.ComeName}});
}

std::vector<std::string> EventSignatureSlip(const TPayEventList& aLine, std::string_view aTenderName)
{
    return SignatureSlipLines(aTenderName, {{"연회번호", aLine.EventNo}, {"연 회 명", aLine.EventName}});
}

std::vector<std::string> CreditSignatureSlip(const TPayCreditList& aLine, std::string_view aTenderName)
{
    return SignatureSlipLines(aTenderName, {{"우대번호", aLine.MemberNo}, {"회원성명", aLine.CustName}});
}

}  // namespace pos
