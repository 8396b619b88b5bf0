#pragma once

#include "platform/core/Component.h"

#include <memory>

namespace Orchardine
{

// Keeps an authored, non-component asset (a spawn animation, a database) alive as long as the scene
// object it sits on.
template <class T> class SceneAsset : public Platform::Component
{
public:
    explicit SceneAsset(std::unique_ptr<T> asset) : asset(std::move(asset)) {}
    T* Get() const { return asset.get(); }

private:
    std::unique_ptr<T> asset;
};

} // namespace Orchardine
