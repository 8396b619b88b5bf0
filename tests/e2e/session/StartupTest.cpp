#include "e2e/session/GameTest.h"

#include "core/startup/Initializer.h"
#include "game/screens/UIMainMenu.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

#include <filesystem>

namespace Orchardine::Testing
{
using namespace Platform;

namespace
{
// The init modules' names in their authored order, as the live start-up object holds them.
std::vector<std::string> AuthoredModuleNames()
{
    std::vector<std::string> names;
    for (Scene* scene : Engine::Current()->Scenes().LoadedScenes())
        scene->ForEachObject(
            [&](GameObject& object)
            {
                if (auto* initializer = object.GetComponent<Initializer>();
                    initializer && initializer->initSettings)
                    for (const auto& module : initializer->initSettings->modules)
                        if (module) names.push_back(module->ModuleName());
            });
    return names;
}

// Index of the first message equal to `text` at or after `from`, or -1.
int IndexOf(const std::vector<LogEntry>& entries, const std::string& text, int from)
{
    for (int i = std::max(from, 0); i < int(entries.size()); ++i)
        if (entries[size_t(i)].message == text) return i;
    return -1;
}
} // namespace

using GameStartTest = GameTest;

TEST_F(GameStartTest, EmptyDataFolderReachesTheMenuWithinFiveSecondsAfterTheInitModulesInOrder)
{
    ASSERT_TRUE(std::filesystem::is_empty(data.Path()));
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_TRUE(session->StepUntil([] { return Shown<UIMainMenu>(); }, 5.0))
        << "pages: " << ShownPages().size();
    EXPECT_EQ(ShownPages(), std::vector<std::string>{"UIMainMenu"});

    std::vector<std::string> modules = AuthoredModuleNames();
    ASSERT_FALSE(modules.empty());
    EXPECT_EQ(modules.front(), "Save Controller"); // it holds back the modules that ask it for save objects

    std::vector<LogEntry> entries = log.Entries();
    int at = 0;
    for (const std::string& name : modules)
    {
        int started = IndexOf(entries, "[ProjectInitSettings]: Initializing module \"" + name + "\".", at);
        ASSERT_GE(started, at) << name << " did not start after the module before it";
        int done = IndexOf(entries, "[ProjectInitSettings]: Module \"" + name + "\" initialized.", started);
        ASSERT_GT(done, started) << name << " did not finish";
        at = done;
    }
    EXPECT_GT(
        IndexOf(entries,
                "[ProjectInitSettings]: All " + std::to_string(modules.size()) + " modules initialized.", at),
        at);
    // The save store loaded the (empty) folder before any later module ran.
    EXPECT_LT(IndexOf(entries, "[Save Controller]: Save loaded.", 0),
              IndexOf(entries, "[ProjectInitSettings]: Initializing module \"" + modules.at(1) + "\".", 0));
}

} // namespace Orchardine::Testing
