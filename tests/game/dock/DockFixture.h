/*
 * Builds a complete dock scene for the dock tests and offers short helpers to submit elements and
 * read the row back. SetUp brings up tweens, audio, camera and scaler first, then makes the slot
 * objects and templates, and initialises the dock last, because it works on what the earlier steps
 * provide. Tests then call Submit and advance time, and inspect the dock, the listener, the audio
 * backend and the list of elements. Much of this state is static, so TearDown has to undo it for
 * the next test.
 */
#pragma once

#include "FakeSlotable.h"
#include "core/audio/AudioController.h"
#include "core/tween/Tween.h"
#include "game/level/dock/DockBehavior.h"
#include "game/level/dock/IDockListener.h"
#include "game/level/dock/SlotBehavior.h"
#include "game/level/scaler/LevelScaler.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/GameObject.h"
#include "platform/core/PoolManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardine::Testing
{

// Records what the dock tells the level controller, and the dock's state at each notice.
class RecordingListener : public IDockListener
{
public:
    void OnMatchCompleted() override
    {
        ++matchesCompleted;
        // Emptiness is sampled inside the callback, since later submissions can change it before a
        // test gets to look.
        emptyAtMatchCompleted.push_back(DockBehavior::Instance()->IsEmpty());
    }
    void OnSlotsFilled() override { ++slotsFilled; }
    // Values are kept in call order, so a test can check that input was first blocked and then
    // given back.
    void SetRaycastEnabled(bool enabled) override { raycast.push_back(enabled); }

    int matchesCompleted = 0;
    int slotsFilled = 0;
    std::vector<bool> emptyAtMatchCompleted;
    std::vector<bool> raycast;
};

// A seven-slot dock on a 5 × 10 field (slot size 0.625), a tween runner, the audio controller on
// the recording backend, and elements made on demand.
class DockFixture : public EngineFixture
{
protected:
    static constexpr float SLOT = 0.625f;
    // Tests add this offset to a slot's position to get the point where an element should come to
    // rest.
    static glm::vec3 AnchorOffset() { return {0.0f, 0.1f, -0.1f}; }

    void SetUp() override
    {
        EngineFixture::SetUp();
        host = Platform::GameObject::Create("Start-up");
        host->AddComponent<Tween>()->Init(300, 30, 0);

        auto backend = std::make_unique<Platform::NullAudioBackend>();
        // The raw pointer is taken before ownership moves to AudioOutput. It is valid until
        // TearDown replaces the backend and must not be used after that.
        audio = backend.get();
        Platform::AudioOutput::SetBackend(std::move(backend));
        AudioSettings settings;
        settings.musicClip.clear();
        AudioController::Init(*host, settings);
        // The clip holds 800 zero samples. It is registered under the name the match test looks
        // up, so plays can be counted without loading an asset.
        AudioController::RegisterClip("merge_sound", std::make_shared<Platform::AudioClip>(
                                                         "merge_sound", 8000, 1, std::vector<float>(800)));

        // An orthographic size of 5 is half the view height, so the view is 10 high. The 500 by
        // 1000 screen halves that for the width, which gives the 5 by 10 field.
        Platform::Screen::SetSize(500, 1000);
        auto* cameraObject = Platform::GameObject::Create("Main Camera");
        auto* camera = cameraObject->AddComponent<Platform::Camera>();
        camera->SetOrthographicSize(5.0f);
        auto* scaler = Platform::GameObject::Create("Level")->AddComponent<LevelScaler>();
        // The camera is assigned before Init so that the scaler has it when it initialises.
        scaler->camera = camera;
        scaler->Init();

        dockObject = Platform::GameObject::Create("Dock");
        dockObject->GetTransform().SetPosition({0.0f, -4.0f, 0.0f});
        for (int i = 0; i < DockBehavior::REGULAR_SLOTS_COUNT; ++i)
        {
            Platform::GameObject* slot =
                MakeSlotObject("Slot " + std::to_string(i), &dockObject->GetTransform());
            // The x values are placeholders that the dock's Init replaces with its own layout. The
            // y of 0.5 is kept, and a test checks for it.
            slot->GetTransform().SetLocalPosition({float(i), 0.5f, 0.0f});
        }
        dock = dockObject->AddComponent<DockBehavior>();
        // Both templates are set before Init. The dock takes trails for flights from the first and
        // can build further slots from the second.
        dock->trailTemplate = Platform::ObjectTemplate("Trail", [](Platform::GameObject& root)
                                                       { root.AddComponent<Platform::TrailRenderer>(); });
        dock->slotTemplate =
            Platform::ObjectTemplate("Slot", [](Platform::GameObject& root) { AddSlotParts(root); });
        dock->Init(listener);
    }

    void TearDown() override
    {
        // Handlers go first, because they may refer to the test or to locals of its body that no
        // longer exist, and unloading must not reach them.
        DockBehavior::ElementAdded.Clear();
        DockBehavior::MatchCombined.Clear();
        dock->Unload();
        AudioController::Unload();
        Platform::PoolManager::DestroyAllPools();
        EngineFixture::TearDown();
        // The backend is dropped last, after the scene has been torn down, so that it is still
        // there during the steps above.
        Platform::AudioOutput::SetBackend(nullptr);
    }

    // Gives an object the parts of a slot. The authored slots and the slot template both go
    // through here, so temporary and extra slots are built just like the first seven.
    static SlotBehavior* AddSlotParts(Platform::GameObject& root)
    {
        Platform::GameObject* visuals = Platform::GameObject::Create("Visuals", &root.GetTransform());
        auto* back = Platform::GameObject::Create("Back", &visuals->GetTransform())
                         ->AddComponent<Platform::SpriteRenderer>();
        auto* outline = Platform::GameObject::Create("Outline", &visuals->GetTransform())
                            ->AddComponent<Platform::SpriteRenderer>();
        // The outline starts hidden; the dock tests expect it to show only while a slot flashes.
        outline->SetEnabled(false);
        return root.AddComponent<SlotBehavior>(SlotBehavior::Parts{&visuals->GetTransform(), back, outline},
                                               AnchorOffset());
    }

    static Platform::GameObject* MakeSlotObject(const std::string& name, Platform::Transform* parent)
    {
        Platform::GameObject* object = Platform::GameObject::Create(name, parent);
        AddSlotParts(*object);
        return object;
    }

    FakeSlotable* Make(const Kind& kind)
    {
        Platform::GameObject* object = Platform::GameObject::Create(std::string("Tile ") + kind.name);
        // The element starts well above the dock, which is at y = -4, so a normal submission has a
        // real distance to fly.
        object->GetTransform().SetPosition({1.0f, 3.0f, 0.0f});
        Platform::GameObject* visuals = Platform::GameObject::Create("Visuals", &object->GetTransform());
        auto* element = object->AddComponent<FakeSlotable>(kind, visuals->GetTransform());
        // Elements are listed in the order they were made, so elements[0] is the first one
        // submitted wherever it stands in the row. The list does not own them.
        elements.push_back(element);
        return element;
    }

    FakeSlotable* Submit(const Kind& kind, bool instant = false)
    {
        FakeSlotable* element = Make(kind);
        dock->SubmitToSlot(*element, instant);
        return element;
    }

    // The row as letters, one per slot, '.' for an empty slot.
    static std::string Row()
    {
        std::string row;
        for (SlotBehavior* slot : DockBehavior::Slots())
            row += slot->Case() ? static_cast<FakeSlotable*>(slot->Case()->Behavior())->Name() : '.';
        return row;
    }

    // An index past the current row throws instead of reading out of bounds, which matters because
    // the number of slots changes during a match.
    static SlotBehavior* SlotAt(size_t index) { return DockBehavior::Slots().at(index); }

    // Long enough for every flight, slide and clear to end.
    void Settle() { Seconds(1.5); }

    // The numbers differ, so no two of these kinds are grouped by accident. Elements refer back to
    // these members by address, so a test can compare an element's kind with &A.
    Kind A{'A', 1}, B{'B', 2}, C{'C', 3}, D{'D', 4}, E{'E', 5}, F{'F', 6}, G{'G', 7}, H{'H', 8};

    Platform::GameObject* host = nullptr;
    Platform::GameObject* dockObject = nullptr;
    DockBehavior* dock = nullptr;
    Platform::NullAudioBackend* audio = nullptr;
    RecordingListener listener;
    std::vector<FakeSlotable*> elements;
};

} // namespace Orchardine::Testing
