/*
 * Keeps the register of interface pages and runs their opening and closing. Init collects the
 * pages under the controller and InitPages prepares them; a page known only as a template is
 * created when GetPage first asks for it. Showing and hiding start with the page's own OnShow and
 * OnHide, while OnPageOpened and OnPageClosed do the bookkeeping: events, popup sets, time scale
 * and stored callbacks. The static methods share the one current controller, so Init has to run
 * before they are of use.
 */
#include "core/ui/UIController.h"

#include "core/ui/SafeAreaAdapter.h"
#include "core/ui/TypeName.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"

#include <glm/glm.hpp>

#include <algorithm>

namespace Orchardine
{
using Platform::Log;

Platform::Event<UIPage&, std::type_index> UIController::PageOpened;
Platform::Event<UIPage&, std::type_index> UIController::PageClosed;
Platform::Event<UIPage&> UIController::PopupOpened;
Platform::Event<UIPage&> UIController::PopupClosed;

namespace
{
const char* NOT_INITIALIZED =
    "[UIController]: Controller is not initialized. Make sure the component exists in the "
    "scene and that the Init and InitPages methods have been called!";
const char* NULL_PAGE = "[UIController]: Provided page reference cannot be null!";

// A page may have no raycaster, in which case there is nothing to switch.
void SetRaycaster(UIPage& page, bool enabled)
{
    if (Platform::GraphicRaycaster* raycaster = page.GraphicRaycaster()) raycaster->SetEnabled(enabled);
}
} // namespace

UIController::UIController() = default;
UIController::~UIController() = default;

bool UIController::CheckController()
{
    if (uiController) return true;
    Log::Error(NOT_INITIALIZED);
    return false;
}

// Makes this controller the current one and rebuilds the register from scratch, so a repeated call
// does not leave old entries behind. Only direct children are looked at, and those without a page
// are passed over.
void UIController::Init()
{
    uiController = this;
    mainCanvas = GetGameObject().GetComponent<Platform::Canvas>();
    canvasScaler = GetGameObject().GetComponent<Platform::CanvasScaler>();
    mainCamera = Platform::Camera::Main();
    if (Platform::CanvasScaler* scaler = canvasScaler.Get())
        scaler->SetMatchWidthOrHeight(Platform::CanvasScaler::FittingMatch(Platform::Screen::Size()));

    popupWindows.clear();
    pausePopups.clear();
    pages.clear();
    pagesLink.clear();
    for (Platform::Transform* child : GetTransform().Children())
    {
        UIPage* page = child->GetGameObject().GetComponent<UIPage>();
        if (!page) continue;
        page->CacheComponents();
        // The first page of a type wins. A duplicate stays out of both the map and the list, so
        // InitPages does not prepare it.
        if (pagesLink.count(page->PageType()))
        {
            Log::Warning(
                "[UI Controller] Page " + TypeName(page->PageType()) +
                " is already added to the UIController. Please remove the duplicate object to resolve this "
                "issue.");
            continue;
        }
        Register(*page);
    }
    cachedPages.Init(*this);
}

// The map serves lookups by type and the list keeps the order of registration. A page has to be in
// both or in neither, so removal must touch both as well.
void UIController::Register(UIPage& page)
{
    pagesLink[page.PageType()] = &page;
    pages.push_back(&page);
}

void UIController::InitPages()
{
    glm::vec2 screen = Platform::Screen::Size();
    glm::vec2 reference = canvasScaler ? canvasScaler->ReferenceResolution() : glm::vec2(1080.0f, 1920.0f);
    // Takes the smaller of the two screen-to-reference ratios, so the whole reference area fits.
    // With a 1080x1920 reference, a 1920x1080 screen is relatively wider and gives 1080 / 1920 =
    // 0.5625, while 1080x2400 gives 1080 / 1080 = 1. A screen without area leaves the factor as it
    // was.
    if (screen.x > 0 && screen.y > 0)
        scaleFactor = screen.x / screen.y <= reference.x / reference.y ? screen.x / reference.x
                                                                       : screen.y / reference.y;
    notchSafeArea =
        std::make_unique<SafeAreaAdapter>(glm::vec2(screen.x / scaleFactor, screen.y / scaleFactor));
    for (UIPage* page : pages)
    {
        page->PreparePage();
        page->Init();
    }
}

void UIController::ShowPage(UIPage* page)
{
    if (!CheckController()) return;
    if (!page) return Log::Error(NULL_PAGE);
    if (page->IsPageDisplayed()) return;
    // HidePage switches the raycaster off, so it has to be switched on again for each showing.
    SetRaycaster(*page, true);
    page->OnShow();
    page->EnableCanvas();
}

UIPage* UIController::ShowPage(std::type_index type)
{
    UIPage* page = GetPage(type);
    if (page) ShowPage(page);
    return page;
}

// Looks among the registered pages first and falls back to the templates, so asking for a page can
// create it. The result is null, with an error logged, when the type is neither registered nor
// linked as a template.
UIPage* UIController::GetPage(std::type_index type)
{
    if (!CheckController()) return nullptr;
    auto it = uiController->pagesLink.find(type);
    if (it != uiController->pagesLink.end()) return it->second;
    if (!uiController->cachedPages.Find(type))
    {
        Log::Error(
            "[UIController]: Page " + TypeName(type) +
            " not found in the scene and not linked as a cached page. Ensure it's instantiated or registered "
            "before showing.");
        return nullptr;
    }
    return uiController->CreateCachedPage(type);
}

// Creates nothing and logs nothing; a page still waiting as a template counts as absent.
bool UIController::HasPage(std::type_index type)
{
    return uiController && uiController->pagesLink.count(type) != 0;
}

// Builds a page from its template and puts it through the same steps as a scene page: caching its
// components, PreparePage, then Init. It is registered last, so a failure on the way leaves the
// register unchanged.
UIPage* UIController::CreateCachedPage(std::type_index type)
{
    const PageData* data = cachedPages.Find(type);
    if (!data)
    {
        Log::Error(
            "[UIController]: Cached page " + TypeName(type) +
            " was not found. Initialize the UIController with the page template linked in its cached pages.");
        return nullptr;
    }
    if (!data->pageTemplate.IsValid())
    {
        Log::Error("[UIController]: Cached page " + TypeName(type) +
                   " is registered, but its template reference is missing.");
        return nullptr;
    }
    Platform::GameObject* object = data->pageTemplate.Instantiate(&GetTransform());
    UIPage* page = object->GetComponent<UIPage>();
    if (!page)
    {
        Log::Error("[UIController]: Cached page " + TypeName(type) + " template carries no page.");
        // The object has already been instantiated, so it must be destroyed here or it would stay
        // under the controller with nothing referring to it.
        Platform::GameObject::Destroy(object);
        return nullptr;
    }
    page->CacheComponents();
    if (data->sortingOrder != 0)
    {
        Platform::WeakRef<Platform::Canvas> canvas(page->Canvas());
        int order = data->sortingOrder;
        auto apply = [canvas, order]() -> Platform::Routine
        {
            co_await Platform::NextFrame();
            if (Platform::Canvas* c = canvas.Get())
            {
                c->SetOverrideSorting(true);
                c->SetSortingOrder(order);
            }
        };
        StartRoutine(apply());
    }
    page->PreparePage();
    page->Init();
    // This mark is what lets OnPageClosed consider destroying the page; pages found in the scene
    // by Init are not marked here.
    page->MarkAsCached();
    Register(*page);
    return page;
}

// Starts the closing and leaves the rest to OnPageClosed. When there is nothing to close, because
// the controller or page is null or the page is not displayed, the callback runs immediately, so a
// caller waiting for it is not left hanging.
void UIController::HidePage(UIPage* page, SimpleCallback onPageClosed)
{
    if (!uiController || !page)
    {
        Log::Error(!uiController ? NOT_INITIALIZED : NULL_PAGE);
        if (onPageClosed) onPageClosed();
        return;
    }
    if (!page->IsPageDisplayed())
    {
        if (onPageClosed) onPageClosed();
        return;
    }
    // The callback is stored before OnHide because a page may finish closing within that call, and
    // OnPageClosed then looks for it here.
    uiController->pageClosedCallbacks[page] = std::move(onPageClosed);
    // From here on the closing page no longer takes the pointer, even if its hiding takes time.
    SetRaycaster(*page, false);
    page->OnHide();
}

// Searches the registered pages directly instead of through GetPage, which could create a page
// just to hide it.
void UIController::HidePage(std::type_index type, SimpleCallback onPageClosed)
{
    if (!CheckController())
    {
        if (onPageClosed) onPageClosed();
        return;
    }
    auto it = uiController->pagesLink.find(type);
    if (it == uiController->pagesLink.end())
    {
        Log::Error("[UIController]: Page type " + TypeName(type) + " was not found in the registered pages!");
        if (onPageClosed) onPageClosed();
        return;
    }
    HidePage(it->second, std::move(onPageClosed));
}

// Closes a displayed page at once by skipping OnHide and going straight to OnPageClosed. The
// closing events and any stored callback still run.
void UIController::DisablePage(std::type_index type)
{
    if (!CheckController()) return;
    auto it = uiController->pagesLink.find(type);
    if (it == uiController->pagesLink.end())
        return Log::Error("[UIController]: Page type " + TypeName(type) +
                          " was not found in the registered pages!");
    if (it->second->IsPageDisplayed()) OnPageClosed(*it->second);
}

// The general event goes out for any page, even without a controller; the popup part needs one. A
// popup already in the set is not counted or announced a second time.
void UIController::OnPageOpened(UIPage& page)
{
    PageOpened.Invoke(page, page.PageType());
    if (!uiController || !page.IsPopup()) return;
    if (!uiController->popupWindows.insert(&page).second) return;
    if (page.IsPausePopup())
    {
        // Pause popups are listed even when pausing is switched off, so the queries about them
        // still answer; the setting governs only the time scale.
        uiController->pausePopups.push_back(&page);
        if (uiController->usePausePopups) Platform::Time::SetTimeScale(0.0f);
    }
    PopupOpened.Invoke(page);
}

// Finishes a closing in a fixed order: canvas off, general event, popup bookkeeping, the stored
// callback, and last the removal of a page made from a template. The page object must outlive the
// listeners and the callback, so its destruction comes at the end.
void UIController::OnPageClosed(UIPage& page)
{
    page.DisableCanvas();
    PageClosed.Invoke(page, page.PageType());
    if (!uiController) return;
    UIController& controller = *uiController;
    if (page.IsPopup() && controller.popupWindows.erase(&page))
    {
        if (page.IsPausePopup())
        {
            std::erase(controller.pausePopups, &page);
            // Time resumes only with the last pause popup. With two open, closing one leaves the
            // list non-empty and the scale at 0.
            if (controller.pausePopups.empty() && controller.usePausePopups)
                Platform::Time::SetTimeScale(1.0f);
        }
        PopupClosed.Invoke(page);
    }
    if (auto it = controller.pageClosedCallbacks.find(&page); it != controller.pageClosedCallbacks.end())
    {
        // The callback is moved out and its entry erased before it runs, since it may hide pages
        // itself and so change this map.
        SimpleCallback callback = std::move(it->second);
        controller.pageClosedCallbacks.erase(it);
        if (callback) callback();
    }
    if (page.IsCached())
    {
        const PageData* data = controller.cachedPages.Find(page.PageType());
        if (data && data->autoDestroy)
        {
            // The page leaves the map and the list before it is destroyed, so neither keeps a
            // dangling pointer and the next GetPage builds a new one from the template.
            controller.pagesLink.erase(page.PageType());
            std::erase(controller.pages, &page);
            Platform::GameObject::Destroy(&page.GetGameObject());
        }
    }
}

// Unloads the displayed pages directly: each gets OnUnload while it still counts as displayed and
// is then switched off. OnHide and OnPageClosed are not called from here.
void UIController::ResetPages()
{
    if (!uiController) return;
    for (UIPage* page : uiController->pages)
    {
        if (!page->IsPageDisplayed()) continue;
        page->OnUnload();
        page->SetPageState(false);
    }
}

// System popups are counted apart from page popups, so the answer can be true even without a
// controller.
bool UIController::IsPopupOpened()
{
    return !systemPopups.empty() || (uiController && !uiController->popupWindows.empty());
}

void UIController::SetSystemPopupShown(const Platform::Component& popup, bool shown)
{
    if (shown)
        systemPopups.insert(&popup);
    else
        systemPopups.erase(&popup);
}
bool UIController::IsPausePopupOpened()
{
    return uiController && !uiController->pausePopups.empty();
}

// The static empty list gives the returned reference something to refer to when there is no
// controller. With one, the reference is to the live list, which grows and shrinks as template
// pages come and go, so opening or closing pages while iterating over it can invalidate the
// iteration.
const std::vector<UIPage*>& UIController::Pages()
{
    static const std::vector<UIPage*> none;
    return uiController ? uiController->pages : none;
}

const std::vector<UIPage*>& UIController::PausePopups()
{
    static const std::vector<UIPage*> none;
    return uiController ? uiController->pausePopups : none;
}

// Gives the screen point for a world position, first bringing points behind the camera to the
// front. Without any camera the world point is returned unprojected.
glm::vec3 UIController::FixUIElementToWorld(const glm::vec3& target, const glm::vec3& offset)
{
    glm::vec3 point = target + offset;
    Platform::Camera* camera = mainCamera.Get();
    if (!camera) camera = Platform::Camera::Main();
    if (!camera) return point;
    glm::vec3 forward = camera->Forward();
    glm::vec3 position = camera->GetTransform().Position();
    // Signed distance from the plane one unit ahead of the camera; a negative one is cancelled by
    // moving the point along the view direction. With the camera at the origin looking along (0,
    // 0, 1), the point (2, 1, -3) gives d = -4 and becomes (2, 1, 1).
    float d = glm::dot(forward, point - (position + forward));
    if (d < 0) point -= d * forward;
    return camera->WorldToScreenPoint(point);
}

void UIController::OnDestroy()
{
    // A controller that has already been replaced must not tear down the state its successor
    // shares.
    if (uiController != this) return;
    uiController = nullptr;
    notchSafeArea.reset();
    // The events are static and outlive the controller, so their listeners are dropped here and
    // have to subscribe again for the next one.
    PageOpened.Clear();
    PageClosed.Clear();
    PopupOpened.Clear();
    PopupClosed.Clear();
    // A pause popup may still have been open, and nothing else here would set time running again.
    if (usePausePopups) Platform::Time::SetTimeScale(1.0f);
}

} // namespace Orchardine
