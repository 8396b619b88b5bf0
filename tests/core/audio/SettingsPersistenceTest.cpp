/*
 * Runs the audio and haptic settings through a real save file and back. Start brings up the save
 * module, then the two modules that read their records from it; Stop takes them down again, so
 * calling both in turn acts as a restart of the game on the same folder. Between runs the tests
 * read or write save.save directly, which shows the stored form and not just what the controllers
 * report. A null audio backend notes the plays without making sound.
 */
#include "core/audio/AudioController.h"
#include "core/audio/AudioInitModule.h"
#include "core/haptic/Haptic.h"
#include "core/haptic/HapticInitModule.h"
#include "core/save/SaveController.h"
#include "core/save/SaveInitModule.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/PersistentDataPath.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Orchardine;
using Platform::GameObject;
using Platform::LogLevel;

namespace
{

// The audio and haptic modules on a real save store in a temporary data folder, started the way
// the game starts them: the store's module first, then theirs.
class SettingsPersistenceTest : public Testing::EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Must come before Start, so that the save module works in the temporary folder and not in
        // the player's real one.
        Platform::PersistentDataPath::SetOverride(folder.Path());
        auto backend = std::make_unique<Platform::NullAudioBackend>();
        // AudioOutput owns the backend after the move; this plain pointer serves to ask it about
        // plays until TearDown replaces it.
        output = backend.get();
        Platform::AudioOutput::SetBackend(std::move(backend));
    }
    void TearDown() override
    {
        // The modules stop while the backend and the folder override are still in place. This also
        // works after a test that never called Start, since Stop checks startup for null.
        Stop();
        Platform::AudioOutput::SetBackend(nullptr);
        Platform::PersistentDataPath::SetOverride({});
        EngineFixture::TearDown();
    }

    // A failed ASSERT in here leaves only this function, not the test that called it; the test
    // would go on with modules that are not ready.
    void Start()
    {
        startup = GameObject::Create("Initializer");
        bool saveLoaded = false;
        saveModule.Run(*startup, [&] { saveLoaded = true; });
        // The callback must have run before Run returned, as no frame has passed yet. The modules
        // below depend on a loaded store.
        ASSERT_TRUE(saveLoaded);
        engine->Routines().Start(audioModule.InitAsync(*startup));
        engine->Routines().Start(hapticModule.InitAsync(*startup));
        // Both modules start as engine routines, and one frame must be enough for them to finish.
        Frames(1);
        ASSERT_TRUE(AudioController::IsInitialized());
        ASSERT_TRUE(Haptic::IsInitialized());
    }
    // Ends the run: the modules unload and the start-up object with the store goes away.
    void Stop()
    {
        audioModule.Unload();
        hapticModule.Unload();
        if (startup) GameObject::Destroy(startup);
        // Cleared so that the Stop in TearDown does not destroy the same object again after a test
        // has stopped by itself.
        startup = nullptr;
        Frames(1);
    }
    void WriteSaveFile(const nlohmann::json& containers)
    {
        nlohmann::json file = {{"containers", containers}, {"lastSavedUnix", 0}, {"saveCount", 0}};
        // The stream is a temporary, so the file is written and closed at the end of this
        // statement, ready for Start.
        std::ofstream(folder / "save.save") << file.dump();
    }
    nlohmann::json ReadSaveFile()
    {
        std::ifstream in(folder / "save.save");
        return nlohmann::json::parse(in);
    }
    // A record is JSON inside JSON: each container holds its key and, under "json", the record's
    // text as a string. The result must therefore be parsed again to compare values.
    std::string ContainerText(const std::string& key)
    {
        nlohmann::json file = ReadSaveFile();
        for (const auto& container : file["containers"])
            if (container["key"] == key) return container["json"];
        return "(missing)";
    }

    Testing::TempDir folder;
    GameObject* startup = nullptr;
    SaveInitModule saveModule;
    AudioInitModule audioModule;
    HapticInitModule hapticModule;
    Platform::NullAudioBackend* output = nullptr;
};

TEST_F(SettingsPersistenceTest, VolumesAndVibrationSurviveARestartInTheirSaveRecords)
{
    Start();
    EXPECT_EQ(output->CountPlays("orchard_theme"), 1) << "the music starts with the module";
    EXPECT_GT(AudioController::ClipNames().size(), 10u) << "the game's clips are registered";
    AudioController::SetVolume(AudioType::Music, 0.0f);
    AudioController::SetVolume(AudioType::Sound, 0.5f);
    Haptic::SetIsActive(false);
    SaveController::Save(false, false); // written because the changes marked the save

    // Parsed on both sides, so key order and spacing do not matter. The haptic record below is
    // compared as exact text.
    EXPECT_EQ(nlohmann::json::parse(ContainerText("audio")),
              nlohmann::json::parse(
                  R"({"VolumeDatas":[{"AudioType":0,"Volume":0.0},{"AudioType":1,"Volume":0.5}]})"));
    EXPECT_EQ(ContainerText("haptic"), R"({"IsActive":false})");

    Stop();
    // The start-up object and its store are new, so the values checked next must have come from
    // the file.
    Start();
    EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioType::Music), 0.0f);
    EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioType::Sound), 0.5f);
    EXPECT_FALSE(AudioController::IsAudioTypeActive(AudioType::Music));
    EXPECT_FALSE(Haptic::IsActive());
}

TEST_F(SettingsPersistenceTest, UnreadableRecordsGiveDefaultsAndTheirTextIsKeptAside)
{
    // Both texts are valid JSON but hold a string where another type is expected, so the save file
    // itself loads and only the single records fail.
    const std::string badAudio = R"({"VolumeDatas":"loud"})";
    const std::string badHaptic = R"({"IsActive":"sometimes"})";
    WriteSaveFile({{{"key", "audio"}, {"json", badAudio}}, {{"key", "haptic"}, {"json", badHaptic}}});
    Start();
    EXPECT_TRUE(log.Contains("[Save Manager]: Could not read 'audio' as Orchardine.AudioSave"));
    EXPECT_TRUE(log.Contains("[Save Manager]: Could not read 'haptic' as Orchardine.HapticSave"));
    EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioType::Music), 1.0f);
    EXPECT_FLOAT_EQ(AudioController::GetVolume(AudioType::Sound), 1.0f);
    EXPECT_TRUE(Haptic::IsActive());

    // The player's stored text survives in a side file next to the save.
    std::string kept;
    // The side file's name is not assumed: the text of everything but the save is gathered and
    // searched.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        if (entry.path().filename() != "save.save")
        {
            std::ifstream in(entry.path());
            std::stringstream text;
            text << in.rdbuf();
            kept += text.str();
        }
    // dump() gives the text as a quoted JSON string with its inner quotes escaped, as in
    // "{\"IsActive\":\"sometimes\"}", because that is the form it takes within the side file.
    EXPECT_NE(kept.find(nlohmann::json(badAudio).dump()), std::string::npos) << kept;
    EXPECT_NE(kept.find(nlohmann::json(badHaptic).dump()), std::string::npos) << kept;
}

} // namespace
