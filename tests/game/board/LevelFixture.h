/*
 * Builds a playable level in code, so that tests can drive it by pointer taps and read the outcome
 * from the dock, the board and a fake game flow. SetUp prepares the screen, camera and sprites;
 * Start then assembles the scene and initialises the controller, and LoadFixed puts a scripted
 * layout on the board. Tiles are tapped at their world positions, and the frames run in between
 * let the scene react. The scene gets plain pointers to the database, save and flow, which are
 * members here, so TearDown removes the scene before they go.
 */
#pragma once

#include "BoardFixture.h"

#include "game/input/InputController.h"
#include "game/input/RaycastController.h"
#include "game/level/board/LevelRepresentation.h"
#include "game/level/controller/IGameFlow.h"
#include "game/level/controller/LevelController.h"
#include "game/level/data/LevelDatabase.h"
#include "game/level/data/PreloadedLevelData.h"
#include "game/level/dock/DockBehavior.h"
#include "game/level/dock/DockTrail.h"
#include "game/level/dock/SlotBehavior.h"
#include "game/level/scaler/LevelScaler.h"
#include "game/level/tile/TileBehavior.h"
#include "game/level/tile/TileTemplate.h"
#include "platform/input/InputActions.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

#include <optional>

namespace Orchardine::Testing
{

// The game flow as the level controller sees it: a switch and the notices it received.
class FakeGameFlow : public IGameFlow
{
public:
    bool IsGameActive() const override { return active; }
    void OnLevelCompleted() override
    {
        ++completed;
        // Ending the level also switches the game off, as IsGameActive reads this same flag. A
        // test that wants to play on after a win or a loss has to set it back to true.
        active = false;
    }
    void OnLevelFailed() override
    {
        ++failed;
        active = false;
    }

    bool active = true;
    int completed = 0;
    int failed = 0;
};

inline Platform::SpritePtr RegisterSprite(const std::string& name)
{
    // A 2 by 2 RGBA picture takes 2 * 2 * 4 = 16 bytes; with each byte at 255 it is opaque white.
    auto texture = Platform::Texture::FromRgba(2, 2, std::vector<std::uint8_t>(16, 255), name);
    auto sprite = std::make_shared<Platform::Sprite>(name, texture, Platform::PixelRect{0, 0, 2, 2});
    // Tile kinds and effect entries refer to pictures by string, so the name registered here has
    // to match the one in the database entries exactly.
    Platform::SpriteRegistry::Register(sprite);
    return sprite;
}

// A whole level scene: camera, board scaler, a seven-slot dock, the input reader and the level
// controller over a database made in code (kinds "kind0".. with pictures "pictures/kindN", one effect
// entry per effect kind). Taps go through the real input path.
class LevelFixture : public BoardFixture
{
protected:
    static constexpr int KIND_COUNT = 6;

    void SetUp() override
    {
        BoardFixture::SetUp();
        Platform::InputActions::Reset();
        Platform::Screen::SetSize(500, 1000);
        auto* cameraObject = Platform::GameObject::Create("Main Camera");
        cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<Platform::Camera>();
        camera->SetOrthographicSize(5.0f);

        for (int i = 0; i < KIND_COUNT; ++i)
            RegisterSprite("pictures/kind" + std::to_string(i));
        placeholder = RegisterSprite("effects/unknown");
        crate = RegisterSprite("effects/crate");
        // The index in iceStages is the ice stage, so tests can compare the picture shown with
        // iceStages[stage].
        for (int i = 0; i < 3; ++i)
            iceStages.push_back(RegisterSprite("effects/ice_" + std::to_string(i)));
        RegisterSprite("effects/link");
    }

    void TearDown() override
    {
        // A test that never called Start has no level object, hence the check. The object is
        // destroyed at once, while the database, save and flow that it points to are still alive
        // as members.
        if (levelObject) Platform::GameObject::DestroyImmediate(levelObject);
        // The flow is held through a static setter and would otherwise outlast this fixture,
        // leaving a dangling pointer for the next test.
        LevelController::SetGameFlow(nullptr);
        Platform::InputActions::Reset();
        BoardFixture::TearDown();
    }

    // Builds the scene and initialises the controller (`effects` are the database's effect entries).
    void Start(std::vector<LevelData> levels, std::vector<TileEffectEntry> effects = DefaultEffects())
    {
        std::vector<TileData> tiles;
        // The loop index is the kind's place in the list as well as its name suffix, which is why
        // layouts can name a kind by number and DockRow can print it.
        for (int i = 0; i < KIND_COUNT; ++i)
            tiles.emplace_back("kind" + std::to_string(i), "pictures/kind" + std::to_string(i), 0, i % 2);
        database = std::make_unique<LevelDatabase>(std::move(levels), std::move(tiles), std::move(effects));
        database->SetTileTemplates([](const TileData& kind) { return TileTemplate::Make(kind); });

        levelObject = Platform::GameObject::Create("Level");
        auto* scaler = levelObject->AddComponent<LevelScaler>();
        scaler->camera = camera;
        Platform::GameObject* layers = Platform::GameObject::Create("Layers", &levelObject->GetTransform());

        Platform::GameObject* dockObject = Platform::GameObject::Create("Dock", &levelObject->GetTransform());
        dockObject->GetTransform().SetPosition({0.0f, -4.0f, 0.0f});
        // Slots stand one unit apart from the dock's own origin, so slot 3 has local x 3. They are
        // all children of the dock object by the time DockBehavior is added.
        for (int i = 0; i < DockBehavior::REGULAR_SLOTS_COUNT; ++i)
        {
            Platform::GameObject* slot =
                Platform::GameObject::Create("Slot " + std::to_string(i), &dockObject->GetTransform());
            slot->GetTransform().SetLocalPosition({float(i), 0.0f, 0.0f});
            AddSlotParts(*slot);
        }
        dock = dockObject->AddComponent<DockBehavior>();
        dock->trailTemplate = DockTrail::Template();
        // Slots that the dock adds beyond the regular ones get the same parts as those built
        // above.
        dock->slotTemplate =
            Platform::ObjectTemplate("Slot", [](Platform::GameObject& root) { AddSlotParts(root); });

        levelObject->AddComponent<InputController>();
        LevelController::References references;
        references.database = database.get();
        references.levelScaler = scaler;
        references.levelObject = levelObject;
        references.layersParentObject = layers;
        references.dock = dock;
        references.levelSave = &save;
        controller = levelObject->AddComponent<LevelController>(references);
        LevelController::SetGameFlow(&flow);
        controller->Init();
    }

