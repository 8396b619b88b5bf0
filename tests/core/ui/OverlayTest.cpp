/*
 * Drives the static Overlay through a start-up object and checks which panel it takes, when that
 * panel is switched on and off, and which callbacks run. Tests add their panels to the start-up
 * object, call PreInit to create the overlay, then request Show or Hide and run frames. A
 * hand-finished panel isolates the overlay's own logic, while the stand-by, fade and swap panels
 * are checked on their real animations with the time scale at 0. The gradient that shapes the swap
 * band has its own test.
 */
#include "core/tween/Ease.h"
#include "core/tween/TweenInitModule.h"
#include "core/ui/DummyOverlayPanel.h"
#include "core/ui/FadeOverlayPanel.h"
#include "core/ui/Overlay.h"
#include "core/ui/OverlayPreInitializer.h"
#include "core/ui/SwapOverlayPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Screen.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>

using namespace Orchardine;
using namespace Orchardine::Platform;
using Orchardine::Testing::EngineFixture;

namespace
{
// Has to match the logged text, since the calls made without an overlay are counted by it.
constexpr const char* NOT_INITIALIZED =
    "[Overlay]: Overlay is not initialized. Add an OverlayPreInitializer to the Initializer object.";

// A panel whose animations end when the test says so.
class ManualPanel : public BaseOverlayPanel
{
public:
    int inits = 0, shows = 0, hides = 0;
    int* clears = nullptr; // outlives the panel
    SimpleCallback pending;
    void Init() override { ++inits; }
    void Clear() override
    {
        // Null in the tests that do not count clears.
        if (clears) ++*clears;
    }
    // The callback is kept instead of run, so the test can look at the overlay in mid-animation. A
    // later Show or Hide replaces a callback that is still waiting.
    void Show(float, SimpleCallback onCompleted) override
    {
        ++shows;
        pending = std::move(onCompleted);
    }
    void Hide(float, SimpleCallback onCompleted) override
    {
        ++hides;
        pending = std::move(onCompleted);
    }
    void Finish()
    {
        // The callback leaves pending before it runs, so one that starts another animation can
        // store a new callback without losing it. With pending emptied, a second Finish does
        // nothing.
        SimpleCallback callback = std::move(pending);
        pending = nullptr;
        if (callback) callback();
    }
};

// The start-up object with a tween runner, as at start-up; panels are added before PreInit.
class OverlayTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Same as the reference resolution, so one canvas unit is one pixel unless a test changes
        // the size.
        Screen::SetSize(1080, 1920);
        startup = GameObject::Create("Initializer");
        tweens.Init(*startup);
        preInitializer = startup->AddComponent<OverlayPreInitializer>();
    }

    // The panel component goes on last, so the stretched rectangle and the canvas are already
    // there when it is added.
    template <class T> T* AddPanel(GameObject& parent, const std::string& name)
    {
        GameObject* object = GameObject::Create(name, &parent.GetTransform());
        object->AddComponent<RectTransform>()->Stretch();
        object->AddComponent<Canvas>();
        return object->AddComponent<T>();
    }

    // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, because a product
    // that falls just short of a whole number would lose one when cut: 0.55 s gives 33 frames.
    void Seconds(double seconds)
    {
        for (long i = 0; i < long(seconds * 60.0 + 0.5); ++i)
            engine->RunFrame();
    }

    TweenInitModule tweens;
    GameObject* startup = nullptr;
    OverlayPreInitializer* preInitializer = nullptr;
};
} // namespace

