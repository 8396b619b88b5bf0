/*
 * Places box colliders in front of a camera and checks which one a click or a point query finds. A
 * click becomes a ray from the camera's near plane along +z, and the physics queries test it
 * against the active colliders and prefer the smallest depth. Boxes are named, so results are
 * compared by object name. The tests cover stacked layers, colliders that must not count,
 * transforms and parents, and ties.
 */
#include "platform/core/GameObject.h"
#include "platform/render/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Physics2D.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <glm/gtc/quaternion.hpp>

using namespace Orchardine::Platform;
using Orchardine::Testing::EngineFixture;

namespace
{
// At this screen size and the default camera, pixel (270, 480) looks straight at the world origin,
// which is why many boxes are centred there.
class RaycastTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->GetTransform().SetPosition({0, 0, -10});
    }

    // Makes the box on an object of its own. The order of calls matters when depths are equal, as
    // the last test shows.
    BoxCollider2D* Box(const std::string& name, glm::vec3 position, glm::vec2 size = {1, 1})
    {
        auto* collider = GameObject::Create(name)->AddComponent<BoxCollider2D>();
        collider->GetTransform().SetPosition(position);
        collider->SetSize(size);
        return collider;
    }

    // What a click at the screen point hits, by object name ("" for nothing).
    std::string ClickAt(glm::vec2 screen) const
    {
        RaycastHit hit = Physics2D::Raycast(camera->ScreenPointToRay(screen));
        return hit ? hit.GetGameObject()->Name() : "";
    }

    Camera* camera = nullptr;
};
} // namespace

TEST_F(RaycastTest, HitsTheColliderNearestTheViewer)
{
    // Layers as a board stacks them: the top layer at depth 0, lower layers farther.
    Box("layer 2", {0, 0, 2}, {2, 2});
    // Made after the farthest layer and before the middle one, so creation order alone cannot give
    // the expected hits.
    Box("layer 0", {0.6f, 0.6f, 0});
    Box("layer 1", {0.25f, 0.25f, 1});
    EXPECT_EQ(ClickAt({270, 480}), "layer 1") << "layer 0 spans 0.1..1.1 and does not reach the centre";
    EXPECT_EQ(ClickAt(glm::vec2(camera->WorldToScreenPoint({0.6f, 0.6f, 0}))), "layer 0");
    // Layer 1 spans -0.25..0.75, so at -0.4 only the 2 x 2 box of layer 2 is left.
    EXPECT_EQ(ClickAt(glm::vec2(camera->WorldToScreenPoint({-0.4f, -0.4f, 0}))), "layer 2");
    EXPECT_EQ(ClickAt({10, 10}), "");
    EXPECT_EQ(Physics2D::OverlapPoint({0.6f, 0.6f})->GetGameObject().Name(), "layer 0");

    // All three boxes cover (0.6, 0.6), and the hits come back nearest first.
    auto all = Physics2D::RaycastAll(camera->ScreenPointToRay(camera->WorldToScreenPoint({0.6f, 0.6f, 0})));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].GetGameObject()->Name(), "layer 0");
    // Distance is measured from the near plane, where the ray starts, and not from the camera's
    // position.
    EXPECT_NEAR(all[0].distance, 10.0f - camera->NearClipPlane(), 1e-4f);
    EXPECT_EQ(all[2].GetGameObject()->Name(), "layer 2");
}

TEST_F(RaycastTest, IgnoresInactiveDisabledFlatAndBehindColliders)
{
    // Each of these is centred on the ray. The first four lie nearer than the "far" box added
    // later, so one that wrongly counted would hide it.
    Box("inactive", {0, 0, 0})->GetGameObject().SetActive(false);
    Box("disabled", {0, 0, 1})->SetEnabled(false);
    Box("scaled to nothing", {0, 0, 2})->GetTransform().SetLocalScale({0, 0, 0});
    Box("no size", {0, 0, 3}, {0, 0});
    Box("behind the camera", {0, 0, -20});
    EXPECT_EQ(ClickAt({270, 480}), "");
    Box("far", {0, 0, 50});
    EXPECT_EQ(ClickAt({270, 480}), "far");
    // The box at z 50 is about 60 units from the camera, well beyond the limit of 10.
    EXPECT_FALSE(Physics2D::Raycast(camera->ScreenPointToRay({270, 480}), 10.0f))
        << "beyond the maximum distance";
}

TEST_F(RaycastTest, FollowsOffsetScaleRotationAndParent)
{
    auto* box = Box("box", {2, 0, 0}, {2, 1});
    box->SetOffset({0, 1});
    // Local box x -1..1, y 0.5..1.5 around (2, 0).
    EXPECT_TRUE(box->ContainsXY({2.9f, 1.4f}));
    EXPECT_FALSE(box->ContainsXY({2.0f, 0.4f}));
    // Doubling x widens the box to 0..4 around x = 2, so 3.9 is now inside.
    box->GetTransform().SetLocalScale({2, 1, 1});
    EXPECT_TRUE(box->ContainsXY({3.9f, 1.0f}));
    box->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // Turned a quarter: the offset now points left, the long side up.
    EXPECT_TRUE(box->ContainsXY({1.0f, 1.9f}));
    // The centre is now (1, 0), with x 0.5..1.5 and y -2..2, so the point that was inside before
    // the turn falls out.
    EXPECT_FALSE(box->ContainsXY({3.9f, 1.0f}));

    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform().SetPosition({-10, 0, 0});
    auto* child = Box("child", {0, 0, 0});
    // Passing false keeps the local position, so the child moves to x -10 with its parent and
    // spans -10.5..-9.5.
    child->GetGameObject().SetParent(parent, false);
    EXPECT_TRUE(child->ContainsXY({-10.4f, 0.4f}));
    // Deactivating the parent also takes the child's collider out of the queries, though the child
    // itself was not switched off.
    parent->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({-10.0f, 0.0f}), nullptr);
}

// Equal depths need a fixed rule, or the same click could pick different objects; the earlier-made
// collider wins.
TEST_F(RaycastTest, EqualDepthPrefersTheFirstMade)
{
    Box("first", {0, 0, 0});
    Box("second", {0, 0, 0});
    EXPECT_EQ(ClickAt({270, 480}), "first");
}
