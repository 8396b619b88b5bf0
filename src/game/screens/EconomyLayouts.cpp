/*
 * Builds the economy widgets in code: the add-lives, level-quit and rewards pop-ups, the coins
 * panel, the lives indicator and the timed gift. Each builder creates the nodes under the given
 * parent, adds the widget's component and stores pointers to the parts in its fields; what happens
 * on a tap is left to those components. The pop-ups start from a page root with a dim background
 * made before the panel, so the panel draws over it. The coins panel, the indicator and the gift
 * are built on an inactive node that is switched on last, once the fields are set.
 */
#include "game/screens/EconomyLayouts.h"

#include "core/assets/AssetError.h"
#include "core/assets/AssetLoader.h"
#include "core/reward/TimerRewardsHolder.h"
#include "core/reward/UIRewardPreviewItem.h"
#include "core/reward/UIRewardsPopup.h"
#include "game/rewards/RewardsSetAsset.h"
#include "game/screens/ScreenKit.h"
#include "modules/currency/CurrencyUIPanelSimple.h"
#include "modules/lives/LivesIndicator.h"
#include "modules/lives/LivesSystem.h"
#include "modules/lives/UIAddLivesPanel.h"
#include "modules/lives/UILevelQuitPopUp.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardine
{
using namespace Platform;

namespace
{
constexpr const char* HEART = "ui/heart";
constexpr const char* COIN = "ui/coin";
constexpr const char* PANEL = "ui/panel";
constexpr const char* PANEL_SMALL = "ui/panel_small";
// Black at 78 percent opacity; the rewards pop-up uses it in place of ScreenKit::DIM.
constexpr Color DIM_STRONG = {0.0f, 0.0f, 0.0f, 0.78f};

// A button with an icon on the left and a text beside it.
struct IconButton
{
    // All three point at components on the objects just built; the struct owns none of them.
    Button* button;
    Image* icon;
    Text* text;
};

IconButton MakeIconButton(Transform& parent, const std::string& name, const std::string& sprite,
                          const std::string& iconSprite, const std::string& label, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size)
{
    Button* button = ScreenKit::AddButton(parent, name, label, sprite, anchor, position, size);
    // Icon and caption are sized from the button's height, so the layout scales with it. For a 370
    // x 180 button the icon is 111.6 square and sits 99 from the left edge, and the caption box is
    // 370 - 162 = 208 wide, 144 high and shifted 54 right of the centre.
    float iconSize = size.y * 0.62f;
    GameObject* icon = ScreenKit::Node(button->GetTransform(), "Icon", {0.0f, 0.5f}, {size.y * 0.55f, 0},
                                       {iconSize, iconSize});
    Image* image = ScreenKit::AddImage(*icon, iconSprite, Color::White());
    image->SetPreserveAspect(true);
    // The button's caption moves right of the icon.
    Text* text = button->GetGameObject().GetComponentInChildren<Text>(true);
    auto* rect = text->GetComponent<RectTransform>();
    // Both anchors go to one point so that the size delta below is the box's real size; with
    // stretched anchors it would be added to the parent's size.
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetSizeDelta({size.x - size.y * 0.9f, size.y * 0.8f});
    rect->SetAnchoredPosition({size.y * 0.3f, 0});
    return {button, image, text};
}

// A full-screen dimmed background that takes every tap under a pop-up; with `closes` it is a
// button too (a tap on it closes the pop-up).
GameObject* DimBackground(Transform& page, const std::string& name, Color color, Button** closes = nullptr)
{
    // Call this before creating the pop-up's panel: later siblings draw on top, so a background
    // added afterwards would cover the panel.
    GameObject* dim = ScreenKit::Stretched(page, name);
    ScreenKit::AddImage(*dim, "", color, true);
    // `closes` is written only when the caller passes it. Tint and press scale are switched off so
    // that the whole screen does not change colour or shrink under a tap.
    if (closes)
    {
        *closes = dim->AddComponent<Button>();
        (*closes)->SetTintEnabled(false);
        (*closes)->SetPressedScale(1.0f);
    }
    return dim;
}

// Returns the node rather than the Text, because some callers show or hide the whole object while
// others fetch the Text from it.
GameObject* Caption(Transform& parent, const std::string& name, const std::string& text, float size,
                    Color color, glm::vec2 anchor, glm::vec2 position, glm::vec2 box)
{
    GameObject* node = ScreenKit::Node(parent, name, anchor, position, box);
    ScreenKit::AddText(*node, text, size, color);
    return node;
}

// `size` is a bounding box: the aspect ratio is preserved, so a sprite that is not square fills
// only part of it.
Image* Picture(Transform& parent, const std::string& name, const std::string& sprite, glm::vec2 anchor,
               glm::vec2 position, glm::vec2 size)
{
    GameObject* node = ScreenKit::Node(parent, name, anchor, position, size);
    Image* image = ScreenKit::AddImage(*node, sprite, Color::White());
    image->SetPreserveAspect(true);
    return image;
}

// The default element of the rewards pop-up: a plate with the preview's picture and text.
ObjectTemplate RewardItemTemplate()
{
    // The lambda captures nothing, so the template can be used long after this function has
    // returned. Each run builds a fresh item and binds that item's own picture and text.
    return ObjectTemplate(
        "RewardItem",
        [](GameObject& root)
        {
            // The same size as a grid cell in BuildRewardsPopup; change the two together.
            root.AddComponent<RectTransform>()->SetSizeDelta({300.0f, 300.0f});
            root.AddComponent<CanvasGroup>();
            GameObject* plate = ScreenKit::Stretched(root.GetTransform(), "Plate");
            ScreenKit::AddImage(*plate, PANEL_SMALL, ScreenKit::CREAM);
            Image* icon = Picture(root.GetTransform(), "Icon", "", {0.5f, 0.5f}, {0, 30}, {170, 170});
            GameObject* amount =
                ScreenKit::Node(root.GetTransform(), "Amount", {0.5f, 0.0f}, {0, 55}, {280, 80});
            Text* text = ScreenKit::AddText(*amount, "", 64, ScreenKit::BARK);
            auto* item = root.AddComponent<UIRewardPreviewItem>();
            item->image = icon;
            item->text = text;
        });
}
} // namespace

UIAddLivesPanel* EconomyLayouts::BuildAddLivesPanel(Transform& uiRoot)
{
    GameObject* root = ScreenKit::PageRoot(uiRoot, "UIAddLivesPanel", 30);
    auto* page = root->AddComponent<UIAddLivesPanel>();
    // The background is not a button here, unlike in the other two pop-ups. It only takes the
    // taps, and `closeButton` is the close control bound to the page.
    GameObject* dim = DimBackground(root->GetTransform(), "Background", ScreenKit::DIM);
    page->backgroundImage = dim->GetComponent<Image>();

    GameObject* box = ScreenKit::Node(root->GetTransform(), "Panel", {0.5f, 0.5f}, {0, 40}, {900, 1040});
    ScreenKit::AddImage(*box, PANEL, ScreenKit::CREAM);
    page->panel = box->GetComponent<RectTransform>();
    // In the same space as the panel's own position {0, 40}, so the hidden place is 2040 units
    // lower, nearly twice the panel's height of 1040.
    page->hidePos = {0.0f, -2000.0f};
    Transform& panel = box->GetTransform();

    Caption(panel, "Title", "More lives", 104, ScreenKit::BERRY, {0.5f, 1.0f}, {0, -130}, {760, 150});
    Picture(panel, "Heart", HEART, {0.5f, 1.0f}, {0, -350}, {270, 270});
    // Created after the heart so that the number draws on top of it. The "5" is only a starting
    // text; the page gets the Text to update.
    GameObject* count =
        Caption(panel, "Count", "5", 120, Color::White(), {0.5f, 1.0f}, {0, -345}, {240, 160});
    page->livesAmountText = count->GetComponent<Text>();

    GameObject* timer = ScreenKit::Node(panel, "NextLife", {0.5f, 0.5f}, {0, -20}, {760, 190});
    Caption(timer->GetTransform(), "Label", "Next life in", 62, ScreenKit::BARK, {0.5f, 1.0f}, {0, -40},
            {760, 80});
    GameObject* time = Caption(timer->GetTransform(), "Time", "20:00", 92, ScreenKit::BARK, {0.5f, 0.0f},
                               {0, 50}, {760, 110});
    page->timerObject = timer;
    page->timeText = time->GetComponent<Text>();
    // Shares its place, {0, -20}, with the "NextLife" block. Both are left active here, and the
    // page receives both objects so that it can show the one that applies.
    GameObject* full = Caption(panel, "Full", "Your lives are full!", 70, ScreenKit::LEAF, {0.5f, 0.5f},
                               {0, -20}, {760, 120});
    page->fullObject = full;

    // The two refill buttons mirror each other at -205 and 205. At 370 wide they cover -390 to -20
    // and 20 to 390, which leaves a gap of 40 and stays within the 900-wide panel.
    IconButton video = MakeIconButton(panel, REFILL_VIDEO_BUTTON, ScreenKit::ORANGE, "ui/video", "+1",
                                      {0.5f, 0.0f}, {-205, 170}, {370, 180});
    Picture(video.button->GetTransform(), "Heart", HEART, {1.0f, 0.5f}, {-62, 0}, {78, 78});
    IconButton coins = MakeIconButton(panel, REFILL_COINS_BUTTON, ScreenKit::GREEN, COIN,
                                      std::to_string(REFILL_PRICE), {0.5f, 0.0f}, {205, 170}, {370, 180});
    page->rvButton = video.button;
    page->coinsButton = coins.button;
    page->currencyImage = coins.icon;
    page->coinsRefillPriceText = coins.text;
    // The price and the button's caption come from the same constant, so the number shown matches
    // the amount the page holds. Keep both tied to it.
    page->refillPrice = CurrencyAmount(CurrencyType::Coins, REFILL_PRICE);
    Caption(panel, "Hint", "Watch a video for a life, or refill all lives", 40,
            ScreenKit::BARK.WithAlpha(0.75f), {0.5f, 0.0f}, {0, 310}, {820, 70});

    // Anchored to the top right corner: with an offset of 70 and a half size of 60, its edges lie
    // 10 units inside the panel.
    Button* close = ScreenKit::AddButton(panel, ADD_LIVES_CLOSE_BUTTON, "", ScreenKit::RED, {1.0f, 1.0f},
                                         {-70, -70}, {120, 120});
    Picture(close->GetTransform(), "Cross", "ui/close", {0.5f, 0.5f}, {0, 0}, {70, 70});
    page->closeButton = close;
    page->lifeRecievedAudio = "life_received_sound";
    return page;
}

UILevelQuitPopUp* EconomyLayouts::BuildLevelQuitPopUp(Transform& uiRoot)
{
    GameObject* root = ScreenKit::PageRoot(uiRoot, "UILevelQuitPopUp", 30);
    auto* page = root->AddComponent<UILevelQuitPopUp>();
    Button* background = nullptr;
    // Fills `background` through the last argument, so the pointer is set by the time it is stored
    // below.
    DimBackground(root->GetTransform(), QUIT_BACKGROUND, ScreenKit::DIM, &background);
    // This field takes the Button, while the field of the same name in UIAddLivesPanel takes the
    // Image.
    page->backgroundImage = background;

    GameObject* box = ScreenKit::Node(root->GetTransform(), "Panel", {0.5f, 0.5f}, {0, 40}, {860, 820});
    ScreenKit::AddImage(*box, PANEL, ScreenKit::CREAM, true); // a tap on the panel stays on it
    Transform& panel = box->GetTransform();
    Caption(panel, "Title", "Leave the level?", 92, ScreenKit::BARK, {0.5f, 1.0f}, {0, -130}, {760, 140});
    Picture(panel, "Heart", HEART, {0.5f, 0.5f}, {0, 60}, {230, 230});
    // Laid over the heart, so it has to be created after it.
    Caption(panel, "Cost", "-1", 96, Color::White(), {0.5f, 0.5f}, {0, 64}, {200, 130});
    Caption(panel, "Warning", "You will lose a life", 62, ScreenKit::BERRY, {0.5f, 0.5f}, {0, -125},
            {760, 90});
    Button* confirm = ScreenKit::AddButton(panel, QUIT_CONFIRM_BUTTON, "Leave", ScreenKit::RED, {0.5f, 0.0f},
                                           {0, 150}, {460, 170});
    page->confirmButton = confirm;
    Button* close = ScreenKit::AddButton(panel, QUIT_CLOSE_BUTTON, "", ScreenKit::BLUE, {1.0f, 1.0f},
                                         {-70, -70}, {120, 120});
    Picture(close->GetTransform(), "Cross", "ui/close", {0.5f, 0.5f}, {0, 0}, {70, 70});
    page->closeSmallButton = close;
    return page;
}

UIRewardsPopup* EconomyLayouts::BuildRewardsPopup(Transform& uiRoot)
{
    GameObject* root = ScreenKit::PageRoot(uiRoot, "UIRewardsPopup", 40);
    auto* page = root->AddComponent<UIRewardsPopup>();
    Button* background = nullptr;
    // The background button covers the screen and receives the claiming tap; the "Tap to claim"
    // hint is plain text with no button of its own.
    DimBackground(root->GetTransform(), REWARDS_BACKGROUND, DIM_STRONG, &background);
    page->backgroundImage = background;
    Caption(root->GetTransform(), "Title", "You got", 110, ScreenKit::SUN, {0.5f, 0.5f}, {0, 280},
            {900, 160});
    GameObject* container =
        ScreenKit::Node(root->GetTransform(), "Rewards", {0.5f, 0.5f}, {0, -20}, {1000, 340});
    auto* grid = container->AddComponent<GridLayoutGroup>();
    // Three cells and two gaps take 3 * 300 + 2 * 30 = 960, which fits the 1000-wide container,
    // while a fourth would need 1290. The height of 340 holds one row, as two would need 630.
    grid->SetCellSize({300.0f, 300.0f});
    grid->SetSpacing({30.0f, 30.0f});
    grid->SetChildAlignment(TextAnchor::MiddleCenter);
    page->rewardsContainerTransform = container->GetComponent<RectTransform>();
    page->rewardsGridLayoutGroup = grid;
    GameObject* hint = Caption(root->GetTransform(), "TapToClaim", "Tap to claim", 64, Color::White(),
                               {0.5f, 0.5f}, {0, -300}, {900, 100});
    page->tapToClaimText = hint->GetComponent<Text>();
    // Only the recipe is stored; no reward item exists under the container when this function
    // returns.
    page->rewardUITemplate = RewardItemTemplate();
    page->defaultRewardSprite = SpriteRegistry::Find("ui/star");
    return page;
}

CurrencyUIPanelSimple* EconomyLayouts::BuildCoinsPanel(Transform& parent, glm::vec2 anchor,
                                                       glm::vec2 position)
{
    GameObject* node = ScreenKit::Node(parent, "CoinsPanel", anchor, position, {300, 110});
    node->SetActive(false); // the display reads its parts when it wakes
    ScreenKit::AddImage(*node, PANEL_SMALL, ScreenKit::CREAM.WithAlpha(0.95f));
    Image* icon = Picture(node->GetTransform(), "Icon", "", {0.0f, 0.5f}, {58, 0}, {96, 96});
    GameObject* amount =
        Caption(node->GetTransform(), "Amount", "0", 64, ScreenKit::BARK, {0.5f, 0.5f}, {45, 0}, {190, 90});
    // Added while the node is inactive, so the component does not wake before its currency, icon
    // and text are set.
    auto* panel = node->AddComponent<CurrencyUIPanelSimple>();
    panel->currencyType = CurrencyType::Coins;
    panel->icon = icon;
    panel->text = amount->GetComponent<Text>();
    // Keep this last: activation wakes the panel, which then reads the fields assigned above.
    node->SetActive(true);
    return panel;
}

LivesIndicator* EconomyLayouts::BuildLivesIndicator(Transform& parent, glm::vec2 anchor, glm::vec2 position)
{
    GameObject* node = ScreenKit::Node(parent, "LivesIndicator", anchor, position, {380, 110});
    node->SetActive(false); // the indicator reads its parts when it wakes
    ScreenKit::AddImage(*node, PANEL_SMALL, ScreenKit::CREAM.WithAlpha(0.95f));
    Transform& widget = node->GetTransform();
    Picture(widget, "Heart", HEART, {0.0f, 0.5f}, {60, 0}, {108, 108});
    GameObject* count = Caption(widget, "Count", "5", 58, Color::White(), {0.0f, 0.5f}, {60, 2}, {100, 80});
    // Sits at the heart's centre, as the count does, so it starts hidden to keep the two from
    // drawing over each other.
    Image* infinity = Picture(widget, "Infinity", "ui/infinity", {0.0f, 0.5f}, {60, 0}, {84, 84});
    infinity->GetGameObject().SetActive(false);
    GameObject* duration = Caption(widget, "Duration", LivesSystem::TEXT_FULL, 52, ScreenKit::BARK,
                                   {0.5f, 0.5f}, {45, 0}, {260, 90});
    Button* add = ScreenKit::AddButton(widget, LIVES_ADD_BUTTON, "+", ScreenKit::GREEN, {1.0f, 0.5f},
                                       {-48, 0}, {82, 82});
    auto* indicator = node->AddComponent<LivesIndicator>();
    indicator->livesCountText = count->GetComponent<Text>();
    indicator->infinityImage = infinity;
    indicator->durationText = duration->GetComponent<Text>();
    indicator->addButton = add;
    // Position and size of the duration text for two states; the full one repeats the layout
    // "Duration" was created with. In the 380-wide widget both begin at x = 105 (190 + 15 - 100
    // and 190 + 45 - 130). The default one ends 60 units earlier, at 305 instead of 365, giving up
    // width on the side where the add button sits.
    indicator->defaultTransformData = {{15.0f, 0.0f}, {200.0f, 90.0f}};
    indicator->fullTransformData = {{45.0f, 0.0f}, {260.0f, 90.0f}};
    // Activate only after the last field is set, since the indicator reads its parts on waking.
    node->SetActive(true);
    return indicator;
}

TimerRewardsHolder* EconomyLayouts::BuildGift(Transform& parent, glm::vec2 anchor, glm::vec2 position)
{
    std::shared_ptr<RewardsSet> set;
    try
    {
        // Loaded before any node is created, so a bad asset leaves nothing half-built under the
        // parent.
        set = RewardsSetAsset::Load(GIFT_REWARDS_ASSET);
    }
    catch (const AssetError& error)
    {
        AssetLoader::LogError(error);
        // The screen can go on without a gift, so callers must be ready for null. Only AssetError
        // is handled this way; other exceptions pass through.
        return nullptr;
    }
    GameObject* node = ScreenKit::Node(parent, "Gift", anchor, position, {340, 150});
    node->SetActive(false); // the holder binds its parts when first enabled
    IconButton button =
        MakeIconButton(node->GetTransform(), GIFT_BUTTON, ScreenKit::BLUE, "ui/star",
                       TimerRewardsHolder::DEFAULT_BUTTON_TEXT, {0.5f, 0.5f}, {0, 0}, {340, 150});
    auto* holder = node->AddComponent<TimerRewardsHolder>();
    // `set` is empty after the move; use `holder->rewardSet` from here on.
    holder->rewardSet = std::move(set);
    holder->saveID = GIFT_SAVE_ID;
    holder->timerDurationInMinutes = GIFT_TIMER_MINUTES;
    holder->button = button.button;
    // The timer text is the button's own caption, which starts as DEFAULT_BUTTON_TEXT, so whatever
    // the holder writes there appears on the button.
    holder->timerText = button.text;
    // The reward set, save id, duration and button must all be in place by now, because enabling
    // the node makes the holder bind them.
    node->SetActive(true);
    return holder;
}

} // namespace Orchardine
