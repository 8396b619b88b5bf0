/*
 * Keeps an icon, a text, an order and an optional element template by value and hands them out
 * unchanged through IRewardPreview.
 */
#pragma once

#include "core/reward/IRewardPreview.h"
#include "platform/core/ObjectTemplate.h"

namespace Orchardine
{

// A preview made of its four values; an invalid template means the pop-up's default element.
class RewardPreview : public IRewardPreview
{
public:
    RewardPreview(Platform::SpritePtr icon, std::string text, int sortingOrder,
                  Platform::ObjectTemplate customTemplate = {})
        : icon(std::move(icon)), text(std::move(text)), sortingOrder(sortingOrder),
          customTemplate(std::move(customTemplate))
    {
    }

    Platform::SpritePtr Icon() const override { return icon; }
    std::string Text() const override { return text; }
    int SortingOrder() const override { return sortingOrder; }
    const Platform::ObjectTemplate& CustomTemplate() const { return customTemplate; }
    const Platform::ObjectTemplate* GetCustomUITemplate() const override
    {
        // The pointer leads to this object's own member, so it is valid only while the preview
        // lives. The shared pointers in a RewardPreviewList keep the preview alive for as long as
        // the list is held.
        return customTemplate.IsValid() ? &customTemplate : nullptr;
    }

private:
    Platform::SpritePtr icon;
    std::string text;
    int sortingOrder = 0;
    Platform::ObjectTemplate customTemplate;
};

} // namespace Orchardine