TEST_F(OverlayTest, WithoutAPanelBuildsAStandByLayerThatFadesInRealTime)
{
    preInitializer->PreInit();
    GameObject* temp = nullptr;
    for (Transform* child : startup->GetTransform().Children())
        if (child->GetGameObject().Name() == Overlay::TEMP_PANEL_NAME) temp = &child->GetGameObject();
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(temp->Layer(), Overlay::UI_LAYER);
    auto* canvas = temp->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    // With its own sorting the layer is ordered by its 999 and not by its place in the hierarchy.
    EXPECT_TRUE(canvas->OverrideSorting());
    EXPECT_EQ(canvas->SortingOrder(), 999);
    EXPECT_NE(temp->GetComponent<GraphicRaycaster>(), nullptr);
    auto* panel = temp->GetComponent<DummyOverlayPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->IsActive()) << "the panel starts switched off";
    Image* image = panel->OverlayImage();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetGameObject().Name(), "Overlay Image");
    EXPECT_EQ(image->GetColor(), Color::Black().WithAlpha(0.0f));
    EXPECT_TRUE(image->RaycastTarget()) << "the layer catches the pointer";

    Time::SetTimeScale(0.0f); // the fade runs on real time
    int shown = 0;
    Overlay::Show(0.5f, [&] { ++shown; });
    EXPECT_TRUE(panel->IsActive());
    // 15 frames are half of the 0.5 s fade. One frame moves alpha by 1/30, about 0.033, so the
    // tolerance of 0.04 allows for a single frame of offset.
    Seconds(0.25);
    EXPECT_NEAR(image->Alpha(), 0.5f, 0.04f);
    EXPECT_EQ(shown, 0);
    // Together with the first 0.25 s this makes 0.55 s, three frames past the end of the fade.
    Seconds(0.3);
    EXPECT_FLOAT_EQ(image->Alpha(), 1.0f);
    EXPECT_EQ(shown, 1);

    int hidden = 0;
    Overlay::Hide(0.5f, [&] { ++hidden; });
    Seconds(0.6);
    EXPECT_FLOAT_EQ(image->Alpha(), 0.0f);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(panel->IsActive()) << "switched off once hidden";
}

TEST_F(OverlayTest, TakesTheFirstDirectChildPanelAndIgnoresRepeatedRequests)
{
    // The nested panel is created before the direct children, so a search that went deeper than
    // one level could come upon it first.
    GameObject* holder = GameObject::Create("Holder", &startup->GetTransform());
    auto* nested = AddPanel<ManualPanel>(*holder, "Nested"); // not a direct child
    auto* first = AddPanel<ManualPanel>(*startup, "First");
    auto* second = AddPanel<ManualPanel>(*startup, "Second");
    GameObject* spinner = GameObject::Create("Spinner", &first->GetTransform());
    first->loadingObject = spinner;
    preInitializer->PreInit();

    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(nested->inits + second->inits, 0);
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(spinner->ActiveSelf());

    int hidden = 0;
    // The callback of a hide that has nothing to do is dropped, not run at once, so a caller
    // cannot count on it to continue.
    Overlay::Hide(0.3f, [&] { ++hidden; });
    EXPECT_EQ(first->hides, 0) << "nothing to hide while the panel is off";
    EXPECT_EQ(hidden, 0);

    int shown = 0;
    Overlay::Show(
        0.3f, [&] { ++shown; }, true);
    EXPECT_TRUE(first->IsActive());
    EXPECT_TRUE(spinner->ActiveSelf()) << "the loading indicator was asked for";
    // This callback would add 10, so the count of 1 after Finish shows that the request was
    // dropped with its callback and did not replace the first one.
    Overlay::Show(
        0.3f, [&] { shown += 10; }, true);
    EXPECT_EQ(first->shows, 1) << "a panel already up is left alone";
    first->Finish();
    EXPECT_EQ(shown, 1);

    Overlay::Hide(0.3f, [&] { ++hidden; });
    EXPECT_TRUE(first->IsActive()) << "stays on until its hide animation ends";
    // The end of the animation, not the Hide call, switches off the panel and its loading
    // indicator.
    first->Finish();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(first->IsActive());
    EXPECT_FALSE(spinner->ActiveSelf());
}

TEST_F(OverlayTest, CallsWithoutAnOverlayAreLoggedAndTheStartUpObjectTakesItAway)
{
    Overlay::Show(0.2f);
    Overlay::Hide(0.2f);
    EXPECT_EQ(log.Count(LogLevel::Error, NOT_INITIALIZED), 2);

    int clears = 0;
    // The counter lives in the test because the panel no longer exists when the count is read.
    AddPanel<ManualPanel>(*startup, "Panel")->clears = &clears;
    preInitializer->PreInit();
    ASSERT_NE(Overlay::Instance(), nullptr);
    GameObject::Destroy(startup);
    // Destroy takes effect as frames run, so the overlay is looked at after one.
    Frames(1);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(Overlay::Instance(), nullptr);
    Overlay::Show(0.2f);
    EXPECT_EQ(log.Count(LogLevel::Error, NOT_INITIALIZED), 3);
}

