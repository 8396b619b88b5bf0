// Reads arbitrary bytes as the game reads a save file: the whole file, then every record the game
// knows under its key, validated as the game does; what it writes back must read again. Any
// failure other than a reported read error (SaveJsonError) is a finding.
#include "core/audio/AudioSave.h"
#include "core/haptic/HapticSave.h"
#include "core/save/SaveFile.h"
#include "core/save/SaveJson.h"
#include "core/save/SimpleSave.h"
#include "game/level/data/LevelSave.h"
#include "platform/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace
{
using namespace Orchardine;

constexpr int AMOUNT_OF_LEVELS = 30;

template <class T> void ReadRecord(std::string_view text)
{
    try
    {
        auto record = SaveJson::FromJson<T>(text);
        if (record) SaveJson::FromJson<T>(SaveJson::ToJson(*record));
    }
    catch (const SaveJsonError&)
    {
    }
}

void ReadFile(std::string_view text)
{
    std::unique_ptr<SaveFile> file;
    try
    {
        file = SaveJson::FromJson<SaveFile>(text);
    }
    catch (const SaveJsonError&)
    {
        return;
    }
    if (!file) return;
    file->Init();
    // The records a run of the game asks for; an unreadable one gives a fresh object.
    file->GetSaveObject<LevelSave>("level")->Validate(AMOUNT_OF_LEVELS);
    file->GetSaveObject<AudioSave>("audio");
    file->GetSaveObject<HapticSave>("haptic");
    file->Flush(true);
    // What the store writes back must be a save file again.
    if (!SaveJson::FromJson<SaveFile>(SaveJson::ToJson(*file))) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = (Platform::Log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadFile(text);
    // Each record's own text, as a container holds it.
    ReadRecord<LevelSave>(text);
    ReadRecord<AudioSave>(text);
    ReadRecord<HapticSave>(text);
    ReadRecord<SimpleLongSave>(text);
    ReadRecord<SimpleStringSave>(text);
    try
    {
        if (auto level = SaveJson::FromJson<LevelSave>(text))
        {
            level->Validate(AMOUNT_OF_LEVELS);
            level->RecordWin();
        }
    }
    catch (const SaveJsonError&)
    {
    }
    return 0;
}
