/*
 * Starts a game with insets at the top and bottom of the screen, finds the menu's safe rectangle
 * by name and compares its pixels with the screen less those insets. It then resizes the screen
 * twice, stepping the session once before each new look. The insets live in the shared Screen, so
 * the test clears them when it ends.
 */
#include "e2e/session/GameTest.h"

#include "game/screens/UIMainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <gmock/gmock.h>

namespace Orchardine::Testing
{
using namespace Platform;

namespace
{
// Searches depth first and does not test `under` itself; the first object of that name decides the
// result.
RectTransform* FindRect(Transform& under, const std::string& name)
{
    for (Transform* child : under.Children())
    {
        if (child->GetGameObject().Name() == name)
            return child->GetGameObject().GetComponent<RectTransform>();
        if (RectTransform* found = FindRect(*child, name)) return found;
    }
    return nullptr;
}

// Where the rectangle is on the screen, in pixels: x, y, width, height.
std::vector<float> OnScreen(RectTransform& rect)
{
    Canvas::ForceUpdateCanvases();
    UIRect bounds = rect.WorldBounds();
    return {bounds.x, bounds.y, bounds.width, bounds.height};
}
} // namespace

using SafeAreaTest = GameTest;

TEST_F(SafeAreaTest, TheMenuStaysClearOfTheNotchAfterTheWindowIsResized)
{
    // A destructor does the clearing because a failed ASSERT below returns from the test early.
    struct ClearedAfterwards
    {
        ~ClearedAfterwards() { Screen::ClearSafeArea(); } // the screen outlives this game
    } clearedAfterwards;
    LaunchOptions options;
    options.safeAreaTop = 60; // pixels of notch
    options.safeAreaBottom = 40;
    ASSERT_NO_FATAL_FAILURE(StartGame(options));
    ASSERT_TRUE(ReachMenu());
    RectTransform* safe = FindRect(UIController::GetPage<UIMainMenu>()->GetTransform(), "SafeArea");
    ASSERT_NE(safe, nullptr);
    auto near = [](std::vector<float> expected)
    { return ::testing::Pointwise(::testing::FloatNear(0.5f), expected); };
    // The bottom inset gives y = 40, and the height loses 60 + 40 = 100; at 1280 by 800 the
    // rectangle must be 0, 40, 1280, 700.
    EXPECT_THAT(OnScreen(*safe), near({0, 40, float(Screen::Width()), float(Screen::Height()) - 100}));

    for (glm::ivec2 size : {glm::ivec2(720, 1440), glm::ivec2(1280, 800)})
    {
        Screen::SetSize(size.x, size.y); // as the window does when the player resizes it
        session->Step();
        EXPECT_THAT(OnScreen(*safe), near({0, 40, float(size.x), float(size.y) - 100}))
            << size.x << "x" << size.y;
    }
}

} // namespace Orchardine::Testing
