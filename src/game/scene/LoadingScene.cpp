#include "game/scene/LoadingScene.h"

#include "core/audio/AudioInitModule.h"
#include "core/haptic/HapticInitModule.h"
#include "core/save/SaveInitModule.h"
#include "core/startup/GameLoading.h"
#include "core/startup/Initializer.h"
#include "core/startup/ScreenInitModule.h"
#include "core/tween/TweenInitModule.h"
#include "platform/core/GameObject.h"

namespace Orchardine
{
using namespace Platform;

void LoadingScene::Build(Scene& /*scene*/)
{
    GameObject* startup = GameObject::Create("Initializer");
    auto* initializer = startup->AddComponent<Initializer>();
    initializer->initSettings = std::make_unique<ProjectInitSettings>();
    auto& modules = initializer->initSettings->modules;
    modules.push_back(std::make_unique<SaveInitModule>());
    modules.push_back(std::make_unique<TweenInitModule>());
    modules.push_back(std::make_unique<AudioInitModule>());
    modules.push_back(std::make_unique<HapticInitModule>());
    modules.push_back(std::make_unique<ScreenInitModule>());

    GameObject* screen = GameObject::Create("Loading Screen");
    screen->SetActive(false);
    auto* loading = screen->AddComponent<GameLoading>();
    loading->initializer = initializer;
    loading->useManualControl = true;
    screen->SetActive(true);
}

} // namespace Orchardine
