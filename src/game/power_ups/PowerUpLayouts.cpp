/*
 * Assembles two pieces of power-up interface out of ScreenKit nodes and hands the finished parts
 * to behaviour components through their public fields. BuildPanel lays out the row and its message
 * text but makes no button itself: it gives the controller a template whose builder is
 * BuildButton. BuildPurchasePanel creates the whole pop-up at once. Reacting to taps and switching
 * parts on and off is left to the components, so a part that is renamed or regrouped here must
 * still reach its field. Child order matters too, since later siblings are drawn over earlier
 * ones.
 */
#include "game/power_ups/PowerUpLayouts.h"

#include "game/screens/EconomyLayouts.h"
#include "game/screens/ScreenKit.h"
#include "modules/currency/CurrencyUIPanelSimple.h"
#include "modules/power_ups/PUCustomUIBehavior.h"
#include "modules/power_ups/PUUIController.h"
#include "modules/power_ups/PUUIPurchasePanel.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardine
{
using namespace Platform;

namespace
{
constexpr float BUTTON_SIZE = 140.0f;
constexpr float TITLE_HEIGHT = 36.0f;
// With a 140 wide button the pitch is 220, so four buttons take 4 * 140 + 3 * 80 = 800 of the
// panel's 1000 units.
constexpr float BUTTON_SPACING = 80.0f;
// The row's centre above the bottom of the safe area: clear of a banner, under the dock.
constexpr float PANEL_Y = 110.0f + 0.5f * (BUTTON_SIZE + TITLE_HEIGHT) + 6.0f;
constexpr Color LOCK_GREY = Color::FromRgb(0x5E646C);

Image* Picture(GameObject& parent, const std::string& name, const std::string& sprite, glm::vec2 anchor,
               glm::vec2 position, glm::vec2 size)
{
    GameObject* node = ScreenKit::Node(parent.GetTransform(), name, anchor, position, size);
    Image* image = ScreenKit::AddImage(*node, sprite, Color::White());
    // Keeps the picture's proportions inside `size`, so a sprite that is not square is fitted and
    // not stretched.
    image->SetPreserveAspect(true);
    return image;
}

Text* Label(GameObject& parent, const std::string& name, const std::string& value, float fontSize,
            Color color, glm::vec2 anchor, glm::vec2 position, glm::vec2 size)
{
    GameObject* node = ScreenKit::Node(parent.GetTransform(), name, anchor, position, size);
    return ScreenKit::AddText(*node, value, fontSize, color);
}

// One button: the plate, the face (icon, busy overlay, corner badges) and the lock over it.
void BuildButton(GameObject& root)
{
    auto* rect = root.AddComponent<RectTransform>();
    // The root is 140 x 176: a square plate with a 36 unit strip under it for the title. Parts
    // centred on the plate are therefore raised by half the strip, 18 units, which brings the
    // plate's top edge level with the root's.
    rect->SetSizeDelta({BUTTON_SIZE, BUTTON_SIZE + TITLE_HEIGHT});
    auto* ui = root.AddComponent<PUCustomUIBehavior>();

    Image* plate = Picture(root, "Plate", "ui/powerup_plate", {0.5f, 0.5f}, {0, 0.5f * TITLE_HEIGHT},
                           {BUTTON_SIZE, BUTTON_SIZE});
    // The Button sits on the root while its picture is the Plate child, so the plate has to catch
    // the pointer for the button to be pressed.
    plate->SetRaycastTarget(true);
    auto* button = root.AddComponent<Button>();
    button->SetTargetGraphic(plate);
    ui->button = button;
    ui->backgroundImage = plate;

    GameObject* outline =
        ScreenKit::Node(root.GetTransform(), "Selected", {0.5f, 0.5f}, {0, 0.5f * TITLE_HEIGHT},
                        {BUTTON_SIZE + 16.0f, BUTTON_SIZE + 16.0f});
    ScreenKit::AddImage(*outline, "ui/powerup_plate", ScreenKit::SUN);
    // The outline is created after the plate but must lie under it: as the first child it shows
    // only as a rim, (156 - 140) / 2 = 8 units wide on each side.
    outline->GetTransform().SetSiblingIndex(0);
    outline->SetActive(false);
    ui->selectedOutlineObject = outline;

    GameObject* face = ScreenKit::Node(root.GetTransform(), "Face", {0.5f, 0.5f}, {0, 0.5f * TITLE_HEIGHT},
                                       {BUTTON_SIZE, BUTTON_SIZE});
    // The face groups what an unlocked button shows, so one switch covers the icon, overlays and
    // badges. The title hangs on the root, outside the face, and is therefore added to the same
    // list separately below.
    ui->defaultElementsObjects.emplace_back(face);
    ui->iconImage = Picture(*face, "Icon", "", {0.5f, 0.5f}, {0, 0}, {120, 120});
    GameObject* busy = ScreenKit::Node(face->GetTransform(), "Busy", {0.5f, 0.5f}, {0, 0}, {120, 120});
    ScreenKit::AddImage(*busy, "ui/powerup_busy", Color::White());
    busy->SetActive(false);
    ui->busyStateVisualsObject = busy;

    GameObject* timer = ScreenKit::Node(face->GetTransform(), "Timer", {0.5f, 0.5f}, {0, 0}, {120, 120});
    Image* fill = ScreenKit::AddImage(*timer, "ui/powerup_busy", Color::White());
    // A radial fill lets the overlay be uncovered like a clock hand by changing one fill amount;
    // the seconds are a child of it and hide with it.
    fill->SetType(Image::Type::Filled);
    fill->SetFillMethod(Image::FillMethod::Radial360);
    ui->timerBackground = fill;
    ui->timerText = Label(*timer, "Seconds", "", 50, Color::White(), {0.5f, 0.5f}, {0, 0}, {120, 70});
    timer->SetActive(false);
    ui->timerObject = timer;

    GameObject* amount = ScreenKit::Node(face->GetTransform(), "Amount", {1.0f, 1.0f}, {-8, -8}, {58, 58});
    ScreenKit::AddImage(*amount, "ui/powerup_badge", Color::White());
    ui->amountText = Label(*amount, "Count", "0", 36, Color::White(), {0.5f, 0.5f}, {0, 2}, {58, 46});
    ui->amountContainerObject = amount;
    // Takes the same corner, offset and size as the Amount badge, so the two are alternatives:
    // with both active this one covers the count.
    GameObject* buy = ScreenKit::Node(face->GetTransform(), "Buy", {1.0f, 1.0f}, {-8, -8}, {58, 58});
    ScreenKit::AddImage(*buy, "ui/powerup_badge_plus", Color::White());
    ui->amountPurchaseObject = buy;

    // The title may be 210 wide, more than the plate; at a pitch of 220 neighbouring titles still
    // keep 10 units between them.
    ui->titleText = Label(root, "Title", "", 30, ScreenKit::BARK, {0.5f, 0.0f}, {0, 0.5f * TITLE_HEIGHT},
                          {BUTTON_SIZE + 70.0f, TITLE_HEIGHT});
    ui->defaultElementsObjects.emplace_back(&ui->titleText.Get()->GetGameObject());

    // A sibling of the face and not its child, so the lock can stay visible while the default
    // elements are hidden. Being created last, it is drawn over them.
    GameObject* lock = ScreenKit::Node(root.GetTransform(), "Lock", {0.5f, 0.5f}, {0, 0.5f * TITLE_HEIGHT},
                                       {BUTTON_SIZE, BUTTON_SIZE});
    ScreenKit::AddImage(*lock, "ui/powerup_locked", Color::White());
    Picture(*lock, "Padlock", "ui/lock", {0.5f, 0.5f}, {0, 14}, {64, 64});
    ui->lockText = Label(*lock, "Level", "LEVEL 1", 26, LOCK_GREY, {0.5f, 0.0f}, {0, 30}, {BUTTON_SIZE, 34});
    lock->SetActive(false);
    ui->lockStateObject = lock;
}
} // namespace

PUUIController* PowerUpLayouts::BuildPanel(Transform& parent)
{
    GameObject* panel =
        ScreenKit::Node(parent, PANEL, {0.5f, 0.0f}, {0, PANEL_Y}, {1000, BUTTON_SIZE + TITLE_HEIGHT});
    GameObject* row = ScreenKit::Stretched(panel->GetTransform(), "Buttons");
    auto* layout = row->AddComponent<HorizontalLayoutGroup>();
    layout->SetSpacing(BUTTON_SPACING);
    layout->SetChildAlignment(TextAnchor::MiddleCenter);
    // The layout only places the buttons: with size control and forced expansion off they keep the
    // size BuildButton gave them and stay 80 units apart, centred, however many there are.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    auto* controller = panel->AddComponent<PUUIController>();
    controller->containerTransform = row->GetComponent<RectTransform>();
    // BuildButton runs when the template is instantiated, not here, so the row is still empty when
    // this function returns.
    controller->buttonTemplate = ObjectTemplate("PowerUpButton", BuildButton);

    // The message rises from just over the row, across the dock.
    GameObject* message = ScreenKit::Node(panel->GetTransform(), "Message", {0.5f, 1.0f}, {0, 50}, {860, 70});
    // Anchored to the panel's top edge, 50 units up and 70 high, the text box starts 15 units
    // above the buttons.
    controller->floatingTextRectTransform = message->GetComponent<RectTransform>();
    controller->floatingText = ScreenKit::AddText(*message, "", 58, ScreenKit::BARK);
    return controller;
}

PUUIPurchasePanel* PowerUpLayouts::BuildPurchasePanel(Transform& uiRoot)
{
    GameObject* root = ScreenKit::PageRoot(uiRoot, "PUUIPurchasePanel", 30);
    auto* page = root->AddComponent<PUUIPurchasePanel>();
    // The dim hangs on the page root, not on the safe area, so it also covers the margins outside
    // it. It comes first among the children and stays under the panel.
    GameObject* dim = ScreenKit::Stretched(root->GetTransform(), PURCHASE_BACKGROUND);
    ScreenKit::AddImage(*dim, "", ScreenKit::DIM, true);
    auto* dimButton = dim->AddComponent<Button>();
    // The dim is a button as large as the screen; without these two settings a tap would visibly
    // tint or shrink the whole backdrop.
    dimButton->SetTintEnabled(false);
    dimButton->SetPressedScale(1.0f);
    page->bigCloseButton = dimButton;

    GameObject* safe = ScreenKit::Stretched(root->GetTransform(), "SafeArea");
    page->safeAreaTransform = safe->GetComponent<RectTransform>();
    page->currencyPanel = EconomyLayouts::BuildCoinsPanel(safe->GetTransform(), {0.5f, 1.0f}, {0, -110});

    GameObject* box = ScreenKit::Node(safe->GetTransform(), "Panel", {0.5f, 0.5f}, {0, 0}, {860, 980});
    ScreenKit::AddImage(*box, "ui/panel", ScreenKit::CREAM, true); // a tap on the panel does not close it
    page->panelTransform = box->GetComponent<RectTransform>();
    Label(*box, "Title", "Get more", 96, ScreenKit::BERRY, {0.5f, 1.0f}, {0, -120}, {700, 130});
    page->smallCloseButton = ScreenKit::AddButton(box->GetTransform(), PURCHASE_CLOSE_BUTTON, "", "ui/close",
                                                  {1.0f, 1.0f}, {-90, -90}, {110, 110});
    page->powerUpPurchasePreview = Picture(*box, "Preview", "", {0.5f, 1.0f}, {0, -350}, {260, 260});
    // Overlaps the preview's lower right corner: the preview ends at x = 130 and this box begins
    // at 190 - 100 = 90. It is created after the preview to be drawn on top.
    page->powerUpPurchaseAmountText =
        Label(*box, "Amount", "x1", 84, ScreenKit::BARK, {0.5f, 1.0f}, {190, -430}, {200, 110});
    Text* description =
        Label(*box, "Description", "", 48, ScreenKit::BARK, {0.5f, 0.5f}, {0, -90}, {720, 200});
    description->SetWrapping(true);
    page->powerUpPurchaseDescriptionText = description;

    Button* coins = ScreenKit::AddButton(box->GetTransform(), PURCHASE_COINS_BUTTON, "", ScreenKit::GREEN,
                                         {0.5f, 0.0f}, {0, 150}, {520, 170});
    GameObject& coinsFace = coins->GetGameObject();
    page->powerUpPurchaseIcon = Picture(coinsFace, "Coin", "ui/coin", {0.5f, 0.5f}, {-90, 4}, {100, 100});
    page->powerUpPurchasePriceText =
        Label(coinsFace, "Price", "0", 72, Color::White(), {0.5f, 0.5f}, {50, 0}, {220, 120});
    page->purchaseButton = coins;

    // Occupies exactly the place of the coins button, so only one of the two can be offered at a
    // time; this one, created later, would cover the other.
    Button* video = ScreenKit::AddButton(box->GetTransform(), PURCHASE_VIDEO_BUTTON, "", ScreenKit::BLUE,
                                         {0.5f, 0.0f}, {0, 150}, {520, 170});
    GameObject& videoFace = video->GetGameObject();
    Picture(videoFace, "Video", "ui/video", {0.5f, 0.5f}, {-120, 4}, {100, 100});
    Label(videoFace, "Watch", "Watch", 66, Color::White(), {0.5f, 0.5f}, {50, 0}, {260, 120});
    page->purchaseRVButton = video;
    return page;
}

} // namespace Orchardine
