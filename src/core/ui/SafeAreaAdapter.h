#pragma once

#include "platform/core/WeakRef.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"

#include <glm/vec2.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Orchardine
{
namespace Platform
{
class RectTransform;
}

// Keeps the registered interface rectangles inside the screen's safe area, less any extra insets
// (a banner, for example), and fits them again after every resize of the screen. Created by
// UIController::InitPages.
class SafeAreaAdapter
{
public:
    // The top and bottom offsets are reported in the units of `canvas` (screen pixels without one).
    explicit SafeAreaAdapter(Platform::Canvas* canvas);
    ~SafeAreaAdapter();
    SafeAreaAdapter(const SafeAreaAdapter&) = delete;
    SafeAreaAdapter& operator=(const SafeAreaAdapter&) = delete;

    static void RegisterRectTransform(Platform::RectTransform* rect);
    static void UnregisterRectTransform(Platform::RectTransform* rect);
    static void SetOffset(const std::string& key, float bottom, float top);
    static void RemoveOffset(const std::string& key);
    static void Refresh(bool force = false);
    static float GetTopOffset() { return instance ? instance->topOffset : 0.0f; }
    static float GetBottomOffset() { return instance ? instance->bottomOffset : 0.0f; }

private:
    static bool Check();
    void Apply();

    static inline SafeAreaAdapter* instance = nullptr;
    Platform::WeakRef<Platform::Canvas> canvas;
    int resizeSubscription = 0;
    std::vector<Platform::WeakRef<Platform::RectTransform>> registeredTransforms;
    std::map<std::string, std::pair<float, float>> extraOffsets; // key -> (bottom, top) pixels
    Platform::ScreenRect lastSafeArea{-1, -1, -1, -1};
    glm::vec2 lastScreenSize{-1, -1};
    int lastOrientation = -1;
    float topOffset = 0;
    float bottomOffset = 0;
};

} // namespace Orchardine
