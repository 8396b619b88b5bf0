/*
 * Creates the game scene's objects in code and wires them together by pointer. The board comes
 * first, sized from the camera and the game data; then the level controller, which receives the
 * board's parts; then the interface pages; and last the flow objects, because GameController's
 * references point into all of the earlier groups. Moving a block up means checking which of its
 * pointers exist by then. Sorting orders are spread over the builders: background -10000, dock
 * panel -950, slot -900, slot outline -899.
 */
#include "game/scene/GameScene.h"

#include "game/scene/SceneAsset.h"

#include "core/assets/AssetLoader.h"
#include "core/particles/GameParticles.h"
#include "core/particles/ParticlesController.h"
#include "core/ui/UIController.h"
#include "game/effectintro/UIEffectIntro.h"
#include "game/flow/GameController.h"
#include "game/input/InputController.h"
#include "game/level/controller/BackgroundBehavior.h"
#include "game/level/controller/LevelController.h"
#include "game/level/data/BackgroundData.h"
#include "game/level/data/LevelDatabase.h"
#include "game/level/dock/DockBehavior.h"
#include "game/level/dock/DockTrail.h"
#include "game/level/dock/SlotBehavior.h"
#include "game/level/scaler/BoardLayout.h"
#include "game/level/scaler/LevelScaler.h"
#include "game/level/spawn/VariedSpawnAnimation.h"
#include "game/level/tile/TileParticles.h"
#include "game/level/tile/TileTemplate.h"
#include "game/map/MapBehavior.h"
#include "game/power_ups/GamePowerUps.h"
#include "game/power_ups/PowerUpLayouts.h"
#include "game/screens/EconomyLayouts.h"
#include "game/screens/UIComplete.h"
#include "game/screens/UIGame.h"
#include "game/screens/UIGameOver.h"
#include "game/screens/UIMainMenu.h"
#include "modules/power_ups/PUController.h"
#include "modules/power_ups/PUDatabase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Orchardine
{
using namespace Platform;

namespace
{
// Sizes the wooden panel behind the slots once the board scaler knows the slot size, wider while the
// extra slot stands.
class DockPanelFitter : public Component
{
protected:
    // Polls each frame instead of listening for events, so the panel follows changes of slot size
    // or slot count by itself. Running in the late update lets it see what the ordinary updates of
    // the same frame changed.
    void LateUpdate() override
    {
        auto* renderer = GetComponent<SpriteRenderer>();
        if (!renderer) return;
        renderer->SetEnabled(LevelController::GetLevelRepresentation() != nullptr); // no dock in the menu
        glm::vec2 slot = LevelScaler::SlotSize();
        // A width of zero means the scaler has not worked out a size yet; the panel keeps its
        // present size until then.
        if (slot.x <= 0) return;
        int slots = 0;
        for (SlotBehavior* held : DockBehavior::Slots())
            if (!held->IsTemp()) ++slots;
        // Temporary slots are not counted, and the regular count is the lower bound: with no slots
        // listed yet the count is 0 and the panel is still sized for the full regular row.
        glm::vec2 wanted =
            BoardLayout::PanelSize(slot, std::max(slots, int(DockBehavior::REGULAR_SLOTS_COUNT)));
        if (renderer->Size() != wanted) renderer->SetSize(wanted);
    }
};

constexpr const char* SLOT_SPRITE = "board/dock_slot";
constexpr const char* DOCK_PANEL_SPRITE = "board/dock_panel";

// Shared by the slots that Build creates and by the dock's slot template, so a slot added during
// play has the same parts and sorting as the rest.
void AddSlotParts(GameObject& root)
{
    // The pictures hang on a child node, so scaling them leaves the slot's own transform alone.
    GameObject* visuals = GameObject::Create("Visuals", &root.GetTransform());
    auto* back = GameObject::Create("Back", &visuals->GetTransform())->AddComponent<SpriteRenderer>();
    back->SetSprite(SpriteRegistry::Find(SLOT_SPRITE));
    back->SetSize({1.0f, 1.0f}); // the visuals' scale makes it one slot wide
    back->SetSortingOrder(-900);
    auto* outline = GameObject::Create("Outline", &visuals->GetTransform())->AddComponent<SpriteRenderer>();
    outline->SetSprite(SpriteRegistry::Find(SLOT_SPRITE));
    outline->SetSize({1.0f, 1.0f});
    // One step above the back, which uses the same sprite at the same size: the outline covers it
    // as soon as it is enabled.
    outline->SetSortingOrder(-899);
    outline->SetEnabled(false);
    root.AddComponent<SlotBehavior>(SlotBehavior::Parts{&visuals->GetTransform(), back, outline});
}

Camera* BuildCamera()
{
    GameObject* object = GameObject::Create("Main Camera");
    object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<Camera>();
    // Half the visible height, so the view is 10 world units tall; Build passes this doubled value
    // to the board layout.
    camera->SetOrthographicSize(5.0f);
    camera->SetBackgroundColor(Color::FromRgb(0xCFE8C0));
    return camera;
}

// The node of the game screen that holds the power-up panel: its safe area.
Transform& PowerUpsParent(UIGame& page)
{
    // Looks at direct children only, and falls back to the page itself, so the panel always gets a
    // parent.
    for (Transform* child : page.GetTransform().Children())
        if (child->GetGameObject().Name() == "SafeArea") return *child;
    return page.GetTransform();
}

struct Interface
{
    UIController* controller = nullptr;
    PUUIController* powerUpPanel = nullptr;
};

// Builds the pages in drawing order, the map first and the purchase panel last. `map` is an
// output: it is left as the caller set it, null, when the map data cannot be loaded, and the pages
// are built all the same.
Interface BuildInterface(MapBehavior*& map, bool infiniteLevels)
{
    GameObject* root = GameObject::Create("UI");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();
    GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    Interface built;
    built.controller = root->AddComponent<UIController>();
    MapData mapData;
    if (AssetLoader::TryLoad(MapData::ASSET_PATH, mapData)) // behind every page
        map = MapBehavior::Build(root->GetTransform(), mapData, infiniteLevels);
    UIGame* game = UIGame::Build(root->GetTransform());
    // Needs the game page to exist already, because the panel is placed inside that page's safe
    // area.
    built.powerUpPanel = PowerUpLayouts::BuildPanel(PowerUpsParent(*game));
    UIMainMenu::Build(root->GetTransform());
    UIComplete::Build(root->GetTransform());
    UIGameOver::Build(root->GetTransform());
    EconomyLayouts::BuildLevelQuitPopUp(root->GetTransform());
    EconomyLayouts::BuildAddLivesPanel(root->GetTransform());
    EconomyLayouts::BuildRewardsPopup(root->GetTransform());
    UIEffectIntro::Build(root->GetTransform());
    PowerUpLayouts::BuildPurchasePanel(root->GetTransform());
    return built;
}

// The authored power-ups; none (logged) when the database cannot be read.
std::unique_ptr<PUDatabase> LoadPowerUps()
{
    // Only AssetError is turned into an empty database; any other exception passes on to the
    // caller of Build.
    try
    {
        return std::make_unique<PUDatabase>(GamePowerUps::Load());
    }
    catch (const AssetError& error)
    {
        AssetLoader::LogError(error);
        return std::make_unique<PUDatabase>();
    }
}
} // namespace

// Leaves the objects to the scene and keeps nothing itself. The database is changed as well as
// used: it receives the template makers for tiles and backgrounds before the level controller gets
// its address.
void GameScene::Build(Scene& /*scene*/, LevelDatabase& database)
{
    GameData data;
    AssetLoader::TryLoad(GameData::ASSET_PATH, data);
    Camera* camera = BuildCamera();

    // The controller's object stays active; the level's visuals show once a level loads.
    GameObject* controllerObject = GameObject::Create("Level Controller");
    GameObject* levelObject = GameObject::Create("Level");
    levelObject->SetActive(false);
    auto* scaler = controllerObject->AddComponent<LevelScaler>();
    scaler->camera = camera;
    // The board keeps clear of the top bar and of the dock below it.
    BoardLayout::Result layout =
        BoardLayout::Fit(2.0f * camera->OrthographicSize(), camera->Aspect(), data.TileSize());
    scaler->levelFieldOffset = layout.fieldOffset;
    scaler->tileShape = data.TileSize();
    scaler->maxTileSize = data.MaxTileSize();
    GameObject* layers = GameObject::Create("Layers", &levelObject->GetTransform());

    GameObject* dockObject = GameObject::Create("Dock", &levelObject->GetTransform());
    // The slots and the panel are children of the dock object, so this one position moves the
    // whole dock.
    dockObject->GetTransform().SetPosition({0.0f, layout.dockY, 0.0f});
    auto* panel =
        GameObject::Create("Dock Panel", &dockObject->GetTransform())->AddComponent<SpriteRenderer>();
    panel->SetSprite(SpriteRegistry::Find(DOCK_PANEL_SPRITE));
    panel->SetSortingOrder(-950);
    panel->GetGameObject().AddComponent<DockPanelFitter>();
    for (int i = 0; i < DockBehavior::REGULAR_SLOTS_COUNT; ++i)
        AddSlotParts(*GameObject::Create("Slot " + std::to_string(i), &dockObject->GetTransform()));
    auto* dock = dockObject->AddComponent<DockBehavior>();
    dock->slotTemplate = ObjectTemplate("Slot", [](GameObject& root) { AddSlotParts(root); });
    dock->trailTemplate = DockTrail::Template();

    database.SetTileTemplates([](const TileData& kind) { return TileTemplate::Make(kind); });
    database.SetBackgroundTemplates(
        [](const BackgroundData& background)
        {
            // Copied into the inner lambda by value, because the template builds its object later,
            // when the reference to the background data may no longer be valid.
            std::string picture = background.Picture();
            return ObjectTemplate(background.Name(),
                                  [picture](GameObject& root)
                                  {
                                      auto* renderer = root.AddComponent<SpriteRenderer>();
                                      renderer->SetSprite(SpriteRegistry::Get(picture));
                                      renderer->SetSortingOrder(-10000); // behind everything on the board
                                      root.AddComponent<BackgroundBehavior>(renderer);
                                  });
        });
    controllerObject->AddComponent<InputController>();
    // The SceneAsset component takes ownership of the animation, and the level controller gets a
    // plain pointer to it. The pointer stays good as long as the component on this object does.
    LevelSpawnAnimation* spawn =
        controllerObject
            ->AddComponent<SceneAsset<LevelSpawnAnimation>>(std::make_unique<VariedSpawnAnimation>())
            ->Get();

    LevelController::References level;
    level.database = &database;
    level.levelSpawnAnimation = spawn;
    level.levelScaler = scaler;
    level.levelObject = levelObject;
    level.layersParentObject = layers;
    level.dock = dock;
    auto* levelController = controllerObject->AddComponent<LevelController>(level);

    // Stays null without map data, and is handed to the game controller in that state.
    MapBehavior* map = nullptr;
    Interface ui = BuildInterface(map, data.InfiniteLevels());

    GameObject* flowObject = GameObject::Create("GameController");
    // Owned by a component on the flow object in the same way as the spawn animation; PUController
    // refers to this database, so both live on one object.
    PUDatabase* powerUps = flowObject->AddComponent<SceneAsset<PUDatabase>>(LoadPowerUps())->Get();
    auto* powerUpController = flowObject->AddComponent<PUController>(*powerUps);
    auto* particles = flowObject->AddComponent<ParticlesController>();
    // The controller is given its particles before the tile effects are switched over to it on the
    // next line.
    particles->SetParticles(GameParticles::All());
    TileParticles::UseParticlesController(); // the slot highlight and the tile effects' particles

    GameController::References flow;
    flow.data = data;
    flow.uiController = ui.controller;
    flow.powerUpController = powerUpController;
    flow.powerUpPanel = ui.powerUpPanel;
    flow.particlesController = particles;
    flow.levelController = levelController;
    flow.mapBehavior = map;
    // Added last, once its references are filled in and the levels, pages and power-ups they point
    // to exist.
    flowObject->AddComponent<GameController>(flow);
}

} // namespace Orchardine
