/*
 * Assembles the objects that pages are made of: a node with a rectangle first, then the picture,
 * text, button or canvas parts added on top. PageRoot and AddButton start from the same node
 * makers that callers use directly, so everything built here shares one layout convention. No
 * state is kept between calls; each result hangs under the parent passed in.
 */
#include "game/screens/ScreenKit.h"

#include "core/audio/AudioController.h"
#include "core/tween/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Orchardine
{
using namespace Platform;

GameObject* ScreenKit::PageRoot(Transform& parent, const std::string& name, int sortingOrder)
{
    GameObject* page = Stretched(parent, name);
    auto* canvas = page->AddComponent<Canvas>();
    // The page sorts by its own number rather than its place in the tree: UIGame passes 5, the win
    // and fail screens 20.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    page->AddComponent<GraphicRaycaster>();
    page->AddComponent<CanvasGroup>();
    return page;
}

GameObject* ScreenKit::Node(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                            glm::vec2 size)
{
    GameObject* node = GameObject::Create(name, &parent);
    auto* rect = node->AddComponent<RectTransform>();
    // Both anchors are one point, so the size delta is the full size and the position runs from
    // that point to the centre. With anchor {0.5, 1}, position {0, -150} and height 160, the
    // rectangle spans 70 to 230 below the parent's top edge.
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return node;
}

GameObject* ScreenKit::Stretched(Transform& parent, const std::string& name)
{
    GameObject* node = GameObject::Create(name, &parent);
    node->AddComponent<RectTransform>()->Stretch();
    return node;
}

Image* ScreenKit::AddImage(GameObject& object, const std::string& sprite, Color color, bool raycastTarget)
{
    auto* image = object.AddComponent<Image>();
    if (!sprite.empty())
        if (SpritePtr found = SpriteRegistry::Find(sprite))
        {
            image->SetSprite(found);
        }
    // The colour is set whether or not a sprite was found, so an empty or unknown name still gives
    // a visible rectangle.
    image->SetColor(color);
    image->SetRaycastTarget(raycastTarget);
    return image;
}

Text* ScreenKit::AddText(GameObject& object, const std::string& value, float fontSize, Color color,
                         TextAnchor alignment)
{
    auto* text = object.AddComponent<Text>();
    text->SetText(value);
    text->SetFontSize(fontSize);
    text->SetColor(color);
    text->SetAlignment(alignment);
    // Text takes no raycasts, so a tap on a caption lands on the button's image, which AddButton
    // makes a target.
    text->SetRaycastTarget(false);
    return text;
}

Button* ScreenKit::AddButton(Transform& parent, const std::string& name, const std::string& label,
                             const std::string& sprite, glm::vec2 anchor, glm::vec2 position, glm::vec2 size)
{
    GameObject* node = Node(parent, name, anchor, position, size);
    AddImage(*node, sprite, Color::White(), true);
    auto* button = node->AddComponent<Button>();
    GameObject* caption = Stretched(node->GetTransform(), "Label");
    // The caption scales with the button's height: 170 gives a font size of 71.4, 150 gives 63.
    AddText(*caption, label, size.y * 0.42f, Color::White());
    return button;
}

ScaleTweenBehavior* ScreenKit::AddPulse(GameObject& object, float peak, float period)
{
    auto* pulse = object.AddComponent<ScaleTweenBehavior>();
    // Switched off before the fields are filled in, so it cannot play until the caller enables it.
    pulse->SetEnabled(false);
    pulse->target = glm::vec3(peak);
    pulse->duration = period * 0.5f; // out and back
    pulse->easing = Ease::Type::SineInOut;
    pulse->loopType = TweenBehavior::LoopType::Yoyo;
    pulse->loopAmount = -1;
    pulse->unscaledTime = true;
    return pulse;
}

void ScreenKit::PlayButtonSound()
{
    AudioController::PlaySound("button_sound");
}

} // namespace Orchardine
