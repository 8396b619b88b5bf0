/*
 * Checks which graphic a pointer position hits and how presses, releases and drags turn into
 * button events and scrolling. Tests feed InputActions and then run a frame, in which the
 * EventSystem made in SetUp acts on that input; the order is BeginFrame, input, Frames. Buttons
 * made through MakeButton write their events to one shared list, so a test can compare both the
 * events and their order. Queries such as TopmostAt and IsPointerOverInterface are also made
 * directly, without running a frame first.
 */
#include "UiFixture.h"

#include "platform/input/InputActions.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

#include <gmock/gmock.h>

using namespace Orchardine::Platform;
using Orchardine::Testing::UiFixture;
using ::testing::ElementsAre;

namespace
{
class PointerTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // Anchors and pivot are all at the bottom left, so on a root canvas position is the image's
    // lower-left corner, in the same coordinates as the pointer.
    Image* MakeImage(const std::string& name, Component& parent, glm::vec2 position, glm::vec2 size)
    {
        RectTransform* rect = MakeRect(name, parent, {0, 0}, {0, 0}, {0, 0}, position, size);
        return Add<Image>(*rect);
    }

    Button* MakeButton(const std::string& name, Component& parent, glm::vec2 position, glm::vec2 size)
    {
        Button* button = Add<Button>(*MakeImage(name, parent, position, size));
        // The name is captured by value because the parameter is gone by the time the event fires.
        button->OnPress().Subscribe([this, name] { events.push_back(name + ".press"); });
        button->OnRelease().Subscribe([this, name] { events.push_back(name + ".release"); });
        button->OnClick().Subscribe([this, name] { events.push_back(name + ".click"); });
        return button;
    }

    // Hits are ordered front to back, so the first one takes the pointer; an empty string means
    // nothing was hit.
    static std::string TopmostAt(glm::vec2 point)
    {
        const auto& hits = CanvasRenderer::Raycast(point);
        return hits.empty() ? "" : hits.front().gameObject->Name();
    }

    // A tap as the window delivers it: press in one frame, release in a later one.
    void Tap(glm::vec2 at) { Drag(at, at); }
    // Plays a press, the moves and the release, each in a frame of its own. The closing BeginFrame
    // opens a fresh input frame, so the next press does not share one with this release.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 1)
    {
        InputActions::BeginFrame();
        InputActions::PressAt(from);
        Frames(1);
        for (int i = 1; i <= steps; ++i)
        {
            InputActions::BeginFrame();
            // Even steps that end exactly on the target: from y 300 to 700 in 4 steps gives 400,
            // 500, 600, 700.
            InputActions::MovePointer(from + (to - from) * (float(i) / float(steps)));
            Frames(1);
        }
        InputActions::BeginFrame();
        InputActions::ReleaseAt(to);
        Frames(1);
        InputActions::BeginFrame();
    }

    EventSystem* system = nullptr;
    std::vector<std::string> events;
};
} // namespace

TEST_F(PointerTest, TheTopmostGraphicTakesThePointer)
{
    // Made before the lower canvas, so the sort order, not the order of creation, has to decide at
    // (350, 350), where its panel covers low.back.
    Canvas* high = MakeCanvas("High", 3);
    Canvas* low = MakeCanvas("Low", 0);
    MakeImage("low.back", *low, {0, 0}, {500, 500});
    MakeImage("low.front", *low, {100, 100}, {100, 100});
    MakeImage("high.panel", *high, {300, 300}, {100, 100});

    struct Case
    {
        glm::vec2 point;
        const char* expected;
    };
    for (Case c : {Case{{150, 150}, "low.front"}, Case{{50, 50}, "low.back"}, Case{{350, 350}, "high.panel"},
                   Case{{700, 700}, ""}})
        EXPECT_EQ(TopmostAt(c.point), c.expected) << c.point.x;

    const auto& hits = CanvasRenderer::Raycast({150, 150});
    // The point lies in both images of the low canvas, and both are reported, the front one with
    // the greater depth.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_GT(hits[0].depth, hits[1].depth);
}

