/*
 * Joins two neighbouring tiles through a single effect instance: linkedTile is the tile it was
 * created on, secondLinkedTile a random neighbour. OnCreated picks the partner, applies itself to
 * it and places the link picture between them. When one tile is submitted, OnTileSubmitted
 * schedules the other for a later frame and removes the effect. Disabling it on either tile passes
 * on to the other, so no half link remains.
 */
#include "game/level/effects/LinkedTileEffect.h"

#include "core/audio/AudioController.h"
#include "core/tween/Ease.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenCase.h"
#include "core/tween/TweenExtensions.h"
#include "game/level/tile/TileParticles.h"
#include "game/level/tile/LevelContext.h"
#include "game/level/tile/TileBehavior.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/WeakRef.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Orchardine
{

TileEffect* LinkedTileEffect::CloneInto(Platform::GameObject& node) const
{
    auto* picture = node.AddComponent<Platform::SpriteRenderer>();
    picture->SetSprite(settings.linkSprite);
    picture->SetSize(LINK_SIZE); // from one tile's picture to its neighbour's, in tile units
    return node.AddComponent<LinkedTileEffect>(settings, picture);
}

void LinkedTileEffect::Init()
{
    particleHash = TileParticles::Register(settings.pickUpParticle);
}

float LinkedTileEffect::LinkRotation(glm::vec2 delta)
{
    // A partner straight up, (0, 1), gives 90 degrees, one quarter and a turn of −90; straight
    // down gives +90. Adding 0.0f turns the negative zero of a partner to the right into plain
    // zero.
    float angle = std::atan2(delta.y, delta.x) * 180.0f / 3.14159265358979f;
    float quarters = std::nearbyint(angle / 90.0f); // the default rounding mode rounds half to even
    return -90.0f * quarters + 0.0f;
}

void LinkedTileEffect::OnCreated(TileBehavior& tileBehavior)
{
    // The effect is also applied to the partner; a call for that tile must not pick a further
    // partner.
    if (&tileBehavior == secondLinkedTile) return;

    ILevelContext* level = LevelContext::Current();
    std::vector<TileBehavior*> neighbours;
    if (level && linkedTile) neighbours = level->GetNeighbourTiles(linkedTile->GetElementPosition());
    // A link needs two tiles, so with no neighbour, or no current level, the effect removes
    // itself.
    if (neighbours.empty())
    {
        DisableEffect();
        return;
    }

    secondLinkedTile =
        neighbours[static_cast<size_t>(Platform::Random::Range(0, static_cast<int>(neighbours.size())))];
    // secondLinkedTile has to be set before this call, because the check at the top of OnCreated
    // relies on it.
    secondLinkedTile->ApplyEffect(this);
    PlaceLink();
}

void LinkedTileEffect::PlaceLink()
{
    if (!linkSpriteRenderer || !linkedTile || !secondLinkedTile) return;
    // Measures from the icon, which may sit away from the tile's origin, and falls back on the
    // tile itself when there is no icon.
    auto picturePosition = [](TileBehavior* tile)
    {
        Platform::SpriteRenderer* icon = tile->IconSpriteRenderer();
        return icon ? icon->GetTransform().Position() : tile->GetTransform().Position();
    };
    glm::vec3 from = picturePosition(linkedTile);
    glm::vec3 to = picturePosition(secondLinkedTile);

    Platform::Transform& node = GetTransform();
    node.SetPosition((from + to) * 0.5f);
    node.SetEulerAngles(glm::vec3(0.0f, 0.0f, LinkRotation(glm::vec2(to - from))));
    // The argument is ignored; the order is worked out from both icons.
    OnSortingOrderChanged(0);
    // Starts from nothing so that the tween can pop the link up to full size, slightly
    // overshooting on the way.
    node.SetLocalScale(glm::vec3(0.0f));
    TransformTweenCases::DOScale(node, 1.0f, APPEAR_TIME)->SetEasing(Ease::Type::BackOut);
}

void LinkedTileEffect::OnSortingOrderChanged(int /*order*/)
{
    if (!linkSpriteRenderer || !linkedTile || !secondLinkedTile) return;
    Platform::SpriteRenderer* a = linkedTile->IconSpriteRenderer();
    Platform::SpriteRenderer* b = secondLinkedTile->IconSpriteRenderer();
    if (!a || !b) return;
    // Above the higher of the two icons: orders 5 and 8 put the link at 9, so neither tile covers
    // it.
    linkSpriteRenderer->SetSortingOrder(std::max(a->SortingOrder(), b->SortingOrder()) + 1);
}

bool LinkedTileEffect::IsClickAllowed()
{
    return linkedTile && secondLinkedTile && linkedTile->IsClickable() && secondLinkedTile->IsClickable();
}

bool LinkedTileEffect::BeforeTileSubmitted()
{
    ILevelContext* level = LevelContext::Current();
    if (!level || !linkedTile || !secondLinkedTile) return true;
    // Two of this kind already in the dock means this tile makes the third. It is then submitted
    // from here and false is returned. The first tile is asked first, so it wins when both would
    // complete a match.
    if (level->CountDockTiles(*linkedTile) == 2)
    {
        level->SubmitElement(*linkedTile);
        return false;
    }
    if (level->CountDockTiles(*secondLinkedTile) == 2)
    {
        level->SubmitElement(*secondLinkedTile);
        return false;
    }
    return true;
}

void LinkedTileEffect::ScheduleSubmit(TileBehavior* tile)
{
    TileParticles::Play(particleHash, tile->GetTransform().Position());
    // The tile can be destroyed before the callback runs, so only a weak reference is captured.
    Platform::WeakRef<TileBehavior> target(tile);
    Tween::NextFrame(
        [target]()
        {
            TileBehavior* partner = target.Get();
            ILevelContext* level = LevelContext::Current();
            // The partner may have been picked by hand or left the board in the meantime.
            if (!partner || !level || !level->IsGameActive() || partner->IsSubmitted() ||
                !partner->GetGameObject().ActiveInHierarchy())
                return;
            level->SubmitElement(*partner);
        },
        1, true);
}

void LinkedTileEffect::OnTileSubmitted()
{
    // The picked tile already counts as submitted and is skipped, leaving its partner to follow.
    // This comes before DisableEffect, while the pair is still linked.
    if (linkedTile && !linkedTile->IsSubmitted()) ScheduleSubmit(linkedTile);
    if (secondLinkedTile && !secondLinkedTile->IsSubmitted()) ScheduleSubmit(secondLinkedTile);
    if (linkedTile) linkedTile->DisableEffect();
    AudioController::PlaySound(AudioController::GetClip("rubber_sound"), 0.5f, 1.0f);
}

void LinkedTileEffect::OnDisabled(TileBehavior& tileBehavior)
{
    // Whichever tile loses the effect takes it off the other one too.
    if (&tileBehavior == linkedTile)
    {
        if (secondLinkedTile) secondLinkedTile->DisableEffect();
    }
    else if (linkedTile)
    {
        linkedTile->DisableEffect();
    }
}

} // namespace Orchardine
