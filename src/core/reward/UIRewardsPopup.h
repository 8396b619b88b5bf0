#pragma once

#include "core/reward/IRewardsPopup.h"
#include "core/tween/TweenCase.h"
#include "core/ui/UIPage.h"
#include "platform/core/ObjectTemplate.h"
#include "platform/core/WeakRef.h"

#include <memory>
#include <vector>

namespace Orchardine
{
namespace Platform
{
class Button;
class GridLayoutGroup;
class RectTransform;
class Text;
} // namespace Platform

class UIRewardPreviewItem;

// The pop-up that shows what was just granted, one element per preview in sorting order; a tap on
// the background closes it. Every caller of Display hears the close once, also when a second
// display (another holder of the same set) replaced the elements of the first.
class UIRewardsPopup : public UIPage, public IRewardsPopup
{
public:
    static constexpr int SMALL_ITEMS_FROM = 7; // from this many elements on, cells and scale shrink

    // Authored
    Platform::WeakRef<Platform::Button> backgroundImage;
    Platform::WeakRef<Platform::RectTransform> rewardsContainerTransform;
    Platform::WeakRef<Platform::GridLayoutGroup> rewardsGridLayoutGroup;
    Platform::ObjectTemplate rewardUITemplate; // the default element (a UIRewardPreviewItem)
    Platform::WeakRef<Platform::Text> tapToClaimText;
    Platform::SpritePtr defaultRewardSprite;

    bool IsPopup() const override { return true; }
    void Init() override;
    void OnShow() override;
    void OnHide() override;

    bool Display(const RewardPreviewList& previews, SimpleCallback closeCallback) override;

    // The shown elements, in display order.
    std::vector<UIRewardPreviewItem*> Items() const;
    float RewardItemScale() const { return rewardItemScale; }

protected:
    void OnDestroy() override;

private:
    struct RewardUIData
    {
        Platform::WeakRef<UIRewardPreviewItem> Item;
        std::shared_ptr<const IRewardPreview> Preview;
        TweenCase::Ptr FadeTweenCase;
        TweenCase::Ptr ScaleTweenCase;
    };

    // The size rule, then each element's fade and pop-in and the claim hint's fade.
    void AnimateIn();
    void ClearElements();
    void RunCloseCallbacks();

    std::vector<SimpleCallback> closeCallbacks;
    std::vector<RewardUIData> rewards;
    TweenCase::Ptr fadeTweenCase;
    TweenCase::Ptr closeDelay;
    float rewardItemScale = 1.0f;
};

} // namespace Orchardine
