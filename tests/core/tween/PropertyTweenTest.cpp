/*
 * Runs tween operations on live platform objects and reads the affected properties back after
 * stepping time by hand. A table covers the operations that go straight from a current value to a
 * result: each row starts a tween and says how to read the property and what to expect halfway and
 * at the end. Separate tests follow for overshoot, destroyed objects, shakes, moving destinations,
 * rotations, callbacks and particles. They share a fixture whose target sits under an offset
 * parent, and start values must be set before the tween is started, as the expected numbers are
 * counted from them.
 */
#include "TweenFixture.h"

#include "core/tween/AudioTweenCases.h"
#include "core/tween/CameraTweenCases.h"
#include "core/tween/GraphicTweenCases.h"
#include "core/tween/ImageTweenCases.h"
#include "core/tween/RectTransformTweenCases.h"
#include "core/tween/SpriteRendererTweenCases.h"
#include "core/tween/ParticleTweenCases.h"
#include "core/tween/SystemTweenCases.h"
#include "core/tween/TextTweenCases.h"
#include "core/tween/TrailRendererTweenCases.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/UITweenCases.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <string>

using namespace Orchardine;
using Platform::Color;
using Platform::GameObject;
using Platform::Transform;

namespace
{
// The V overloads pad a value with zeros to four components, so that properties of different
// shapes share one reader type and one comparison. The expected values in the table leave the same
// components at zero.
glm::vec4 V(const glm::vec3& v)
{
    return {v, 0};
}
glm::vec4 V(const glm::vec2& v)
{
    return {v, 0, 0};
}
// Also used to write the expected values of scalar rows.
glm::vec4 V(float v)
{
    return {v, 0, 0, 0};
}
// Alpha goes into w, so the colour rows check it along with the other channels.
glm::vec4 V(const Color& c)
{
    return {c.r, c.g, c.b, c.a};
}

// One property operation: starts a 1-second linear tween on a fresh object (a child of an object at
// (10, 0, 0), so that world and local placement differ) and reads the property back.
struct PropertyCase
{
    // Used as the suffix of the generated test name, so it must be unique in the table and hold
    // only letters and digits.
    const char* name;
    // Adds the component if one is needed, sets its starting value and only then starts the tween.
    // The returned pointer lets the test inspect the tween after it has finished.
    std::function<TweenCase::Ptr(GameObject&)> start;
    // Looks the property up again from the object, so it depends on start having added the
    // component.
    std::function<glm::vec4(GameObject&)> read;
    // Expected after 0.5 seconds. For most rows this is the midpoint between the start value and
    // the end, but a path that bends has its own value here.
    glm::vec4 halfway;
    glm::vec4 end;
};

Transform& T(GameObject& o)
{
    return o.GetTransform();
}
template <class C> C& Add(GameObject& o)
{
    return *o.AddComponent<C>();
}
// Dereferences the result without a check, so the component must already be on the object.
template <class C> C& Get(GameObject& o)
{
    return *o.GetComponent<C>();
}
// Meant for rotations about z alone, where the Euler angle is the whole turn. The result is
// signed, so a turn of -60 degrees reads as -60 and not as 300.
float ZAngle(const glm::quat& q)
{
    return glm::degrees(glm::eulerAngles(q).z);
}
// A vertical scroll view over the object: a 400 × 1000 viewport and content three times as tall,
// scrolled to the top.
Platform::ScrollRect& AddScrollView(GameObject& o)
{
    // The object's own rectangle serves as the viewport, and the content becomes its child.
    auto& viewport = Add<Platform::RectTransform>(o);
    viewport.SetSizeDelta({400, 1000});
    auto& scroll = Add<Platform::ScrollRect>(o);
    auto& content = Add<Platform::RectTransform>(*GameObject::Create("content", &T(o)));
    // Both anchors lie on the top edge and span its width, so a size delta of 0 in x means as wide
    // as the viewport, while the y size is the full height. With the pivot at the top too, the
    // content hangs down from there: 3000 units in a view of 1000 leave 2000 to scroll.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 3000});
    scroll.SetContent(&content);
    scroll.SetHorizontal(true);
    return scroll;
}

const PropertyCase CASES[] = {
    {"DOMove",
     [](GameObject& o) {
         // Starts at the parent's (10, 0, 0), so half the way to 14 is 12. A tween that wrote
         // local positions by mistake would be off by the parent's 10 in x.
         return TransformTweenCases::DOMove(T(o), {14, 2, -2}, 1);
     },
     [](GameObject& o) { return V(T(o).Position()); },
     {12, 1, -1, 0},
     {14, 2, -2, 0}},
    {"DOMoveX",
     [](GameObject& o) { return TransformTweenCases::DOMoveX(T(o), 14, 1); },
     [](GameObject& o) { return V(T(o).Position()); },
     {12, 0, 0, 0},
     {14, 0, 0, 0}},
    {"DOMoveY",
     [](GameObject& o) { return TransformTweenCases::DOMoveY(T(o), 4, 1); },
     [](GameObject& o) { return V(T(o).Position()); },
     {10, 2, 0, 0},
     {10, 4, 0, 0}},
    {"DOMoveZ",
     [](GameObject& o) { return TransformTweenCases::DOMoveZ(T(o), 4, 1); },
     [](GameObject& o) { return V(T(o).Position()); },
     {10, 0, 2, 0},
     {10, 0, 4, 0}},
    {"DOMoveXZ",
     [](GameObject& o)
     {
         // Raised to y = 3 first to show that the move leaves y alone. The two numbers of the goal
         // are x and z, not x and y.
         T(o).SetLocalPosition({0, 3, 0});
         return TransformTweenCases::DOMoveXZ(T(o), {14, 4}, 1);
     },
     [](GameObject& o) { return V(T(o).Position()); },
     {12, 3, 2, 0},
     {14, 3, 4, 0}},
    {"DOLocalMove",
     [](GameObject& o) {
         // The local position starts at zero, so here halfway is simply half the goal and the
         // parent's offset plays no part.
         return TransformTweenCases::DOLocalMove(T(o), {4, 2, -2}, 1);
     },
     [](GameObject& o) { return V(T(o).LocalPosition()); },
     {2, 1, -1, 0},
     {4, 2, -2, 0}},
    {"DOLocalMoveX",
     [](GameObject& o) { return TransformTweenCases::DOLocalMoveX(T(o), 4, 1); },
     [](GameObject& o) { return V(T(o).LocalPosition()); },
     {2, 0, 0, 0},
     {4, 0, 0, 0}},
    {"DOLocalMoveY",
     [](GameObject& o) { return TransformTweenCases::DOLocalMoveY(T(o), 4, 1); },
     [](GameObject& o) { return V(T(o).LocalPosition()); },
     {0, 2, 0, 0},
     {0, 4, 0, 0}},
    {"DOLocalMoveZ",
     [](GameObject& o) { return TransformTweenCases::DOLocalMoveZ(T(o), 4, 1); },
     [](GameObject& o) { return V(T(o).LocalPosition()); },
     {0, 0, 2, 0},
     {0, 0, 4, 0}},
    {"DORotateAngles",
     [](GameObject& o) { return TransformTweenCases::DORotate(T(o), glm::vec3(0, 0, 90), 1); },
     [](GameObject& o) { return V(ZAngle(T(o).Rotation())); },
     {45, 0, 0, 0},
     {90, 0, 0, 0}},
    {"DORotateRotation",
     [](GameObject& o) {
         // The same quarter turn as in the row above, given as a quaternion to reach the other
         // overload; both must agree halfway as well as at the end.
         return TransformTweenCases::DORotate(T(o), glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)),
                                              1);
     },
     [](GameObject& o) { return V(ZAngle(T(o).Rotation())); },
     {45, 0, 0, 0},
     {90, 0, 0, 0}},
    {"DOLocalRotateAngles",
     [](GameObject& o) { return TransformTweenCases::DOLocalRotate(T(o), glm::vec3(0, 0, -60), 1); },
     [](GameObject& o) { return V(ZAngle(T(o).LocalRotation())); },
     {-30, 0, 0, 0},
     {-60, 0, 0, 0}},
    {"DOLocalRotateRotation",
     [](GameObject& o)
     {
         // A negative angle checks that the turn keeps its sign instead of going the long way
         // round.
         return TransformTweenCases::DOLocalRotate(
             T(o), glm::angleAxis(glm::radians(-60.0f), glm::vec3(0, 0, 1)), 1);
     },
     [](GameObject& o) { return V(ZAngle(T(o).LocalRotation())); },
     {-30, 0, 0, 0},
     {-60, 0, 0, 0}},
    {"DOScaleVector",
     [](GameObject& o) {
         // The scale starts at 1 on each axis, so halfway is (1 + 3) / 2 = 2 and (1 + 5) / 2 = 3,
         // and z stays at 1.
         return TransformTweenCases::DOScale(T(o), {3, 5, 1}, 1);
     },
     [](GameObject& o) { return V(T(o).LocalScale()); },
     {2, 3, 1, 0},
     {3, 5, 1, 0}},
    {"DOScaleUniform",
     [](GameObject& o) { return TransformTweenCases::DOScale(T(o), 0.0f, 1); },
     [](GameObject& o) { return V(T(o).LocalScale()); },
     {0.5f, 0.5f, 0.5f, 0},
     {0, 0, 0, 0}},
    {"DOScaleX",
     [](GameObject& o) { return TransformTweenCases::DOScaleX(T(o), 3, 1); },
     [](GameObject& o) { return V(T(o).LocalScale()); },
     {2, 1, 1, 0},
     {3, 1, 1, 0}},
    {"DOScaleY",
     [](GameObject& o) { return TransformTweenCases::DOScaleY(T(o), 3, 1); },
     [](GameObject& o) { return V(T(o).LocalScale()); },
     {1, 2, 1, 0},
     {1, 3, 1, 0}},
    {"DOScaleZ",
     [](GameObject& o) { return TransformTweenCases::DOScaleZ(T(o), 3, 1); },
     [](GameObject& o) { return V(T(o).LocalScale()); },
     {1, 1, 2, 0},
     {1, 1, 3, 0}},
    {"DOLookAt2D",
     [](GameObject& o) {
         // The point is straight above the target at (10, 0, 0), so the object's x axis must turn
         // by 90 degrees to face it.
         return TransformTweenCases::DOLookAt2D(T(o), {10, 5, 0}, 1);
     },
     [](GameObject& o) { return V(ZAngle(T(o).Rotation())); },
     {45, 0, 0, 0},
     {90, 0, 0, 0}},
    {"DOBezierMove",
     [](GameObject& o) {
         // The last two vectors are offsets from the start and from the end, which puts the
         // control points at (10, 4) and (14, 4). At t = 0.5 each has weight 3/8, so y = 0.375 · 4
         // + 0.375 · 4 = 3, while x is halfway at 12.
         return TransformTweenCases::DOBezierMove(T(o), {14, 0, 0}, {0, 4, 0}, {0, 4, 0}, 1);
     },
     [](GameObject& o) { return V(T(o).Position()); },
     {12, 3, 0, 0},
     {14, 0, 0, 0}},
    {"DOAnchoredPosition",
     [](GameObject& o) {
         return RectTransformTweenCases::DOAnchoredPosition(Add<Platform::RectTransform>(o), {40, -20}, 1);
     },
     [](GameObject& o) { return V(Get<Platform::RectTransform>(o).AnchoredPosition()); },
     {20, -10, 0, 0},
     {40, -20, 0, 0}},
    {"DOAnchoredPositionWithVerticalOffset",
     [](GameObject& o)
     {
         // The offset of 30 is there in full at the middle and gone at the end, so the path
         // arches: y is -10 + 30 = 20 halfway and -20 at the finish.
         return RectTransformTweenCases::DOAnchoredPositionWithVerticalOffset(Add<Platform::RectTransform>(o),
                                                                              {40, -20}, 30, 1);
     },
     [](GameObject& o) { return V(Get<Platform::RectTransform>(o).AnchoredPosition()); },
     {20, -10 + 30, 0, 0},
     {40, -20, 0, 0}},
    {"DOSizeScale",
     [](GameObject& o)
     {
         auto& rect = Add<Platform::RectTransform>(o);
         // The 3 is a factor on this starting size, not a size: 100 × 40 ends at 300 × 120 and
         // passes 200 × 80. Unequal sides show that the proportions are kept.
         rect.SetSizeDelta({100, 40});
         return RectTransformTweenCases::DOSizeScale(rect, 3, 1);
     },
     [](GameObject& o) { return V(Get<Platform::RectTransform>(o).SizeDelta()); },
     {200, 80, 0, 0},
     {300, 120, 0, 0}},
    {"DOVerticalNormalizedPos",
     [](GameObject& o) { return UITweenCases::DOVerticalNormalizedPos(AddScrollView(o), 0, 1); },
     [](GameObject& o) { return V(Get<Platform::ScrollRect>(o).VerticalNormalizedPosition()); }, V(0.5f),
     V(0.0f)},
    {"DOSize",
     [](GameObject& o)
     {
         auto& rect = Add<Platform::RectTransform>(o);
         // Here the goal is an absolute size. One side grows while the other shrinks to zero, so
         // each must be interpolated by itself.
         rect.SetSizeDelta({100, 100});
         return RectTransformTweenCases::DOSize(rect, {300, 0}, 1);
     },
     [](GameObject& o) { return V(Get<Platform::RectTransform>(o).SizeDelta()); },
     {200, 50, 0, 0},
     {300, 0, 0, 0}},
    {"CanvasGroupDOFade",
     [](GameObject& o)
     {
         auto& group = Add<Platform::CanvasGroup>(o);
         // Set explicitly so that the halfway value does not depend on the component's default;
         // the rows below do the same.
         group.SetAlpha(1);
         return UITweenCases::DOFade(group, 0, 1);
     },
     [](GameObject& o) { return V(Get<Platform::CanvasGroup>(o).Alpha()); }, V(0.5f), V(0.0f)},
    {"DOPreferredHeight",
     [](GameObject& o)
     {
         auto& element = Add<Platform::LayoutElement>(o);
         element.SetPreferredHeight(100);
         return UITweenCases::DOPreferredHeight(element, 300, 1);
     },
     [](GameObject& o) { return V(Get<Platform::LayoutElement>(o).PreferredHeight()); }, V(200.0f),
     V(300.0f)},
    {"GraphicDOColor",
     [](GameObject& o)
     {
         auto& graphic = Add<Platform::Graphic>(o);
         // Starting from white, the blue channel is already at its goal and stays at 1, while red,
         // green and alpha fall together.
         graphic.SetColor(Color::White());
         return GraphicTweenCases::DOColor(graphic, Color(0, 0, 1, 0), 1);
     },
     [](GameObject& o) { return V(Get<Platform::Graphic>(o).GetColor()); },
     {0.5f, 0.5f, 1, 0.5f},
     {0, 0, 1, 0}},
    {"GraphicDOFade",
     [](GameObject& o)
     {
         auto& graphic = Add<Platform::Graphic>(o);
         // A fade changes alpha alone; the three colour channels of the result must still be
         // white.
         graphic.SetColor(Color::White());
         return GraphicTweenCases::DOFade(graphic, 0, 1);
     },
     [](GameObject& o) { return V(Get<Platform::Graphic>(o).GetColor()); },
     {1, 1, 1, 0.5f},
     {1, 1, 1, 0}},
    {"DOFillAmount",
     [](GameObject& o)
     {
         auto& image = Add<Platform::Image>(o);
         image.SetFillAmount(1);
         return ImageTweenCases::DOFillAmount(image, 0, 1);
     },
     [](GameObject& o) { return V(Get<Platform::Image>(o).FillAmount()); }, V(0.5f), V(0.0f)},
    {"SpriteDOColor",
     [](GameObject& o)
     {
         auto& sprite = Add<Platform::SpriteRenderer>(o);
         sprite.SetColor(Color::White());
         return SpriteRendererTweenCases::DOColor(sprite, Color(1, 0, 0, 1), 1);
     },
     [](GameObject& o) { return V(Get<Platform::SpriteRenderer>(o).GetColor()); },
     {1, 0.5f, 0.5f, 1},
     {1, 0, 0, 1}},
    {"SpriteDOFade",
     [](GameObject& o)
     {
         auto& sprite = Add<Platform::SpriteRenderer>(o);
         // Fading to 0.5 instead of 0 shows that the tween interpolates from the current alpha:
         // the midpoint is (1 + 0.5) / 2 = 0.75.
         sprite.SetColor(Color::White());
         return SpriteRendererTweenCases::DOFade(sprite, 0.5f, 1);
     },
     [](GameObject& o) { return V(Get<Platform::SpriteRenderer>(o).GetColor()); },
     {1, 1, 1, 0.75f},
     {1, 1, 1, 0.5f}},
    {"TrailDOColor",
     [](GameObject& o)
     {
         auto& trail = Add<Platform::TrailRenderer>(o);
         // The trail rows set and read the start colour, the end of the trail that the tween
         // changes.
         trail.SetStartColor(Color::White());
         return TrailRendererTweenCases::DOColor(trail, Color(0, 0, 1, 1), 1);
     },
     [](GameObject& o) { return V(Get<Platform::TrailRenderer>(o).StartColor()); },
     {0.5f, 0.5f, 1, 1},
     {0, 0, 1, 1}},
    {"TrailDOFade",
     [](GameObject& o)
     {
         auto& trail = Add<Platform::TrailRenderer>(o);
         trail.SetStartColor(Color::White());
         return TrailRendererTweenCases::DOFade(trail, 0, 1);
     },
     [](GameObject& o) { return V(Get<Platform::TrailRenderer>(o).StartColor()); },
     {1, 1, 1, 0.5f},
     {1, 1, 1, 0}},
    {"TrailDOWidth",
     [](GameObject& o)
     {
         auto& trail = Add<Platform::TrailRenderer>(o);
         // From 0.2 to 0.6, so the midpoint is 0.4; a tween from zero would give 0.3.
         trail.SetStartWidth(0.2f);
         return TrailRendererTweenCases::DOWidth(trail, 0.6f, 1);
     },
     [](GameObject& o) { return V(Get<Platform::TrailRenderer>(o).StartWidth()); }, V(0.4f), V(0.6f)},
    {"DOFontSize",
     [](GameObject& o)
     {
         auto& text = Add<Platform::Text>(o);
         // Halfway between 36 and 72 is 54.
         text.SetFontSize(36);
         return TextTweenCases::DOFontSize(text, 72, 1);
     },
     [](GameObject& o) { return V(Get<Platform::Text>(o).FontSize()); }, V(54.0f), V(72.0f)},
    {"TextDOFade",
     [](GameObject& o)
     {
         auto& text = Add<Platform::Text>(o);
         text.SetColor(Color::White());
         return TextTweenCases::DOFade(text, 0, 1);
     },
     [](GameObject& o) { return V(Get<Platform::Text>(o).GetColor()); },
     {1, 1, 1, 0.5f},
     {1, 1, 1, 0}},
    {"TextDOColor",
     [](GameObject& o)
     {
         auto& text = Add<Platform::Text>(o);
         text.SetColor(Color::White());
         return TextTweenCases::DOColor(text, Color(0, 1, 0, 1), 1);
     },
     [](GameObject& o) { return V(Get<Platform::Text>(o).GetColor()); },
     {0.5f, 1, 0.5f, 1},
     {0, 1, 0, 1}},
    {"CameraDOSize",
     [](GameObject& o)
     {
         auto& camera = Add<Platform::Camera>(o);
         camera.SetOrthographicSize(5);
         return CameraTweenCases::DOSize(camera, 9, 1);
     },
     [](GameObject& o) { return V(Get<Platform::Camera>(o).OrthographicSize()); }, V(7.0f), V(9.0f)},
    {"DOVolume",
     [](GameObject& o)
     {
         auto& source = Add<Platform::AudioSource>(o);
         source.SetVolume(1);
         return AudioTweenCases::DOVolume(source, 0, 1);
     },
     [](GameObject& o) { return V(Get<Platform::AudioSource>(o).Volume()); }, V(0.5f), V(0.0f)},
};

