/*
 * Reads the terminal's database credentials at start-up, keeps its single libpq connection, and
 * tracks the on-line flag gbOffLine in the shared terminal context, announcing each real change to
 * observers. DataModuleCreate must run before the first ConnectDB, because every connection
 * attempt uses the login_ it fills. Statements are looked up in the catalogue, rewritten once and
 * cached, then run singly (Run) or together in one pipeline round trip (ExecBatch). A transaction
 * records the connection generation it began on, so work started before a reconnection is reported
 * as TransactionLost rather than being continued. The closing checks combine these parts: connect,
 * count closing rows, then compare the program version with the server's.
 */
#include "db/DataModule.h"

#include "core/Environment.h"
#include "core/IniFile.h"
#include "db/DayLog.h"
#include "db/DbPassword.h"

#include <algorithm>
#include <charconv>

namespace pos {
namespace {

// Shown by DataModuleCreate when no database user was given.
const char* const kMsgNoDbUser = "DB 사용자를 설정하지 않았습니다.\r전산팀에 문의하십시오.";
const char* const kMsgTooManySessions =
    "현재 너무 많은 사용자가 사용 중이므로 연결할 수 없습니다.\r잠시 후 다시 시도하십시오.";
const char* const kMsgBadLogin =
    "DB 사용자 또는 비밀번호가 틀립니다.\r시스템을 껐다 켜시고, 같은 문제가 발생할 경우\r전산팀에 문의하십시오.";
// What went wrong (the server's or the network library's own text, in
// English) goes to the day log; the cashier reads what to do.
const char* const kMsgCannotConnect =
    "데이터베이스와 연결할 수 없습니다.\r네트워크와 서버 상태를 확인하시고,\r같은 문제가 계속되면 전산팀에 문의하십시오.";
const char* const kMsgDayClosed = "오늘 영업회계가 마감되었습니다.";
const char* const kMsgPosClosed = "오늘 POS 마감되었습니다.";
const char* const kMsgOldVersion = "POS 프로그램이 업데이트 되었습니다. POS 프로그램을 껐다 켜십시오.";
const char* const kMsgRetryOnLine = "지금 On Line을 다시 시도할까요?\r[예] : On Line 시도, [아니요] : 시스템 종료";

// Log key for every connection outcome, whether a failure or a connection to an unchecked server.
const char* const kLogConnect = "IZD000-ConnectDB";
const char* const kLogUncheckedServer =
    "connected without checking the server's certificate (AcceptUncheckedServer=Y of POSIP.ini)";

// Only the two kinds named here get their own message. Any other kind falls to the generic
// message, including a server that was not reached and a POSIP.ini problem that OpenConnection
// reports as ConnectionLost.
std::string connectFailureMessage(const TDbError& aError)
{
    switch (aError.kind) {
    case TDbErrorKind::TooManyConnections: return kMsgTooManySessions;
    case TDbErrorKind::AuthenticationFailed: return kMsgBadLogin;
    default: return kMsgCannotConnect;
    }
}

// Splits at every dot and parses each piece as a whole decimal number; a piece that is not
// entirely a number counts as 0. Because the loop runs while pos <= size, a trailing dot adds a
// last empty piece: "1." gives {1,0}, "" gives {0}, and "1.2.x" gives {1,2,0}.
std::vector<std::int64_t> versionParts(const std::string& aVersion)
{
    std::vector<std::int64_t> parts;
    std::size_t pos = 0;
    while (pos <= aVersion.size()) {
        std::size_t dot = aVersion.find('.', pos);
        if (dot == std::string::npos) dot = aVersion.size();
        std::int64_t value = 0;
        const char* first = aVersion.data() + pos;
        const auto [end, ec] = std::from_chars(first, aVersion.data() + dot, value);
        parts.push_back(ec == std::errc() && end == aVersion.data() + dot ? value : 0);
        pos = dot + 1;
    }
    return parts;
}

}  // namespace

// Pads the shorter list with zeros, so "1.2" equals "1.2.0". The comparison is numeric, not
// textual: "1.10" against "1.9" compares 10 with 9 and returns 1.
int CompareVersions(const std::string& aLeft, const std::string& aRight)
{
    std::vector<std::int64_t> left = versionParts(aLeft), right = versionParts(aRight);
    const std::size_t n = std::max(left.size(), right.size());
    left.resize(n, 0);
    right.resize(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        if (left[i] != right[i]) return left[i] < right[i] ? -1 : 1;
    return 0;
}

// notifiedOffLine_ starts as the context's current flag, so observers are only called when a later
// change moves the flag away from that value.
TfrmData::TfrmData(TTerminalContext& aContext, const TSqlCatalogue& aCatalogue, DialogService& aDialogs,
                   TOffLinePolicy& aPolicy)
    : dbpProcDC(*this, "PR_IAI010_01",
                {"ASALE_DATE", "AUPJANG_CODE", "APOS_NO", "AMEMBER_NO", "ASALE_YN", "AKEYIN_YN"},
                {"AREMARKS", "ACAN_SALE_YN"}),
      dbpProcClose(*this, "PR_KEI010_99", {"ASALE_DATE", "AUPJANG_CODE", "AU_EMP_NO", "AU_IP", "AEDITSTATUS"},
                   {"AERROR_MSG"}),
      dbpProcRoom(*this, "PR_DCI030_02",
                  {"ATASK_DATE", "AFROM_UPJANG", "AFROM_RSV", "AFROM_MANAGE", "AFROM_TASK_DATE", "AFROM_SEQ",
                   "ATO_UPJANG", "ATO_RSV", "ATO_MANAGE", "ARAISE_UPJANG_CODE", "ATRANS_REASON", "AU_EMP_NO",
                   "AU_IP"},
                  {"AERROR_MSG"}),
      ctx_(aContext),
      catalogue_(aCatalogue),
      dialogs_(aDialogs),
      policy_(aPolicy),
      programVersion_(GetVersion()),
      notifiedOffLine_(aContext.gbOffLine)
{
}

TfrmData::~TfrmData() = default;

// ReadDbServers and ReadDbTls do not fail here. They record any configuration problem in login_,
// and OpenConnection reports it at the first connection attempt, so this returns true for every
// non-empty user.
bool TfrmData::DataModuleCreate(const std::string& aDbUser)
{
    if (aDbUser.empty()) {
        dialogs_.ErrBox(kMsgNoDbUser, true);
        return false;
    }
    const IniFile posIp = IniFile::load(std::filesystem::path(ctx_.gsFolder) / "POSIP.ini");
    ReadDbServers(posIp, ctx_.gsServerIP, login_);
    login_.database = ctx_.gsServerDB;
    login_.user = aDbUser;
    login_.password = GetDBPassword(ctx_.gsFolder, aDbUser);
    login_.tls = ReadDbTls(posIp, ctx_.gsFolder);
    return true;
}

// ---------------------------------------------------------------------------
// Connection and the on-line state

bool TfrmData::Connected() const { return conn_ && PQstatus(conn_.get()) == CONNECTION_OK; }

// Returns 0 when there is no connection.
int TfrmData::BackendPID() const { return conn_ ? PQbackendPID(conn_.get()) : 0; }

// Off line, only a forced attempt (aTryOnOffLine) touches the server; a forced
// attempt always makes a fresh connection.
bool TfrmData::ConnectDB(bool aShowMsg, bool aTryOnOffLine)
{
    // Off line without a forced attempt, this returns false without touching the server or
    // changing any state.
    if (ctx_.gbOffLine && !aTryOnOffLine) return false;
    // A forced attempt drops any open connection, so Connected() is false and TryConnect always
    // runs.
    if (aTryOnOffLine) DisconnectDB();
    // A connection that is already good is reused without a new attempt. A failed attempt goes
    // through SetOffLine, which can block in HoldUntilOnLine.
    if (!Connected() && !TryConnect(aShowMsg)) {
        SetOffLine();
        return false;
    }
    SetOnLine();
    return true;
}

// One connection attempt, reported but with no change of the on-line state,
// so that the off-line retry loop can use it without starting another loop.
bool TfrmData::TryConnect(bool aShowMsg)
{
    // The old connection is dropped first, so a failed attempt leaves conn_ empty and Connected()
    // false.
    conn_.reset();
    TConnectResult opened = OpenConnection(login_, timeouts_);
    if (opened.conn) {
        conn_ = std::move(opened.conn);
        // Each successful open gets a new generation. A transaction begun on an earlier connection
        // then no longer matches txGeneration_ and is seen as lost.
        ++generation_;
        if (login_.tls.unchecked) WriteLogFile(ctx_, kLogConnect, kLogUncheckedServer);
        return true;
    }
    WriteLogFile(ctx_, kLogConnect, LogText(opened.error));
    // The failure is always logged; the cashier's message box appears only when asked for.
    if (aShowMsg) dialogs_.ErrBox(connectFailureMessage(opened.error), true);
    return false;
}

bool TfrmData::DisconnectDB()
{
    conn_.reset();
    return true;
}

// The flag is set and the connection dropped before the policy is asked, so HoldUntilOnLine starts
// from an off-line state.
void TfrmData::SetOffLine()
{
    ctx_.gbOffLine = true;
    DisconnectDB();
    if (holdingOffLine_) return;  // the retry loop below is already running
    // Only a definite "may not sell off line" holds the cashier. A yes, or no answer at all,
    // closes the order table and lets the terminal work off line.
    const std::optional<bool> mayOffLine = policy_.OutletSellsOffLine();
    if (mayOffLine.has_value() && !*mayOffLine) HoldUntilOnLine();
    else policy_.CloseOrderTable();
    // If the hold loop got back on line, gbOffLine is false again and equals notifiedOffLine_, so
    // observers are not called for the outage. They are told only when the terminal is still off
    // line at this point.
    NotifyIfChanged();
}

// An outlet that may not sell off line keeps the cashier here until the
// terminal is on line again or the program ends. Every retry is one plain
// connection attempt in this one loop.
void TfrmData::HoldUntilOnLine()
{
    holdingOffLine_ = true;
    // The context's outlet name is used unless it is empty; then the policy supplies one.
    const std::string outlet = ctx_.gsMasterUpjangName.empty() ? policy_.OutletName() : ctx_.gsMasterUpjangName;
    dialogs_.ErrBox("Off Line 상태입니다.\r" + outlet + "은(는) Off Line시 판매를 할 수 없습니다.", true);
    // Leaves only when a retry succeeds (SetOnLine clears gbOffLine) or the cashier declines and
    // Shutdown returns true. If Shutdown returns false, the question is asked again.
    while (ctx_.gbOffLine) {
        if (dialogs_.AskBox(kMsgRetryOnLine)) {
            if (TryConnect(true)) SetOnLine();
        } else if (policy_.Shutdown()) {
            break;
        }
    }
    holdingOffLine_ = false;
}

void TfrmData::SetOnLine()
{
    ctx_.gbOffLine = false;
    NotifyIfChanged();
}

void TfrmData::NotifyIfChanged()
{
    // Repeated calls in the same state announce nothing.
    if (notifiedOffLine_ == ctx_.gbOffLine) return;
    notifiedOffLine_ = ctx_.gbOffLine;
    // Copied: an observer may disconnect itself.
    const auto observers = observers_;
    for (const auto& [id, observer] : observers) observer(ctx_.gbOffLine);
}

void TfrmData::CheckOffLine(const TDbError& aError)
{
    // Only a lost connection changes state, and only once while the terminal is on line. SQL
    // errors leave it on line.
    if (aError.kind == TDbErrorKind::ConnectionLost && !ctx_.gbOffLine) SetOffLine();
}

int TfrmData::ConnectOnLineChanged(TOnLineObserver aObserver)
{
    // Ids start at 1 and are never reused, and the ordered map calls observers in the order they
    // were connected.
    observers_[nextObserverId_] = std::move(aObserver);
    return nextObserverId_++;
}

void TfrmData::DisconnectOnLineChanged(int aId) { observers_.erase(aId); }

// ---------------------------------------------------------------------------
// Failure paths

void TfrmData::ReadFailed(const TDbError& aError)
{
    // A read only logs and checks the connection; there is no transaction to undo.
    WriteLogFile(ctx_, aError.key, LogText(aError));
    CheckOffLine(aError);
}

void TfrmData::WriteFailed(const TDbError& aError)
{
    WriteLogFile(ctx_, aError.key, LogText(aError));
    // Runs before CheckOffLine, so a lost transaction is reported while the state is still as it
    // was at the failure.
    CheckTransactionError(aError, dialogs_);
    CheckOffLine(aError);
    // After CheckOffLine has dropped a lost connection, Connected() is false, so Rollback only
    // forgets the transaction.
    Rollback();
}

// ---------------------------------------------------------------------------
// Statements and transactions

const TBoundSql* TfrmData::BoundStatement(const std::string& aKey)
{
    // The cache is an unordered_map, whose element references stay valid when other keys are
    // inserted. ExecBatch relies on this by keeping earlier pointers while it looks up later keys.
    if (const auto found = bound_.find(aKey); found != bound_.end()) return &found->second;
    if (!catalogue_.Contains(aKey)) return nullptr;
    return &bound_.emplace(aKey, RewriteParameters(catalogue_.GetSQL(aKey))).first->second;
}

TfrmData::TRunResult TfrmData::RunStatement(const std::string& aKey, const std::map<int, std::string>& aParams,
                                            bool aWantRows)
{
    const TBoundSql* sql = BoundStatement(aKey);
    // A key not in the catalogue is not cached and comes back as StatementMissing, with no server
    // call.
    if (sql == nullptr)
        return {nullptr, {TDbErrorKind::StatementMissing, aKey, {}, "statement " + aKey + " is not in the catalogue"}};
    return Run(aKey, *sql, aParams, aWantRows);
}

TDbError TfrmData::TransactionLostError(const std::string& aKey) const
{
    // With no transaction open there is nothing to lose, and an empty error is returned.
    if (!txGeneration_) return {};
    // The transaction is lost when the connection changed or is gone. For example, a transaction
    // begun on generation 3 is lost after a reconnection makes generation 4, even though the new
    // connection works.
    const bool sameConnection = Connected() && *txGeneration_ == generation_;
    // Any status other than idle (in a transaction, in error, or active) means the server still
    // holds the transaction. Idle on the same connection means it has already ended.
    if (sameConnection && PQtransactionStatus(conn_.get()) != PQTRANS_IDLE) return {};
    return {TDbErrorKind::TransactionLost, aKey, {}, "the transaction was lost with the connection it was begun on"};
}

TfrmData::TRunResult TfrmData::Run(const std::string& aKey, const TBoundSql& aSql,
                                   const std::map<int, std::string>& aParams, bool aWantRows)
{
    if (TDbError lost = TransactionLostError(aKey)) return {nullptr, lost};
    if (!conn_) return {nullptr, {TDbErrorKind::ConnectionLost, aKey, {}, "not connected"}};

    std::vector<const char*> values;
    values.reserve(aSql.parameters.size());
    // parameters lists the P number of each placeholder in order. A missing or empty value is sent
    // as SQL NULL: for parameters {2,0} and aParams {0:"A"}, the values become {NULL,"A"}.
    for (int index : aSql.parameters) {
        const auto found = aParams.find(index);
        values.push_back(found == aParams.end() || found->second.empty() ? nullptr : found->second.c_str());
    }
    // Parameters are sent as text with no declared types, so the server infers each type.
    PgResultHandle result(PQexecParams(conn_.get(), aSql.text.c_str(), static_cast<int>(values.size()), nullptr,
                                       values.data(), nullptr, nullptr, 0));
    // A null result, from lack of memory or a broken connection, is treated as a fatal status.
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    // A result set is accepted even when no rows were asked for, but a command without rows fails
    // when rows were wanted.
    if (status == PGRES_TUPLES_OK || (status == PGRES_COMMAND_OK && !aWantRows)) return {std::move(result), {}};
    if (status == PGRES_EMPTY_QUERY)
        return {nullptr, {TDbErrorKind::StatementMissing, aKey, {}, "statement " + aKey + " is empty"}};
    if (status == PGRES_COMMAND_OK)
        return {nullptr, {TDbErrorKind::Other, aKey, {}, "statement " + aKey + " returned no rows"}};
    return {nullptr, ResultError(conn_.get(), result.get(), aKey)};
}

TDbError TfrmData::ExecBatch(const std::vector<TBatchStatement>& aStatements)
{
    // Errors not tied to one statement carry the first statement's key, or "BATCH" for an empty
    // batch.
    const std::string firstKey = aStatements.empty() ? std::string("BATCH") : aStatements.front().key;
    if (TDbError lost = TransactionLostError(firstKey)) return lost;
    if (!conn_) return {TDbErrorKind::ConnectionLost, firstKey, {}, "not connected"};
    // Every statement is looked up before anything is sent.
    std::vector<const TBoundSql*> bound;
    for (const TBatchStatement& s : aStatements) {
        // A statement given as text bypasses the catalogue and is sent without parameters.
        if (s.text != nullptr) {
            bound.push_back(nullptr);
            continue;
        }
        const TBoundSql* sql = BoundStatement(s.key);
        if (sql == nullptr) return {TDbErrorKind::StatementMissing, s.key, {}, "statement " + s.key + " is not in the catalogue"};
        bound.push_back(sql);
    }
    PGconn* conn = conn_.get();
    // Pipeline mode is entered only after every lookup succeeded, so a missing key returns before
    // anything reaches the server.
    if (PQenterPipelineMode(conn) != 1) return ResultError(conn, nullptr, firstKey);
    TDbError error;
    // Sending stops at the first statement that cannot be queued. The sync and the draining below
    // still follow, so the connection leaves pipeline mode.
    for (std::size_t i = 0; i < aStatements.size() && !error; ++i) {
        int sent = 0;
        if (bound[i] == nullptr) {
            sent = PQsendQueryParams(conn, aStatements[i].text, 0, nullptr, nullptr, nullptr, nullptr, 0);
        } else {
            std::vector<const char*> values;
            for (int index : bound[i]->parameters) {
                const std::vector<std::string>* params = aStatements[i].params;
                // Batch parameters are indexed by P number into the vector; an index out of range
                // or an empty value is sent as NULL. For example, index 3 with two params is sent
                // as NULL.
                const bool present = params != nullptr && index >= 0 && static_cast<std::size_t>(index) < params->size();
                values.push_back(present && !(*params)[static_cast<std::size_t>(index)].empty()
                                     ? (*params)[static_cast<std::size_t>(index)].c_str()
                                     : nullptr);
            }
            sent = PQsendQueryParams(conn, bound[i]->text.c_str(), static_cast<int>(values.size()), nullptr,
                                     values.data(), nullptr, nullptr, 0);
        }
        if (sent != 1) error = ResultError(conn, nullptr, aStatements[i].key);
    }
    // The sync closes the pipeline. The server runs the statements as one unit, ending at this
    // point.
    if (PQpipelineSync(conn) != 1 && !error) error = ResultError(conn, nullptr, firstKey);
    // One result (and its end) per statement, then the sync; a statement
    // after a failure comes back as aborted.
    for (std::size_t i = 0; i < aStatements.size(); ++i) {
        // A null here means the connection gave no further results, so reading stops.
        PgResultHandle result(PQgetResult(conn));
        if (!result) break;  // the connection broke: nothing more comes
        const ExecStatusType status = PQresultStatus(result.get());
        // Aborted results are only the consequence of an earlier failure and are not counted. Only
        // the first real error is kept.
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_PIPELINE_ABORTED && !error)
            error = ResultError(conn, result.get(), aStatements[i].key.empty() ? firstKey : aStatements[i].key);
        // Each statement's results end with a null result, which has to be read before the next
        // statement's results.
        while (PgResultHandle(PQgetResult(conn))) {
        }
    }
    // Reads until the sync's own result, or until the connection stops answering.
    for (PgResultHandle sync(PQgetResult(conn)); sync && PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC;
         sync.reset(PQgetResult(conn))) {
    }
    // Leaving pipeline mode succeeds only when all results have been consumed.
    if (PQexitPipelineMode(conn) != 1 && !error) error = ResultError(conn, nullptr, firstKey);
    return error;
}

TDbError TfrmData::SimpleCommand(const char* aCommand, const std::string& aKey)
{
    if (!conn_) return {TDbErrorKind::ConnectionLost, aKey, {}, "not connected"};
    PgResultHandle result(PQexec(conn_.get(), aCommand));
    if (result && PQresultStatus(result.get()) == PGRES_COMMAND_OK) return {};
    return ResultError(conn_.get(), result.get(), aKey);
}

TDbError TfrmData::StartTransaction()
{
    // A transaction whose connection was lost still counts as open until Commit or Rollback clears
    // txGeneration_.
    if (txGeneration_) return {TDbErrorKind::Other, "BEGIN", {}, "a transaction is already open"};
    if (TDbError error = SimpleCommand("BEGIN ISOLATION LEVEL READ COMMITTED", "BEGIN")) return error;
    // The generation is recorded only after BEGIN succeeded.
    txGeneration_ = generation_;
    return {};
}

// Only an answer of COMMIT counts: a transaction that failed on the way is
// answered ROLLBACK, and then nothing of it was written.
TDbError TfrmData::Commit()
{
    if (!txGeneration_) return {TDbErrorKind::TransactionLost, "COMMIT", {}, "no transaction is open"};
    if (TDbError lost = TransactionLostError("COMMIT")) {
        // The transaction is forgotten here, so the caller starts over rather than continuing on a
        // new connection.
        txGeneration_.reset();
        return lost;
    }
    // Cleared before COMMIT is sent, so a COMMIT that fails does not leave a transaction recorded
    // here.
    txGeneration_.reset();
    PgResultHandle result(PQexec(conn_.get(), "COMMIT"));
    if (!result || PQresultStatus(result.get()) != PGRES_COMMAND_OK) return ResultError(conn_.get(), result.get(), "COMMIT");
    // A transaction that already failed on the server answers COMMIT with the command status
    // "ROLLBACK".
    if (std::string(PQcmdStatus(result.get())) != "COMMIT")
        return {TDbErrorKind::TransactionLost, "COMMIT", {}, "the server rolled the transaction back"};
    return {};
}

void TfrmData::Rollback()
{
    // ROLLBACK is sent only on the connection the transaction began on, and only while the server
    // shows it as not idle.
    const bool ownConnection = txGeneration_ && *txGeneration_ == generation_ && Connected();
    txGeneration_.reset();
    // The result is discarded; the transaction is forgotten either way.
    if (ownConnection && PQtransactionStatus(conn_.get()) != PQTRANS_IDLE) PgResultHandle(PQexec(conn_.get(), "ROLLBACK"));
}

// ---------------------------------------------------------------------------
// Closing checks

std::optional<std::int64_t> TfrmData::ReadCount(const std::string& aKey, const std::vector<std::string>& aParams)
{
    TDbQuery query(*this);
    query.SetSQL(aKey);
    // The argument at position i becomes parameter P i.
    for (std::size_t i = 0; i < aParams.size(); ++i) query.SetParam(static_cast<int>(i), aParams[i]);
    if (!query.Open()) {
        ReadFailed(query.Error());
        return std::nullopt;
    }
    // No row counts as 0, that is, not closed.
    return query.Eof() ? 0 : query.AsInteger(0);
}

// Day close, then POS close; nullopt when a statement failed. A close is the
// day's normal end, not a fault: the cashier is told in a message box.
std::optional<bool> TfrmData::ReadClosedState(const std::string& aCloseDate, const std::string& aUpjangCode,
                                              const std::string& aPosNo, bool aShowMsg)
{
    // The day close is read first; when the day is closed, the POS check is not run.
    const std::optional<std::int64_t> dayClosed = ReadCount("IZD000-CheckClosed-1", {aCloseDate, aUpjangCode});
    if (!dayClosed) return std::nullopt;
    if (*dayClosed > 0) {
        if (aShowMsg) dialogs_.MsgBox(kMsgDayClosed);
        return true;
    }
    const std::optional<std::int64_t> posClosed = ReadCount("IZD000-CheckClosed-2", {aCloseDate, aUpjangCode, aPosNo});
    if (!posClosed) return std::nullopt;
    if (*posClosed > 0) {
        if (aShowMsg) dialogs_.MsgBox(kMsgPosClosed);
        return true;
    }
    return false;
}

// A closing statement that fails while the terminal stays on line leaves the
// state unknown; CheckClosed takes it as closed, so that no sale goes into a
// day or POS that may have been closed. A failure that took the terminal off
// line leaves the decision to the off-line path.
bool TfrmData::CheckClosed(const std::string& aCloseDate, const std::string& aUpjangCode, const std::string& aPosNo,
                           bool aShowMsg)
{
    return ClosedState(aCloseDate, aUpjangCode, aPosNo, aShowMsg) != TClosedState::Open;
}

TClosedState TfrmData::ClosedState(const std::string& aCloseDate, const std::string& aUpjangCode,
                                   const std::string& aPosNo, bool aShowMsg)
{
    // Off line, the closing decision is left to the off-line path.
    if (!ConnectDB(true, false)) return TClosedState::Open;
    const std::optional<bool> closed = ReadClosedState(aCloseDate, aUpjangCode, aPosNo, aShowMsg);
    // A read failure that lost the connection has set gbOffLine through ReadFailed.
    if (ctx_.gbOffLine) return TClosedState::Open;
    // Runs whenever the terminal is still on line, whatever the closing read returned.
    CheckProgramVersion();
    if (!closed.has_value()) {
        if (aShowMsg) dialogs_.ErrBox(kMsgCloseUnknown, true);
        return TClosedState::Unknown;
    }
    return *closed ? TClosedState::Closed : TClosedState::Open;
}

void TfrmData::CheckProgramVersion()
{
    TDbQuery query(*this);
    query.SetSQL("IZD000-CheckClosed-3");
    if (!query.Open()) {
        ReadFailed(query.Error());
        return;
    }
    const std::string serverVersion = query.Eof() ? std::string() : query.AsString(0);
    // Old only when the server gives a non-empty version that is newer: "1.2.9" against "1.2.10"
    // compares 9 with 10 and sets the flag.
    ctx_.gbOldVersion = !serverVersion.empty() && CompareVersions(programVersion_, serverVersion) < 0;
    if (ctx_.gbOldVersion) dialogs_.ErrBox(kMsgOldVersion, true, 1);
}

// True when the cashier has no open shift on this POS for the day.
bool TfrmData::CheckEmpClose()
{
    // When the terminal cannot connect, or a read fails, the result is false, the same as having
    // an open shift.
    if (!ConnectDB(true, false)) return false;
    TDbQuery query(*this);
    query.SetSQL("IZD000-CheckEmpClosed");
    query.SetParam(0, ctx_.gsToday);
    query.SetParam(1, ctx_.gsMasterUpjangCode);
    query.SetParam(2, ctx_.gsMasterPosNo);
    query.SetParam(3, ctx_.gsCashier);
    if (!query.Open()) {
        ReadFailed(query.Error());
        return false;
    }
    // Both no row and a NULL first column mean no open shift.
    return query.Eof() || query.IsNull(0);
}

}  // namespace pos
