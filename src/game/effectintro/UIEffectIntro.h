#pragma once

#include "core/ui/UIPage.h"
#include "game/level/data/TileEffectType.h"
#include "platform/core/WeakRef.h"

#include <memory>
#include <vector>

namespace Orchardine
{
namespace Platform
{
class Button;
class GameObject;
class Text;
class Transform;
} // namespace Platform

class EffectIntroSave;
struct LevelData;

// A first look at a tile effect: the first level whose board has hidden, crate, ice or linked
// tiles opens, before play, a short note of what they do, once per effect (the record is saved).
// "Got it", or a tap anywhere, closes it; a level bringing two new effects shows one after the other.
class UIEffectIntro : public UIPage
{
public:
    static constexpr const char* CLOSE_BUTTON = "EffectIntroClose";
    static constexpr const char* BACKGROUND = "EffectIntroBackground";

    static UIEffectIntro* Build(Platform::Transform& uiRoot);

    // The effects of `level` not yet introduced, in the order the notes show them.
    static std::vector<TileEffectType> NewEffects(const LevelData& level, const EffectIntroSave& save);
    // The note's title and text of an effect.
    static const char* Title(TileEffectType type);
    static const char* Description(TileEffectType type);

    bool IsPopup() const override { return true; }
    void Init() override;
    void OnShow() override;
    void OnHide() override { NotifyClosed(); }
    // The effect the shown note is about (None while closed).
    TileEffectType ShownEffect() const { return shown; }

protected:
    void OnDestroy() override;

private:
    void OnLevelLoaded();
    void ShowNext();
    void Close();

    Platform::WeakRef<Platform::Button> closeButton;
    Platform::WeakRef<Platform::Button> backgroundButton;
    Platform::WeakRef<Platform::Text> titleText;
    Platform::WeakRef<Platform::Text> descriptionText;
    // One picture per effect, shown for its note.
    std::vector<std::pair<TileEffectType, Platform::WeakRef<Platform::GameObject>>> pictures;
    std::shared_ptr<EffectIntroSave> save;
    std::vector<TileEffectType> queue;
    TileEffectType shown = TileEffectType::None;
    int levelListener = 0;
};

} // namespace Orchardine
