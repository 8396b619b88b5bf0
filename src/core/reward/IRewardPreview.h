#pragma once

#include "platform/render/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchardine
{
namespace Platform
{
class ObjectTemplate;
}

// What a reward gives, as the rewards pop-up shows it: an icon, a text and an order among the
// previews of one grant.
class IRewardPreview
{
public:
    virtual ~IRewardPreview() = default;
    virtual Platform::SpritePtr Icon() const = 0;
    virtual std::string Text() const = 0;
    virtual int SortingOrder() const = 0;
    // The element template of this preview, or none for the pop-up's default element.
    virtual const Platform::ObjectTemplate* GetCustomUITemplate() const = 0;
};

using RewardPreviewList = std::vector<std::shared_ptr<const IRewardPreview>>;

} // namespace Orchardine