TEST_F(OverlayTest, StandByPanelIsDestroyedWhenTheOverlayGoes)
{
    preInitializer->PreInit();
    // Passing true includes inactive objects; the panel is still switched off here and would
    // otherwise not be found.
    auto* panel = startup->GetComponentInChildren<DummyOverlayPanel>(true);
    ASSERT_NE(panel, nullptr);
    // A weak reference can be asked about the object after its destruction, where the plain
    // pointer could not be used.
    WeakRef<GameObject> temp(&panel->GetGameObject());
    // Leaves a fade in progress when the overlay goes, so its tween is cut off in the middle.
    Overlay::Show(1.0f);
    // Destroys the component alone. The start-up object survives, so the stand-by panel does not
    // simply disappear with its parent and has to be destroyed in its own right.
    GameObject::Destroy(preInitializer);
    Frames(2);
    EXPECT_EQ(Overlay::Instance(), nullptr);
    EXPECT_FALSE(temp.IsAlive());
}

TEST_F(OverlayTest, FadePanelEasesItsGroupInUnscaledTime)
{
    auto* panel = AddPanel<FadeOverlayPanel>(*startup, "Fade");
    // Different curves for the two directions: QuadIn at half time is 0.5^2 = 0.25, and QuadOut
    // has covered 0.75 of the way from 1 to 0, which leaves 0.25 as well.
    panel->showEasingType = Ease::Type::QuadIn;
    panel->hideEasingType = Ease::Type::QuadOut;
    preInitializer->PreInit();
    CanvasGroup* group = panel->Group();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Alpha(), 0.0f);

    Time::SetTimeScale(0.0f);
    int shown = 0;
    Overlay::Show(1.0f, [&] { ++shown; });
    Seconds(0.5);
    EXPECT_NEAR(group->Alpha(), 0.25f, 0.03f) << "QuadIn at half time";
    Seconds(0.55);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(shown, 1);

    Overlay::Hide(1.0f);
    Seconds(0.5);
    EXPECT_NEAR(group->Alpha(), 0.25f, 0.03f) << "QuadOut from 1 at half time";
    Seconds(0.55);
    EXPECT_FALSE(panel->IsActive());
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparatelyAndHoldsTheEnds)
{
    // Keys are written as value, then time. At 0.4 the colour is halfway between its keys at 0.2
    // and 0.6, while alpha is 0.4 / 0.5 = 0.8 of the way to its own key at 0.5.
    Gradient gradient({{Color::Red(), 0.2f}, {Color::Blue(), 0.6f}}, {{0.0f, 0.0f}, {1.0f, 0.5f}});
    EXPECT_EQ(gradient.Evaluate(0.0f), Color(1, 0, 0, 0));
    Color middle = gradient.Evaluate(0.4f);
    EXPECT_NEAR(middle.r, 0.5f, 1e-5f);
    EXPECT_NEAR(middle.b, 0.5f, 1e-5f);
    EXPECT_NEAR(middle.a, 0.8f, 1e-5f);
    EXPECT_EQ(gradient.Evaluate(0.9f), Color(0, 0, 1, 1));
    EXPECT_EQ(Gradient().Evaluate(0.3f), Color::White());
    // The argument is the fallback, returned when no key is fully opaque, as for the default
    // gradient below.
    EXPECT_EQ(gradient.FirstOpaqueTime(-1.0f), 0.5f);
    EXPECT_EQ(Gradient().LastOpaqueTime(-1.0f), -1.0f);
}

namespace
{
// The screen is given in pixels; the expected size and the vertical centre are in reference units.
struct BandCase
{
    glm::ivec2 screen;
    std::vector<GradientAlphaKey> alphas;
    glm::vec2 size;
    float center;
};

class SwapBand : public OverlayTest, public ::testing::WithParamInterface<BandCase>
{
};
} // namespace

// Reference 1080 x 1920. A screen wider than 9:16 keeps the reference height; the opaque stretch
// between the first and last fully opaque keys covers the screen.
TEST_P(SwapBand, OpaqueStretchCoversTheScreen)
{
    const BandCase& c = GetParam();
    // Set before PreInit, so the band is laid out for this screen.
    Screen::SetSize(c.screen.x, c.screen.y);
    auto* panel = AddPanel<SwapOverlayPanel>(*startup, "Swap");
    panel->gradient = Gradient({{Color::Red(), 0.0f}, {Color::Blue(), 1.0f}}, c.alphas);
    preInitializer->PreInit();
    EXPECT_NEAR(panel->Size().x, c.size.x, 0.01f);
    EXPECT_NEAR(panel->Size().y, c.size.y, 0.01f);
    EXPECT_NEAR(panel->Center().y, c.center, 0.01f);
}

