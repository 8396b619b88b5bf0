/*
 * Implements the save store on one SQLite connection and statements prepared in the constructor.
 * An operation locks the mutex, binds its values through a Run, steps the statement and reads the
 * outcome. The lock is taken before the Run is made, so the statement is reset while the lock is
 * still held and the next request finds it ready. SQLite failures leave as CloudStoreError with
 * the connection's last message.
 */
#include "orchardine-cloud/SqliteCloudStore.h"

#include "orchardine-cloud/CloudStoreSql.h"

#include <sqlite3.h>

#include <string_view>

namespace Orchardine::Cloud
{
namespace
{
[[noreturn]] void Fail(sqlite3* db)
{
    throw CloudStoreError(std::string("sqlite: ") + sqlite3_errmsg(db));
}

// One run of a prepared statement; the statement is reset for the next one at the end of the scope.
class Run
{
public:
    explicit Run(sqlite3_stmt* statement) : statement(statement) {}
    ~Run()
    {
        // Happens also when a bind or Step throws, so a failed request does not leave the shared
        // statement half run.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Parameter `number` is the statement's "$number".
    void Text(int number, std::string_view text)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text, so it need not outlive this call.
        Check(sqlite3_bind_text(statement, Index(number), text.data(), static_cast<int>(text.size()),
                                SQLITE_TRANSIENT));
    }
    void Integer(int number, std::int64_t value)
    {
        Check(sqlite3_bind_int64(statement, Index(number), value));
    }
    // True while a row came.
    bool Step()
    {
        int result = sqlite3_step(statement);
        if (result == SQLITE_ROW) return true;
        if (result != SQLITE_DONE) Fail(sqlite3_db_handle(statement));
        return false;
    }

private:
    int Index(int number)
    {
        // SQLite treats "$1" as a name and numbers parameters by first appearance, so the index is
        // looked up. A name the statement lacks gives 0, which the bind rejects and Check turns
        // into an exception.
        return sqlite3_bind_parameter_index(statement, ("$" + std::to_string(number)).c_str());
    }
    void Check(int result)
    {
        if (result != SQLITE_OK) Fail(sqlite3_db_handle(statement));
    }
    sqlite3_stmt* statement;
};

void Execute(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(db);
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        Fail(db);
    return statement;
}
} // namespace

SqliteCloudStore::SqliteCloudStore(const std::filesystem::path& file)
{
    int opened = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    try
    {
        // A failed open usually still yields a handle, which carries the message and has to be
        // closed.
        if (opened != SQLITE_OK)
            throw CloudStoreError("sqlite: cannot open '" + file.string() +
                                  "': " + (db ? sqlite3_errmsg(db) : "out of memory"));
        sqlite3_busy_timeout(db, 5000); // another process on the same file
        Execute(db, "PRAGMA journal_mode = WAL");
        Execute(db, "PRAGMA synchronous = NORMAL");
        // Must come before the statements are prepared, since preparing one on a missing table
        // fails.
        Execute(db, CloudStoreSql::CREATE_TABLE);
        select = Prepare(db, CloudStoreSql::SELECT);
        upsert = Prepare(db, CloudStoreSql::UPSERT);
        remove = Prepare(db, CloudStoreSql::DELETE);
    }
    catch (...)
    {
        // The destructor does not run when the constructor throws. Statements not yet prepared are
        // still null, which sqlite3_finalize ignores.
        Close();
        throw;
    }
}

SqliteCloudStore::~SqliteCloudStore()
{
    Close();
}

void SqliteCloudStore::Close()
{
    // Statements go first, because sqlite3_close refuses a connection that still has some. Their
    // pointers are not cleared, so this may run only once: from the failed constructor or from the
    // destructor.
    for (sqlite3_stmt* statement : {select, upsert, remove})
        sqlite3_finalize(statement);
    sqlite3_close(db);
    db = nullptr;
}

std::optional<StoredSave> SqliteCloudStore::Get(const std::string& userId, const std::string& fileName)
{
    std::lock_guard lock(mutex);
    Run run(select);
    run.Text(1, userId);
    run.Text(2, fileName);
    if (!run.Step()) return std::nullopt;
    StoredSave save;
    // The text belongs to the statement and is gone after its reset, so it is copied into `save`
    // before `run` ends.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    save.json.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(select, 0)));
    save.metadata.saveCount = sqlite3_column_int(select, 1);
    save.metadata.timestampUnix = sqlite3_column_int64(select, 2);
    return save;
}

bool SqliteCloudStore::StoreIfNewer(const std::string& userId, const std::string& fileName,
                                    const StoredSave& save)
{
    std::lock_guard lock(mutex);
    Run run(upsert);
    run.Text(1, userId);
    run.Text(2, fileName);
    run.Text(3, save.json);
    run.Integer(4, save.metadata.saveCount);
    run.Integer(5, save.metadata.timestampUnix);
    run.Step();
    // Counts the rows of the connection's latest write, so it must be read under the same lock: 1
    // after an insert or update, 0 when the upsert's WHERE kept the stored row.
    return sqlite3_changes(db) > 0;
}

bool SqliteCloudStore::Delete(const std::string& userId, const std::string& fileName)
{
    std::lock_guard lock(mutex);
    Run run(remove);
    run.Text(1, userId);
    run.Text(2, fileName);
    run.Step();
    return sqlite3_changes(db) > 0;
}

} // namespace Orchardine::Cloud
