/*
 * Takes a tile from board to dock and back to its pool: Init gives it a kind and cell, SetState
 * shows whether it can be picked, a click passes it to the current level context, and the
 * ISlotable calls then fly, slide or shrink it until Clear readies it for reuse. Each movement
 * keeps its tween in a field, so that a repeated call or KillMotion can stop it. The click box
 * follows the submitted mark, and an attached effect hears of changes and can refuse clicks or
 * shuffles.
 */
#include "game/level/tile/TileBehavior.h"

#include "core/audio/AudioController.h"
#include "core/haptic/Haptic.h"
#include "core/tween/Ease.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenCase.h"
#include "core/tween/TweenExtensions.h"
#include "game/level/tile/TileParticles.h"
#include "core/tween/TransformTweenCases.h"
#include "core/tween/SpriteRendererTweenCases.h"
#include "game/level/data/TileData.h"
#include "game/level/tile/LevelContext.h"
#include "game/level/tile/TileEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

#include <algorithm>

namespace Orchardine
{

namespace
{
constexpr float FLIGHT_LIFT_TIME = 0.05f;
constexpr float FLIGHT_MOVE_TIME = 0.15f;
constexpr float FLIGHT_LIFT_SCALE = 1.4f;
constexpr float SLIDE_TIME = 0.15f;
constexpr float VANISH_TIME = 0.25f;
constexpr float VANISH_PARTICLE_DELAY = 0.15f;
constexpr float APPEAR_TIME = 0.5f;
constexpr float SETTLE_TIME = 0.15f;
constexpr const char* ROTATION_EASING = "Dock Rotation Easing";
constexpr const char* VANISH_EASING = "Dock Easing";
constexpr const char* SLOT_HIGHLIGHT_PARTICLE = "Slot Highlight";

bool ColorsDiffer(const Platform::Color& a, const Platform::Color& b)
{
    Platform::Color d = a - b;
    // Compares the squared distance, so colours closer than 0.00001 count as equal and need no
    // fade.
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a >= 1e-10f;
}
} // namespace

TileBehavior::~TileBehavior() = default;

void TileBehavior::Init(TileData& kind, const ElementPosition& position)
{
    tileData = &kind;
    isBlocked = false;
    UpdateClickBox();
    SetPosition(position);
}

void TileBehavior::SetPosition(const ElementPosition& position)
{
    elementPosition = position;
    SetSortingOrder(BoardSortingOrder(position));
}

void TileBehavior::SetScale(glm::vec2 scale)
{
    if (parts.visuals) parts.visuals->SetLocalScale(glm::vec3(std::min(scale.x, scale.y)));
    if (parts.boxCollider) parts.boxCollider->SetSize(glm::vec3(scale.x, scale.y, 0.0f));
}

void TileBehavior::SetSortingOrder(int order)
{
    sortingOrder = order;
    SetSortingLayer(0);
    // Three orders per tile keep plate, icon and effect together without overlapping the next
    // tile. Cell (2, 3) in layer 0 has k = 2 - 3 - 100 = -101, which gives -305 for the plate,
    // -304 for the icon and -303 for the effect.
    if (parts.backgroundSpriteRenderer) parts.backgroundSpriteRenderer->SetSortingOrder(3 * order - 2);
    if (parts.iconSpriteRenderer) parts.iconSpriteRenderer->SetSortingOrder(3 * order - 1);
    if (effect) effect->OnSortingOrderChanged(3 * order);
}

void TileBehavior::SetSortingLayer(int layer)
{
    if (parts.backgroundSpriteRenderer) parts.backgroundSpriteRenderer->SetSortingLayer(layer);
    if (parts.iconSpriteRenderer) parts.iconSpriteRenderer->SetSortingLayer(layer);
}

void TileBehavior::SetState(bool state, bool withAnimation)
{
    if (isBlocked) return;
    // The effect hears only real changes, and hears them before isClickable is updated, so
    // IsClickable still gives the old value during the call.
    if (state != isClickable && effect) effect->OnStateChanged(state);
    isClickable = state;
    SetColor(state ? UNCOVERED_COLOR : COVERED_COLOR, withAnimation);
}

void TileBehavior::KillColorFades()
{
    TweenExtensions::KillActive(backgroundColorTweenCase);
    TweenExtensions::KillActive(iconColorTweenCase);
}

void TileBehavior::SetColor(const Platform::Color& color, bool withAnimation)
{
    // Running fades are stopped even for an instant change, because they would otherwise go on to
    // overwrite the new colour.
    KillColorFades();
    if (!withAnimation)
    {
        if (parts.iconSpriteRenderer) parts.iconSpriteRenderer->SetColor(color);
        if (parts.backgroundSpriteRenderer) parts.backgroundSpriteRenderer->SetColor(color);
        return;
    }
    // The fade starts from the colour on screen, which may be halfway through the fade just
    // stopped. Icon and background are compared separately, so either can be skipped.
    if (parts.iconSpriteRenderer && ColorsDiffer(parts.iconSpriteRenderer->GetColor(), color))
        iconColorTweenCase =
            SpriteRendererTweenCases::DOColor(*parts.iconSpriteRenderer, color, COLOR_FADE_TIME);
    if (parts.backgroundSpriteRenderer && ColorsDiffer(parts.backgroundSpriteRenderer->GetColor(), color))
        backgroundColorTweenCase =
            SpriteRendererTweenCases::DOColor(*parts.backgroundSpriteRenderer, color, COLOR_FADE_TIME);
}

void TileBehavior::OnObjectClicked()
{
    // A tile that is already submitted ignores the click silently, without the refusal sound or
    // shake.
    if (isSubmitted) return;

    ILevelContext* level = LevelContext::Current();
    // The level is tested before it is asked, and a true result guarantees that it is not null,
    // which the submission below relies on. The effect is consulted only once these conditions
    // hold.
    bool allowed = !isBlocked && level && level->SubmitIsAllowed() && isClickable;
    if (allowed && effect) allowed = effect->IsClickAllowed();

    if (!allowed)
    {
        AudioController::PlaySound(AudioController::GetClip("tile_click_blocked"), 1.0f, 1.0f);
        TweenExtensions::KillActive(shakeTweenCase);
        shakeTweenCase = TransformTweenCases::DOShake(GetTransform(), SHAKE_MAGNITUDE, SHAKE_TIME);
        return;
    }

    // When the effect answers false it has handled the submission itself, so the click still gets
    // the success sound and haptic.
    if (!effect || effect->BeforeTileSubmitted()) level->SubmitElement(*this);

    AudioController::PlaySound(AudioController::GetClip("tile_click"), 1.0f,
                               Platform::Random::Range(0.8f, 1.2f));
    Haptic::Play(Haptic::HAPTIC_LIGHT);
}

void TileBehavior::MarkAsSubmitted()
{
    // The mark is set before the level is told, so its handler already sees the tile as submitted
    // and without a click box.
    isSubmitted = true;
    UpdateClickBox();
    if (ILevelContext* level = LevelContext::Current()) level->OnTileSubmitted(*this);
}

void TileBehavior::ResetSubmitState()
{
    isSubmitted = false;
    UpdateClickBox();
}

void TileBehavior::UpdateClickBox()
{
    if (parts.boxCollider) parts.boxCollider->SetEnabled(!isSubmitted);
}

void TileBehavior::StartFlight(Platform::Transform* target, glm::vec3 targetPosition, glm::vec3 scale,
                               SimpleCallback onCompleted)
{
    // Earlier movements would compete with the flight for the node's position, rotation and scale.
    KillMotion();
    // The order comes first because SetSortingOrder puts the tile back on layer 0, which would
    // undo the flight layer.
    SetSortingOrder(0);
    SetSortingLayer(FLIGHT_SORTING_LAYER);

    // Lift (rotate and grow), then travel while shrinking to the slot's size: both legs start now
    // so that whoever collects this call's tweens can stop the whole flight.
    Platform::Transform& node = GetTransform();
    // The tilt lies between -15 and -10 or between 15 and 20 degrees: a first random value of 0.4
    // adds 2, giving -13 or 17.
    float angle = 5.0f * Platform::Random::Value() + (Platform::Random::Value() > 0.5f ? -15.0f : 15.0f);
    flightTweenCases[0] =
        TransformTweenCases::DOLocalRotate(node, glm::vec3(0.0f, 0.0f, angle), FLIGHT_LIFT_TIME)
            ->SetEasing(Ease::Type::SineOut);
    // The node swells to 1.4 in 0.05 s and returns to 1 in the next 0.15 s. The slot's size goes
    // to the visuals instead, so the two scales multiply rather than overwrite each other.
    flightTweenCases[1] =
        TransformTweenCases::DOPushScale(node, FLIGHT_LIFT_SCALE, 1.0f, FLIGHT_LIFT_TIME, FLIGHT_MOVE_TIME,
                                         Ease::Type::SineOut, Ease::Type::SineOut);
    if (parts.visuals)
        flightTweenCases[2] = TransformTweenCases::DOScale(*parts.visuals, std::min(scale.x, scale.y),
                                                           FLIGHT_MOVE_TIME, FLIGHT_LIFT_TIME)
                                  ->SetEasing(Ease::Type::SineOut);
    TweenCase::Ptr move =
        target ? TransformTweenCases::DOMove(node, *target, FLIGHT_MOVE_TIME, FLIGHT_LIFT_TIME)
               : TransformTweenCases::DOMove(node, targetPosition, FLIGHT_MOVE_TIME, FLIGHT_LIFT_TIME);
    // The tile may be destroyed before the move completes. The weak reference then skips the
    // settling rotation, while onCompleted is still called.
    Platform::WeakRef<TileBehavior> self(this);
    flightTweenCases[3] =
        move->SetEasing(Ease::Type::SineOut)
            ->OnComplete(
                [self, onCompleted]()
                {
                    // Settles upright after arriving; the arrival is reported at once.
                    if (TileBehavior* landed = self.Get())
                        landed->flightTweenCases[4] =
                            TransformTweenCases::DOLocalRotate(landed->GetTransform(), glm::vec3(0.0f),
                                                               SETTLE_TIME)
                                ->SetCustomEasing(Ease::GetCustomEasingFunction(ROTATION_EASING));
                    if (onCompleted) onCompleted();
                });
}

void TileBehavior::SubmitMove(Platform::Transform& target, const glm::vec3& scale, SimpleCallback onCompleted)
{
    StartFlight(&target, glm::vec3(0.0f), scale, std::move(onCompleted));
}

void TileBehavior::SubmitMove(const glm::vec3& targetPosition, const glm::vec3& scale,
                              SimpleCallback onCompleted)
{
    StartFlight(nullptr, targetPosition, scale, std::move(onCompleted));
}

void TileBehavior::DockShuffleMove(Platform::Transform& target, SimpleCallback onCompleted)
{
    TweenExtensions::KillActive(slideTweenCase);
    // The target's position is read once, at the call, so the slide ends where the target stood
    // then.
    slideTweenCase = TransformTweenCases::DOMove(GetTransform(), target.Position(), SLIDE_TIME)
                         ->SetEasing(Ease::Type::SineOut)
                         ->OnComplete(std::move(onCompleted));
}

bool TileBehavior::IsSameType(const ISlotable* other) const
{
    // A null or another kind of slot element casts to null and counts as different. Kinds are
    // compared by address, so two tiles match when they share the same TileData object.
    const auto* tile = dynamic_cast<const TileBehavior*>(other);
    return tile && tile->tileData == tileData;
}

void TileBehavior::MatchAnimation(float delay)
{
    TweenExtensions::KillActive(vanishTweenCase);
    TweenExtensions::KillActive(vanishParticleTweenCase);
    // With a delay of 0.1 s the tile shrinks from 0.1 to 0.35 s and the particle starts at 0.25 s,
    // while the tile is still partly visible.
    vanishTweenCase = TransformTweenCases::DOScale(GetTransform(), 0.0f, VANISH_TIME, delay)
                          ->SetCustomEasing(Ease::GetCustomEasingFunction(VANISH_EASING));
    Platform::WeakRef<TileBehavior> self(this);
    vanishParticleTweenCase = Tween::DelayedCall(
        delay + VANISH_PARTICLE_DELAY,
        [self]()
        {
            TileBehavior* tile = self.Get();
            if (!tile) return;
            // The particle is registered on the tile's first vanish and its id is kept for later
            // ones, including after the tile returns from the pool.
            if (tile->slotHighlightParticle == -1)
                tile->slotHighlightParticle = TileParticles::Register(SLOT_HIGHLIGHT_PARTICLE);
            TileParticles::Play(tile->slotHighlightParticle,
                                tile->GetTransform().Position() + glm::vec3(0.0f, 0.0f, -0.2f),
                                glm::vec3(-90.0f, 0.0f, 0.0f), 1.0f);
        });
}

int TileBehavior::UniqueElementID() const
{
    return tileData ? tileData->GetHashCode() : 0;
}

Platform::Transform& TileBehavior::VisualsTransform() const
{
    return parts.visuals ? *parts.visuals : Component::GetTransform();
}

void TileBehavior::PlaySpawnAnimation(float delay)
{
    TweenExtensions::KillActive(appearTweenCase);
    // The scale drops to zero at once, so the tile stays hidden during the delay instead of
    // standing at full size until the tween begins.
    GetTransform().SetLocalScale(glm::vec3(0.0f));
    appearTweenCase = TransformTweenCases::DOScale(GetTransform(), 1.0f, APPEAR_TIME, delay)
                          ->SetEasing(Ease::Type::BackOut);
}

bool TileBehavior::IsShuffleAllowed() const
{
    return effect ? effect->IsShuffleAllowed() : true;
}

void TileBehavior::ApplyEffect(TileEffect* specialEffect)
{
    // The old effect is told and destroyed before the new one is stored. Passing null therefore
    // just removes the effect.
    DisableEffect();
    effect = specialEffect;
    if (effect) effect->OnCreated(*this);
}

void TileBehavior::DisableEffect()
{
    if (!effect) return;
    TileEffect* old = effect;
    // The reference is dropped before the effect is told, so a DisableEffect call made from
    // OnDisabled returns at once instead of destroying the node twice.
    effect = nullptr;
    old->OnDisabled(*this);
    Platform::GameObject::Destroy(&old->GetGameObject());
}

void TileBehavior::Clear()
{
    KillMotion();
    KillColorFades();
    Platform::GameObject& node = GetGameObject();
    node.SetActive(false);
    // Pooled instances wait upright at the scene root until they are taken again.
    node.GetTransform().SetParent(nullptr, false);
    node.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    // A tile going back to the pool calls the effect's Clear rather than OnDisabled, so an effect
    // must release what it holds in both.
    if (effect)
    {
        TileEffect* old = effect;
        effect = nullptr;
        old->Clear();
        Platform::GameObject::Destroy(&old->GetGameObject());
    }
    isSubmitted = false;
    UpdateClickBox();
}

// Colour fades are left out, so a tile can start its flight while it is still fading. Clear and
// OnDestroy stop them separately.
void TileBehavior::KillMotion()
{
    TweenExtensions::KillActive(shakeTweenCase);
    TweenExtensions::KillActive(flightTweenCases);
    TweenExtensions::KillActive(slideTweenCase);
    TweenExtensions::KillActive(appearTweenCase);
    TweenExtensions::KillActive(vanishTweenCase);
    TweenExtensions::KillActive(vanishParticleTweenCase);
}

void TileBehavior::OnDestroy()
{
    KillMotion();
    KillColorFades();
}

} // namespace Orchardine
