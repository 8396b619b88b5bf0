/*
 * Builds what the player sees and needs before the game scene runs: a startup object carrying the
 * initializer with its services, messages and overlay, and a separate loading screen that watches
 * that initializer. Build loads the project settings first and creates nothing when that fails.
 * Both root objects are kept inactive while their fields are filled and are switched on at the
 * end, so components do not start half wired. The canvases are independent layers, and their
 * stacking is decided by the sorting constants of LoadingScene and not by the order of creation.
 */
#include "game/scene/LoadingScene.h"

#include "core/assets/AssetError.h"
#include "core/assets/AssetLoader.h"
#include "core/cloud/CustomBackendSaveHandler.h"
#include "core/startup/ATTTaskBehavior.h"
#include "core/startup/GameLoading.h"
#include "core/startup/Initializer.h"
#include "core/startup/SDKInitializer.h"
#include "core/startup/SystemMessagePreInitializer.h"
#include "core/startup/UMPTaskBehavior.h"
#include "core/startup/ui/LoadingGraphicsBehavior.h"
#include "core/startup/ui/NetworkCheckInitModule.h"
#include "core/startup/ui/NetworkCheckPopup.h"
#include "core/startup/ui/SpinnerBehavior.h"
#include "core/startup/ui/SystemMessageBehavior.h"
#include "core/ui/OverlayPreInitializer.h"
#include "core/ui/SwapOverlayPanel.h"
#include "game/scene/ProjectInitSettingsAsset.h"
#include "game/screens/ScreenKit.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <memory>

namespace Orchardine
{
using namespace Platform;

namespace
{
constexpr const char* BACKGROUND_SPRITE = "backgrounds/orchard_morning";
constexpr const char* PANEL_SPRITE = "ui/panel_small";
constexpr const char* PLATE_SPRITE = "board/tile_plate";
constexpr const char* LOGO_TILE_SPRITE = "tiles/apple";
constexpr const char* SPINNER_SPRITE = "tiles/leaf";
constexpr float PANEL_BORDER = 80.0f; // the panel picture's rounded corners, kept when it stretches

// A root interface layer of its own: canvas with sorting order, scaler fitted to the screen, ray
// caster.
GameObject* CanvasRoot(const std::string& name, int sortingOrder, Transform* parent = nullptr)
{
    GameObject* object = GameObject::Create(name, parent);
    object->AddComponent<RectTransform>()->Stretch();
    auto* canvas = object->AddComponent<Canvas>();
    // Some of these canvases are children of other objects; overriding makes each use its own
    // order instead of depending on where it sits in the hierarchy.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    object->AddComponent<CanvasScaler>()->SetReferenceResolution(CanvasScaler::DEFAULT_REFERENCE_RESOLUTION);
    object->AddComponent<GraphicRaycaster>();
    return object;
}

// A picture by sprite name, drawn in its own colours (with `fallback`'s alpha); a plain rectangle of
// `fallback` while the sprite is missing.
Image* Picture(GameObject& object, const char* sprite, Color fallback, bool raycastTarget = false)
{
    Image* image = ScreenKit::AddImage(object, sprite, fallback, raycastTarget);
    // A tint multiplies the picture, so a found sprite gets white to keep its colours. The
    // fallback's alpha survives: the bar's back, given BARK at 0.25, is drawn white at 0.25 when
    // its sprite exists.
    if (image->GetSprite()) image->SetColor(Color::White().WithAlpha(fallback.a));
    return image;
}

// The rounded panel picture drawn sliced, so that its corners keep their shape at any size.
Image* AddPanel(GameObject& object, Color color, bool raycastTarget = false)
{
    // Starts as a plain rectangle in `color`, which is also what remains if the panel sprite is
    // not registered.
    Image* image = ScreenKit::AddImage(object, "", color, raycastTarget);
    if (SpritePtr panel = SpriteRegistry::Find(PANEL_SPRITE))
    {
        // A new sprite over the same texture and rectangle, with an 80 unit border on all four
        // sides. The registered sprite is left as it is, so other users of it do not suddenly get
        // a border.
        image->SetSprite(std::make_shared<Sprite>(panel->Name() + " (sliced)", panel->GetTexture(),
                                                  panel->Rect(), panel->Pivot(), panel->PixelsPerUnit(),
                                                  glm::vec4(PANEL_BORDER)));
        image->SetType(Image::Type::Sliced);
    }
    return image;
}

Button* AddButton(Transform& parent, const std::string& name, const std::string& label, glm::vec2 anchor,
                  glm::vec2 position, glm::vec2 size)
{
    GameObject* node = ScreenKit::Node(parent, name, anchor, position, size);
    // The picture is a raycast target, which the button needs in order to be pressed.
    Picture(*node, ScreenKit::GREEN, ScreenKit::LEAF, true);
    auto* button = node->AddComponent<Button>();
    // The caption is lifted 8 units above the middle of the plate, and its font follows the
    // height: a 140 high button gets size 56, a 150 high one 60.
    GameObject* caption = ScreenKit::Node(node->GetTransform(), "Label", {0.5f, 0.5f}, {0, 8}, size);
    ScreenKit::AddText(*caption, label, size.y * 0.4f, Color::White());
    return button;
}

// A ring of leaves fading round the circle; the owner turns it.
GameObject* AddSpinner(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                       float radius)
{
    constexpr int LEAVES = 8;
    GameObject* spinner = ScreenKit::Node(parent, name, anchor, position, glm::vec2(radius * 2.0f));
    // The leaves are centred on the circle, so they reach beyond the node: at radius 95 a leaf is
    // 58.9 wide and sticks out about 29 units past the 190 unit square.
    const float leafSize = radius * 0.62f;
    for (int i = 0; i < LEAVES; ++i)
    {
        // With eight leaves the step is 45 degrees: leaf 0 stands at 90 (top), leaf 1 at 45, leaf
        // 2 at 0 (right).
        float angle = 90.0f - 360.0f * float(i) / float(LEAVES); // clockwise from the top
        float radians = angle * 3.14159265f / 180.0f;
        GameObject* leaf =
            ScreenKit::Node(spinner->GetTransform(), "Leaf " + std::to_string(i), {0.5f, 0.5f},
                            {std::cos(radians) * radius, std::sin(radians) * radius}, glm::vec2(leafSize));
        // Taking off 90 leaves the top leaf upright and turns the others to point outwards: leaf 1
        // is rotated by -45, leaf 2 by -90. The fade below goes from alpha 1.0 for leaf 0 down to
        // 0.3 for leaf 7.
        leaf->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle - 90.0f});
        // The leading leaf is whole; the ones behind it fade.
        Picture(*leaf, SPINNER_SPRITE, ScreenKit::LEAF.WithAlpha(1.0f - 0.1f * float(i)));
    }
    return spinner;
}

