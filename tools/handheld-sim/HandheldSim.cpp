/*
 * Writes one waiter's order into the central database as a single transaction over one libpq
 * connection. Order runs a fixed sequence: it takes the table's bill header, inserts a
 * handheld_order row, adds or cancels one line per item, then recomputes the header's amount due.
 * Any failure rolls the whole order back and rethrows. exec is the only path to the server. It
 * sends every parameter as text and, when asked, returns the first column of the first row.
 */
#include "HandheldSim.h"

#include <libpq-fe.h>

namespace handheld {
namespace {

// The do-nothing DO UPDATE still updates an existing header row, so that row stays locked until
// commit and a second writer of the same table waits.
const char* const kTakeHeader = R"sql(
INSERT INTO table_order (sale_date, upjang_code, table_no, pos_no)
VALUES ($1, $2, $3::integer, $4)
    ON CONFLICT (sale_date, upjang_code, table_no) DO UPDATE SET due_amt = table_order.due_amt)sql";

const char* const kNewOrder = R"sql(
INSERT INTO handheld_order (sale_date, upjang_code, table_no, handheld_id, close_yn)
VALUES ($1, $2, $3::integer, $4, $5) RETURNING order_no)sql";

// The day's season and business-day kind come from the calendar of the
// outlet's group; a day without one sells at season 1, kind 1.
const char* const kAddLine = R"sql(
WITH day AS (
    SELECT coalesce(c.season_code, '1') AS season_code, coalesce(c.business_gubun, '1') AS business_gubun
      FROM (SELECT 1) one
      LEFT JOIN upjang u ON u.upjang_code = $2
      LEFT JOIN calendar c ON c.sod_gubun_code = u.sod_gubun_code AND c.cal_date = $1
), item AS (
    SELECT g.upjang_code, g.menu_code, g.season_code, g.business_gubun, g.sale_unit_amt
      FROM goods g, day d
     WHERE g.upjang_code = coalesce(nullif($7, ''), $2) AND g.menu_code = $5
     ORDER BY (g.season_code = d.season_code AND g.business_gubun = d.business_gubun) DESC
     LIMIT 1
)
INSERT INTO table_order_line (sale_date, upjang_code, table_no, line_no, item_upjang_code, menu_code, season_code,
                              business_gubun, sale_count, old_sale_count, sale_unit_amt, handheld_order_no)
SELECT $1, $2, $3::integer,
       (SELECT coalesce(max(l.line_no), 0) + 1 FROM table_order_line l
         WHERE l.sale_date = $1 AND l.upjang_code = $2 AND l.table_no = $3::integer),
       i.upjang_code, i.menu_code, i.season_code, i.business_gubun, $6::integer, 0, i.sale_unit_amt, $4::bigint
  FROM item i
RETURNING line_no)sql";

// Takes the table's highest-numbered line of the item whose count is still above 0 and lowers it,
// never below 0 (count 2, cancel 3 gives 0). With no such line, no row is returned.
const char* const kCancelLine = R"sql(
UPDATE table_order_line l SET sale_count = greatest(l.sale_count - $5::integer, 0)
 WHERE (l.sale_date, l.upjang_code, l.table_no, l.line_no) IN (
       SELECT x.sale_date, x.upjang_code, x.table_no, x.line_no FROM table_order_line x
        WHERE x.sale_date = $1 AND x.upjang_code = $2 AND x.table_no = $3::integer AND x.menu_code = $4
          AND x.sale_count > 0
        ORDER BY x.line_no DESC LIMIT 1)
RETURNING l.line_no)sql";

// Sums count times unit price over all of the table's lines; a table with no lines gets 0.
const char* const kDue = R"sql(
UPDATE table_order t
   SET due_amt = (SELECT coalesce(sum(l.sale_count * l.sale_unit_amt), 0) FROM table_order_line l
                   WHERE l.sale_date = t.sale_date AND l.upjang_code = t.upjang_code AND l.table_no = t.table_no)
 WHERE t.sale_date = $1 AND t.upjang_code = $2 AND t.table_no = $3::integer)sql";

}  // namespace

TSimulator::TSimulator(const std::string& aConnInfo, std::string aHandheldId) : id_(std::move(aHandheldId))
{
    // PQconnectdb returns a connection object even when it fails, so that object is finished here
    // before throwing.
    conn_ = PQconnectdb(aConnInfo.c_str());
    if (PQstatus(conn_) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(conn_);
        PQfinish(conn_);
        throw TError("hand-held service: cannot connect: " + message);
    }
}

TSimulator::~TSimulator() { PQfinish(conn_); }

void TSimulator::exec(const std::string& aSql, const std::vector<std::string>& aParams, std::string* aFirst)
{
    std::vector<const char*> values;
    for (const std::string& p : aParams) values.push_back(p.c_str());
    // Null types, lengths and formats send all parameters as text; the final 0 asks for text
    // results.
    PGresult* result = PQexecParams(conn_, aSql.c_str(), static_cast<int>(values.size()), nullptr, values.data(),
                                    nullptr, nullptr, 0);
    const ExecStatusType status = PQresultStatus(result);
    const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
    // With no row, aFirst is set to an empty string, which Order reads as "nothing matched".
    if (ok && aFirst != nullptr) *aFirst = PQntuples(result) > 0 ? PQgetvalue(result, 0, 0) : "";
    const std::string message = ok ? "" : PQerrorMessage(conn_);
    PQclear(result);
    if (!ok) throw TError("hand-held service: " + message);
}

std::int64_t TSimulator::Order(const TTable& aTable, const std::vector<TItem>& aItems, bool aClose)
{
    const std::vector<std::string> table{aTable.saleDate, aTable.upjangCode, std::to_string(aTable.tableNo)};
    // BEGIN stays outside the try block because, if it fails, there is nothing to roll back.
    exec("BEGIN", {});
    try {
        exec(kTakeHeader, {table[0], table[1], table[2], id_});
        std::string orderNo;
        exec(kNewOrder, {table[0], table[1], table[2], id_, aClose ? "Y" : "N"}, &orderNo);
        for (const TItem& item : aItems) {
            std::string line;
            // A count of 0 takes the cancel path. It changes nothing but still needs a line of the
            // item whose count is above 0. An empty item upjangCode reaches the query as '' and
            // prices the goods of the table's outlet.
            if (item.count > 0)
                exec(kAddLine, {table[0], table[1], table[2], orderNo, item.menuCode, std::to_string(item.count), item.upjangCode},
                     &line);
            else
                exec(kCancelLine, {table[0], table[1], table[2], item.menuCode, std::to_string(-item.count)}, &line);
            // An empty result means the goods master had no row for the item, or there was no line
            // left to cancel.
            if (line.empty()) throw TError("hand-held service: no goods or line " + item.menuCode);
        }
        exec(kDue, table);
        exec("COMMIT", {});
        return std::stoll(orderNo);
    } catch (...) {
        // The result is cleared directly instead of going through exec, so a failed ROLLBACK
        // cannot throw over the exception being rethrown.
        PQclear(PQexec(conn_, "ROLLBACK"));
        throw;
    }
}

void TSimulator::SetOrderBillMode(const std::string& aUpjangCode, int aMode)
{
    // Upsert on upjang_code, so the last mode written for an outlet replaces the earlier one.
    exec("INSERT INTO handheld_order_mode (upjang_code, order_bill_mode) VALUES ($1, $2::integer) "
         "ON CONFLICT (upjang_code) DO UPDATE SET order_bill_mode = EXCLUDED.order_bill_mode",
         {aUpjangCode, std::to_string(aMode)});
}

}  // namespace handheld
