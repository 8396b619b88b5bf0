#pragma once

#include "modules/tutorial/BaseTutorial.h"
#include "platform/core/WeakRef.h"

#include <vector>

namespace Orchardine
{

// Finds the tutorials registered under it and starts them by type.
class TutorialController
{
public:
    // Registers the tutorials (BaseTutorial components) below `root`.
    static void Init(Platform::GameObject* root);
    static void Unload();

    template <class T> static T* GetTutorial()
    {
        if (!CheckInit("[TutorialController] GetTutorial called before Init.")) return nullptr;
        for (const auto& tutorial : tutorials)
            if (auto* typed = dynamic_cast<T*>(tutorial.Get())) return typed;
        return nullptr;
    }

    template <class T> static void ActivateTutorial()
    {
        if (!CheckInit("[TutorialController] ActivateTutorial called before Init.")) return;
        if (T* tutorial = GetTutorial<T>()) tutorial->StartTutorial();
    }

private:
    static bool CheckInit(const char* warning);
    static inline bool initialized = false;
    static inline std::vector<Platform::WeakRef<BaseTutorial>> tutorials;
};

} // namespace Orchardine
