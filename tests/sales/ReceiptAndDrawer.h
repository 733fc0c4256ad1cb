#pragma once
// The receipt printer of a reprint and the cash drawer, in memory: what was
// handed to the printer, how often the drawer opened.

#include "sales/printing/DeviceBillPrinter.h"
#include "sales/reprint/ReprintReceipt.h"

#include <string>
#include <vector>

namespace pos::test {

struct ReceiptPrinter final : TReprintPrinter {
    TPrinters Printers() const override { return {TPrinterType::ptTSP600, TPrinterType::ptNone}; }
    void Print(const TReprintPrint& aPrint) override { prints.push_back(aPrint); }
    std::vector<TReprintPrint> prints;
};

struct Drawer final : TPrintDevices {
    TPrinters Printers() const override { return {TPrinterType::ptTSP600, TPrinterType::ptNone}; }
    void PrintReceipt(int, const std::string&, bool, Done aDone) override { aDone(true); }
    void PrintTickets(Done aDone) override { aDone(true); }
    void OpenCashDrawer(Done aDone) override
    {
        ++opened;
        aDone(true);
    }
    int opened = 0;
};

}  // namespace pos::test