TEST_F(PointerTest, GraphicsThatLetThePointerThroughAreSkipped)
{
    Canvas* canvas = MakeCanvas();
    MakeImage("back", *canvas, {0, 0}, {500, 500});
    Image* label = MakeImage("label", *canvas, {0, 0}, {100, 100});
    label->SetRaycastTarget(false);
    Image* panel = MakeImage("panel", *canvas, {200, 0}, {100, 100});
    Image* invisible = MakeImage("invisible", *canvas, {0, 200}, {100, 100});
    invisible->SetColor(Color::Clear()); // transparent graphics still catch the pointer
    // The label covers this point but is no ray-cast target, so the image behind it is hit.
    EXPECT_EQ(TopmostAt({50, 50}), "back");
    EXPECT_EQ(TopmostAt({50, 250}), "invisible");

    auto* group = Add<CanvasGroup>(*panel);
    EXPECT_EQ(TopmostAt({250, 50}), "panel");
    // The group acts on the graphic of its own object: the panel lets the pointer through to the
    // image behind.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(TopmostAt({250, 50}), "back");

    // A masked-out part of a graphic does not take the pointer.
    RectTransform* viewport = MakeRect("viewport", *canvas, {0, 0}, {0, 0}, {0, 0}, {600, 0}, {100, 100});
    Add<RectMask2D>(*viewport);
    // Three times as tall as its viewport, so (650, 250) is inside the image but outside the mask.
    // The back image ends at x 500 and cannot be hit there either.
    MakeImage("content", *viewport, {0, 0}, {100, 300});
    EXPECT_EQ(TopmostAt({650, 50}), "content");
    EXPECT_EQ(TopmostAt({650, 250}), "");

    // A canvas without an enabled ray caster draws but ignores the pointer, as a hiding page does.
    canvas->GetGameObject().GetComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(TopmostAt({50, 50}), "");
    EXPECT_FALSE(EventSystem::IsPointerOverInterface({50, 50}));
}

TEST_F(PointerTest, NestedPageCanvasesUseTheirOwnRaycaster)
{
    // The root's own ray caster stays enabled throughout, so the misses below show that a graphic
    // depends on the nearest canvas above it.
    Canvas* root = MakeCanvas();
    GameObject* page = GameObject::Create("page", &root->GetTransform());
    auto* pageCanvas = page->AddComponent<Canvas>();
    auto* pageRaycaster = page->AddComponent<GraphicRaycaster>();
    pageCanvas->GetRectTransform().Stretch();
    MakeImage("page.button", *pageCanvas, {0, 0}, {100, 100});
    EXPECT_EQ(TopmostAt({50, 50}), "page.button");
    pageRaycaster->SetEnabled(false);
    EXPECT_EQ(TopmostAt({50, 50}), "");
    pageRaycaster->SetEnabled(true);
    // The canvas has to be enabled as well; its ray caster alone, switched on again above, is not
    // enough.
    pageCanvas->SetEnabled(false);
    EXPECT_EQ(TopmostAt({50, 50}), "");
}

TEST_F(PointerTest, ButtonsRaisePressReleaseAndClick)
{
    Canvas* canvas = MakeCanvas();
    MakeButton("play", *canvas, {100, 100}, {200, 100});

    Tap({150, 150});
    EXPECT_THAT(events, ElementsAre("play.press", "play.release", "play.click"));

    events.clear();
    Drag({150, 150}, {600, 600}); // released elsewhere: no click
    EXPECT_THAT(events, ElementsAre("play.press", "play.release"));

    events.clear();
    InputActions::BeginFrame();
    InputActions::PressAt({150, 150});
    InputActions::ReleaseAt({150, 150}); // both in one frame, as a script may do
    // A single frame has to deliver both halves of the tap, in order and with the click.
    Frames(1);
    EXPECT_THAT(events, ElementsAre("play.press", "play.release", "play.click"));
}

TEST_F(PointerTest, NonInteractableButtonsStillBlockTheBoard)
{
    Canvas* canvas = MakeCanvas();
    Button* button = MakeButton("buy", *canvas, {100, 100}, {200, 100});
    Graphic* graphic = button->TargetGraphic();

    button->SetInteractable(false);
    Frames(1);
    // The tint is read after a frame has run with the button disabled.
    EXPECT_EQ(graphic->Tint(), button->DisabledColor());
    InputActions::PressAt({150, 150});
    // A disabled button raises no events but still covers what is behind it, so the press must not
    // reach the board. Both queries answer right after PressAt, before the next frame.
    EXPECT_TRUE(EventSystem::IsPointerOverInterface());
    EXPECT_TRUE(EventSystem::PressStartedOverInterface());
    Frames(1);
    InputActions::BeginFrame();
    InputActions::ReleaseAt({150, 150});
    Frames(1);
    EXPECT_TRUE(events.empty());

    button->SetInteractable(true);
    auto* group = Add<CanvasGroup>(*canvas);
    // The group on the canvas overrules the button, whose own flag is true again at this point.
    group->SetInteractable(false);
    Tap({150, 150});
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(button->IsInteractable());
    group->SetInteractable(true);
    Tap({150, 150});
    EXPECT_THAT(events, ElementsAre("buy.press", "buy.release", "buy.click"));
}

TEST_F(PointerTest, PressedButtonsTintTheirGraphic)
{
    Canvas* canvas = MakeCanvas();
    Button* button = MakeButton("ok", *canvas, {100, 100}, {200, 100});
    // Pressed and released by hand instead of with Tap, because the checks need the state between
    // the two.
    InputActions::BeginFrame();
    InputActions::PressAt({150, 150});
    Frames(1);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(button->TargetGraphic()->Tint(), button->PressedColor());
    EXPECT_EQ(button->TargetGraphic()->GetColor(), Color::White()); // the caller's colour is untouched
    InputActions::BeginFrame();
    InputActions::ReleaseAt({150, 150});
    Frames(1);
    EXPECT_EQ(button->TargetGraphic()->Tint(), button->NormalColor());
}

