/*
 * Finds consent providers by their type in a list filled once at construction.
 */
#pragma once

#include "core/startup/IConsentProvider.h"

#include <vector>

namespace Orchardine
{
namespace Platform
{
class GameObject;
}

// The consent providers found under the SDK initializer's object.
class ConsentData
{
public:
    explicit ConsentData(Platform::GameObject& sdkObject);

    static ConsentData* Instance() { return instance; }

    template <class T> T* GetProvider() const
    {
        // The first match in list order wins, and null means no provider is a T. The list does not
        // own its providers.
        for (IConsentProvider* provider : providers)
            if (auto* typed = dynamic_cast<T*>(provider)) return typed;
        return nullptr;
    }
    void Unload();

private:
    static inline ConsentData* instance = nullptr;
    std::vector<IConsentProvider*> providers;
};

} // namespace Orchardine
