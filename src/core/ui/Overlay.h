#pragma once

#include "core/runtime/Callbacks.h"
#include "platform/core/WeakRef.h"

namespace Orchardine
{
namespace Platform
{
class Component;
class GameObject;
} // namespace Platform

class IOverlayPanel;

// The full-screen layer over everything used for transitions. Made at start-up by the
// OverlayPreInitializer from the first direct child of the start-up object that carries an
// IOverlayPanel, or, without one, from a stand-by panel it builds itself.
class Overlay
{
public:
    static constexpr const char* TEMP_PANEL_NAME = "[TEMP OVERLAY]";
    static constexpr int UI_LAYER = 5; // the interface layer "UI"
    static constexpr int TEMP_SORTING_ORDER = 999;

    explicit Overlay(Platform::GameObject& startupObject);
    // Clears the panel and forgets the overlay.
    ~Overlay();
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    static Overlay* Instance() { return instance; }
    IOverlayPanel* Panel() const;

    // Switches the panel on and shows it; nothing when it is already up.
    static void Show(float duration, SimpleCallback onCompleted = nullptr, bool showLoadingAnimation = false);
    // Hides the panel, then switches it off and runs `onCompleted`; nothing when it is not up.
    static void Hide(float duration, SimpleCallback onCompleted = nullptr);

private:
    static bool Check();
    static IOverlayPanel* BuildTemporaryPanel(Platform::GameObject& startupObject);

    static inline Overlay* instance = nullptr;
    IOverlayPanel* panel = nullptr;
    Platform::WeakRef<Platform::Component> panelComponent; // tells when the panel is gone
};

} // namespace Orchardine
