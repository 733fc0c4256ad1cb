/*
 * Builds the item tickets of a stored bill. ItemTicketsOf returns nothing for a sale type other
 * than 0, a cancelled bill, or printers without a ticket printer. Otherwise TLineTickets turns
 * each line with a count into one ticket per unit, each carrying 15 values. A ski package or camp
 * line with components instead gives, per unit, one ticket for each component that has a ticket
 * kind, with that component's outlet, amount and menu code.
 */
#include "sales/printing/ItemTickets.h"

#include "core/Currency.h"
#include "core/IdentityNumbers.h"
#include "core/TerminalContext.h"
#include "core/TextHelpers.h"
#include "sales/SaleList.h"
#include "sales/recording/Settlement.h"
#include "store/MasterStore.h"

#include <cstdio>

namespace pos {
namespace {

std::string seq4(int aSeq)
{
    char buf[16];
    // Pads to four digits, so 7 becomes "0007"; larger numbers keep all their digits.
    std::snprintf(buf, sizeof buf, "%04d", aSeq);
    return buf;
}

// Formats the amount's truncWon value with thousands grouping and the won suffix.
std::string won(Currency aAmount) { return FormatThousands(Currency(aAmount.truncWon())) + "원"; }

// One line's tickets, each unit alike.
class TLineTickets {
public:
    TLineTickets(const TTerminalContext& aContext, const TMasterStore& aStore, const std::string& aHeader,
                 bool aMerge, std::vector<TItemTicket>& aOut)
        : ctx_(aContext), store_(aStore), header_(aHeader), merge_(aMerge), out_(aOut)
    {
    }

    void Add(const TStoredLine& aStored)
    {
        const TSaleList& line = *aStored.line;
        // The count's absolute value is used, so a negative count still gives one ticket per unit.
        const std::int64_t units = line.SaleCount.abs().truncWon();
        const std::vector<std::string> values = valuesOf(aStored);
        // A component line with no stored components falls through to plain per-line tickets.
        if (isComponentLine(line) && !aStored.components.empty()) {
            const bool camp = line.UpjangCode == ctx_.gsUpjangSkiCamp;
            for (const TStoredComponent& component : aStored.components) {
                const std::string kind = componentTicketKind(component);
                if (kind.empty()) continue;
                std::vector<std::string> ticket = values;
                // Value 1 is the component's outlet name, 6 its amount (camp only; package tickets
                // show "0원"), and 7 its menu code.
                ticket[1] = store_.GetUpjangName(component.upjangCode);
                ticket[6] = camp ? won(component.unitAmt) : "0원";
                ticket[7] = component.menuCode;
                // For example, 2 units of a package with 3 ticketed components give 6 tickets.
                for (std::int64_t i = 0; i < units; ++i) push(kind, ticket);
            }
            return;
        }
        // A plain line takes its own ticket type for every unit.
        for (std::int64_t i = 0; i < units; ++i) push(line.TicketType, values);
    }

private:
    bool isComponentLine(const TSaleList& aLine) const
    {
        return ctx_.gbSki && (aLine.UpjangCode == ctx_.gsUpjangSkiPackage || aLine.UpjangCode == ctx_.gsUpjangSkiCamp);
    }

    // The lift component gives the lift pass; another component a ticket of
    // its own goods' kind, and none where its goods print no ticket (a bus
    // or rental printed as a lift pass would pass the gate as one). The bus
    // component is the travel agency's coach at its fare: the shuttle desk's
    // own ticket of those goods is no ticket for it.
    std::string componentTicketKind(const TStoredComponent& aComponent) const
    {
        if (aComponent.upjangCode == ctx_.gsUpjangLift) return ctx_.gsTicketTypeLift;
        // The package bus component never gets a ticket.
        if (aComponent.upjangCode == ctx_.gsUpjangSkiPackageBus) return {};
        const int row = store_.GetGoodsDataIndex(aComponent.upjangCode, aComponent.menuCode);
        // Goods missing from the master give no ticket.
        if (row < 0) return {};
        const std::string& kind = store_.glGoodsData[static_cast<std::size_t>(row)].TicketType;
        // A ticket type equal to gsTicketPrtYNNone means the goods print no ticket.
        return kind == ctx_.gsTicketPrtYNNone ? std::string() : kind;
    }

