#pragma once

#include <memory>
#include <string>

namespace Orchardine::Platform
{
class PreferenceStore;
}

namespace Orchardine
{

// The player's identity for the cloud store: a random local id kept in the preference store, or
// a custom id set by the game.
class User
{
public:
    static constexpr const char* LOCAL_ID_KEY = "user_local_id_v1";

    // Read once from the preference store; when missing or empty, a new random id (32 lowercase
    // hexadecimal digits, 128 random bits) is stored there and the store is written at once.
    static const std::string& LocalId();
    // Stores the trimmed id; an id that is empty after trimming changes nothing.
    static void SetCustomId(const std::string& id);
    static const std::string& CustomId();
    // Forgets the custom id (a player signing out).
    static void ClearCustomId();
    static bool HasCustomId();
    // The custom id when there is one, else the local id.
    static std::string GetId();

    // The store the local id lives in (PreferenceStore::Default() when none is set). Forgets the
    // id read so far.
    static void SetPreferenceStore(std::shared_ptr<Platform::PreferenceStore> store);

    // 128 random bits as 32 lowercase hexadecimal digits without separators.
    static std::string NewGuid();
};

} // namespace Orchardine
