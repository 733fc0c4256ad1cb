// handheld-sim: sends one waiter's order for a table, as the resort's
// hand-held order service writes it into the central database.
//
//   handheld-sim CONNINFO DATE OUTLET TABLE MENU[:COUNT][@OUTLET] ... [--close] [--mode N]
//
// A negative count cancels; OUTLET: the goods' outlet when not the table's. CONNINFO is a libpq connection string; --mode
// sets the outlet's order-bill mode first.

#include "HandheldSim.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::cerr << "usage: handheld-sim CONNINFO DATE OUTLET TABLE MENU[:COUNT][@OUTLET] ... [--close] [--mode N]\n";
        return 2;
    }
    try {
        handheld::TSimulator service(argv[1]);
        const handheld::TTable table{argv[2], argv[3], std::atoi(argv[4])};
        std::vector<handheld::TItem> items;
        bool close = false;
        for (int i = 5; i < argc; ++i) {
            const std::string arg = argv[i];
            if (arg == "--close") close = true;
            else if (arg == "--mode" && i + 1 < argc) service.SetOrderBillMode(table.upjangCode, std::atoi(argv[++i]));
            else {
                const auto at = arg.find('@');
                const std::string item = arg.substr(0, at);
                const auto colon = item.find(':');
                items.push_back({item.substr(0, colon), colon == std::string::npos ? 1 : std::atoi(item.c_str() + colon + 1),
                                 at == std::string::npos ? "" : arg.substr(at + 1)});
            }
        }
        if (items.empty() && !close) return 0;
        std::cout << "order " << service.Order(table, items, close) << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
}
