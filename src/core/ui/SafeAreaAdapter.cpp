/*
 * Turns the screen's safe area into anchors and sets them on the registered rectangles. Static
 * calls reach the current adapter through Check, change its list or its insets and then force a
 * Refresh, while the resize event asks for an unforced one. Refresh decides whether there is
 * anything to do, and Apply computes the anchors and the two offsets that callers can read.
 */
#include "core/ui/SafeAreaAdapter.h"

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"

namespace Orchardine
{

namespace
{
constexpr int PORTRAIT = 1; // the desktop never rotates
}

SafeAreaAdapter::SafeAreaAdapter(Platform::Canvas* canvas) : canvas(canvas)
{
    instance = this;
    resizeSubscription = Platform::Screen::resized.Subscribe([](int, int) { Refresh(); });
}

// The subscription has to end with the adapter. The shared pointer is cleared only if it still
// points here, so destroying an older adapter after a newer one was made leaves the newer in
// place.
SafeAreaAdapter::~SafeAreaAdapter()
{
    Platform::Screen::resized.Unsubscribe(resizeSubscription);
    if (instance == this) instance = nullptr;
}

bool SafeAreaAdapter::Check()
{
    if (instance) return true;
    Platform::Log::Warning(
        "[SafeAreaAdapter]: Not initialized. Make sure UIController exists in the scene and that "
        "InitPages has been called.");
    return false;
}

void SafeAreaAdapter::RegisterRectTransform(Platform::RectTransform* rect)
{
    if (!Check() || !rect) return;
    // A rectangle already in the list is not added twice, but is still fitted again.
    for (const auto& existing : instance->registeredTransforms)
        if (existing.Get() == rect) return Refresh(true);
    instance->registeredTransforms.emplace_back(rect);
    Refresh(true);
}

void SafeAreaAdapter::UnregisterRectTransform(Platform::RectTransform* rect)
{
    if (!Check()) return;
    std::erase_if(instance->registeredTransforms, [rect](const auto& ref) { return ref.Get() == rect; });
}

void SafeAreaAdapter::SetOffset(const std::string& key, float bottom, float top)
{
    if (!Check()) return;
    instance->extraOffsets[key] = {bottom, top};
    Refresh(true);
}

void SafeAreaAdapter::RemoveOffset(const std::string& key)
{
    if (!Check()) return;
    if (instance->extraOffsets.erase(key)) Refresh(true);
}

// Without `force` the anchors are recomputed only when the safe area or screen size differs from
// the last pass. Registrations and inset changes alter neither, so they must force it. The stored
// values start at -1, which lets the first call through.
void SafeAreaAdapter::Refresh(bool force)
{
    if (!Check()) return;
    SafeAreaAdapter& self = *instance;
    Platform::ScreenRect safe = Platform::Screen::SafeArea();
    glm::vec2 screen = Platform::Screen::Size();
    bool unchanged = safe.x == self.lastSafeArea.x && safe.y == self.lastSafeArea.y &&
                     safe.width == self.lastSafeArea.width && safe.height == self.lastSafeArea.height &&
                     screen == self.lastScreenSize && self.lastOrientation == PORTRAIT;
    if (unchanged && !force) return;
    self.lastSafeArea = safe;
    self.lastScreenSize = screen;
    self.lastOrientation = PORTRAIT;
    self.Apply();
}

void SafeAreaAdapter::Apply()
{
    Platform::ScreenRect safe = Platform::Screen::SafeArea();
    glm::vec2 screen = Platform::Screen::Size();
    if (screen.x <= 0 || screen.y <= 0) return;
    float bottom = 0, top = 0;
    // Insets under different keys add up, while setting a key again replaces its value.
    for (const auto& [key, offset] : extraOffsets)
    {
        bottom += offset.first;
        top += offset.second;
    }
    // On a 1000x2000 screen with a safe area at y 100, height 1800, and a bottom inset of 50, the
    // vertical anchors are 150/2000 = 0.075 and 1900/2000 = 0.95. With a canvas 1000 units high
    // the bottom offset is then 75 and the top offset 50.
    glm::vec2 anchorMin{safe.x / screen.x, (safe.y + bottom) / screen.y};
    glm::vec2 anchorMax{(safe.x + safe.width) / screen.x, (safe.y + safe.height - top) / screen.y};
    if (anchorMin.x < 0 || anchorMin.y < 0 || anchorMax.x < 0 || anchorMax.y < 0) return;
    const Platform::Canvas* units = canvas.Get();
    float height = units ? units->CanvasSize().y : screen.y;
    topOffset = (1.0f - anchorMax.y) * height;
    bottomOffset = anchorMin.y * height;
    // Dead references are dropped first because the loop below dereferences each one without a
    // test.
    std::erase_if(registeredTransforms, [](const auto& ref) { return !ref.IsAlive(); });
    for (const auto& ref : registeredTransforms)
        ref->SetAnchors(anchorMin, anchorMax);
}

} // namespace Orchardine
