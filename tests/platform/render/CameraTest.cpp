/*
 * Checks how an orthographic camera converts between world units, screen pixels, rays and clip
 * space. The fixture sets a 540 x 960 screen and puts one camera at z -10, looking along +z, so
 * the plane z = 0 lies 10 units in front of it. A table of cases goes through both conversion
 * directions; single tests cover aspect, rotation, projection and the choice of the main camera.
 * Screen size is static state shared by all cameras, so a test that changes it puts it back.
 */
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "support/EngineFixture.h"

#include <gmock/gmock.h>
#include <glm/gtc/quaternion.hpp>

using namespace Orchardine::Platform;
using Orchardine::Testing::EngineFixture;

namespace
{
class CameraTest : public EngineFixture
{
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
        camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
        camera->GetTransform().SetPosition({0, 0, -10});
    }

    Camera* camera = nullptr;
};

struct ScreenCase
{
    glm::vec3 cameraPosition;
    // Half the visible height in world units; the width follows from the aspect.
    float orthographicSize;
    glm::vec2 world;
    // Pixels counted from the bottom left corner.
    glm::vec2 screen;
};

class CameraConversion : public CameraTest, public ::testing::WithParamInterface<ScreenCase>
{
};

// Compares within a thousandth, as the matrix round trip leaves small float errors.
void ExpectNear(glm::vec2 actual, glm::vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}
} // namespace

TEST_P(CameraConversion, MapsWorldToScreenPixelsAndBack)
{
    const auto& c = GetParam();
    camera->GetTransform().SetPosition(c.cameraPosition);
    camera->SetOrthographicSize(c.orthographicSize);
    // For size 10, 960 pixels cover 20 units, or 48 a unit: world (2.8125, 5) lands at (270 + 135,
    // 480 + 240) = (405, 720).
    ExpectNear(glm::vec2(camera->WorldToScreenPoint({c.world, 0})), c.screen);
    // The third component is the depth in front of the camera; 10 leads back to the plane z = 0
    // because each case keeps the camera at z -10.
    ExpectNear(glm::vec2(camera->ScreenToWorldPoint({c.screen, 10})), c.world);
}

// 540 x 960 pixels, aspect 0.5625: size 5 shows 5.625 x 10 units.
INSTANTIATE_TEST_SUITE_P(Table, CameraConversion,
                         ::testing::Values(ScreenCase{{0, 0, -10}, 5, {0, 0}, {270, 480}},
                                           ScreenCase{{0, 0, -10}, 5, {-2.8125f, -5}, {0, 0}},
                                           ScreenCase{{0, 0, -10}, 5, {2.8125f, 5}, {540, 960}},
                                           ScreenCase{{0, 0, -10}, 10, {2.8125f, 5}, {405, 720}},
                                           ScreenCase{{3, -1, -10}, 5, {3, -1}, {270, 480}},
                                           ScreenCase{{3, -1, -10}, 5, {0.1875f, 4}, {0, 960}}));

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet)
{
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5625f);
    EXPECT_EQ(camera->ViewSize(), glm::vec2(5.625f, 10.0f));
    Screen::SetSize(1000, 500);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    camera->SetAspect(0.5f);
    EXPECT_FLOAT_EQ(camera->Aspect(), 0.5f);
    // Setting the aspect changes only the shape of the view; the pixel width still comes from the
    // screen.
    EXPECT_EQ(camera->PixelWidth(), 1000);
    camera->ResetAspect();
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    Screen::SetSize(540, 960);
}

TEST_F(CameraTest, ScreenRayStartsOnTheNearPlaneAndLooksForward)
{
    // The bottom right corner of the screen, half a view width right of the centre and half a
    // height below it.
    Ray ray = camera->ScreenPointToRay({540, 0});
    EXPECT_NEAR(ray.origin.x, 2.8125f, 1e-4f);
    EXPECT_NEAR(ray.origin.y, -5.0f, 1e-4f);
    EXPECT_NEAR(ray.origin.z, -10.0f + camera->NearClipPlane(), 1e-4f);
    EXPECT_EQ(ray.direction, glm::vec3(0, 0, 1));
    // Depth in a screen point is the distance in front of the camera.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 2}).z, 12.0f, 1e-4f);
}

TEST_F(CameraTest, RotatedCameraTurnsTheView)
{
    // Turned 90 degrees about the view axis, screen right points to world up.
    camera->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // The right edge is 270 pixels from the centre, at 96 pixels a unit 2.8125 units. The quarter
    // turn carries that from +x to +y.
    glm::vec3 world = camera->ScreenToWorldPoint({540, 480, 10});
    EXPECT_NEAR(world.x, 0.0f, 1e-4f);
    EXPECT_NEAR(world.y, 2.8125f, 1e-4f);
    ExpectNear(glm::vec2(camera->WorldToScreenPoint(world)), {540, 480});
}

TEST_F(CameraTest, ProjectionMapsTheVisibleBoxToClipSpace)
{
    glm::mat4 vp = camera->ViewProjectionMatrix();
    // The top right corner of the visible area, so x and y must both reach 1. An orthographic
    // projection leaves w at 1, so no division is needed before comparing.
    glm::vec4 corner = vp * glm::vec4(2.8125f, 5.0f, 0.0f, 1.0f);
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    EXPECT_GT(corner.z, -1.0f);
    EXPECT_LT(corner.z, 1.0f);
}

TEST_F(CameraTest, MainIsTheFirstActiveCameraMarkedMain)
{
    // A new camera is marked main by default, so the earlier one wins until its mark is removed.
    auto* second = GameObject::Create("second")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetMain(false);
    EXPECT_EQ(Camera::Main(), second);
    second->GetGameObject().SetActive(false);
    // The first camera is active but unmarked and the second is marked but inactive; neither is
    // enough alone.
    EXPECT_EQ(Camera::Main(), nullptr);
}
