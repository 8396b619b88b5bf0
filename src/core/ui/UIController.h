#pragma once

#include "core/runtime/Callbacks.h"
#include "core/ui/CachedPages.h"
#include "core/ui/UIPage.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/WeakRef.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <set>
#include <typeindex>
#include <vector>

namespace Orchardine
{
namespace Platform
{
class Camera;
class Canvas;
class CanvasScaler;
} // namespace Platform

class SafeAreaAdapter;

// Registers the pages (its direct children) and shows and hides them by type. Popups count while
// open (and so do the system's own popups outside the pages); pause popups also freeze the game's
// time.
class UIController : public Platform::Component
{
public:
    CachedPages cachedPages;
    bool usePausePopups = true;

    UIController();
    ~UIController() override;

    static UIController* Instance() { return uiController; }

    void Init();
    void InitPages();

    template <class T> static T* ShowPage() { return static_cast<T*>(ShowPage(std::type_index(typeid(T)))); }
    static void ShowPage(UIPage* page);
    template <class T> static void HidePage(SimpleCallback onPageClosed = nullptr)
    {
        HidePage(std::type_index(typeid(T)), std::move(onPageClosed));
    }
    static void HidePage(UIPage* page, SimpleCallback onPageClosed = nullptr);
    template <class T> static void DisablePage() { DisablePage(std::type_index(typeid(T))); }
    template <class T> static T* GetPage() { return static_cast<T*>(GetPage(std::type_index(typeid(T)))); }
    template <class T> static bool HasPage() { return HasPage(std::type_index(typeid(T))); }
    static void ResetPages();

    static UIPage* ShowPage(std::type_index type);
    static void HidePage(std::type_index type, SimpleCallback onPageClosed);
    static void DisablePage(std::type_index type);
    static UIPage* GetPage(std::type_index type);
    static bool HasPage(std::type_index type);

    static void OnPageOpened(UIPage& page);
    static void OnPageClosed(UIPage& page);

    // A page popup or a system popup is open: the board takes no input and the countdown waits.
    static bool IsPopupOpened();
    // A popup outside the page framework (the network-loss popup, which outlives the game scene)
    // was shown or hidden; it counts as an open popup while shown.
    static void SetSystemPopupShown(const Platform::Component& popup, bool shown);
    static bool IsPausePopupOpened();
    static const std::vector<UIPage*>& Pages();
    static const std::vector<UIPage*>& PausePopups();
    static Platform::Canvas* MainCanvas() { return mainCanvas.Get(); }
    static Platform::CanvasScaler* CanvasScaler() { return canvasScaler.Get(); }
    static float ScaleFactor() { return scaleFactor; }
    static Platform::Camera* MainCamera() { return mainCamera.Get(); }

    // The screen position (pixels) of a world point, kept in front of the camera.
    static glm::vec3 FixUIElementToWorld(const glm::vec3& target, const glm::vec3& offset);

    static Platform::Event<UIPage&, std::type_index> PageOpened;
    static Platform::Event<UIPage&, std::type_index> PageClosed;
    static Platform::Event<UIPage&> PopupOpened;
    static Platform::Event<UIPage&> PopupClosed;

protected:
    void OnDestroy() override;

private:
    static bool CheckController();
    UIPage* CreateCachedPage(std::type_index type);
    void Register(UIPage& page);

    static inline UIController* uiController = nullptr;
    static inline Platform::WeakRef<Platform::Canvas> mainCanvas;
    static inline Platform::WeakRef<Platform::CanvasScaler> canvasScaler;
    static inline float scaleFactor = 1.0f;
    static inline Platform::WeakRef<Platform::Camera> mainCamera;
    static inline std::set<const Platform::Component*> systemPopups;

    std::vector<UIPage*> pages;
    std::map<std::type_index, UIPage*> pagesLink;
    std::set<UIPage*> popupWindows;
    std::vector<UIPage*> pausePopups;
    std::map<UIPage*, SimpleCallback> pageClosedCallbacks;
    std::unique_ptr<SafeAreaAdapter> notchSafeArea;
};

} // namespace Orchardine
