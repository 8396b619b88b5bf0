/*
 * Gives the save tests small records to store and load. Each type names its saved members in a
 * static `Fields` list that pairs a text name with a member pointer, and the records add a hook to
 * run before saving. Between them they cover plain numbers and flags, a hook with side effects, a
 * list of nested values and private state.
 */
#pragma once

#include "core/save/GeneratedSaveKeyRegistration.h"
#include "core/save/ISaveObject.h"
#include "core/save/SaveField.h"
#include "core/save/SaveList.h"

#include <cstdint>
#include <string>
#include <vector>

// Save types shaped like the game's records, defined here so that the store is tested with
// realistic objects without depending on the modules that own the real ones.
namespace Orchardine::SaveTests
{

struct LevelRecord : ISaveObject
{
    static constexpr const char* SaveTypeName = "Orchardine.SaveTests.LevelRecord";

    std::int32_t MaxReachedLevelIndex = 0;
    std::int32_t RealLevelIndex = 0;
    std::int32_t DisplayLevelIndex = 0;
    bool IsPlayingRandomLevel = false;
    // Starts at -1 where the other indexes start at 0, so a lost default shows up in a test.
    std::int32_t LastPlayerLevelIndex = -1;

    void OnBeforeSave() override {}

    // Comes after the members because a constexpr static initialiser can only name members already
    // declared.
    static constexpr auto Fields =
        SaveFieldList<LevelRecord>(Field("MaxReachedLevelIndex", &LevelRecord::MaxReachedLevelIndex),
                                   Field("RealLevelIndex", &LevelRecord::RealLevelIndex),
                                   Field("DisplayLevelIndex", &LevelRecord::DisplayLevelIndex),
                                   Field("IsPlayingRandomLevel", &LevelRecord::IsPlayingRandomLevel),
                                   Field("LastPlayerLevelIndex", &LevelRecord::LastPlayerLevelIndex));
};

// A record whose save hook copies live state into its fields, like the lives record.
struct LivesRecord : ISaveObject
{
    static constexpr const char* SaveTypeName = "Orchardine.SaveTests.LivesRecord";

    std::int32_t LivesCount = -1;
    std::int32_t MaxLivesCount = -1;
    bool LifeLocked = false;
    std::int64_t NewLifeDateBinary = 0;
    bool InfiniteLives = false;
    std::int64_t InfiniteLivesDateBinary = 0;

    // `LivesCount` stays -1 until the hook runs and then becomes 5, so a saved -1 means that the
    // hook was skipped.
    int liveCount = 5; // not saved; copied in by the hook
    // Lets a test count how often a save called the hook.
    int hookCalls = 0;

    void OnBeforeSave() override
    {
        ++hookCalls;
        LivesCount = liveCount;
    }

    static constexpr auto Fields = SaveFieldList<LivesRecord>(
        Field("LivesCount", &LivesRecord::LivesCount), Field("MaxLivesCount", &LivesRecord::MaxLivesCount),
        Field("LifeLocked", &LivesRecord::LifeLocked),
        Field("NewLifeDateBinary", &LivesRecord::NewLifeDateBinary),
        Field("InfiniteLives", &LivesRecord::InfiniteLives),
        Field("InfiniteLivesDateBinary", &LivesRecord::InfiniteLivesDateBinary));
};

enum class AudioKind
{
    Music = 0,
    Sound = 1
};

// A plain value used as a list element: it has its own `Fields` but no hook or type name.
struct VolumeEntry
{
    AudioKind AudioType = AudioKind::Music;
    float Volume = 1.0f;

    static constexpr auto Fields = SaveFieldList<VolumeEntry>(Field("AudioType", &VolumeEntry::AudioType),
                                                              Field("Volume", &VolumeEntry::Volume));
};

struct AudioRecord : ISaveObject
{
    static constexpr const char* SaveTypeName = "Orchardine.SaveTests.AudioRecord";

    std::vector<VolumeEntry> VolumeDatas;

    void OnBeforeSave() override {}

    static constexpr auto Fields =
        SaveFieldList<AudioRecord>(Field("VolumeDatas", &AudioRecord::VolumeDatas));
};

// A record with a private constructor and a private field, reached through SaveAccess.
class SecretRecord : public ISaveObject
{
public:
    static constexpr const char* SaveKey = "secret";

    int Visible() const { return hidden; }
    void SetHidden(int value) { hidden = value; }
    void OnBeforeSave() override {}

private:
    // With the constructor and `hidden` both private, this friend is how outside code can create
    // the record and reach its field.
    friend struct Orchardine::SaveAccess;
    SecretRecord() = default;

    int hidden = 4;

public:
    // Public, yet able to name the private member because the initialiser is inside the class.
    static constexpr auto Fields = SaveFieldList<SecretRecord>(Field("hidden", &SecretRecord::hidden));
};

} // namespace Orchardine::SaveTests

namespace Orchardine::SaveTests
{
// `SecretRecord` is not registered here; it carries a `SaveKey` in place of a `SaveTypeName`.
ORCHARDINE_REGISTER_SAVE_TYPE(LevelRecord)
ORCHARDINE_REGISTER_SAVE_TYPE(LivesRecord)
ORCHARDINE_REGISTER_SAVE_TYPE(AudioRecord)
} // namespace Orchardine::SaveTests
