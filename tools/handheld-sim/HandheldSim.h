#pragma once
// The hand-held order service of a table-service outlet, as the terminals
// meet it in the central database. A waiter's order for a table is written
// in one transaction:
//
//   1. the table's bill header is taken first (created when the table has
//      no bill yet, else locked), so orders of one table are numbered in the
//      order they are written, and a terminal storing the table waits;
//   2. one handheld_order row, whose number the order's lines carry;
//   3. per item a new line after the table's last one, priced from the goods
//      master at the day's season and business-day kind, nothing of it told
//      to the kitchen yet; a cancellation lowers the count of the table's
//      last line of that item (never below 0);
//   4. the header's amount due follows the lines.
//
// The terminals of the outlet print what the kitchen has not heard of. Plain
// libpq, nothing of the terminal's code.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct pg_conn;

namespace handheld {

struct TItem {
    std::string menuCode;
    int count = 1;  // negative: cancelled
    std::string upjangCode = {};  // the goods' outlet; empty: the table's
};

struct TTable {
    std::string saleDate;   // yyyymmdd
    std::string upjangCode;
    int tableNo = 0;
};

class TSimulator {
public:
    // aConnInfo: a libpq connection string. aHandheldId names the hand-held
    // terminal in its orders and as the header's writer.
    TSimulator(const std::string& aConnInfo, std::string aHandheldId = "H1");
    ~TSimulator();
    TSimulator(const TSimulator&) = delete;
    TSimulator& operator=(const TSimulator&) = delete;

    // One order; aClose: the waiter closes the table with it (its stored
    // bill goes once the order is printed). The order's number.
    std::int64_t Order(const TTable& aTable, const std::vector<TItem>& aItems, bool aClose = false);
    // The order-bill mode the outlet's service works in.
    void SetOrderBillMode(const std::string& aUpjangCode, int aMode);

private:
    void exec(const std::string& aSql, const std::vector<std::string>& aParams, std::string* aFirst = nullptr);

    pg_conn* conn_ = nullptr;
    std::string id_;
};

struct TError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace handheld
