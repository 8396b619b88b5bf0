/*
 * Drives the loading screen through weak references, each looked up at the moment of use, so that
 * a missing or destroyed part is skipped. Init prepares the canvas, the retry button and the bar;
 * the error methods then swap the bar for the button and back. OnLoadingFinished starts a single
 * fade, whose end is reported to GameLoading. LateUpdate refits the background when the canvas
 * size differs from the one last covered.
 */
#include "core/startup/ui/LoadingGraphicsBehavior.h"

#include "core/startup/GameLoading.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h" // Button.h needs it first
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Orchardine
{
using namespace Platform;

void LoadingGraphicsBehavior::Init(GameLoading& gameLoading)
{
    loading = &gameLoading;
    // An authored canvas wins; the one on this object is the fallback.
    if (!canvas) canvas = GetComponent<Canvas>();
    if (Canvas* own = canvas.Get())
        if (auto* scaler = own->GetComponent<CanvasScaler>()) scaler->SetFitToScreen(true);
    CoverScreen(); // again at the first frame when the canvas was not awake yet
    if (Button* button = retryButton.Get())
    {
        // Zero means not subscribed yet, so a repeated Init does not make one click retry twice.
        if (retrySubscription == 0)
            retrySubscription = button->OnClick().Subscribe([] { GameLoading::RetryConnection(); });
        button->GetGameObject().SetActive(false);
    }
    if (GameObject* bar = loadingBar.Get()) bar->SetActive(true);
    SetLoadingState(0.0f, DEFAULT_MESSAGE);
}

std::string LoadingGraphicsBehavior::FormatPercentage(float progress)
{
    // clamp lets NaN through and lround has no defined result for it, so non-finite progress reads
    // 0%. Otherwise 0.426 gives "43%" and 1.7 gives "100%".
    float shown = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
    return std::to_string(std::lround(shown * 100.0f)) + "%";
}

void LoadingGraphicsBehavior::SetLoadingState(float progress, const std::string& message)
{
    if (Image* fill = loadingBarFill.Get()) fill->SetFillAmount(std::isfinite(progress) ? progress : 0.0f);
    if (Text* percentage = percentageText.Get()) percentage->SetText(FormatPercentage(progress));
    if (Text* text = loadingText.Get()) text->SetText(message);
}

void LoadingGraphicsBehavior::ShowErrorMessage(const std::string& message)
{
    if (GameObject* bar = loadingBar.Get()) bar->SetActive(false);
    if (Button* button = retryButton.Get()) button->GetGameObject().SetActive(true);
    if (Text* text = loadingText.Get()) text->SetText(message);
}

void LoadingGraphicsBehavior::HideErrorMessage()
{
    // The fill and percentage keep their last progress; only the text goes back to the default.
    if (GameObject* bar = loadingBar.Get()) bar->SetActive(true);
    if (Button* button = retryButton.Get()) button->GetGameObject().SetActive(false);
    if (Text* text = loadingText.Get()) text->SetText(DEFAULT_MESSAGE);
}

void LoadingGraphicsBehavior::OnLoadingFinished()
{
    // The flag is never cleared, so a second call cannot start another fade or report to
    // GameLoading twice.
    if (fading) return;
    fading = true;
    StartRoutine(FadeOut());
}

Routine LoadingGraphicsBehavior::FadeOut()
{
    if (CanvasGroup* group = canvasGroup.Get())
    {
        // Fading from the current alpha avoids a jump: from 0.8, the value after 0.3 of the 0.6
        // seconds is 0.4.
        const float from = group->Alpha();
        const double start = Time::UnscaledTime();
        for (double elapsed = 0; elapsed < FADE_DURATION; elapsed = Time::UnscaledTime() - start)
        {
            group->SetAlpha(from * (1.0f - float(elapsed / FADE_DURATION)));
            co_await NextFrame();
            // The group may be destroyed during the wait, so the pointer is fetched anew after
            // each frame.
            if (!(group = canvasGroup.Get())) break;
        }
        // The last step inside the loop can stop just above zero; this sets the exact end value.
        if (group) group->SetAlpha(0.0f);
    }
    // Reached without a canvas group too; the report then comes at once, with no fade.
    GameLoading::OnLoadingFinished();
}

void LoadingGraphicsBehavior::LateUpdate()
{
    // A window resized during start-up keeps a covered background.
    if (Canvas* own = canvas.Get(); own && own->CanvasSize() != coveredCanvasSize) CoverScreen();
}

void LoadingGraphicsBehavior::CoverScreen()
{
    Canvas* own = canvas.Get();
    if (!own) return;
    glm::vec2 area = own->CanvasSize();
    // Recorded ahead of the checks below, so LateUpdate tries again only after the canvas size
    // changes.
    coveredCanvasSize = area;
    Image* background = backgroundImage.Get();
    if (!background || !background->GetSprite()) return;
    float aspect = background->GetSprite()->Aspect();
    if (area.x <= 0 || area.y <= 0 || aspect <= 0) return;
    // The side that would fall short is matched and the other overflows. On a 1920 by 1080 canvas
    // a picture of aspect 1.5 becomes 1920 by 1280, with 100 units hanging over at the top and
    // bottom.
    glm::vec2 size =
        area.x / area.y > aspect ? glm::vec2(area.x, area.x / aspect) : glm::vec2(area.y * aspect, area.y);
    RectTransform& rect = background->GetRectTransform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    rect.SetSizeDelta(size);
}

} // namespace Orchardine
