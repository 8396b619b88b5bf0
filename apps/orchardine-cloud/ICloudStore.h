#pragma once

#include "core/save/SaveFileMetadata.h"

#include <optional>
#include <stdexcept>
#include <string>

namespace Orchardine::Cloud
{

// One stored save file: its JSON text and its stamp.
struct StoredSave
{
    std::string json;
    SaveFileMetadata metadata;
};

// What an upload did.
enum class PutOutcome
{
    Stored,    // there was none, or the stored one was older
    Unchanged, // the same text with the same stamp was stored already (a repeated upload)
    Stale      // the stored save has a newer or equal stamp; it stays
};

// A storage failure (the database is unreachable or refused a statement).
class CloudStoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Where the back end keeps the save files, one per user id and file name. The ids and names are
// checked before they get here and only ever reach the database as statement parameters. Every
// operation may run on many threads at once; a failure throws CloudStoreError.
class ICloudStore
{
public:
    virtual ~ICloudStore() = default;

    virtual std::optional<StoredSave> Get(const std::string& userId, const std::string& fileName) = 0;
    // Stores the save when none is stored or the stored one has an older stamp (count first, then
    // time), in one statement, so that two devices racing cannot roll a player back. True when stored.
    virtual bool StoreIfNewer(const std::string& userId, const std::string& fileName,
                              const StoredSave& save) = 0;
    // False when there was nothing to delete.
    virtual bool Delete(const std::string& userId, const std::string& fileName) = 0;

    // StoreIfNewer, telling a repeated upload of the stored save from a stale one.
    PutOutcome Put(const std::string& userId, const std::string& fileName, const StoredSave& save)
    {
        if (StoreIfNewer(userId, fileName, save)) return PutOutcome::Stored;
        std::optional<StoredSave> stored = Get(userId, fileName);
        bool same = stored && stored->metadata == save.metadata && stored->json == save.json;
        return same ? PutOutcome::Unchanged : PutOutcome::Stale;
    }
};

} // namespace Orchardine::Cloud
