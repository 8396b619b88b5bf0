/*
 * Shared ground for tests that need a board without the whole game. MakeLevel turns short strings
 * into level data, and BoardFixture sets up sound, haptics, tweens and tile kinds on top of
 * EngineFixture. SetUp hands the recording backends over to the audio and haptic systems and keeps
 * plain pointers to them, through which tests later read what was played. The fixture owns the
 * tile kinds, and TearDown releases them before the base fixture goes down.
 */
#pragma once

#include "core/audio/AudioController.h"
#include "core/haptic/Haptic.h"
#include "core/haptic/RecordingHapticBackend.h"
#include "core/tween/Tween.h"
#include "game/level/data/LevelData.h"
#include "game/level/data/TileData.h"
#include "game/level/tile/TileTemplate.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/PoolManager.h"
#include "platform/core/Random.h"
#include "support/EngineFixture.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace Orchardine::Testing
{

// A level from its layers' rows, top layer first, in the authoring symbols ('.' empty, '#' a tile,
// '?' hidden, 'C' crate, 'I' ice, 'L' linked).
inline LevelData MakeLevel(std::initializer_list<std::initializer_list<const char*>> layers)
{
    // The position in the strings is the position on the board: character x of string y in list n
    // becomes the cell (x, y) of layer n. In {{"#.."}, {"...#"}} the filled cells are (0, 0) of
    // layer 0 and (3, 0) of layer 1.
    LevelData level;
    for (const auto& rows : layers)
    {
        Layer layer;
        for (const char* text : rows)
        {
            LayerRow row;
            for (const char* c = text; *c; ++c)
            {
                CellData cell;
                // A mistyped symbol throws here, so it cannot turn into a cell the test did not
                // ask for.
                if (!CellData::FromSymbol(*c, cell))
                    throw std::invalid_argument(std::string("bad cell symbol ") + *c);
                row.cells.push_back(cell);
            }
            layer.rows.push_back(std::move(row));
        }
        level.layers.push_back(std::move(layer));
    }
    return level;
}

// An engine with a tween runner, recorded sounds and haptics, and tile kinds whose pools make real
// tiles. The global random generator is seeded per test so that failures reproduce.
class BoardFixture : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Platform::Random::Seed(20240611u);
        auto backend = std::make_unique<Platform::NullAudioBackend>();
        // Taken before the move, which leaves the local pointer null. AudioOutput owns the backend
        // from then on, so this pointer is good only until TearDown replaces it.
        sounds = backend.get();
        Platform::AudioOutput::SetBackend(std::move(backend));
        audioOwner = Platform::GameObject::Create("Audio");
        AudioSettings settings;
        settings.musicClip.clear();
        AudioController::Init(*audioOwner, settings);
        for (const char* name : {"tile_click", "tile_click_blocked", "crate_crack_sound", "ice_crack_sound",
                                 "rubber_sound", "merge_sound", "level_complete", "level_failed"})
            AudioController::RegisterClip(
                name, std::make_shared<Platform::AudioClip>(name, 1000, 1, std::vector<float>(100, 0.1f)));
        auto haptics = std::make_unique<RecordingHapticBackend>();
        // The local variable hides the member of the same name, hence the explicit this.
        this->haptics = haptics.get();
        Haptic::Init(std::move(haptics));

        tweenHost = Platform::GameObject::Create("Tween");
        tweenHost->AddComponent<Tween>()->Init(300, 30, 0);
    }

    void TearDown() override
    {
        // Kinds are unloaded first, then the pools, and the base fixture comes last because SetUp
        // started it first.
        for (auto& kind : kinds)
            kind->Unload();
        kinds.clear();
        Platform::PoolManager::DestroyAllPools();
        AudioController::Unload();
        Haptic::Unload();
        Platform::AudioOutput::SetBackend(nullptr);
        EngineFixture::TearDown();
    }

    // `count` tile kinds with pools, named "kind0", "kind1", ...
    std::vector<TileData*> MakeKinds(int count)
    {
        std::vector<TileData*> result;
        for (int i = 0; i < count; ++i)
        {
            auto kind = std::make_unique<TileData>("kind" + std::to_string(i), "", 0, 0);
            kind->SetTemplate(TileTemplate::Make(*kind));
            // The index counts on over all calls while the names start again at "kind0": after
            // MakeKinds(2), a second call names its first kind "kind0" but gives it index 2.
            kind->Init(static_cast<int>(kinds.size()));
            result.push_back(kind.get());
            kinds.push_back(std::move(kind));
        }
        return result;
    }

    int Plays(const std::string& clip) const { return sounds->CountPlays(clip); }

    // Not owned. Both recorders belong to the systems they were handed to in SetUp.
    Platform::NullAudioBackend* sounds = nullptr;
    RecordingHapticBackend* haptics = nullptr;
    Platform::GameObject* audioOwner = nullptr;
    Platform::GameObject* tweenHost = nullptr;
    std::vector<std::unique_ptr<TileData>> kinds;
};

} // namespace Orchardine::Testing
