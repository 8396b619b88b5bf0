/*
 * Checks how UIController registers, shows and hides pages by type, counts popups and freezes time
 * for pause popups, and how safe area anchors follow the screen. The fixture builds a canvas with
 * three child pages and one page known as a template, then initialises the controller and counts
 * its events. ShowPage and HidePage start a change, and the test ends it with NotifyOpened or
 * NotifyClosed, so the state between the two can be examined.
 */
#include "core/ui/SafeAreaAdapter.h"
#include "core/ui/SafeAreaElement.h"
#include "core/ui/UIController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Orchardine;
using namespace Orchardine::Platform;
using Orchardine::Testing::EngineFixture;

namespace
{
// A page whose animations end only when the test says so.
class ManualPage : public UIPage
{
public:
    int inits = 0, shows = 0, hides = 0;
    void Init() override { ++inits; }
    // Neither hook reports an end, so a page stays in its opening or closing state until the test
    // notifies it.
    void OnShow() override { ++shows; }
    void OnHide() override { ++hides; }
};

// Pages are looked up by their type, so the fixture needs a separate class for each page it
// registers.
class MenuPage : public ManualPage
{
};

class PausePopup : public ManualPage
{
public:
    bool IsPopup() const override { return true; }
    bool IsPausePopup() const override { return true; }
};

// A type of its own lets two pause popups be open at the same time.
class SecondPausePopup : public PausePopup
{
};

// Has no object in the scene at first; the controller creates it from the template in the page
// data.
class CachedPopup : public ManualPage
{
public:
    bool IsPopup() const override { return true; }
};

// The page component goes on last, after the canvas and raycaster that showing and hiding switch
// on and off.
template <class T> T* AddPage(Transform& parent, const std::string& name)
{
    GameObject* object = GameObject::Create(name, &parent);
    object->AddComponent<RectTransform>();
    object->AddComponent<Canvas>();
    object->AddComponent<GraphicRaycaster>();
    return object->AddComponent<T>();
}

class UIControllerTest : public EngineFixture
{
protected:
    UIController* controller = nullptr;
    MenuPage* menu = nullptr;
    PausePopup* pause = nullptr;
    SecondPausePopup* secondPause = nullptr;
    int opened = 0, closed = 0, popupsOpened = 0;

    void SetUp() override
    {
        EngineFixture::SetUp();
        // Makes the scale factor 1, so canvas units equal pixels until a test resizes the screen.
        Screen::SetSize(1080, 1920);
        GameObject* root = GameObject::Create("UI");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        controller = root->AddComponent<UIController>();
        // Child pages have to be in the hierarchy before Init and InitPages, which register and
        // initialise them.
        menu = AddPage<MenuPage>(root->GetTransform(), "Menu");
        pause = AddPage<PausePopup>(root->GetTransform(), "Pause");
        secondPause = AddPage<SecondPausePopup>(root->GetTransform(), "Pause 2");
        // The remaining page settings keep their defaults, and with these the page is destroyed
        // after it closes.
        PageData cached;
        cached.pageType = typeid(CachedPopup);
        // Runs for every page made from the template, so it has to add all the components that
        // AddPage gives to a scene page.
        cached.pageTemplate = ObjectTemplate("Cached",
                                             [](GameObject& page)
                                             {
                                                 page.AddComponent<RectTransform>();
                                                 page.AddComponent<Canvas>();
                                                 page.AddComponent<GraphicRaycaster>();
                                                 page.AddComponent<CachedPopup>();
                                             });
        controller->cachedPages.pages.push_back(cached);
        controller->Init();
        controller->InitPages();
        // Subscribed after initialisation, so the counters start from what the tests themselves
        // set off.
        UIController::PageOpened.Subscribe([this](UIPage&, std::type_index) { ++opened; });
        UIController::PageClosed.Subscribe([this](UIPage&, std::type_index) { ++closed; });
        UIController::PopupOpened.Subscribe([this](UIPage&) { ++popupsOpened; });
    }
};
} // namespace

