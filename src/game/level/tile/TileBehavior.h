#pragma once

#include "game/input/IClickableObject.h"
#include "game/level/data/ElementPosition.h"
#include "game/level/dock/ISlotable.h"
#include "core/tween/TweenCase.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>

namespace Orchardine
{

namespace Platform
{
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
class Transform;
} // namespace Platform

class TileData;
class TileEffect;

// One tile: a picture of a tile kind on a plate, standing on the board or held in the dock. Shows
// whether it can be picked (full colour) or is covered (greyed), turns a click into a submission
// through the level being played, and performs its own flights, slides, vanish and appear.
class TileBehavior : public Platform::Component, public IClickableObject, public ISlotable
{
public:
    static constexpr Platform::Color UNCOVERED_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Platform::Color COVERED_COLOR{0.7f, 0.7f, 0.7f, 1.0f};
    static constexpr float COLOR_FADE_TIME = 0.25f;
    static constexpr float SHAKE_MAGNITUDE = 0.05f;
    static constexpr float SHAKE_TIME = 0.08f;
    // While it flies the tile draws on this sorting layer, above its own trail and the dock's
    // resting tiles (the particles' layer, under their sparks); any later SetSortingOrder brings it
    // back to layer 0.
    static constexpr int FLIGHT_SORTING_LAYER = 1;

    // The authored parts of a tile; the tile template fills them in.
    struct Parts
    {
        Platform::SpriteRenderer* iconSpriteRenderer = nullptr;
        Platform::SpriteRenderer* backgroundSpriteRenderer = nullptr;
        Platform::Transform* visuals = nullptr;
        Platform::BoxCollider2D* boxCollider = nullptr;
    };

    explicit TileBehavior(Parts parts) : parts(parts) {}
    ~TileBehavior() override;

    // Sets the kind, clears the blocked mark and moves the tile to `elementPosition`.
    virtual void Init(TileData& tileData, const ElementPosition& elementPosition);
    // Stores the position and sets the board drawing order for it.
    void SetPosition(const ElementPosition& elementPosition);
    // Visual scale min(w, h) on all axes; click box (w, h).
    void SetScale(glm::vec2 scale);
    // Background 3k − 2, icon 3k − 1, the effect is told 3k; sorting layer 0.
    void SetSortingOrder(int order) override;
    // Covered or uncovered display; a blocked tile keeps its state.
    void SetState(bool state, bool withAnimation);
    void SetColor(const Platform::Color& color, bool withAnimation);
    void SetBlockState(bool state) { isBlocked = state; }

    void OnObjectClicked() override;
    // Marks the tile submitted and tells the level (the tile is still on the board). A submitted
    // tile has no click box: flying or resting in the dock it lets taps through to the board.
    void MarkAsSubmitted();
    // Back on the board: clickable again.
    void ResetSubmitState();

    // ISlotable. Every tween of a flight or slide starts during the call (the dock collects them);
    // only the settling rotation after arrival starts later. Clear stops all of them.
    void Clear() override;
    void SubmitMove(Platform::Transform& target, const glm::vec3& scale, SimpleCallback onCompleted) override;
    void SubmitMove(const glm::vec3& targetPosition, const glm::vec3& scale,
                    SimpleCallback onCompleted) override;
    void DockShuffleMove(Platform::Transform& target, SimpleCallback onCompleted) override;
    bool IsSameType(const ISlotable* other) const override;
    void MatchAnimation(float delay) override;
    int UniqueElementID() const override;
    Platform::Transform& GetTransform() const override { return Component::GetTransform(); }
    Platform::Transform& VisualsTransform() const override;

    // Grows from nothing after `delay` seconds.
    void PlaySpawnAnimation(float delay);
    // The effect's answer, or true without an effect.
    bool IsShuffleAllowed() const;
    // Replaces the tile's effect with `specialEffect` and tells it.
    void ApplyEffect(TileEffect* specialEffect);
    // Drops the effect, tells it and destroys its node.
    void DisableEffect();

    Platform::SpriteRenderer* IconSpriteRenderer() const { return parts.iconSpriteRenderer; }
    Platform::SpriteRenderer* BackgroundSpriteRenderer() const { return parts.backgroundSpriteRenderer; }
    Platform::BoxCollider2D* BoxCollider() const { return parts.boxCollider; }
    bool IsClickable() const { return isClickable; }
    int LayerID() const { return elementPosition.layerId; }
    const ElementPosition& GetElementPosition() const { return elementPosition; }
    operator const ElementPosition&() const { return elementPosition; }
    bool IsSubmitted() const { return isSubmitted; }
    bool IsBlocked() const { return isBlocked; }
    TileData* GetTileData() const { return tileData; }
    TileEffect* Effect() const { return effect; }
    // The current drawing order value k.
    int SortingOrder() const { return sortingOrder; }
    const TweenCase::Ptr& ShakeTweenCase() const { return shakeTweenCase; }

    // The board drawing order of a cell: x − y − 100 × (layer + 1).
    static int BoardSortingOrder(const ElementPosition& position)
    {
        return position.x - position.y - 100 * (position.layerId + 1);
    }

protected:
    void OnDestroy() override;

private:
    void StartFlight(Platform::Transform* target, glm::vec3 targetPosition, glm::vec3 scale,
                     SimpleCallback onCompleted);
    // Stops every movement of the tile (flight, settling, slide, vanish, appear, shake).
    void KillMotion();
    void KillColorFades();
    void UpdateClickBox();
    void SetSortingLayer(int layer);

    Parts parts;
    bool isClickable = false;
    ElementPosition elementPosition = ElementPosition::Empty;
    bool isSubmitted = false;
    bool isBlocked = false;
    TileData* tileData = nullptr;
    TweenCase::Ptr shakeTweenCase;
    TileEffect* effect = nullptr;
    TweenCase::Ptr backgroundColorTweenCase;
    TweenCase::Ptr iconColorTweenCase;
    // lift rotation, scale, visuals scale, move, settling rotation
    std::array<TweenCase::Ptr, 5> flightTweenCases;
    TweenCase::Ptr slideTweenCase;
    TweenCase::Ptr appearTweenCase;
    TweenCase::Ptr vanishTweenCase;
    TweenCase::Ptr vanishParticleTweenCase;
    int slotHighlightParticle = -1;
    int sortingOrder = 0;
};

} // namespace Orchardine
