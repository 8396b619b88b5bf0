// Cost of the interface canvas per frame: laying out, placing and filling the screen pass for a
// busy page (a scrolling map of level buttons with labels, a header with a coin counter and a row
// of power-up buttons), and one ray cast of the pointer through it.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/Screen.h"
#include "platform/render/SpriteRegistry.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Font.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace Orchardine::Platform;

namespace
{
constexpr int LEVEL_BUTTONS = 60;

// Both anchors are the same point, so the rectangle does not grow with its parent and the size
// delta is its whole size.
RectTransform* Node(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position,
                    glm::vec2 size)
{
    GameObject* object = GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

// Fills the parent with centred text. The zero size given to Node does not matter, because Stretch
// then ties the rectangle to the parent's edges.
Text* Label(RectTransform& parent, const std::string& value, float size)
{
    RectTransform* rect = Node(parent.GetTransform(), "label", {0.5f, 0.5f}, {0, 0}, {0, 0});
    rect->Stretch();
    auto* text = rect->GetGameObject().AddComponent<Text>();
    text->SetFontSize(size);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetText(value);
    // The label covers its whole button, so as a ray cast target it would be hit along with the
    // button's own image.
    text->SetRaycastTarget(false);
    return text;
}

// Builds the page anew for each run of a benchmark. The library calls SetUp and TearDown outside
// the timed loop, also for the trial runs by which it picks the iteration count. The page has 135
// graphics: 1 on the map view, 120 for the 60 level buttons and their labels, 2 in the header and
// 12 in the footer (button, badge and amount, four times).
class CanvasPage : public benchmark::Fixture
{
public:
    void SetUp(benchmark::State& state) override
    {
        Log::SetConsoleEnabled(false);
        EngineSettings settings;
        settings.manualClock = true;
        engine = std::make_unique<Engine>(settings);
        Screen::SetSize(1080, 2340);
        std::string error;
        // Label names no font, so its texts rely on this default being set before the page is
        // built.
        Font::SetDefault(
            Font::Load(std::string(ORCHARDINE_SOURCE_DIR) + "/assets/fonts/Quicksand-Bold.ttf", &error));
        // The skip does not leave SetUp. The rest of the page is still built, and the benchmark's
        // timed loop then makes no passes.
        if (!Font::Default()) state.SkipWithError(error.c_str());
        // 64 x 64 pixels of 4 bytes, all 255: an opaque white square. The name "Coins" must match
        // the sprite tag in the header's text.
        std::vector<std::uint8_t> pixels(64 * 64 * 4, 255);
        SpriteRegistry::Register(std::make_shared<const Sprite>(
            "Coins", Texture::FromRgba(64, 64, pixels, "coins"), PixelRect{0, 0, 64, 64}));

        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>();
        root->AddComponent<GraphicRaycaster>();
        Transform& canvas = root->GetTransform();

        // The map: a masked scroll view whose content is a column of level buttons.
        RectTransform* view = Node(canvas, "map", {0.5f, 0.5f}, {0, 0}, {0, 0});
        view->Stretch(0, 300, 0, 250);
        view->GetGameObject().AddComponent<Image>()->SetColor(Color::Clear());
        view->GetGameObject().AddComponent<RectMask2D>();
        auto* scroll = view->GetGameObject().AddComponent<ScrollRect>();
        RectTransform* content = Node(view->GetTransform(), "content", {0.5f, 1}, {0, 0}, {900, 0});
        // With the pivot on the top edge the content keeps its top in place and grows downwards as
        // its height is set.
        content->SetPivot({0.5f, 1});
        auto* column = content->GetGameObject().AddComponent<VerticalLayoutGroup>();
        column->SetSpacing(40);
        // The column only places the buttons and leaves them their own 220 height. The fitter then
        // sizes the content from the column: 60 * 220 + 59 * 40 = 15560 units before any padding,
        // far more than the 2340 high screen, so most of the map lies outside the mask.
        column->SetChildControlHeight(false);
        column->SetChildForceExpandHeight(false);
        content->GetGameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        scroll->SetContent(content);
        for (int i = 0; i < LEVEL_BUTTONS; ++i)
        {
            RectTransform* button = Node(content->GetTransform(), "level", {0.5f, 0.5f}, {0, 0}, {220, 220});
            button->GetGameObject().AddComponent<Image>();
            button->GetGameObject().AddComponent<Button>();
            Label(*button, std::to_string(i + 1), 80);
        }

        // Header: coins with an inline icon; footer: a row of four power-up buttons with badges.
        RectTransform* header = Node(canvas, "header", {0.5f, 1}, {0, -120}, {1000, 180});
        header->GetGameObject().AddComponent<Image>();
        coins = Label(*header, "<sprite name=Coins> 1250", 70);
        RectTransform* footer = Node(canvas, "footer", {0.5f, 0}, {0, 150}, {1000, 240});
        auto* row = footer->GetGameObject().AddComponent<HorizontalLayoutGroup>();
        // Four buttons of 200 with three gaps of 30 take 890 of the footer's 1000 units.
        row->SetSpacing(30);
        for (int i = 0; i < 4; ++i)
        {
            RectTransform* powerUp =
                Node(footer->GetTransform(), "powerUp", {0.5f, 0.5f}, {0, 0}, {200, 200});
            powerUp->GetGameObject().AddComponent<Image>();
            powerUp->GetGameObject().AddComponent<Button>();
            // Anchored to the button's top right corner and moved 20 units inwards on both axes.
            RectTransform* badge = Node(powerUp->GetTransform(), "badge", {1, 1}, {-20, -20}, {70, 70});
            badge->GetGameObject().AddComponent<Image>()->SetType(Image::Type::Filled);
            std::string amount = "x";
            amount += std::to_string(i + 1);
            Label(*badge, amount, 40);
        }
        // Runs outside the timed loops, so that whatever a new page does in its first frames stays
        // out of the measurements.
        engine->RunFrames(2);
    }

    void TearDown(benchmark::State&) override
    {
        // The engine goes first, while the font and the sprite its page uses are still registered.
        engine.reset();
        Font::SetDefault(nullptr);
        SpriteRegistry::Clear();
    }

    std::unique_ptr<Engine> engine;
    // Belongs to the page, so it is valid only between SetUp and TearDown.
    Text* coins = nullptr;
};
} // namespace

BENCHMARK_F(CanvasPage, FillScreenPass)(benchmark::State& state)
{
    RenderQueue queue;
    size_t quads = 0;
    for (auto _ : state)
    {
        // One queue serves all passes. It is emptied before each fill, so that the quads counter
        // stands for a single pass and not for a growing sum.
        queue.Clear();
        CanvasRenderer::Fill(queue);
        quads = queue.Quads().size();
        benchmark::DoNotOptimize(queue.Quads().data());
    }
    state.counters["quads"] = double(quads);
    state.counters["graphics"] = double(CanvasRenderer::GraphicsInDrawingOrder().size());
}

BENCHMARK_F(CanvasPage, FillWithChangingCounter)(benchmark::State& state)
{
    RenderQueue queue;
    int value = 0;
    for (auto _ : state)
    {
        // The number runs from 1000 to 9999 and then starts again at 1000 (pass 9000), so the text
        // changes on each pass but keeps four digits, and the amount of text to lay out stays the
        // same.
        coins->SetText("<sprite name=Coins> " + std::to_string(1000 + (value++ % 9000)));
        queue.Clear();
        CanvasRenderer::Fill(queue);
        benchmark::DoNotOptimize(queue.Quads().data());
    }
}

BENCHMARK_F(CanvasPage, RaycastPointer)(benchmark::State& state)
{
    // The point is the middle of the 1080 wide screen and close to half its height, inside the
    // map. Using the size of the result keeps the call from being optimised away.
    for (auto _ : state)
        benchmark::DoNotOptimize(CanvasRenderer::Raycast({540, 1200}).size());
}

BENCHMARK_MAIN();