// Three alike fruit tiles over the game's name.
void AddLogo(Transform& parent)
{
    GameObject* logo = ScreenKit::Node(parent, "Logo", {0.5f, 1.0f}, {0, -560}, {900, 520});
    for (int i = 0; i < 3; ++i)
    {
        // Runs through -1, 0 and 1. The outer tiles land at x = -215 and 215, 22 units higher than
        // the middle one, and lean outwards by 9 degrees. At 240 wide and 215 apart the tiles
        // overlap a little, the later over the earlier.
        float offset = float(i - 1);
        GameObject* plate =
            ScreenKit::Node(logo->GetTransform(), "Tile " + std::to_string(i), {0.5f, 1.0f},
                            {offset * 215.0f, -140.0f + std::abs(offset) * 22.0f}, {240, 240});
        plate->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -offset * 9.0f});
        Picture(*plate, PLATE_SPRITE, ScreenKit::CREAM);
        GameObject* fruit =
            ScreenKit::Node(plate->GetTransform(), "Fruit", {0.5f, 0.5f}, {0, 7}, {163, 163}); // on the face
        Picture(*fruit, LOGO_TILE_SPRITE, ScreenKit::BERRY);
    }
    GameObject* title = ScreenKit::Node(logo->GetTransform(), "Title", {0.5f, 0.0f}, {0, 130}, {1000, 200});
    ScreenKit::AddText(*title, "Orchardine", 168, ScreenKit::BARK);
    GameObject* tagline = ScreenKit::Node(logo->GetTransform(), "Tagline", {0.5f, 0.0f}, {0, 20}, {1000, 80});
    ScreenKit::AddText(*tagline, "three alike, and they are gone", 52, ScreenKit::BARK.WithAlpha(0.8f));
}

