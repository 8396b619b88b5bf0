#pragma once

#include "core/reward/IRewardPreview.h"
#include "platform/core/Component.h"
#include "platform/core/WeakRef.h"

#include <memory>

namespace Orchardine
{
namespace Platform
{
class CanvasGroup;
class Image;
class Text;
} // namespace Platform

// One element of the rewards pop-up: the preview's icon and text.
class UIRewardPreviewItem : public Platform::Component
{
public:
    Platform::WeakRef<Platform::Image> image;
    Platform::WeakRef<Platform::Text> text;

    Platform::Image* Image() const { return image.Get(); }
    Platform::Text* Text() const { return text.Get(); }
    Platform::CanvasGroup* CanvasGroup() const { return canvasGroup.Get(); }
    const std::shared_ptr<const IRewardPreview>& RewardPreview() const { return rewardPreview; }

    // Shows the preview (its icon, else `defaultSprite`, and its text), then OnInitialized.
    void Init(std::shared_ptr<const IRewardPreview> preview, Platform::SpritePtr defaultSprite);
    virtual void OnInitialized() {}

private:
    Platform::WeakRef<Platform::CanvasGroup> canvasGroup;
    std::shared_ptr<const IRewardPreview> rewardPreview;
};

} // namespace Orchardine
