/*
 * Implements the save store on a pool of libpq connections. A request takes a Lease, which hands
 * it an idle connection or opens one within the limit, runs a prepared statement through
 * Lease::Execute and gives the connection back at the end of its scope. `idle` and `opened` are
 * shared between requests and guarded by `mutex`; `freed` wakes those waiting. Prepared statements
 * belong to a single connection, so a new or reset connection must go through Prepare before it
 * serves a request.
 */
#include "orchardine-cloud/PostgresCloudStore.h"

#include "orchardine-cloud/CloudStoreSql.h"

#include <libpq-fe.h>

#include <array>
#include <charconv>
#include <memory>

namespace Orchardine::Cloud
{
namespace
{
constexpr const char* SELECT_STATEMENT = "select_save";
constexpr const char* UPSERT_STATEMENT = "upsert_save";
constexpr const char* DELETE_STATEMENT = "delete_save";

struct ResultDeleter
{
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

// Returns a copy, so the text outlives the connection. libpq ends its messages with a newline,
// which is trimmed.
std::string ErrorOf(PGconn* connection)
{
    std::string message = PQerrorMessage(connection);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    return "postgres: " + message;
}

// libpq reports a null result as a fatal error, so callers need no null test.
bool Succeeded(const Result& result)
{
    ExecStatusType status = PQresultStatus(result.get());
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
}

void Prepare(PGconn* connection)
{
    // The number is the statement's parameter count and must match its highest "$n". The null type
    // list leaves the parameter types for the server to infer.
    for (auto [name, sql, count] : {std::tuple{SELECT_STATEMENT, CloudStoreSql::SELECT, 2},
                                    std::tuple{UPSERT_STATEMENT, CloudStoreSql::UPSERT, 5},
                                    std::tuple{DELETE_STATEMENT, CloudStoreSql::DELETE, 2}})
    {
        Result prepared(PQprepare(connection, name, sql, count, nullptr));
        if (!Succeeded(prepared)) throw CloudStoreError(ErrorOf(connection));
    }
}

std::int64_t ParseInteger(const char* text)
{
    std::int64_t value = 0;
    std::string_view view(text);
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    if (error != std::errc() || end != view.data() + view.size())
        throw CloudStoreError("postgres: not an integer: " + std::string(view));
    return value;
}
} // namespace

// A connection taken from the pool for one request; given back at the end of the scope.
class PostgresCloudStore::Lease
{
public:
    explicit Lease(PostgresCloudStore& store) : store(store)
    {
        std::unique_lock lock(store.mutex);
        // With a limit of 2, two requests can hold a connection each and a third sleeps until a
        // lease ends or a failed opening frees its slot.
        store.freed.wait(lock, [&] { return !store.idle.empty() || store.opened < store.maxConnections; });
        if (!store.idle.empty())
        {
            connection = store.idle.back();
            store.idle.pop_back();
            return;
        }
        // The slot is counted before the mutex is released, so that others cannot open past the
        // limit meanwhile. Connecting without the lock keeps a slow connect from blocking requests
        // that could use an idle connection.
        ++store.opened;
        lock.unlock();
        try
        {
            connection = store.Open(true);
        }
        catch (...)
        {
            // The destructor does not run when the constructor throws, so the slot is given back
            // here. One waiter is woken because it may now open a connection itself.
            lock.lock();
            --store.opened;
            store.freed.notify_one();
            throw;
        }
    }
    ~Lease()
    {
        std::lock_guard lock(store.mutex);
        // A broken connection goes back too; the next Execute on it finds it bad and resets it.
        store.idle.push_back(connection);
        store.freed.notify_one();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    // Runs a prepared statement with text parameters; a broken connection is re-opened once.
    template <size_t N> Result Execute(const char* statement, const std::array<const char*, N>& values)
    {
        // At most two runs, and only a lost connection earns the second; an SQL error on a live
        // one throws at once. Repeating an upsert that took effect before the break changes no
        // row, and Put then finds the same save and reports Unchanged.
        for (int attempt = 0;; ++attempt)
        {
            Result result(PQexecPrepared(connection, statement, static_cast<int>(N), values.data(), nullptr,
                                         nullptr, 0));
            if (Succeeded(result)) return result;
            if (attempt > 0 || PQstatus(connection) != CONNECTION_BAD)
                throw CloudStoreError(ErrorOf(connection));
            PQreset(connection);
            if (PQstatus(connection) != CONNECTION_OK) throw CloudStoreError(ErrorOf(connection));
            // The reset began a new session, which knows none of the prepared statements.
            Prepare(connection);
        }
    }

private:
    PostgresCloudStore& store;
    PGconn* connection = nullptr;
};

PGconn* PostgresCloudStore::Open(bool prepare)
{
    PGconn* connection = PQconnectdb(conninfo.c_str());
    try
    {
        // A failed connection is still an object that holds the error text and must be freed,
        // which happens below after ErrorOf has copied the text.
        if (PQstatus(connection) != CONNECTION_OK) throw CloudStoreError(ErrorOf(connection));
        PQsetNoticeProcessor(
            connection, [](void*, const char*) {}, nullptr);
        if (prepare) Prepare(connection);
    }
    catch (...)
    {
        PQfinish(connection);
        throw;
    }
    return connection;
}

PostgresCloudStore::PostgresCloudStore(std::string info, int connections)
    : conninfo(std::move(info)), maxConnections(connections < 1 ? 1 : connections)
{
    // Opened without statements, because the server refuses to prepare them while the table does
    // not exist.
    PGconn* first = Open(false);
    try
    {
        // Many processes may start at once: one creates the table while the others wait.
        Result created(PQexec(first, (std::string("BEGIN; SELECT pg_advisory_xact_lock(7130157); ") +
                                      CloudStoreSql::CREATE_TABLE + "; COMMIT")
                                         .c_str()));
        // PQexec stops at the first command that fails and returns the last result, so one test
        // covers the whole batch.
        if (!Succeeded(created)) throw CloudStoreError(ErrorOf(first));
        Prepare(first);
    }
    catch (...)
    {
        PQfinish(first);
        throw;
    }
    idle.push_back(first);
    opened = 1;
}

PostgresCloudStore::~PostgresCloudStore()
{
    // Leased connections are not in `idle`, so no request may be running when the store is
    // destroyed.
    for (PGconn* connection : idle)
        PQfinish(connection);
}

std::optional<StoredSave> PostgresCloudStore::Get(const std::string& userId, const std::string& fileName)
{
    Lease lease(*this);
    Result result = lease.Execute(SELECT_STATEMENT, std::array{userId.c_str(), fileName.c_str()});
    if (PQntuples(result.get()) == 0) return std::nullopt;
    StoredSave save;
    save.json.assign(PQgetvalue(result.get(), 0, 0), static_cast<size_t>(PQgetlength(result.get(), 0, 0)));
    // The column is a 32-bit INTEGER in PostgreSQL, so the narrowing loses nothing.
    save.metadata.saveCount = static_cast<std::int32_t>(ParseInteger(PQgetvalue(result.get(), 0, 1)));
    save.metadata.timestampUnix = ParseInteger(PQgetvalue(result.get(), 0, 2));
    return save;
}

bool PostgresCloudStore::StoreIfNewer(const std::string& userId, const std::string& fileName,
                                      const StoredSave& save)
{
    // Named strings, because the array given to Execute holds only pointers, which must stay valid
    // through a second run.
    std::string count = std::to_string(save.metadata.saveCount);
    std::string time = std::to_string(save.metadata.timestampUnix);
    Lease lease(*this);
    Result result =
        lease.Execute(UPSERT_STATEMENT, std::array{userId.c_str(), fileName.c_str(), save.json.c_str(),
                                                   count.c_str(), time.c_str()});
    // The number of rows touched comes as text: "1" after an insert or update, "0" when the
    // upsert's WHERE kept the stored row.
    return std::string_view(PQcmdTuples(result.get())) != "0";
}

bool PostgresCloudStore::Delete(const std::string& userId, const std::string& fileName)
{
    Lease lease(*this);
    Result result = lease.Execute(DELETE_STATEMENT, std::array{userId.c_str(), fileName.c_str()});
    return std::string_view(PQcmdTuples(result.get())) != "0";
}

} // namespace Orchardine::Cloud
