/*
 * Keeps a static list of the tutorials found under a root object: Init gathers them before
 * initializing each one, and Unload empties the list again.
 */
#include "modules/tutorial/TutorialController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Orchardine
{

void TutorialController::Init(Platform::GameObject* root)
{
    tutorials.clear();
    if (root)
        for (BaseTutorial* tutorial : root->GetComponentsInChildren<BaseTutorial>(true))
            tutorials.emplace_back(tutorial);
    for (const auto& tutorial : tutorials)
        tutorial->Init();
    // Set last, so during a first Init a tutorial that calls GetTutorial gets null.
    initialized = true;
}

void TutorialController::Unload()
{
    // A tutorial may have been destroyed since Init, so its weak reference is tested first.
    for (const auto& tutorial : tutorials)
        if (tutorial) tutorial->Unload();
    tutorials.clear();
    initialized = false;
}

bool TutorialController::CheckInit(const char* warning)
{
    if (initialized) return true;
    Platform::Log::Warning(warning);
    return false;
}

} // namespace Orchardine