    bool skiTicketOutlet() const
    {
        // The secret code prints only at a ski terminal whose first outlet record has TicketPrtYN
        // set.
        return ctx_.gbSki && !store_.glUpjangData.empty() && store_.glUpjangData.front().TicketPrtYN;
    }

    std::vector<std::string> valuesOf(const TStoredLine& aStored) const
    {
        const TSaleList& line = *aStored.line;
        const std::string& rowGuest = aStored.guestType;
        const bool employee = rowGuest == ctx_.gsGuestTypeEmpContract || rowGuest == ctx_.gsGuestTypeEmpAlways;
        // Both employee guest types are looked up as gsGuestTypeEmp, while value 10 keeps the
        // line's raw GuestType.
        const std::string guest = employee ? ctx_.gsGuestTypeEmp : rowGuest;
        // A pre-sale ticket carries the sale date instead of today.
        const std::string date = ctx_.gbPreSale ? ctx_.gsSaleDate : ctx_.gsToday;
        // Integer division on whole won: a sale of 10000 over 3 units gives 3333 per ticket.
        const Currency unitSale = Currency(aStored.sale.truncWon() / line.SaleCount.abs().truncWon());
        const std::string& addNo = aStored.memberAddNo;
        // The header is cut to 29 characters, then "-" and the line's sequence plus one (seq 0
        // gives "-0001"). Merged tickets all get "-0000".
        return {
            CopyStr(header_, 1, 29) + "-" + seq4(merge_ ? 0 : aStored.seq + 1),
            store_.GetUpjangName(line.UpjangCode),
            store_.GetCommonData(ctx_.gsCommonTicketKind, line.TicketKind, 2),
            date,
            line.MenuName,
            store_.GetCommonData(ctx_.gsCommonGuestType, guest, 2),
            won(unitSale),
            line.MenuCode,
            std::to_string(line.DCRate) + "%",
            line.GuestType,
            store_.GetCommonData(ctx_.gsCommonGuestType, guest, 7),
            addNo.empty() ? aStored.acceptMemberNo : TicketMemberNo(addNo),
            line.MemberName,
            skiTicketOutlet() ? store_.GetSecretCode(date) : std::string(),
            store_.GetCommonData(ctx_.gsCommonTicketKind, line.TicketKind, 4),
        };
    }

    void push(const std::string& aKind, const std::vector<std::string>& aValues)
    {
        // Every ticket carries the merge flag, so the queue merges it instead of adding it.
        out_.push_back({aKind, aValues, merge_});
    }

    const TTerminalContext& ctx_;
    const TMasterStore& store_;
    const std::string& header_;
    bool merge_;
    std::vector<TItemTicket>& out_;
};

}  // namespace

bool PrintsItemTickets(const TPrinters& aPrinters)
{
    // Item tickets print when printer 1 is a TSP700, Boca or Flotec, or printer 2 is a TSP600 or
    // TSP700.
    return aPrinters.Is1(TPrinterType::ptTSP700) || aPrinters.Is1(TPrinterType::ptBoca) ||
           aPrinters.Is1(TPrinterType::ptFlotec) || aPrinters.Is2(TPrinterType::ptTSP600) ||
           aPrinters.Is2(TPrinterType::ptTSP700);
}

std::string TicketMemberNo(const std::string& aNumber)
{
    // A number that fails CheckIDNo prints as given. Otherwise it keeps its first 7 characters,
    // shows five X, then its 13th character.
    if (!CheckIDNo(aNumber)) return aNumber;
    return aNumber.substr(0, 7) + "XXXXX" + aNumber.substr(12, 1);
}

std::vector<TItemTicket> ItemTicketsOf(const TTerminalContext& aContext, const TMasterStore& aStore,
                                       TPrinters aPrinters, const TStoredBill& aBill, const std::string& aHeader)
{
    std::vector<TItemTicket> tickets;
    if (aContext.giSaleGubun != 0 || aBill.cancelled || !PrintsItemTickets(aPrinters)) return tickets;
    // GroupTicketDown decides whether this bill's tickets are merged into existing ones.
    TLineTickets composer(aContext, aStore, aHeader, aBill.commands.GroupTicketDown(), tickets);
    for (const TStoredLine& stored : aBill.sale.lines)
        if (stored.line != nullptr && stored.line->SaleCount != Currency()) composer.Add(stored);
    return tickets;
}

}  // namespace pos