// Compares the padding as well, which is zero on both sides. The tolerance is absolute and the
// same for degrees, positions and colours; the text in when tells which of the two moments failed.
void ExpectNear(const glm::vec4& actual, const glm::vec4& expected, const char* when)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << when << ", component " << i;
}

class PropertyTweenTest : public Testing::TweenFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the objects are created in the environment it has
        // prepared.
        TweenFixture::SetUp();
        parent = GameObject::Create("parent");
        // Puts the target at world (10, 0, 0) while its local position is zero. The numbers in the
        // world and local rows rely on both.
        parent->GetTransform().SetPosition({10, 0, 0});
        target = GameObject::Create("target", &parent->GetTransform());
    }
    GameObject* parent = nullptr;
    GameObject* target = nullptr;
};

// Takes the parameter through WithParamInterface because the fixture already derives from the test
// class; TestWithParam would bring in a second copy of that base.
class PropertyOperation : public PropertyTweenTest, public ::testing::WithParamInterface<PropertyCase>
{
};
} // namespace

TEST_P(PropertyOperation, GoesFromTheCurrentValueToTheResult)
{
    const PropertyCase& property = GetParam();
    TweenCase::Ptr tween = property.start(*target);
    // Holds for tweens started on a component too: they report the object that carries it.
    EXPECT_EQ(tween->ParentObject(), target);
    // Two steps of 0.5 add up to exactly 1 in binary, so the second one reaches the end with no
    // rounding left over.
    Step(0.5);
    ExpectNear(property.read(*target), property.halfway, "halfway");
    Step(0.5);
    ExpectNear(property.read(*target), property.end, "at the end");
    EXPECT_FALSE(tween->IsActive());
}

