// The baseline of the chain bench: what a bare ODBC client does for each kiosk of a list, on the
// same connection strings as kiosk-report (PostgreSQL's block fetch added the same way), several
// kiosks at once, nothing kept.
//
//   chain_fetch rows|grouped|login JOBS LIST
//
// rows: connect, fetch the kiosk's tab2 and its log's four columns (the rows the report reads);
// grouped: connect, fetch tab2 and the log's counts grouped by newspaper, weekday, delivered and
// sold (the counts the estimate needs, computed by the server); login: connect and disconnect.
// LIST is a kiosk list with the schema column ("label<TAB>Put.txt<TAB>schema"). Prints the
// kiosks, the rows fetched and the wall time in seconds.

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

void Check(SQLRETURN rc, SQLSMALLINT type, SQLHANDLE handle, const char* what) {
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
        return;
    SQLCHAR state[6] = {}, message[512] = {};
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length);
    std::fprintf(stderr, "%s failed: [%s] %s\n", what, state, message);
    std::exit(1);
}

struct Kiosk {
    std::string connection, schema;
};

std::vector<Kiosk> ReadList(const std::string& path) {
    std::vector<Kiosk> kiosks;
    std::ifstream list(path);
    const std::string folder =
        path.find('/') == std::string::npos ? std::string(".") : path.substr(0, path.rfind('/'));
    std::string line;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string label, put, schema;
        std::getline(fields, label, '\t');
        std::getline(fields, put, '\t');
        std::getline(fields, schema, '\t');
        std::ifstream file(put[0] == '/' ? put : folder + "/" + put);
        std::string connection;
        std::getline(file, connection);
        if (!connection.empty() && connection.back() == '\r')
            connection.pop_back();
        if (connection.find("UseDeclareFetch") == std::string::npos)
            connection += ";UseDeclareFetch=1;Fetch=4096";
        kiosks.push_back({connection, schema});
    }
    return kiosks;
}

// The rows of a query, fetched in arrays of 1,024 into plain buffers.
std::size_t Fetch(SQLHANDLE dbc, const std::string& query, int columns) {
    SQLHANDLE stmt = nullptr;
    Check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt), SQL_HANDLE_DBC, dbc, "statement");
    std::string sql = query;
    Check(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(sql.data()), SQL_NTS), SQL_HANDLE_STMT,
          stmt, "query");
    constexpr SQLULEN kArray = 1024;
    constexpr SQLLEN kBytes = 64;
    std::vector<std::vector<char>> cells(columns, std::vector<char>(kArray * kBytes));
    std::vector<std::vector<SQLLEN>> lengths(columns, std::vector<SQLLEN>(kArray));
    SQLULEN fetched = 0;
    SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kArray), 0);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    for (int c = 0; c < columns; ++c)
        SQLBindCol(stmt, static_cast<SQLUSMALLINT>(c + 1), SQL_C_CHAR, cells[c].data(), kBytes,
                   lengths[c].data());
    std::size_t rows = 0;
    for (;;) {
        const SQLRETURN rc = SQLFetch(stmt);
        if (rc == SQL_NO_DATA)
            break;
        Check(rc, SQL_HANDLE_STMT, stmt, "fetch");
        rows += fetched;
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return rows;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: chain_fetch rows|grouped|login JOBS LIST\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int jobs = std::max(1, std::atoi(argv[2]));
    const std::vector<Kiosk> kiosks = ReadList(argv[3]);
    SQLHANDLE env = nullptr;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);

    std::atomic<std::size_t> next{0}, rows{0};
    const auto start = std::chrono::steady_clock::now();
    std::vector<std::thread> workers;
    for (int j = 0; j < jobs; ++j) {
        workers.emplace_back([&] {
            for (std::size_t i = next++; i < kiosks.size(); i = next++) {
                SQLHANDLE dbc = nullptr;
                Check(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc), SQL_HANDLE_ENV, env, "dbc");
                std::string connection = kiosks[i].connection;
                Check(SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(connection.data()),
                                       SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT),
                      SQL_HANDLE_DBC, dbc, "connect");
                const std::string& s = kiosks[i].schema;
                if (mode != "login") {
                    rows += Fetch(
                        dbc,
                        "select Id, Gaz, Chena_prod, Chena_zak, Chena_vozv from " + s + ".tab2", 5);
                    rows +=
                        mode == "grouped"
                            ? Fetch(dbc,
                                    "select Id, extract(isodow from Den), Postavleno, "
                                    "Prodano, count(*) from " +
                                        s + ".prodazhi group by 1, 2, 3, 4",
                                    5)
                            : Fetch(dbc,
                                    "select Den, Id, Postavleno, Prodano from " + s + ".prodazhi",
                                    4);
                }
                SQLDisconnect(dbc);
                SQLFreeHandle(SQL_HANDLE_DBC, dbc);
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu %zu %.3f\n", kiosks.size(), rows.load(), seconds);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return 0;
}