TEST_F(UIControllerTest, RegistersChildPagesHiddenAndInitialisedOnce)
{
    // Menu and the two pause popups; the cached popup is not registered until it is created.
    EXPECT_EQ(UIController::Pages().size(), 3u);
    EXPECT_EQ(menu->inits, 1);
    EXPECT_FALSE(menu->IsPageDisplayed());
    EXPECT_FALSE(menu->Canvas()->Enabled());
    EXPECT_TRUE(UIController::HasPage<MenuPage>());
    EXPECT_FALSE(UIController::HasPage<CachedPopup>()) << "a template not yet created does not count";
}

TEST_F(UIControllerTest, ShowingTwiceDoesNothingTheSecondTime)
{
    UIController::ShowPage<MenuPage>();
    EXPECT_TRUE(menu->IsPageDisplayed());
    EXPECT_TRUE(menu->Canvas()->Enabled());
    // Completes the opening, so the second ShowPage meets a fully open page.
    menu->NotifyOpened();
    UIController::ShowPage<MenuPage>();
    EXPECT_EQ(menu->shows, 1);
    EXPECT_EQ(opened, 1);
}

TEST_F(UIControllerTest, SecondHideReplacesTheCallbackAndCanvasStaysOnUntilClosed)
{
    UIController::ShowPage<MenuPage>();
    std::vector<int> calls;
    UIController::HidePage<MenuPage>([&] { calls.push_back(1); });
    // The first hide has not ended yet. OnHide runs again, but the newer callback takes the place
    // of the first, which is lost, and closing is still reported once.
    UIController::HidePage<MenuPage>([&] { calls.push_back(2); });
    EXPECT_EQ(menu->hides, 2);
    EXPECT_TRUE(menu->Canvas()->Enabled()) << "the canvas stays on while the hide animation runs";
    EXPECT_FALSE(menu->GraphicRaycaster()->Enabled()) << "but it takes no input";
    menu->NotifyClosed();
    EXPECT_THAT(calls, ::testing::ElementsAre(2));
    EXPECT_FALSE(menu->Canvas()->Enabled());
    EXPECT_EQ(closed, 1);
}

TEST_F(UIControllerTest, PausePopupsFreezeTimeUntilTheLastCloses)
{
    UIController::ShowPage<PausePopup>();
    pause->NotifyOpened();
    // Repeated on purpose: if one popup were counted as two, a single close would leave it counted
    // as open.
    pause->NotifyOpened();
    EXPECT_EQ(popupsOpened, 1) << "a popup reported opened twice counts once";
    UIController::ShowPage<SecondPausePopup>();
    secondPause->NotifyOpened();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(UIController::IsPausePopupOpened());
    // Time stays at 0 after this popup closes because the second is still open; closing that one
    // brings the scale back to 1.
    UIController::HidePage<PausePopup>();
    pause->NotifyClosed();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    UIController::HidePage<SecondPausePopup>();
    secondPause->NotifyClosed();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(UIController::IsPopupOpened());
}

TEST_F(UIControllerTest, CachedPageWithAutoDestroyIsCreatedAnewEachTime)
{
    auto* first = UIController::ShowPage<CachedPopup>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->inits, 1);
    EXPECT_TRUE(first->IsCached());
    // Taken while the page is alive, because the plain pointer must not be used once the page has
    // been destroyed.
    WeakRef<CachedPopup> firstRef(first);
    first->NotifyOpened();
    UIController::HidePage<CachedPopup>();
    first->NotifyClosed();
    // The closed page is gone after one frame, not at the moment of NotifyClosed.
    Frames(1);
    EXPECT_FALSE(firstRef.IsAlive());
    auto* second = UIController::ShowPage<CachedPopup>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->inits, 1);
}

