#pragma once
// A replicated server of the test's own: scripts/db ha in a folder of its
// own (a pg_auto_failover monitor and two data nodes with synchronous
// replication, TLS, free local ports), started by the constructor and
// destroyed by the destructor, whatever the test did to it. Its settings
// are those of `scripts/db ha env`: both nodes as host and port lists, the
// owner, the terminal's role, the template and the CA certificate. Kill()
// loses the primary's node as a lost machine would (SIGKILL). Test programs
// that use it define POS_SOURCE_DIR.

#include "db/DbConnection.h"

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace pos::test {

class HaServer {
public:
    HaServer()
    {
        const char* tmp = std::getenv("POS_TEST_TMP");
        dir_ = std::filesystem::path(tmp ? tmp : "/tmp") / ("ha-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_.parent_path());
        if (!script("start")) {
            script("destroy");
            throw std::runtime_error("scripts/db ha start failed; see " + (dir_.string() + ".log"));
        }
        readEnv();
    }
    ~HaServer() { script("destroy"); }
    HaServer(const HaServer&) = delete;
    HaServer& operator=(const HaServer&) = delete;

    // A setting of `scripts/db ha env` without its POS_DB_ ("HOST", "PORT", ...).
    const std::string& operator[](const std::string& aName) const { return env_.at(aName); }

    // Loses the primary's node; the monitor promotes the standby.
    void Kill()
    {
        if (!script("kill")) throw std::runtime_error("scripts/db ha kill failed");
    }

    // A connection to aDatabase on whichever node takes writes, as the owner.
    PgConnHandle ConnectAsOwner(const std::string& aDatabase) const
    {
        const char* keys[] = {"host", "port", "dbname", "user", "password", "sslmode", "sslrootcert",
                              "target_session_attrs", nullptr};
        const std::string& owner = env_.at("OWNER");
        const char* values[] = {env_.at("HOST").c_str(), env_.at("PORT").c_str(), aDatabase.c_str(),
                                owner.c_str(), env_.at("OWNER_PASSWORD").c_str(), env_.at("SSLMODE").c_str(),
                                env_.at("SSLROOTCERT").c_str(), "read-write", nullptr};
        PgConnHandle conn(PQconnectdbParams(keys, values, 0));
        if (PQstatus(conn.get()) != CONNECTION_OK)
            throw std::runtime_error("cannot connect to " + aDatabase + ": " + PQerrorMessage(conn.get()));
        return conn;
    }

    // Runs aSql on the primary; the first value of the first row.
    std::string Query(const std::string& aDatabase, const std::string& aSql) const
    {
        PgConnHandle conn = ConnectAsOwner(aDatabase);
        PgResultHandle result(PQexec(conn.get(), aSql.c_str()));
        const ExecStatusType status = PQresultStatus(result.get());
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw std::runtime_error(aSql + ": " + PQerrorMessage(conn.get()));
        if (status != PGRES_TUPLES_OK || PQntuples(result.get()) == 0) return {};
        return PQgetvalue(result.get(), 0, 0);
    }

private:
    std::string command(const std::string& aWhat) const
    {
        return "POS_DB_DIR='" + dir_.string() + "' '" POS_SOURCE_DIR "/scripts/db' ha " + aWhat;
    }
    bool script(const std::string& aWhat) const
    {
        return std::system((command(aWhat) + " >>'" + dir_.string() + ".log' 2>&1 </dev/null").c_str()) == 0;
    }
    void readEnv()
    {
        FILE* out = ::popen((command("env") + " 2>>'" + dir_.string() + ".log'").c_str(), "r");
        if (!out) throw std::runtime_error("scripts/db ha env failed");
        char line[1024];
        const std::string prefix = "export POS_DB_";
        while (std::fgets(line, sizeof line, out)) {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
            if (text.rfind(prefix, 0) != 0) continue;
            const std::size_t eq = text.find('=');
            env_[text.substr(prefix.size(), eq - prefix.size())] = text.substr(eq + 1);
        }
        ::pclose(out);
        for (const char* name : {"HOST", "PORT", "USER", "PASSWORD", "OWNER", "OWNER_PASSWORD", "TEMPLATE", "SSLMODE",
                                 "SSLROOTCERT"})
            if (!env_.count(name)) throw std::runtime_error(std::string("scripts/db ha env gave no POS_DB_") + name);
    }

    std::filesystem::path dir_;
    std::map<std::string, std::string> env_;
};

}  // namespace pos::test
