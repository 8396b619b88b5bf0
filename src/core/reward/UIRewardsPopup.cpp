/*
 * Builds one element per preview, plays the elements in and out with staggered tweens, and tells
 * waiting callers when the pop-up has closed. Display queues the callback, rebuilds the elements
 * and either shows the page, where OnShow starts the animation, or animates at once if the page is
 * already open. A background tap hides the page through UIController; OnHide then plays the exit
 * and runs the queued callbacks after it. Elements are held through weak references, so later
 * steps look them up again before touching them.
 */
#include "core/reward/UIRewardsPopup.h"

#include "core/reward/RewardsPopup.h"
#include "core/reward/UIRewardPreviewItem.h"
#include "core/tween/Ease.h"
#include "core/tween/GraphicTweenCases.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/tween/UITweenCases.h"
#include "core/ui/UIController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace Orchardine
{
using namespace Platform;

namespace
{
// The element's picture, whose scale the pop-in and pop-out animate (the element itself without one).
Transform& ImageTransform(UIRewardPreviewItem& item)
{
    return item.Image() ? item.Image()->GetTransform() : item.GetTransform();
}

// A scale step on the real-time clock, then `next` when it ends.
TweenCase::Ptr ScaleStep(Transform& target, glm::vec3 scale, float time, float delay, Ease::Type ease,
                         SimpleCallback next = nullptr)
{
    TweenCase::Ptr step = TransformTweenCases::DOScale(target, scale, time, delay, true);
    // Without a tween the chain stops here: `next` is dropped and the caller gets null.
    if (!step) return nullptr;
    step->SetEasing(ease);
    if (next) step->OnComplete(std::move(next));
    return step;
}
} // namespace

void UIRewardsPopup::Init()
{
    RewardsPopup::Register(this);
    if (Button* background = backgroundImage.Get())
        background->OnClick().Subscribe([this] { UIController::HidePage(this); });
}

void UIRewardsPopup::OnDestroy()
{
    TweenExtensions::KillActive(fadeTweenCase);
    TweenExtensions::KillActive(closeDelay);
    ClearElements();
    RewardsPopup::Unregister(this);
}

bool UIRewardsPopup::Display(const RewardPreviewList& previews, SimpleCallback closeCallback)
{
    // Queued before the rebuild; ClearElements leaves this list alone, so callbacks of an earlier
    // display survive the replacement of its elements.
    if (closeCallback) closeCallbacks.push_back(std::move(closeCallback));
    ClearElements();
    RewardPreviewList sorted = previews;
    // Null previews must go before the sort, whose comparison dereferences both sides.
    std::erase(sorted, nullptr);
    // Stable, so previews of equal order keep the caller's sequence: orders 2, 1, 2 come out as
    // second, first, third.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return a->SortingOrder() < b->SortingOrder(); });
    Transform* container = rewardsContainerTransform ? &rewardsContainerTransform->GetTransform() : nullptr;
    for (const auto& preview : sorted)
    {
        const ObjectTemplate* custom = preview->GetCustomUITemplate();
        const ObjectTemplate& source = custom ? *custom : rewardUITemplate;
        if (!source.IsValid()) continue;
        GameObject* object = source.Instantiate(container);
        Transform& transform = object->GetTransform();
        transform.SetLocalPosition(glm::vec3(0.0f));
        transform.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        transform.SetLocalScale(glm::vec3(1.0f));
        auto* item = object->GetComponent<UIRewardPreviewItem>();
        if (!item) item = object->AddComponent<UIRewardPreviewItem>();
        item->Init(preview, defaultRewardSprite);
        rewards.push_back({item, preview, nullptr, nullptr});
    }
    if (IsPageDisplayed())
        AnimateIn(); // already open: the new elements come in
    else
        UIController::ShowPage(this);
    return true;
}

std::vector<UIRewardPreviewItem*> UIRewardsPopup::Items() const
{
    std::vector<UIRewardPreviewItem*> items;
    for (const RewardUIData& data : rewards)
        if (UIRewardPreviewItem* item = data.Item.Get()) items.push_back(item);
    return items;
}

void UIRewardsPopup::ClearElements()
{
    for (RewardUIData& data : rewards)
    {
        // The stored tweens are killed before the object they animate is destroyed.
        TweenExtensions::KillActive(data.FadeTweenCase);
        TweenExtensions::KillActive(data.ScaleTweenCase);
        if (UIRewardPreviewItem* item = data.Item.Get()) GameObject::Destroy(&item->GetGameObject());
    }
    rewards.clear();
}

void UIRewardsPopup::OnShow()
{
    AnimateIn();
    NotifyOpened();
}

void UIRewardsPopup::AnimateIn()
{
    // Six elements get 300 by 300 cells at scale 1; seven get 200 by 200 at 0.8.
    bool small = rewards.size() >= SMALL_ITEMS_FROM;
    rewardItemScale = small ? 0.8f : 1.0f;
    if (GridLayoutGroup* grid = rewardsGridLayoutGroup.Get())
        grid->SetCellSize(small ? glm::vec2(200.0f, 200.0f) : glm::vec2(300.0f, 300.0f));
    for (std::size_t i = 0; i < rewards.size(); ++i)
    {
        RewardUIData& data = rewards[i];
        UIRewardPreviewItem* item = data.Item.Get();
        if (!item) continue;
        // Elements start 0.1 s apart in display order: the first after 0.1 s, the third after 0.3
        // s.
        float delay = static_cast<float>(i + 1) * 0.1f;
        item->GetTransform().SetLocalScale(glm::vec3(rewardItemScale));
        if (CanvasGroup* group = item->CanvasGroup())
        {
            group->SetAlpha(0.0f);
            data.FadeTweenCase = UITweenCases::DOFade(*group, 1.0f, 0.45f, delay, true);
        }
        // The picture swells to 1.1 in 0.15 s, dips to 0.95 in 0.2 s and settles at 1 in 0.1 s, so
        // the lambdas are written last step first. ScaleTweenCase holds just the first step; the
        // later ones carry a weak reference because the element may be destroyed in between.
        WeakRef<UIRewardPreviewItem> target(item);
        auto settle = [target]
        {
            if (UIRewardPreviewItem* i = target.Get())
                ScaleStep(ImageTransform(*i), glm::vec3(1.0f), 0.1f, 0, Ease::Type::SineOut);
        };
        auto dip = [target, settle]
        {
            if (UIRewardPreviewItem* i = target.Get())
                ScaleStep(ImageTransform(*i), glm::vec3(0.95f), 0.2f, 0, Ease::Type::Linear, settle);
        };
        data.ScaleTweenCase =
            ScaleStep(ImageTransform(*item), glm::vec3(1.1f), 0.15f, delay, Ease::Type::SineOut, dip);
    }
    TweenExtensions::KillActive(fadeTweenCase);
    if (Text* hint = tapToClaimText.Get())
    {
        hint->SetColor(hint->GetColor().WithAlpha(0.0f));
        // The hint waits for the last element to settle: with 3 elements it starts at 0.8 s, while
        // the third pops from 0.3 s to 0.75 s. With none it starts at once.
        float delay = rewards.empty() ? 0.0f : static_cast<float>(rewards.size()) * 0.1f + 0.5f;
        fadeTweenCase = GraphicTweenCases::DOFade(*hint, 1.0f, 0.2f, delay, true);
        if (fadeTweenCase) fadeTweenCase->SetEasing(Ease::Type::CubicInOut);
    }
}

void UIRewardsPopup::OnHide()
{
    for (RewardUIData& data : rewards)
    {
        UIRewardPreviewItem* item = data.Item.Get();
        if (!item) continue;
        TweenExtensions::KillActive(data.FadeTweenCase);
        TweenExtensions::KillActive(data.ScaleTweenCase);
        if (CanvasGroup* group = item->CanvasGroup())
        {
            // The fade-in may have been cut short, so alpha jumps to 1 and the exit fades from
            // full.
            group->SetAlpha(1.0f);
            data.FadeTweenCase = UITweenCases::DOFade(*group, 0.0f, 0.28f, 0, true);
        }
        Transform& image = ImageTransform(*item);
        WeakRef<UIRewardPreviewItem> target(item);
        // The exit scales Y alone: after 0.1 s it stretches to 1.1 in 0.05 s, then flattens to 0
        // in 0.15 s.
        data.ScaleTweenCase = TransformTweenCases::DOScaleY(image, 1.1f, 0.05f, 0.1f, true);
        if (data.ScaleTweenCase)
            data.ScaleTweenCase->SetEasing(Ease::Type::SineIn)
                ->OnComplete(
                    [target]
                    {
                        if (UIRewardPreviewItem* i = target.Get())
                            if (TweenCase::Ptr shrink =
                                    TransformTweenCases::DOScaleY(ImageTransform(*i), 0.0f, 0.15f, 0, true))
                                shrink->SetEasing(Ease::Type::SineOut);
                    });
    }
    WeakRef<UIRewardsPopup> self(this);
    auto close = [self]
    {
        if (UIRewardsPopup* page = self.Get())
        {
            page->RunCloseCallbacks();
            page->NotifyClosed();
        }
    };
    // 0.3 s is the length of that exit (0.1 + 0.05 + 0.15). With no elements, or if no delayed
    // call was made, the close runs at once.
    closeDelay = rewards.empty() ? nullptr : Tween::DelayedCall(0.3f, close, true);
    if (!closeDelay) close();
}

void UIRewardsPopup::RunCloseCallbacks()
{
    // The list is taken out before the calls, so a callback that calls Display again queues for
    // the next close and does not disturb this loop.
    std::vector<SimpleCallback> callbacks = std::move(closeCallbacks);
    closeCallbacks.clear();
    for (SimpleCallback& callback : callbacks)
        callback();
}

} // namespace Orchardine
