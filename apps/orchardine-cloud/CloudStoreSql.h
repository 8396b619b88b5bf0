#pragma once

namespace Orchardine::Cloud
{

// The statements both storage engines run; $1.. are the parameters in order.
struct CloudStoreSql
{
    static constexpr const char* CREATE_TABLE =
        "CREATE TABLE IF NOT EXISTS saves ("
        "user_id TEXT NOT NULL, file_name TEXT NOT NULL, json TEXT NOT NULL, "
        "save_count INTEGER NOT NULL, timestamp_unix BIGINT NOT NULL, "
        "PRIMARY KEY (user_id, file_name))";
    // $1 user id, $2 file name.
    static constexpr const char* SELECT =
        "SELECT json, save_count, timestamp_unix FROM saves WHERE user_id = $1 AND file_name = $2";
    // $1 user id, $2 file name, $3 text, $4 count, $5 time. Touches a row only with a newer stamp.
    static constexpr const char* UPSERT =
        "INSERT INTO saves (user_id, file_name, json, save_count, timestamp_unix) "
        "VALUES ($1, $2, $3, $4, $5) "
        "ON CONFLICT (user_id, file_name) DO UPDATE SET "
        "json = excluded.json, save_count = excluded.save_count, timestamp_unix = excluded.timestamp_unix "
        "WHERE excluded.save_count > saves.save_count OR "
        "(excluded.save_count = saves.save_count AND excluded.timestamp_unix > saves.timestamp_unix)";
    // $1 user id, $2 file name.
    static constexpr const char* DELETE = "DELETE FROM saves WHERE user_id = $1 AND file_name = $2";
};

} // namespace Orchardine::Cloud