TEST_F(PointerTest, PressesOnTheBoardAreNotTheInterfaces)
{
    Canvas* canvas = MakeCanvas();
    // Covers x 0 to 200 and y 1800 to 1920, so the later move to (100, 1850) ends on it.
    MakeButton("menu", *canvas, {0, 1800}, {200, 120});
    InputActions::BeginFrame();
    InputActions::PressAt({540, 900}); // the board, under no interface
    EXPECT_FALSE(EventSystem::PressStartedOverInterface());
    Frames(1);
    InputActions::BeginFrame();
    InputActions::MovePointer({100, 1850}); // slides onto the button while held
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverInterface());
    // The answer is fixed where the press began and does not follow the pointer, unlike the query
    // above.
    EXPECT_FALSE(EventSystem::PressStartedOverInterface());
    InputActions::BeginFrame();
    InputActions::ReleaseAt({100, 1850});
    Frames(1);
    // The button never received the press, so a release over it gives neither a release nor a
    // click.
    EXPECT_TRUE(events.empty());
}

namespace
{
class ScrollTest : public PointerTest
{
protected:
    void SetUp() override
    {
        PointerTest::SetUp();
        Canvas* canvas = MakeCanvas();
        viewport = MakeRect("viewport", *canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 1000});
        // Transparent but still hit by the pointer, so a drag can also start where no item lies.
        Add<Image>(*viewport)->SetColor(Color::Clear());
        Add<RectMask2D>(*viewport);
        scroll = Add<ScrollRect>(*viewport);
        // 3000 units in a view of 1000 leave 2000 to scroll. With anchors and pivot at the top, an
        // anchored y of 0 is the top end, and y grows as the content moves up.
        content = MakeRect("content", *viewport, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 3000});
        scroll->SetContent(content);
        item = MakeButton("item", *content, {0, 0}, {400, 200});
        // MakeButton anchors to the bottom left; the item is re-anchored to the content's top
        // left, 100 below the edge, so it covers y 700 to 900 on screen while the content is at
        // the top.
        item->GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1});
        item->GetComponent<RectTransform>()->SetPivot({0, 1});
        item->GetComponent<RectTransform>()->SetAnchoredPosition({0, -100});
    }

    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Button* item = nullptr;
};
} // namespace

TEST_F(ScrollTest, DraggingMovesTheContentAndCancelsTheClick)
{
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f); // at the top
    // Otherwise the content would glide on after the release and miss the expected position.
    scroll->SetInertia(false);
    // Five moves of 30 px. The first one passes the threshold and starts the drag, so the content
    // follows just the remaining four: 120.
    Drag({200, 850}, {200, 1000}, 5);
    // The drag starts once past the 10 px threshold; from there the content follows the pointer.
    EXPECT_NEAR(content->AnchoredPosition().y, 150 - 30, 1.0f);
    EXPECT_THAT(events, ElementsAre("item.press", "item.release"));

    events.clear();
    // The content moved up by about 120, so the same spot of the item is now near y 970.
    Tap({200, 850 + content->AnchoredPosition().y});
    EXPECT_THAT(events, ElementsAre("item.press", "item.release", "item.click"));
}

TEST_F(ScrollTest, AReleasedDragGlidesAndSlowsDown)
{
    Drag({200, 300}, {200, 700}, 4); // 100 px a frame upwards
    float released = content->AnchoredPosition().y;
    // An ASSERT, since the glide checks below mean nothing without speed left at the release.
    ASSERT_GT(scroll->Velocity().y, 1000);
    Frames(1);
    // Distance covered in the first frame after the release, the measure for the later, slower
    // frame.
    float firstStep = content->AnchoredPosition().y - released;
    EXPECT_GT(firstStep, 0);
    Seconds(0.5);
    float later = content->AnchoredPosition().y;
    Frames(1);
    EXPECT_LT(content->AnchoredPosition().y - later, firstStep); // slower
    Seconds(10);
    // An exact comparison: the speed has to end at zero, not merely become small.
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
}

TEST_F(ScrollTest, ElasticContentSpringsBackAndClampedNeverLeaves)
{
    Drag({200, 800}, {200, 400}, 4); // pull the top edge down past the view's top
    EXPECT_LT(content->AnchoredPosition().y, 0);
    EXPECT_GT(content->AnchoredPosition().y, -400); // rubber: less than the pointer moved
    // Time for the spring to bring the content back to its edge.
    Seconds(2);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);

    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Drag({200, 800}, {200, 400}, 4);
    // The same drag as above, but with clamping the top edge may not leave the view's top, so
    // nothing moves.
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.01f);

    scroll->SetVerticalNormalizedPosition(0); // the bottom end: 2000 hidden units scrolled in
    EXPECT_NEAR(content->AnchoredPosition().y, 2000, 0.01f);
    // The normalized position counts from the bottom: (1 - 0.5) × 2000 = 1000.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->AnchoredPosition().y, 1000, 0.01f);
}
