/*
 * Chooses the id that the player's cloud saves go by: a custom id, held in memory, wins over a
 * local id that is read from the preference store or created there. Both ids and the store sit in
 * one shared state behind a mutex. LocalId() keeps what it read, so later calls skip the store
 * until SetPreferenceStore() drops it.
 */
#include "core/save/User.h"

#include "platform/storage/PreferenceStore.h"

#include <array>
#include <cstdint>
#include <mutex>
#include <optional>
#include <random>

namespace Orchardine
{
namespace
{
struct State
{
    std::mutex mutex;
    std::shared_ptr<Platform::PreferenceStore> store;
    std::optional<std::string> localId;
    std::string customId;
};

State& TheState()
{
    // Built on the first call, and the language makes that first call thread-safe.
    static State state;
    return state;
}

std::string Trim(const std::string& text)
{
    const char* blank = " \t\r\n\f\v";
    size_t first = text.find_first_not_of(blank);
    // Without this return, a text of blanks alone would make substr throw, as its start would be
    // npos.
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(blank);
    return text.substr(first, last - first + 1);
}
} // namespace

std::string User::NewGuid()
{
    // The id is the player's key to their cloud saves: 128 bits from the system's random source, not
    // from the seedable game generator, and no fixed version bits that would make it easier to guess.
    std::random_device device;
    std::array<std::uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4)
    {
        // One draw gives 32 bits, so four draws fill the 16 bytes, low byte first.
        std::uint32_t word = device();
        for (size_t j = 0; j < 4; ++j)
            bytes[i + j] = static_cast<std::uint8_t>(word >> (8 * j));
    }
    static const char* digits = "0123456789abcdef";
    std::string text;
    text.reserve(32);
    for (std::uint8_t byte : bytes)
    {
        // High half first: the byte 0x3A becomes "3a".
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

const std::string& User::LocalId()
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    if (!state.localId)
    {
        auto store = state.store ? state.store : Platform::PreferenceStore::Default();
        std::string id = store->GetString(LOCAL_ID_KEY);
        if (id.empty())
        {
            // NewGuid() takes no lock, so it can run while the mutex is held.
            id = NewGuid();
            store->SetString(LOCAL_ID_KEY, id);
            store->Save();
        }
        state.localId = id;
    }
    return *state.localId;
}

void User::SetCustomId(const std::string& id)
{
    std::string trimmed = Trim(id);
    if (trimmed.empty()) return;
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.customId = trimmed;
}

const std::string& User::CustomId()
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    return state.customId;
}

void User::ClearCustomId()
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.customId.clear();
}

bool User::HasCustomId()
{
    // CustomId() takes the mutex, which is not recursive, so this must not be called with the lock
    // held.
    return !Trim(CustomId()).empty();
}

std::string User::GetId()
{
    return HasCustomId() ? CustomId() : LocalId();
}

void User::SetPreferenceStore(std::shared_ptr<Platform::PreferenceStore> store)
{
    State& state = TheState();
    std::lock_guard lock(state.mutex);
    state.store = std::move(store);
    // The next LocalId() reads or creates an id in the new store; a custom id stays in force.
    state.localId.reset();
}

} // namespace Orchardine