INSTANTIATE_TEST_SUITE_P(Families, PropertyOperation, ::testing::ValuesIn(CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyTweenTest, OvershootingCurvesOvershootAndTheEndIsExact)
{
    // Starting from zero with a goal of 1 makes the scale equal to the eased progress itself.
    T(*target).SetLocalScale(glm::vec3(0));
    TransformTweenCases::DOScaleX(T(*target), 1.0f, 1)->SetEasing(Ease::Type::BackOut);
    Step(0.5);
    EXPECT_NEAR(T(*target).LocalScale().x, 1.375f, 1e-4f) << "BackOut(0.5) = 1.375";
    Step(0.5);
    // Exact, unlike the check halfway: the last step must leave the goal value and not the rounded
    // result of the easing.
    EXPECT_EQ(T(*target).LocalScale().x, 1.0f);
}

TEST_F(PropertyTweenTest, ADestroyedComponentKillsItsTween)
{
    auto& group = Add<Platform::CanvasGroup>(*target);
    int completed = 0;
    auto tween = UITweenCases::DOFade(group, 0, 1)->OnComplete([&] { ++completed; });
    // Removes only the component; the object it was on lives on, so the tween has to watch the
    // component itself.
    GameObject::Destroy(&group);
    // Together the steps pass the one-second duration, so a tween that was still alive would have
    // called OnComplete by now.
    Step(0.25);
    Step(1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(completed, 0);
}

TEST_F(PropertyTweenTest, PushScaleRunsTwoEasedLegsAndEndsAtTheSecondScale)
{
    T(*target).SetLocalScale(glm::vec3(0));
    // The arguments are the two scales, the duration of each leg and the easing of each leg. The
    // second leg starts from the first scale, not from the original one.
    auto tween = TransformTweenCases::DOPushScale(T(*target), 2.0f, 1.0f, 0.5f, 0.5f, Ease::Type::CubicOut,
                                                  Ease::Type::CubicIn);
    EXPECT_EQ(tween->Duration(), 1.0f);
    // A quarter second is half of the first leg, since each leg eases over its own 0.5 seconds.
    Step(0.25);
    EXPECT_NEAR(T(*target).LocalScale().y, 2 * 0.875f, 1e-4f) << "CubicOut(0.5) of the first leg";
    Step(0.25);
    EXPECT_NEAR(T(*target).LocalScale().y, 2.0f, 1e-4f);
    Step(0.25);
    // The second leg goes from 2 down to 1, and CubicIn has covered 0.5³ = 0.125 of that unit.
    EXPECT_NEAR(T(*target).LocalScale().y, 2.0f - 0.125f, 1e-4f) << "CubicIn(0.5) of the second leg";
    Step(0.25);
    EXPECT_EQ(T(*target).LocalScale(), glm::vec3(1));
}

TEST_F(PropertyTweenTest, PingPongScaleReturnsToWhereItStarted)
{
    // The one second covers the way out and back, so the peak of 2 comes at 0.5 seconds and the
    // same 1.5 is passed on both sides of it.
    TransformTweenCases::DOPingPongScale(T(*target), 2.0f, 1);
    float expected[] = {1.5f, 2.0f, 1.5f};
    for (float value : expected)
    {
        Step(0.25);
        EXPECT_NEAR(T(*target).LocalScale().z, value, 1e-4f);
    }
    Step(0.25);
    EXPECT_EQ(T(*target).LocalScale(), glm::vec3(1));
}

// A shake of a position: starts it at (1, 2, 3) and reads it back.
struct ShakeCase
{
    const char* name;
    // Sets the resting position before starting the shake, since that is where the shake must
    // return.
    std::function<void(GameObject&, float magnitude)> start;
    std::function<glm::vec3(GameObject&)> read;
};

class Shake : public PropertyTweenTest, public ::testing::WithParamInterface<ShakeCase>
{
};

TEST_P(Shake, StaysWithinAFadingMagnitudeAndSettlesWhereItStarted)
{
    // A fixed seed makes the random offsets the same on each run.
    Platform::Random::Seed(7);
    GetParam().start(*target, 0.5f);
    // Read after the start but before the first step, so this is the resting position and not a
    // shaken one.
    glm::vec3 origin = GetParam().read(*target);
    float moved = 0;
    for (int frame = 1; frame < 10; ++frame)
    {
        Step(0.1);
        float distance = glm::length(GetParam().read(*target) - origin);
        // The limit shrinks in a straight line with time: after frame 5 the distance may be at
        // most 0.5 · 0.5 = 0.25. The small extra allows for rounding.
        EXPECT_LE(distance, 0.5f * (1 - frame * 0.1f) + 1e-4f) << "frame " << frame;
        moved += distance;
    }
    // Without this sum a shake that stood still would pass, as the limits above are only upper
    // ones.
    EXPECT_GT(moved, 0.0f);
    Step(0.1);
    // The tenth step completes the second and must restore the position exactly, with no offset
    // left behind.
    EXPECT_EQ(GetParam().read(*target), origin);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, Shake,
    ::testing::Values(ShakeCase{"DOShake",
                                [](GameObject& o, float magnitude)
                                {
                                    T(o).SetLocalPosition({1, 2, 3});
                                    TransformTweenCases::DOShake(T(o), magnitude, 1);
                                },
                                [](GameObject& o) { return T(o).LocalPosition(); }},
                      ShakeCase{"DOAnchoredPositionShake",
                                [](GameObject& o, float magnitude)
                                {
                                    auto& rect = Add<Platform::RectTransform>(o);
                                    rect.SetAnchoredPosition({1, 2});
                                    RectTransformTweenCases::DOAnchoredPositionShake(rect, magnitude, 1);
                                },
                                [](GameObject& o) {
                                    // An anchored position has two components. The constant 3
                                    // fills z and cancels out when the origin is subtracted, so
                                    // the distance is measured in x and y alone.
                                    return glm::vec3(Get<Platform::RectTransform>(o).AnchoredPosition(), 3);
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PropertyTweenTest, MovingToAnObjectFollowsItAndKeepsItsLastPlaceWhenItIsGone)
{
    GameObject* destination = GameObject::Create("destination");
    destination->GetTransform().SetPosition({20, 0, 0});
    TransformTweenCases::DOMove(T(*target), destination->GetTransform(), 1);
    Step(0.5);
    EXPECT_NEAR(T(*target).Position().x, 15, 1e-4f);
    // The starting point stays at 10 and only the goal is read anew: at three quarters the target
    // is at 10 + 20 · 0.75 = 25, not on a path restarted from 15.
    destination->GetTransform().SetPosition({30, 0, 0});
    Step(0.25);
    EXPECT_NEAR(T(*target).Position().x, 10 + 20 * 0.75f, 1e-4f);
    GameObject::Destroy(destination);
    Step(0.25);
    // With the destination gone, the tween carries on to the last position it saw instead of
    // stopping where it was.
    EXPECT_EQ(T(*target).Position(), glm::vec3(30, 0, 0));
}

TEST_F(PropertyTweenTest, ABezierFollowBendsTowardsWhereItsDestinationIsNow)
{
    GameObject* destination = GameObject::Create("destination");
    destination->GetTransform().SetPosition({14, 0, 0});
    TransformTweenCases::DOBezierFollow(T(*target), destination->GetTransform(), {0, 4, 0}, {0, 4, 0}, 1);
    Step(0.5);
    EXPECT_NEAR(T(*target).Position().x, 12, 1e-4f);
    EXPECT_NEAR(T(*target).Position().y, 3, 1e-4f);
    // Both the end and its control point, 4 above it, move along, so the rest of the path takes a
    // new shape while its start stays put.
    destination->GetTransform().SetPosition({18, -8, 0});
    Step(0.25);
    // t = 0.75 on the curve from (10, 0) through (10, 4) and (18, -4) to (18, -8).
    EXPECT_NEAR(T(*target).Position().x, 10 + 8 * (0.421875f + 0.421875f), 1e-4f);
    // The weights at t = 0.75 are 3 · 0.25² · 0.75 = 0.140625 for the first control point and
    // 0.421875 for each of the last two points, which gives y = -4.5. The start has y = 0 and
    // drops out.
    EXPECT_NEAR(T(*target).Position().y, 0.140625f * 4 + 0.421875f * -4 + 0.421875f * -8, 1e-4f);
    Step(0.25);
    EXPECT_EQ(T(*target).Position(), glm::vec3(18, -8, 0));
}

TEST_F(PropertyTweenTest, FollowChasesAtItsSpeedAndLandsOnItsTarget)
{
    GameObject* followed = GameObject::Create("followed");
    followed->GetTransform().SetPosition({10, 3, 0});
    int completed = 0;
    // The 2 is a speed, not a duration: how long the chase takes depends on how the followed
    // object moves.
    auto tween = TransformTweenCases::DoFollow(T(*target), followed->GetTransform(), 2)
                     ->OnComplete([&] { ++completed; });
    Step(0.5);
    EXPECT_NEAR(T(*target).Position().y, 1, 1e-4f) << "2 units a second";
    followed->GetTransform().SetPosition({12, 1, 0}); // now 2 units to the right
    // The target is at (10, 1) and heads straight for the new place, covering one of the two
    // units.
    Step(0.5);
    EXPECT_NEAR(T(*target).Position().x, 11, 1e-4f);
    EXPECT_EQ(completed, 0);
    // The remaining distance equals exactly one step's travel, so the target arrives and the tween
    // completes in this same step.
    Step(0.5);
    EXPECT_EQ(T(*target).Position(), glm::vec3(12, 1, 0));
    EXPECT_EQ(completed, 1);

    auto chase = TransformTweenCases::DoFollow(T(*target), followed->GetTransform(), 1)
                     ->OnComplete([&] { ++completed; });
    // The chaser already stands where the followed object was. Moving it 8 units away before the
    // first step keeps the chase from finishing at once.
    followed->GetTransform().SetPosition({20, 1, 0});
    GameObject::Destroy(followed);
    Step(0.5);
    Step(0.5);
    EXPECT_FALSE(chase->IsActive()) << "dies with what it follows";
    // The counter is shared with the first chase, so staying at 1 means that the second ended
    // without completing.
    EXPECT_EQ(completed, 1);
}

TEST_F(PropertyTweenTest, RotateConstantTurnsFromWhereItIsAtAnEvenPace)
{
    T(*target).SetLocalEulerAngles({0, 0, 30});
    // The angles are added to the current ones, so the turn runs from 30 to 120. QuadIn is set to
    // show that it has no effect: with it, halfway would be 30 + 0.25 · 90 = 52.5 instead of 75.
    TransformTweenCases::DORotateConstant(T(*target), {0, 0, 90}, 1)->SetEasing(Ease::Type::QuadIn);
    Step(0.5);
    EXPECT_NEAR(T(*target).LocalEulerAngles().z, 75, 1e-3f)
        << "half the turn in half the time, whatever the easing";
    Step(0.5);
    EXPECT_NEAR(T(*target).LocalEulerAngles().z, 120, 1e-3f);
}

TEST_F(PropertyTweenTest, LookAtTurnsTheForwardAxisTowardsThePoint)
{
    // Offset by (3, 4, 5) from the target's world position, so the turn needs both yaw and pitch.
    glm::vec3 point(10 + 3, 4, 5);
    TransformTweenCases::DOLookAt(T(*target), point, 1);
    Step(1);
    glm::vec3 forward = T(*target).Rotation() * glm::vec3(0, 0, 1);
    glm::vec3 wanted = glm::normalize(point - T(*target).Position());
    // Both vectors have length 1, so their dot product is 1 just when they point the same way.
    EXPECT_NEAR(glm::dot(forward, wanted), 1.0f, 1e-5f);
    // The direction alone leaves the turn about it open. A side axis with no y component means
    // that the object stays level.
    EXPECT_NEAR((T(*target).Rotation() * glm::vec3(1, 0, 0)).y, 0.0f, 1e-5f) << "no roll";
}

TEST_F(PropertyTweenTest, LookAt2DTurnsTheShorterWayRound)
{
    T(*target).SetEulerAngles({0, 0, 170});
    TransformTweenCases::DOLookAt2D(T(*target), {10, -1, 0}, 1); // straight down: -90, 100 degrees further on
    Step(0.5);
    // The same direction can be read as 220 or as -140 degrees. The remainder brings the
    // difference into the range -180 to 180, so either passes. The longer way round would be at 40
    // here.
    EXPECT_NEAR(std::remainder(T(*target).EulerAngles().z - 220, 360.0f), 0.0f, 1e-3f);
    Step(0.5);
    EXPECT_NEAR(std::remainder(T(*target).EulerAngles().z + 90, 360.0f), 0.0f, 1e-3f);
}

TEST_F(PropertyTweenTest, ActionGetsTheEasedProgress)
{
    std::vector<float> progress;
    SystemTweenCases::DOAction([&](float t) { progress.push_back(t); }, 1)->SetEasing(Ease::Type::QuadIn);
    Step(0.5);
    Step(0.5);
    // Two steps make three calls: 0.5² = 0.25, then 1 from the easing, then a closing call with
    // exactly 1. An action must therefore cope with getting the end value twice.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 1.0f, 1.0f})) << "the last step, then the exact end";
}

TEST_F(PropertyTweenTest, WaitForEndCompletesWhenTheParticlesAreGoneAndDiesWithTheSystem)
{
    auto& system = Add<Platform::ParticleSystem>(*target);
    Platform::ParticleSettings settings;
    // Emission lasts 0.1 seconds, but the burst at time 0 lives for 0.3, so at 0.25 the system has
    // stopped emitting and still has particles. Waiting for the emission alone would complete too
    // early.
    settings.duration = 0.1f;
    settings.startLifetime = {0.3f, 0.3f};
    settings.bursts = {{0.0f, 5}};
    system.SetSettings(settings);
    system.Play();
    int completed = 0;
    auto tween = ParticleTweenCases::WaitForEnd(system)->OnComplete([&] { ++completed; });
    EXPECT_EQ(tween->ParentObject(), target);
    Step(0.25);
    EXPECT_EQ(completed, 0) << "particles still show";
    // Leaves ample time after the last particle, so the test does not fix the step in which
    // completion comes, only that it comes once.
    for (int i = 0; i < 4; ++i)
        Step(0.25);
    EXPECT_EQ(completed, 1);

    auto& other = Add<Platform::ParticleSystem>(*GameObject::Create("other"));
    other.SetSettings(settings);
    other.Play();
    auto orphan = ParticleTweenCases::WaitForEnd(other)->OnComplete([&] { ++completed; });
    // Destroys the whole object before any step. Waiting for a system that no longer exists must
    // end the tween without counting as completion.
    GameObject::Destroy(&other.GetGameObject());
    Step(0.25);
    Step(0.25);
    EXPECT_FALSE(orphan->IsActive());
    EXPECT_EQ(completed, 1);
}