    static std::vector<TileEffectEntry> DefaultEffects()
    {
        // The pictures of an entry are in order of use: three for the ice mean three hits until
        // the tile is free. The names are those registered in SetUp.
        return {TileEffectEntry{TileEffectType::Unknown, {"effects/unknown"}, ""},
                TileEffectEntry{TileEffectType::Crate, {"effects/crate"}, "crate_break"},
                TileEffectEntry{
                    TileEffectType::Ice, {"effects/ice_0", "effects/ice_1", "effects/ice_2"}, "ice_hit"},
                TileEffectEntry{TileEffectType::Link, {"effects/link"}, "link_pickup"}};
    }

    // Being static, it can be called from the slot template's function without that function
    // holding on to the fixture.
    static void AddSlotParts(Platform::GameObject& root)
    {
        Platform::GameObject* visuals = Platform::GameObject::Create("Visuals", &root.GetTransform());
        auto* back = Platform::GameObject::Create("Back", &visuals->GetTransform())
                         ->AddComponent<Platform::SpriteRenderer>();
        auto* outline = Platform::GameObject::Create("Outline", &visuals->GetTransform())
                            ->AddComponent<Platform::SpriteRenderer>();
        outline->SetEnabled(false);
        root.AddComponent<SlotBehavior>(SlotBehavior::Parts{&visuals->GetTransform(), back, outline});
    }

    // A scripted layout: (x, y, layer, kind, effect) per tile.
    struct Placed
    {
        // Layer 0 is the first layer of the shape, which the layouts list from the top down. The
        // effect may be left out, so {0, 0, 0, 1} is a plain tile of kind 1 at 0 0 of the top
        // layer.
        int x, y, layer, kind;
        TileEffectType effect = TileEffectType::None;
    };
    // Needs Start first, as the controller is null until then. Shape and tiles are copied into
    // members, so what the controller is given outlives the call even when the shape was a
    // temporary. The preloaded data starts afresh each time, so a second load does not add to the
    // first.
    void LoadFixed(const LevelData& shape, std::vector<Placed> placed)
    {
        customShape = shape;
        preloaded = PreloadedLevelData{};
        for (const Placed& p : placed)
            preloaded.tiles.push_back({ElementPosition(p.x, p.y, p.layer), p.kind, p.effect, nullptr});
        controller->LoadCustomLevel(customShape, preloaded, nullptr, false);
    }

    TileBehavior* Tile(int x, int y, int layer)
    {
        return LevelController::GetTile(ElementPosition(x, y, layer));
    }

    // A press and release of the pointer over a world point, one frame each, as a player taps.
    void TapWorld(glm::vec3 world)
    {
        glm::vec3 screen = camera->WorldToScreenPoint(world);
        Platform::InputActions::PressAt({screen.x, screen.y});
        Frames(1);
        // The input frame is advanced by hand, so that the release comes in a later one than the
        // press. A whole tap therefore runs two game frames, which counts in tests that depend on
        // exact timing.
        Platform::InputActions::BeginFrame();
        Platform::InputActions::ReleaseAt({screen.x, screen.y});
        Frames(1);
        Platform::InputActions::BeginFrame();
    }
    // Aims at where the tile is now, even in flight; whatever the input finds at that point takes
    // the tap.
    void Tap(TileBehavior* tile) { TapWorld(tile->GetTransform().Position()); }

    // The kinds in the dock, left to right, as indices ('.' for an empty slot).
    static std::string DockRow()
    {
        std::string row;
        for (SlotBehavior* slot : DockBehavior::Slots())
        {
            const SlotCase* held = slot->Case();
            // An element that is not a tile also reads as '.', like an empty slot.
            auto* tile = held ? dynamic_cast<TileBehavior*>(held->Behavior()) : nullptr;
            // One character per kind holds for indices 0 to 9, enough for the six kinds here. Two
            // tiles of kind 0 and one of kind 1 read "001....", and the row grows longer than
            // seven when the dock adds slots.
            row += tile ? char('0' + tile->GetTileData()->Index()) : '.';
        }
        return row;
    }

    // The pointers own nothing; the level object, dock and controller stay null until Start.
    Platform::Camera* camera = nullptr;
    Platform::GameObject* levelObject = nullptr;
    DockBehavior* dock = nullptr;
    LevelController* controller = nullptr;
    std::unique_ptr<LevelDatabase> database;
    LevelSave save;
    FakeGameFlow flow;
    LevelData customShape;
    PreloadedLevelData preloaded;
    Platform::SpritePtr placeholder;
    Platform::SpritePtr crate;
    std::vector<Platform::SpritePtr> iceStages;
};

} // namespace Orchardine::Testing
