/*
 * Fills one pop-up element from a preview, skipping an image or label that is not linked. Without
 * a preview it shows the default sprite and an empty text.
 */
#include "core/reward/UIRewardPreviewItem.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Orchardine
{

void UIRewardPreviewItem::Init(std::shared_ptr<const IRewardPreview> preview,
                               Platform::SpritePtr defaultSprite)
{
    rewardPreview = std::move(preview);
    canvasGroup = GetComponent<Platform::CanvasGroup>();
    if (Platform::Image* icon = image.Get())
    {
        Platform::SpritePtr sprite = rewardPreview ? rewardPreview->Icon() : nullptr;
        icon->SetSprite(sprite ? sprite : std::move(defaultSprite));
    }
    if (Platform::Text* label = text.Get())
        label->SetText(rewardPreview ? rewardPreview->Text() : std::string());
    // Runs last, so overrides find the preview, canvas group, icon and label already set.
    OnInitialized();
}

} // namespace Orchardine
