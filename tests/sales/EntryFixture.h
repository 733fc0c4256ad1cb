/*
 * Extends SaleFixture with menu groups, menu buttons, a TSaleNavigator and a TItemEntry that share
 * the fixture's context, store, bill and dialogs. The item entry gets two callbacks. The
 * open-price callback counts each question in openPriceAsked and answers from ScriptedOpenPrices.
 * The card-number callback maps typed text through cardNumbers and passes unknown text through
 * unchanged. typeCode and confirmCount fill the entry fields and call CodeEnter or CountEnter, the
 * way the code and quantity fields do.
 */
#pragma once
// The small resort of SaleFixture with menu groups and menu buttons, the
// navigator over them and item entry with scripted open prices and card
// numbers.

#include "SaleFixture.h"
#include "sales/ItemEntry.h"
#include "sales/SaleNavigator.h"

#include <deque>
#include <map>

namespace pos::test {

// Counts member-card and credit-card reads so tests can check which reader was triggered. It never
// adds a ski sale list, and it answers the ski package screen with skiPackageOk, so a test can
// refuse it by setting that field to false.
struct RecordingEntryHooks : TEntryHooks {
    int memberCards = 0, creditCards = 0;
    bool skiPackageOk = true;
    void MemberCardRead() override { ++memberCards; }
    void CreditCardRead() override { ++creditCards; }
    bool AddSkiSaleList(TSaleBill&, std::int64_t, std::optional<Currency>) override { return false; }
    bool SkiPackageScreen() override { return skiPackageOk; }
};

// The open-price screen, answered from a script; none left cancels.
struct ScriptedOpenPrices {
    struct OpenPrice {
        Currency price;  // -1 cancels
        // The correction handed back with the price; Ask replaces it with zero whenever the price
        // is negative.
        std::int64_t correctAmt;
    };
    std::deque<OpenPrice> prices;
    // Pops one scripted answer per call. An empty script and a negative price both give a zero
    // correction, so a cancelled screen never passes a correction on. Example: the script {5000,
    // 1} returns 5000 with aCorrectAmt 1, and the next call returns -1 with 0.
    Currency Ask(std::int64_t& aCorrectAmt)
    {
        if (prices.empty()) {
            aCorrectAmt = 0;
            return Currency(-1);
        }
        const OpenPrice p = prices.front();
        prices.pop_front();
        aCorrectAmt = p.price < Currency(0) ? 0 : p.correctAmt;
        return p.price;
    }
};

class EntryFixture : public SaleFixture {
protected:
    // navigator and entry are declared after now, cardNumbers, openPrices and entryHooks, so those
    // are built before the lambdas and references that use them; reordering the fields would hand
    // over unconstructed objects.
    EntryFixture()
        : navigator(context, store, 5, 25),
          entry(context, store, bill, navigator, dialogs, entryHooks,
                [this](const std::string&, const std::string&, Currency, std::int64_t& c, const std::string&) {
                    ++openPriceAsked;
                    return openPrices.Ask(c);
                },
                [this](const std::string& text, std::int64_t& count) {
                    // The card-number callback always reports a count of zero, whatever text it
                    // maps.
                    count = 0;
                    const auto found = cardNumbers.find(text);
                    return found == cardNumbers.end() ? text : found->second;
                })
    {
        // The navigator's clock reads the fixture's now, so a test changes the time by assigning
        // now in the same four-digit form as the menus' from and to hours.
        navigator.Now = [this] { return now; };
        addGroup("3101", "10", "식사");
        addGroup("3101", "20", "음료");
        addGroup("3102", "10", "주류");
        addMenu("3101", "10", "1001", "김치찌개");
        addMenu("3101", "10", "1002", "비빔밥");
        addMenu("3101", "20", "1003", "식혜");
        addMenu("3102", "10", "2001", "생맥주");
        // Goods for 1001, 1002 and 2001 already come from SaleFixture; only 1003 needs its own
        // record here.
        addGoods("3101", "1003", "식혜", "4000");
    }

    void addGroup(const std::string& upjang, const std::string& no, const std::string& name)
    {
        // Columns 0 to 2 of a new menu-group row hold the outlet, the group number and the name.
        const int row = store.AddMenuGroupData();
        store.SetMenuGroupData(row, 0, upjang);
        store.SetMenuGroupData(row, 1, no);
        store.SetMenuGroupData(row, 2, name);
    }

    int addMenu(const std::string& upjang, const std::string& group, const std::string& code, const std::string& name,
                const std::string& from = "0000", const std::string& to = "2359")
    {
        // A menu row takes its group in column 1, its code in column 3, and its from and to hours
        // in columns 8 and 9. The defaults cover the whole day, and the row is returned so a test
        // can change it afterwards.
        const int row = store.AddMenuData();
        store.SetMenuData(row, 0, upjang);
        store.SetMenuData(row, 1, group);
        store.SetMenuData(row, 3, code);
        store.SetMenuData(row, 4, "1");
        store.SetMenuData(row, 5, "1");
        store.SetMenuData(row, 6, name);
        store.SetMenuData(row, 8, from);
        store.SetMenuData(row, 9, to);
        return row;
    }

    void setOpenPrice(const std::string& code)
    {
        // Flags every goods record with this code, in any outlet, as open-priced.
        for (auto& g : store.glGoodsData)
            if (g.MenuCode == code) g.OpenCodeYN = true;
    }

    // Types text into the code field and presses Enter.
    TEntryOutcome typeCode(const std::string& text)
    {
        bill.entry.menuCode = text;
        bill.entry.menuSelect = false;
        return entry.CodeEnter();
    }

    // Confirms quantity q in the quantity field.
    TEntryOutcome confirmCount(int q = 1)
    {
        bill.entry.saleCount = Currency(q);
        return entry.CountEnter();
    }

    std::string now = "1200";
    std::map<std::string, std::string> cardNumbers;
    // Counts every open-price question, including those asked after the script ran out.
    int openPriceAsked = 0;
    ScriptedOpenPrices openPrices;
    RecordingEntryHooks entryHooks;
    TSaleNavigator navigator;
    TItemEntry entry;
};

}  // namespace pos::test