TEST_F(UIControllerTest, UnknownTypesAndMissingControllerAreReportedAndCallbacksStillRun)
{
    // The expected messages contain this class name without any scope, so renaming the class means
    // changing them too.
    class Unregistered : public ManualPage
    {
    };
    EXPECT_EQ(UIController::ShowPage<Unregistered>(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[UIController]: Page Unregistered not found in the scene and not linked as a "
                        "cached page. Ensure it's instantiated or registered before showing."),
              1);
    bool called = false;
    // The callback runs although nothing was hidden, so a caller that waits for it can go on.
    UIController::HidePage<Unregistered>([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(
        log.Contains("[UIController]: Page type Unregistered was not found in the registered pages!"));

    // Removes the controller at once, without a frame in between, so the calls below already run
    // without one.
    GameObject::DestroyImmediate(&controller->GetGameObject());
    called = false;
    UIController::HidePage<MenuPage>([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_FALSE(UIController::IsPausePopupOpened());
}

TEST_F(UIControllerTest, SafeAreaAnchorsFollowTheNotchAndIgnoreImpossibleOffsets)
{
    // The area spans y = 100 to 1800 of 1920, which gives the two anchors below and leaves 1920 -
    // 1800 = 120 for the top offset.
    Screen::SetSafeArea({0, 100, 1080, 1700}); // a notch on top, a home bar below
    GameObject* panel = GameObject::Create("Panel", &controller->GetTransform());
    auto* rect = panel->AddComponent<RectTransform>();
    SafeAreaAdapter::RegisterRectTransform(rect);
    EXPECT_NEAR(rect->AnchorMin().y, 100.0f / 1920.0f, 1e-5f);
    EXPECT_NEAR(rect->AnchorMax().y, 1800.0f / 1920.0f, 1e-5f);
    EXPECT_NEAR(SafeAreaAdapter::GetTopOffset(), 120.0f, 1e-3f) << "reference units at scale factor 1";

    // 100 - 500 = -400 lies off the screen, so the offset is not applied and the anchors keep
    // their values.
    SafeAreaAdapter::SetOffset("banner", -500.0f, 0.0f); // would push the bottom anchor below zero
    EXPECT_NEAR(rect->AnchorMin().y, 100.0f / 1920.0f, 1e-5f);
    SafeAreaAdapter::RemoveOffset("banner");
    // Adds to the safe area's own margin: 100 + 150 = 250 from the bottom.
    SafeAreaAdapter::SetOffset("banner", 150.0f, 0.0f);
    EXPECT_NEAR(rect->AnchorMin().y, 250.0f / 1920.0f, 1e-5f);
    // Screen state is static and shared between tests, so the notch is taken away again.
    Screen::ClearSafeArea();
}

TEST_F(UIControllerTest, ASafeAreaElementFitsTheSafeAreaAgainAfterEveryResize)
{
    Screen::SetSafeArea({0, 100, 1080, 1700}); // 120 px of notch on top, 100 px of home bar below
    // Anchors are fractions of the parent, so they match the screen's safe area when the parent
    // fills the screen.
    RectTransform* page = menu->GetComponent<RectTransform>(); // the page covers the screen
    page->SetAnchors({0, 0}, {1, 1});
    page->SetSizeDelta({0, 0});
    GameObject* panel = GameObject::Create("Safe", &menu->GetTransform());
    auto* rect = panel->AddComponent<RectTransform>();
    rect->SetSizeDelta({0, 0}); // the anchors alone place it
    menu->registeredElements.push_back(panel->AddComponent<SafeAreaElement>());
    // The element was added after InitPages, so the page is prepared by hand to take it in.
    menu->PreparePage();
    UIController::ShowPage<MenuPage>();
    // Forces the layout first, so the bounds are up to date without running a frame. They come out
    // in screen pixels at any scale factor.
    auto covered = [&]
    {
        Canvas::ForceUpdateCanvases();
        UIRect bounds = rect->WorldBounds();
        return std::vector<float>{bounds.x, bounds.y, bounds.width, bounds.height};
    };
    EXPECT_THAT(covered(),
                ::testing::Pointwise(::testing::FloatNear(0.01f), std::vector<float>{0, 100, 1080, 1700}));

    // Covers a taller, a landscape and the starting screen. Nothing is registered again between
    // sizes, so the element has to follow the resize by itself.
    for (glm::ivec2 size : {glm::ivec2(720, 1600), glm::ivec2(1600, 900), glm::ivec2(1080, 1920)})
    {
        Screen::SetSize(size.x, size.y);
        // The margins of 120 and 100 pixels stay the same while the screen changes: 720 x 1600
        // leaves a height of 1600 - 220 = 1380.
        std::vector<float> expected{0, 100, float(size.x), float(size.y) - 220};
        EXPECT_THAT(covered(), ::testing::Pointwise(::testing::FloatNear(0.01f), expected))
            << size.x << "x" << size.y;
        EXPECT_NEAR(SafeAreaAdapter::GetTopOffset(), 120 / UIController::ScaleFactor(), 1e-3f)
            << "in canvas units of the new size";
    }
    Screen::ClearSafeArea();
}
