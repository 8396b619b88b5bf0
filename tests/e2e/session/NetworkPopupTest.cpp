#include "e2e/session/GameTest.h"

#include "core/startup/NetworkConnection.h"
#include "core/startup/ProbeServer.h"
#include "core/startup/ui/NetworkCheckInitModule.h"
#include "core/startup/ui/NetworkCheckPopup.h"
#include "game/flow/GameController.h"
#include "game/level/dock/DockBehavior.h"
#include "game/level/dock/SlotBehavior.h"
#include "game/app/InterfaceLookup.h"
#include "game/scene/LoadingScene.h"
#include "game/screens/UIGame.h"
#include "game/screens/UIMainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <chrono>
#include <thread>

namespace Orchardine::Testing
{
using namespace Platform;

namespace
{
// The game as authored, except that the connection is watched all along (a forced check) against
// a probe server on 127.0.0.1 that reports no internet until it is made healthy.
class NetworkPopupTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        authoredProbeUrl = NetworkConnection::SERVER_URL;
        probe.healthy = true;
        const std::string url = probe.Url();
        assets = std::make_unique<FixtureAssets>(
            std::vector<nlohmann::ordered_json>{FixtureAssets::SevenKindLevel(0)},
            FixtureAssets::Edits{{"startup/ProjectInitSettings.json", [url](nlohmann::ordered_json& settings)
                                  {
                                      for (auto& module : settings["modules"])
                                          if (module.is_object() && module.value("module", "") ==
                                                                        NetworkCheckInitModule::MODULE_NAME)
                                          {
                                              module["settings"]["probeUrl"] = url;
                                              module["settings"]["forceCheck"] = true;
                                          }
                                  }}});
    }

    void TearDown() override
    {
        GameTest::TearDown();
        NetworkConnection::SERVER_URL = authoredProbeUrl;
        NetworkCheckPopup::forceCheck = false;
    }

    static NetworkCheckPopup* Popup()
    {
        GameObject* object = GameObject::Find(NetworkCheckInitModule::POPUP_NAME);
        return object ? object->GetComponent<NetworkCheckPopup>() : nullptr;
    }

    // Frames with a moment of real time in between, so that the probe server's answers arrive.
    bool StepUntilAnswered(const std::function<bool()>& done, double maxSeconds)
    {
        return session->StepUntil(
            [&]
            {
                if (done()) return true;
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return false;
            },
            maxSeconds);
    }

    ProbeServer probe;
    std::string authoredProbeUrl;
};
} // namespace

// The popup appears over a level being played and freezes it; while it is up, taps on the board
// reach neither the board nor the dock (before, the dock filled behind it and the level was lost).
TEST_F(NetworkPopupTest, BoardTakesNoTapsWhileTheNoConnectionPopupIsUp)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(ReachMenu());
    ASSERT_TRUE(Press(UIMainMenu::PLAY_BUTTON));
    ASSERT_TRUE(WaitForBoardInput());
    ASSERT_NE(Popup(), nullptr);
    ASSERT_FALSE(Popup()->IsShown());

    probe.healthy = false; // the connection goes while the level is played
    ASSERT_TRUE(StepUntilAnswered([] { return Popup() && Popup()->IsShown(); },
                                  2 * NetworkCheckPopup::CHECK_INTERVAL));
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_TRUE(UIController::IsPopupOpened());
    const size_t boardBefore = LevelController::GetBoardTiles().size();
    for (int tap = 0; tap < DockBehavior::REGULAR_SLOTS_COUNT; ++tap)
    {
        std::optional<BoardTile> tile = TileThatMakesNoMatch();
        ASSERT_TRUE(tile);
        TapTile(*tile);
    }
    std::optional<glm::vec2> exit = InterfaceLookup::PressableButton(UIGame::EXIT_BUTTON);
    ASSERT_TRUE(exit);
    session->Tap(*exit); // the game's own buttons lie under the popup too
    session->StepSeconds(1.0);
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"UIGame"});
    EXPECT_EQ(LevelController::GetBoardTiles().size(), boardBefore);
    EXPECT_TRUE(LevelController::GetDockKinds().empty());
    EXPECT_TRUE(GameController::GetIsGameActive());
    EXPECT_TRUE(Popup()->IsShown());

    // Back online: the retry closes the popup and the board takes taps again.
    probe.healthy = true;
    ASSERT_TRUE(Press(LoadingScene::NETWORK_RETRY_BUTTON));
    ASSERT_TRUE(StepUntilAnswered([] { return !Popup()->IsShown(); }, 5.0));
    session->StepFrames(2);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(UIController::IsPopupOpened());
    ASSERT_TRUE(WaitForBoardInput());
    std::optional<BoardTile> tile = TileThatMakesNoMatch();
    ASSERT_TRUE(tile);
    TapTile(*tile);
    EXPECT_EQ(LevelController::GetDockKinds().size(), 1u);
}

} // namespace Orchardine::Testing
