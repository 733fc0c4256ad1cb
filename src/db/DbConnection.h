#pragma once
// libpq handles and the opening of the terminal's one connection. The
// session is fixed at connect time (client_encoding UTF8, ISO dates, the
// resort's time zone, a statement timeout), and the socket carries a connect
// timeout, TCP keep-alives and a user timeout, so that a pulled cable turns
// into a failed call within seconds instead of a frozen terminal.
//
// The connection is always encrypted (TLS), and the server is checked: the
// terminal sends its password only to a server whose certificate the
// resort's CA signed, and authenticates with SCRAM bound to that TLS channel
// (channel_binding=require), so a server that asks for the password in clear
// or as MD5 is refused before it hears anything. How the server is checked
// comes from section "MAIN" of "POSIP.ini":
//   "SSLRootCert"  the resort's CA certificate(s) the server's certificate
//                  must be signed by; a relative path is relative to the
//                  program folder.
//   "SSLMode"      "verify-full" (signed by the CA and naming the "Host"
//                  connected to), "verify-ca" (signed by the CA) or
//                  "require" (encrypted, server unchecked). Missing:
//                  "verify-full". Any other value ("disable", "allow",
//                  "prefer" among them, which may fall back to clear text) is
//                  refused. A checked mode without "SSLRootCert" uses libpq's
//                  default CA file (~/.postgresql/root.crt), which must exist.
//   "AcceptUncheckedServer"
//                  "Y": the terminal may connect to a server it does not
//                  check (no "SSLRootCert" and no "SSLMode", or "SSLMode"
//                  "require"); it then logs at every connection that it
//                  does. Without it such a configuration is refused: the
//                  terminal does not connect and says why.

#include "db/DbError.h"

#include <libpq-fe.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pos {

class IniFile;

struct PgConnCloser {
    void operator()(PGconn* aConn) const { PQfinish(aConn); }
};
struct PgResultClearer {
    void operator()(PGresult* aResult) const { PQclear(aResult); }
};
using PgConnHandle = std::unique_ptr<PGconn, PgConnCloser>;
using PgResultHandle = std::unique_ptr<PGresult, PgResultClearer>;

struct TDbTls {
    std::string mode = "verify-full";  // require, verify-ca or verify-full
    std::string rootCert;              // absolute path; empty for libpq's default
    bool unchecked = false;            // "require" accepted by "AcceptUncheckedServer"
    std::string problem;               // why the settings forbid connecting; empty when they do not
};

// The TLS settings of "POSIP.ini" (see above); aFolder is the program folder.
TDbTls ReadDbTls(const IniFile& aPosIp, const std::filesystem::path& aFolder);

// The central database may be replicated with automatic failover: "Host"
// of section "MAIN" of "POSIP.ini" then lists every server, separated by
// commas ("10.0.1.11,10.0.1.12"), and "Port" gives one port for all of them
// or one per server in the same order ("5432,5433"). The terminal connects
// to the one that takes writes: the servers are tried in order, each with
// the whole connect timeout of its own (a lost machine that does not answer
// at all must not use up the time of the others), and libpq refuses a
// server that is read-only (target_session_attrs=read-write), such as a
// standby, or a promoted one that does not take writes yet.
struct TDbServer {
    std::string host;
    int port = 5432;
};

struct TDbLogin {
    std::string host;   // the first server's, as the single-server terminal knows it
    int port = 5432;
    std::vector<TDbServer> servers;  // every server in order; empty: host and port
    std::string database;
    std::string user;
    std::string password;
    TDbTls tls;
    std::string problem;  // why the server settings forbid connecting; empty when they do not
};

// The servers of "Host" (one or several, separated by commas) and "Port" of
// section "MAIN" of "POSIP.ini" (aHosts is the "Host" value as the terminal
// context keeps it) into aLogin: host, port and servers, or a problem for a
// list that cannot be read (an empty entry, a port that is no port, a
// number of ports that is neither one nor one per host).
void ReadDbServers(const IniFile& aPosIp, const std::string& aHosts, TDbLogin& aLogin);

struct TDbTimeouts {
    int connectSeconds = 5;
    int keepAliveIdleSeconds = 5;
    int keepAliveIntervalSeconds = 2;
    int keepAliveCount = 3;
    int userTimeoutMs = 10000;
    int statementTimeoutMs = 30000;
};

struct TConnectResult {
    PgConnHandle conn;  // null on failure
    TDbError error;
};

// Opens a connection over TLS as aLogin.tls says to the first of its servers
// that takes writes; never waits longer than the connect timeout for one
// server to answer. The error of a refused
// connection carries the server's SQLSTATE (28P01, 53300, ...) when the
// server sent one; TLS settings with a problem fail before the server is
// contacted.
TConnectResult OpenConnection(const TDbLogin& aLogin, const TDbTimeouts& aTimeouts);

// The error of a failed call: SQLSTATE and primary message of aResult (or of
// the connection when there is no result), classed, logged under aKey.
TDbError ResultError(PGconn* aConn, const PGresult* aResult, const std::string& aKey);

}  // namespace pos