// Height is the screen height divided by the opaque share: 1920 / (0.75 - 0.25) = 3840. In the
// second row the share is 0.2, giving 9600, and its middle at 0.3 lies 0.2 of the band above the
// band's centre, hence the shift down by 1920. Without a stretch between two opaque keys the band
// is as high as the screen. Width is the screen's plus 10: the tablet is 1920 * 1536 / 2048 = 1440
// wide, and the tall phone is 1080 wide and 1600 * 1080 / 720 = 2400 high.
INSTANTIATE_TEST_SUITE_P(
    Table, SwapBand,
    ::testing::Values(
        BandCase{{1080, 1920}, {{0, 0}, {1, 0.25f}, {1, 0.75f}, {0, 1}}, {1090, 3840}, 0},
        BandCase{{1080, 1920}, {{0, 0}, {1, 0.2f}, {1, 0.4f}, {0, 1}}, {1090, 9600}, -0.2f * 9600},
        BandCase{{1080, 1920}, {{0.5f, 0}, {0.5f, 1}}, {1090, 1920}, 0},                   // no opaque key
        BandCase{{1080, 1920}, {{0, 0}, {1, 0.5f}, {0, 1}}, {1090, 1920}, 0},              // one opaque key
        BandCase{{1536, 2048}, {{0, 0}, {1, 0.25f}, {1, 0.75f}, {0, 1}}, {1450, 3840}, 0}, // tablet
        BandCase{{720, 1600}, {{1, 0}, {1, 1}}, {1090, 2400}, 0}));                        // tall phone

TEST_F(OverlayTest, SwapBandSlidesFromAboveToTheMiddleAndOutBelow)
{
    auto* panel = AddPanel<SwapOverlayPanel>(*startup, "Swap");
    panel->gradient = Gradient({{Color::Red(), 0.0f}, {Color::Blue(), 1.0f}},
                               {{0.0f, 0.0f}, {1.0f, 0.25f}, {1.0f, 0.75f}, {0.0f, 1.0f}});
    GameObject* spinner = GameObject::Create("Spinner", &panel->GetTransform());
    panel->loadingObject = spinner;
    preInitializer->PreInit();
    // The test assigns no image, so this is the one the panel made for itself.
    Image* band = panel->image.Get();
    ASSERT_NE(band, nullptr);
    EXPECT_EQ(band->GetTransform().SiblingIndex(), 0) << "drawn behind the loading indicator";
    RectTransform& rect = band->GetRectTransform();
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0.0f, 3840.0f)) << "waits above the screen";

    // The picture runs the gradient from its top row down.
    const Texture& texture = *band->GetSprite()->GetTexture();
    ASSERT_EQ(texture.Height(), SwapOverlayPanel::TEXTURE_HEIGHT);
    // Rows 0 to 99 map to gradient times 0 to 1, so row 33 is sampled at 33 / 99, a third of the
    // way down. Colours are compared after conversion to 8 bits per channel.
    EXPECT_EQ(texture.PixelAt(0, 0), Color(1, 0, 0, 0).ToRgba8());
    EXPECT_EQ(texture.PixelAt(0, 99), Color(0, 0, 1, 0).ToRgba8());
    EXPECT_EQ(texture.PixelAt(0, 33), panel->gradient.Evaluate(33.0f / 99.0f).ToRgba8());

    Time::SetTimeScale(0.0f);
    int shown = 0;
    Overlay::Show(1.0f, [&] { ++shown; });
    Seconds(0.5);
    // The band travels its own height of 3840 in 60 frames, 64 units a frame, so a tolerance of 40
    // does not hide a lost frame.
    EXPECT_NEAR(rect.AnchoredPosition().y, 1920.0f, 40.0f) << "linear: halfway at half time";
    Seconds(0.55);
    EXPECT_EQ(rect.AnchoredPosition(), panel->Center());
    EXPECT_EQ(shown, 1);

    Overlay::Hide(1.0f);
    Seconds(1.05);
    // Leaves through the bottom by the same distance and does not go back up.
    EXPECT_EQ(rect.AnchoredPosition(), glm::vec2(0.0f, -3840.0f));
    EXPECT_FALSE(panel->IsActive());
}