// Wires two components: LoadingGraphicsBehavior gets the visible parts, GameLoading gets the
// initializer. The initializer must outlive this screen's use of it, because only its address is
// kept.
void BuildLoadingScreen(Initializer& initializer)
{
    GameObject* screen = GameObject::Create(LoadingScene::SCREEN_OBJECT);
    screen->SetActive(false);
    GameObject* ui =
        CanvasRoot("Loading Canvas", LoadingScene::LOADING_SORTING_ORDER, &screen->GetTransform());
    auto* graphics = ui->AddComponent<LoadingGraphicsBehavior>();
    graphics->canvas = ui->GetComponent<Canvas>();
    graphics->canvasGroup = ui->AddComponent<CanvasGroup>();

    // Exactly as large as the reference resolution and centred on the canvas.
    GameObject* background =
        ScreenKit::Node(ui->GetTransform(), "Background", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    graphics->backgroundImage =
        Picture(*background, BACKGROUND_SPRITE, Color::FromRgb(0xCFE8C0), true); // blocks the pointer
    AddLogo(ui->GetTransform());

    GameObject* panel =
        ScreenKit::Node(ui->GetTransform(), "Progress Panel", {0.5f, 0.0f}, {0, 330}, {860, 330});
    AddPanel(*panel, Color::White().WithAlpha(0.94f));
    GameObject* bar = ScreenKit::Node(panel->GetTransform(), "Loading Bar", {0.5f, 0.5f}, {0, 45}, {700, 64});
    Picture(*bar, "ui/bar_back", ScreenKit::BARK.WithAlpha(0.25f));
    // The fill and the percentage are children of the bar, so hiding this one object hides the
    // whole progress display.
    graphics->loadingBar = bar;
    GameObject* fill = ScreenKit::Stretched(bar->GetTransform(), "Fill");
    Image* fillImage = Picture(*fill, "ui/bar_fill", ScreenKit::LEAF);
    // Progress is shown by the fill amount, which uncovers the picture from the left; resizing the
    // picture instead would squash its ends.
    fillImage->SetType(Image::Type::Filled);
    fillImage->SetFillMethod(Image::FillMethod::Horizontal);
    fillImage->SetFillOrigin(Image::FillOrigin::Left);
    graphics->loadingBarFill = fillImage;
    // Created after the fill so that the number is drawn over it.
    GameObject* percentage = ScreenKit::Stretched(bar->GetTransform(), "Percentage");
    graphics->percentageText = ScreenKit::AddText(*percentage, "0%", 40, ScreenKit::BARK);

    GameObject* message =
        ScreenKit::Node(panel->GetTransform(), "Message", {0.5f, 0.5f}, {0, -70}, {760, 80});
    graphics->loadingText =
        ScreenKit::AddText(*message, LoadingGraphicsBehavior::DEFAULT_MESSAGE, 50, ScreenKit::BARK);
    // Centred on the same point as the loading bar and taller than it, 140 against 64, so the
    // button and the bar are meant to be shown in turn.
    graphics->retryButton = AddButton(panel->GetTransform(), LoadingScene::RETRY_BUTTON, "Retry",
                                      {0.5f, 0.5f}, {0, 45}, {380, 140});

    auto* loading = screen->AddComponent<GameLoading>();
    loading->initializer = &initializer;
    loading->useManualControl = true; // the game flow calls MarkAsReadyToHide once its scene has started
    // Only now, with the initializer and the manual mode set, may GameLoading start.
    screen->SetActive(true);
}

// Puts the pre-initializer on the startup object itself and the visible parts on a child canvas.
// The toast and the loading panel are separate branches of that canvas, so either can be shown
// without the other.
void BuildSystemMessages(GameObject& startup)
{
    startup.AddComponent<SystemMessagePreInitializer>();
    GameObject* ui =
        CanvasRoot("System Messages", LoadingScene::SYSTEM_MESSAGE_SORTING_ORDER, &startup.GetTransform());
    auto* messages = ui->AddComponent<SystemMessageBehavior>();

    GameObject* toast =
        ScreenKit::Node(ui->GetTransform(), LoadingScene::MESSAGE_PANEL, {0.5f, 0.0f}, {0, 560}, {900, 170});
    AddPanel(*toast, Color::FromRgb(0x4A2E1A, 0.92f), true);
    messages->messagePanel = toast;
    // The button covers the whole toast, so a tap anywhere on it counts; the panel picture was
    // made a raycast target for this.
    messages->messageButton = toast->AddComponent<Button>();
    GameObject* text = ScreenKit::Node(toast->GetTransform(), "Text", {0.5f, 0.5f}, {0, 4}, {820, 140});
    messages->messageText = ScreenKit::AddText(*text, "", 46, ScreenKit::CREAM);

    // Stretched over the canvas and created after the toast, so it covers the toast too when both
    // are visible.
    GameObject* loading = ScreenKit::Stretched(ui->GetTransform(), "Loading Panel");
    ScreenKit::AddImage(*loading, "", ScreenKit::DIM, true); // nothing under it takes the pointer
    messages->loadingPanel = loading;
    GameObject* card = ScreenKit::Node(loading->GetTransform(), "Card", {0.5f, 0.5f}, {0, 0}, {600, 460});
    AddPanel(*card, Color::White());
    // Unlike the spinners of the overlay and the network popup, this one gets no SpinnerBehavior;
    // turning it is left to the component that receives it.
    messages->loadingSpinner = AddSpinner(card->GetTransform(), "Spinner", {0.5f, 0.5f}, {0, 50}, 95.0f);
    GameObject* status = ScreenKit::Node(card->GetTransform(), "Status", {0.5f, 0.0f}, {0, 95}, {540, 80});
    messages->loadingText = ScreenKit::AddText(*status, "Loading..", 46, ScreenKit::BARK);
}

void BuildOverlay(GameObject& startup)
{
    startup.AddComponent<OverlayPreInitializer>();
    GameObject* object = CanvasRoot("Overlay", LoadingScene::OVERLAY_SORTING_ORDER, &startup.GetTransform());
    auto* panel = object->AddComponent<SwapOverlayPanel>();
    // The first list holds colours with their positions, the second alphas with theirs. The alpha
    // climbs from 0 to 1 over the first 18 percent, holds until 82 percent and falls back to 0,
    // which gives the band two soft edges.
    panel->gradient = Gradient({{ScreenKit::CREAM, 0.0f},
                                {Color::FromRgb(0xA8D88F), 0.3f},
                                {ScreenKit::LEAF, 0.7f},
                                {Color::FromRgb(0x8CCB6E), 1.0f}},
                               {{0.0f, 0.0f}, {1.0f, 0.18f}, {1.0f, 0.82f}, {0.0f, 1.0f}});
    GameObject* spinner = AddSpinner(object->GetTransform(), "Spinner", {0.5f, 0.5f}, {0, 0}, 95.0f);
    spinner->AddComponent<SpinnerBehavior>();
    panel->loadingObject = spinner;
}

// Used as a template builder, so it dresses a root it is given instead of creating one through
// CanvasRoot, and each instance of the template gets its own set of parts.
void BuildNetworkPopup(GameObject& root)
{
    root.AddComponent<RectTransform>()->Stretch();
    auto* canvas = root.AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(LoadingScene::NETWORK_POPUP_SORTING_ORDER);
    root.AddComponent<CanvasScaler>();
    root.AddComponent<GraphicRaycaster>();
    auto* popup = root.AddComponent<NetworkCheckPopup>();
    popup->canvas = canvas;

    GameObject* dim = ScreenKit::Stretched(root.GetTransform(), "Dim");
    ScreenKit::AddImage(*dim, "", Color::Black().WithAlpha(0.6f), true); // the frozen game takes no input
    GameObject* card = ScreenKit::Node(root.GetTransform(), "Card", {0.5f, 0.5f}, {0, 0}, {880, 760});
    AddPanel(*card, Color::White());
    GameObject* title = ScreenKit::Node(card->GetTransform(), "Title", {0.5f, 1.0f}, {0, -140}, {800, 110});
    ScreenKit::AddText(*title, "No connection", 80, ScreenKit::BERRY);

    GameObject* text = ScreenKit::Node(card->GetTransform(), "Text", {0.5f, 0.5f}, {0, 30}, {740, 220});
    ScreenKit::AddText(*text,
                       "The orchard needs the internet for a moment. Check your connection and try again.",
                       46, ScreenKit::BARK);
    popup->textObject = text;
    // Sits at the same spot as the text, 30 units above the card's centre: the popup holds both
    // objects so that it can swap one for the other.
    GameObject* spinner = AddSpinner(card->GetTransform(), "Spinner", {0.5f, 0.5f}, {0, 30}, 85.0f);
    spinner->AddComponent<SpinnerBehavior>();
    popup->loadingObject = spinner;
    popup->retryButton = AddButton(card->GetTransform(), LoadingScene::NETWORK_RETRY_BUTTON, "Retry",
                                   {0.5f, 0.0f}, {0, 150}, {400, 150});
}

// Takes over the settings and returns a plain pointer to the initializer, which belongs to the
// startup object. `cloudApiUrl` is an optional override of the address in the settings.
Initializer* BuildStartupObject(std::unique_ptr<ProjectInitSettings> settings,
                                const std::optional<std::string>& cloudApiUrl)
{
    GameObject* startup = GameObject::Create(LoadingScene::STARTUP_OBJECT);
    startup->SetActive(false);
    auto* initializer = startup->AddComponent<Initializer>();
    // The popup is made by code, so the template is put into the loaded modules here. The cast
    // gives null for other kinds of module, which are skipped; several network checks would each
    // get a template.
    for (const std::unique_ptr<InitModule>& module : settings->modules)
        if (auto* networkCheck = dynamic_cast<NetworkCheckInitModule*>(module.get()))
            networkCheck->popupTemplate = LoadingScene::NetworkPopupTemplate();
    // Leaves `settings` empty, so the loop above has to come first and the address below is read
    // through the initializer.
    initializer->initSettings = std::move(settings);

    GameObject* sdk = GameObject::Create("SDK", &startup->GetTransform());
    initializer->sdkInitializer = sdk->AddComponent<SDKInitializer>();
    sdk->AddComponent<ATTTaskBehavior>();
    sdk->AddComponent<UMPTaskBehavior>();
    // The save store finds it here; without an address the saves stay on this device.
    std::string cloudAddress = cloudApiUrl.value_or(initializer->initSettings->cloudApiUrl);
    // A value passed in wins over the settings even when it is empty, so an empty override
    // switches the cloud handler off although the settings name an address.
    if (!cloudAddress.empty()) sdk->AddComponent<CustomBackendSaveHandler>()->apiUrl = cloudAddress;

    GameObject* events = GameObject::Create("EventSystem", &startup->GetTransform());
    initializer->eventSystem = events->AddComponent<EventSystem>();

    // Pre-initialisers run in component order: the messages first, then the overlay.
    BuildSystemMessages(*startup);
    BuildOverlay(*startup);
    // Switched on after everything above is attached, so the initializer finds its settings, SDK
    // object, event system and pre-initializers in place.
    startup->SetActive(true);
    return initializer;
}
} // namespace

ObjectTemplate LoadingScene::NetworkPopupTemplate()
{
    // Only wraps the builder; the popup's objects come into being when the template is
    // instantiated.
    return ObjectTemplate(NetworkCheckInitModule::POPUP_NAME, BuildNetworkPopup);
}

void LoadingScene::Build(Scene& /*scene*/, const std::optional<std::string>& cloudApiUrl)
{
    // Declared outside the try block because the settings are moved into the startup object after
    // it.
    std::unique_ptr<ProjectInitSettings> settings;
    try
    {
        settings = ProjectInitSettingsAsset::Load();
    }
    catch (const AssetError& error)
    {
        AssetLoader::LogError(error);
        // Without settings there is nothing to start, so the error is logged and the running
        // engine, if there is one, is asked to quit. Returning here leaves the scene empty.
        if (Engine* engine = Engine::Current()) engine->RequestQuit();
        return;
    }
    Initializer* initializer = BuildStartupObject(std::move(settings), cloudApiUrl);
    // Comes second because the loading screen needs the initializer that the startup object has
    // just created.
    BuildLoadingScreen(*initializer);
}

} // namespace Orchardine
