#pragma once

namespace Orchardine
{

// What reconciling a local save file with its cloud copy decided.
enum class CloudConflictResolution
{
    NoConflict = 0,
    LocalPreferred = 1,
    CloudPreferred = 2,
    LocalUnchanged = 3,
    CloudNew = 4, // reserved, never produced
    SyncFailed = 5
};

} // namespace Orchardine
