/*
 * Paints the interface's buttons, panels, icons, bars and map nodes from signed distance functions
 * and saves each one through the SpriteContext. A shape function returns a distance that is
 * negative inside, a paint function or plain colour fills it, and later draws cover earlier ones.
 * Panels, badges and the gear are built on a separate body canvas first, so that one shadow can be
 * taken from the whole silhouette and laid beneath it. Emoji come from the context's font; one
 * that cannot be rendered adds a line to context.errors and the remaining sprites are still made.
 */
#include "SpriteBook.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orchardine::Tools
{

namespace
{

constexpr float PI = std::numbers::pi_v<float>;

// `name` becomes part of the file name; the three colours are 0xRRGGBB values for Hex.
struct ButtonColours
{
    const char* name;
    unsigned top, bottom, side;
};

void DrawButtons(SpriteContext& context)
{
    const ButtonColours colours[] = {
        {"green", 0x8EDC66, 0x4DA63A, 0x377A29},  {"blue", 0x74C6F6, 0x3A8ED8, 0x2A66A0},
        {"orange", 0xFFC760, 0xF08C2A, 0xB3611A}, {"red", 0xFF8F7E, 0xDF4A3D, 0xA3322A},
        {"purple", 0xC7A1F2, 0x8D5DD5, 0x6642A3}, {"grey", 0xDADDE2, 0xA5ACB5, 0x7C838C},
    };
    for (const auto& c : colours)
    {
        Canvas button(420, 160);
        Shapes::RaisedBlock(button, 210, 72, 196, 60, 54, 10, Hex(c.top), Hex(c.bottom), Hex(c.side), 0.35f);
        // A soft gloss over the upper half.
        button.Draw(
            [](float x, float y)
            {
                // The gloss box spans y 22 to 74. Intersecting it with a second box, rounded like
                // the button, keeps the gloss from spilling over the button's corners.
                return Sdf::Intersect(Sdf::RoundedBox(x, y, 210, 48, 172, 26, 26),
                                      Sdf::RoundedBox(x, y, 210, 72, 190, 56, 50));
            },
            [](float, float y, float) {
                // Opacity falls from 0.28 at y = 22 through 0.14 at y = 48 to nothing at y = 74,
                // so the gloss has no visible lower edge.
                return Rgba{1, 1, 1, 0.28f * std::clamp(1.0f - (y - 22) / 52.0f, 0.0f, 1.0f)};
            });
        context.Save(button, std::string("ui/button_") + c.name + ".png");
    }
}

void DrawPanel(SpriteContext& context, const std::string& name, int w, int h)
{
    Canvas panel(w, h);
    // For 900 x 1100 this gives a centre of (450, 544) and half sizes of 426 and 520, so the face
    // spans x 24 to 876 and y 24 to 1064. The space left around it is for the shadow, with more at
    // the bottom.
    float cx = w / 2.0f, cy = h / 2.0f - 6, hw = w / 2.0f - 24, hh = h / 2.0f - 30, r = 64;
    Canvas body(w, h);
    // The same shape 10 pixels lower. The face drawn next hides all but a strip along the bottom,
    // which reads as the panel's thickness.
    body.Draw([=](float x, float y) { return Sdf::RoundedBox(x, y, cx, cy + 10, hw, hh, r); }, Hex(0xD8BC8A));
    // The blend runs from 0 at the face's top edge, cy - hh, to 1 at its bottom edge.
    body.Draw([=](float x, float y) { return Sdf::RoundedBox(x, y, cx, cy, hw, hh, r); },
              [=](float, float y, float)
              { return Mix(Hex(0xFFFAEE), Hex(0xF5E7CC), (y - (cy - hh)) / (2 * hh)); });
    // Inset by 14 on every side with the corner radius reduced by the same 14, from 64 to 50,
    // which keeps the line parallel to the edge round the corners.
    body.Draw([=](float x, float y)
              { return Sdf::Ring(Sdf::RoundedBox(x, y, cx, cy, hw - 14, hh - 14, r - 14), 4.0f); },
              WithAlpha(Hex(0xE6CFA4), 0.9f));
    // The shadow is taken once body is complete and goes down before it; the other way round it
    // would darken the face.
    panel.Blit(body.Shadow(14, Rgba{0.1f, 0.06f, 0.02f, 0.35f}, 0, 12), 0, 0);
    panel.Blit(body, 0, 0);
    context.Save(panel, "ui/" + name + ".png");
}

void SaveEmoji(SpriteContext& context, char32_t codepoint, const std::string& path)
{
    // On failure no file is written, and the error line starts with the sprite's path to show
    // which one is absent.
    std::string error;
    auto picture = context.emoji.Emoji(codepoint, 136, error);
    if (!picture)
        context.errors.push_back(path + ": " + error);
    else
        context.Save(*picture, path);
}

// A round coloured badge with a light rim, as the base of an icon.
Canvas Badge(int size, unsigned top, unsigned bottom)
{
    Canvas badge(size, size);
    // The margin is 8 pixels at every size: 160 gives a radius of 72 and 64 gives 24. The darker
    // disc drawn 4 lower as the badge's lip uses up half of the margin at the bottom.
    float c = size / 2.0f, r = size / 2.0f - 8;
    Canvas body(size, size);
    body.Draw([=](float x, float y) { return Sdf::Circle(x, y, c, c + 4, r); },
              Mix(Hex(bottom), Hex(0x000000), 0.3f));
    // Covers the dark disc except for a crescent at the bottom.
    body.Draw([=](float x, float y) { return Sdf::Circle(x, y, c, c, r); },
              [=](float, float y, float) { return Mix(Hex(top), Hex(bottom), (y - (c - r)) / (2 * r)); });
    // The rim is brightest at the top, at 0.8, and has faded out 1.6 radii further down: for size
    // 160 it runs from y = 8 to about y = 123.
    body.Draw([=](float x, float y) { return Sdf::Ring(Sdf::Circle(x, y, c, c, r - 3), 3.5f); },
              [=](float, float y, float) {
                  return Rgba{1, 1, 1, 0.8f * std::clamp(1.0f - (y - (c - r)) / (1.6f * r), 0.0f, 1.0f)};
              });
    badge.Blit(body.Shadow(3, Rgba{0, 0, 0, 0.3f}, 0, 3), 0, 0);
    badge.Blit(body, 0, 0);
    return badge;
}

// Draws a white symbol (with a faint dark edge below it) onto `canvas`.
void Symbol(Canvas& canvas, const Canvas::Distance& shape)
{
    // Sampling the shape at y - 2.5 moves it down by 2.5 pixels. It is drawn before the white
    // symbol, so just its lower edge stays visible.
    canvas.Draw([&](float x, float y) { return shape(x, y - 2.5f); }, Rgba{0.1f, 0.1f, 0.2f, 0.25f});
    canvas.Draw(shape, Rgba{1, 1, 1, 1});
}

float ArrowHead(float x, float y, float tipX, float tipY, float angle, float size)
{
    // A triangle pointing along `angle`, its tip at (tipX, tipY).
    float ux = std::cos(angle), uy = std::sin(angle);
    // The middle of the base, `size` behind the tip.
    float bx = tipX - ux * size, by = tipY - uy * size;
    // Perpendicular to the direction, three quarters of `size` to each side. With angle 0, size 26
    // and the tip at (126, 106), the base stands at x = 100 from y = 86.5 to 125.5.
    float px = -uy * size * 0.75f, py = ux * size * 0.75f;
    return Shapes::Polygon(x, y, {tipX, tipY, bx + px, by + py, bx - px, by - py});
}

void DrawPowerUps(SpriteContext& context)
{
    // The symbols are laid out as offsets from the centre c = 80 and have to fit within the
    // badge's radius of 72.
    const int size = 160;
    const float c = size / 2.0f;
    {
        Canvas icon = Badge(size, 0x69BCF5, 0x2F7DCF);
        // A curved arrow: round the right and the bottom, then back over the top to the left.
        Symbol(icon,
               [=](float x, float y)
               {
                   // With y pointing down, -PI / 2 is straight up and PI is left. What stays of
                   // the ring runs from the top, round the right and the bottom, to 0.8 PI on the
                   // lower left.
                   float angle = std::atan2(y - (c + 8), x - c);
                   float arc = Sdf::Ring(Sdf::Circle(x, y, c, c + 8, 30), 13);
                   // 1e3 stands for "far outside": the union with the head then ignores the ring
                   // at this angle.
                   float cut =
                       (angle > 0.8f * PI || angle < -0.5f * PI) ? 1e3f : arc; // open on the upper left
                   // The head's base is at x = c and y = c - 22, just where the ring is cut at its
                   // top, so the two join.
                   float head = ArrowHead(x, y, c - 30, c + 8 - 30, PI, 30);
                   return Sdf::Union(cut, head);
               });
        context.Save(icon, "ui/powerup_undo.png");
    }
    {
        Canvas icon = Badge(size, 0xBC95F2, 0x7C52CF);
        Symbol(icon,
               [=](float x, float y)
               {
                   // Two diagonals cross and stop at c + 22, short of the arrow heads.
                   float a = Sdf::Capsule(x, y, c - 40, c - 26, c + 22, c + 26, 7);
                   float b = Sdf::Capsule(x, y, c - 40, c + 26, c + 22, c - 26, 7);
                   float ha = ArrowHead(x, y, c + 46, c + 26, 0.0f, 26);
                   float hb = ArrowHead(x, y, c + 46, c - 26, 0.0f, 26);
                   // Short level pieces lead each diagonal into its head. The head's base is at c
                   // + 20, so a piece ending at c + 26 overlaps it and leaves no gap.
                   float la = Sdf::Capsule(x, y, c + 16, c + 26, c + 26, c + 26, 7);
                   float lb = Sdf::Capsule(x, y, c + 16, c - 26, c + 26, c - 26, 7);
                   return Sdf::Union(Sdf::Union(Sdf::Union(a, b), Sdf::Union(ha, hb)), Sdf::Union(la, lb));
               });
        context.Save(icon, "ui/powerup_shuffle.png");
    }
    {
        Canvas icon = Badge(size, 0xFFD866, 0xEE9E27);
        Symbol(icon,
               [=](float x, float y)
               {
                   float bulb = Sdf::Circle(x, y, c, c - 12, 29);
                   // Reaches from c + 10 to c + 34 and so overlaps the bulb, whose lowest point is
                   // c + 17.
                   float neck = Sdf::RoundedBox(x, y, c, c + 22, 15, 12, 4);
                   float glass = Sdf::Union(bulb, neck);
                   // The two bars start at c + 36 and c + 45, leaving thin gaps below the neck and
                   // between them that make them read as a screw base.
                   float base1 = Sdf::Capsule(x, y, c - 13, c + 40, c + 13, c + 40, 4);
                   float base2 = Sdf::Capsule(x, y, c - 8, c + 49, c + 8, c + 49, 4);
                   // A highlight cut into the glass.
                   float shine = Sdf::Ring(Sdf::Circle(x, y, c, c - 12, 17), 4);
                   float angle = std::atan2(y - (c - 12), x - c);
                   // Keeps the highlight to the upper left, about -171 to -99 degrees. Elsewhere
                   // the large distance makes Subtract remove nothing.
                   float shineArc = (angle > -0.95f * PI && angle < -0.55f * PI) ? shine : 1e3f;
                   return Sdf::Union(Sdf::Subtract(glass, shineArc), Sdf::Union(base1, base2));
               });
        context.Save(icon, "ui/powerup_hint.png");
    }
    {
        Canvas icon = Badge(size, 0x8EDC6E, 0x46A33A);
        Symbol(icon,
               [=](float x, float y)
               {
                   float slot = Sdf::Ring(Sdf::RoundedBox(x, y, c, c, 34, 34, 12), 9);
                   // The plus reaches 22 pixels from the centre, which leaves badge colour showing
                   // between it and the slot's outline.
                   float plusH = Sdf::Capsule(x, y, c - 16, c, c + 16, c, 6);
                   float plusV = Sdf::Capsule(x, y, c, c - 16, c, c + 16, 6);
                   return Sdf::Union(slot, Sdf::Union(plusH, plusV));
               });
        context.Save(icon, "ui/powerup_extra_slot.png");
    }
    // The plate behind a button's icon (tinted with the power-up's background colour).
    context.Save(Badge(180, 0xFFFBF2, 0xE9DCC3), "ui/powerup_plate.png");
    // A locked button's face; the lock and the level stand over it.
    context.Save(Badge(size, 0xDADDE2, 0xA5ACB5), "ui/powerup_locked.png");
    {
        // Laid over a button while its power-up works.
        Canvas busy(size, size);
        // The radius c - 8 is the one Badge uses for this size, so the veil lies exactly on the
        // button's face.
        busy.Draw([=](float x, float y) { return Sdf::Circle(x, y, c, c, c - 8); },
                  Rgba{0.08f, 0.06f, 0.12f, 0.5f});
        context.Save(busy, "ui/powerup_busy.png");
    }
    // The corner badges: the amount owned, or a plus when none is left to buy more.
    const int badge = 64;
    const float b = badge / 2.0f;
    context.Save(Badge(badge, 0xFF8F7E, 0xDF4A3D), "ui/powerup_badge.png");
    {
        Canvas plus = Badge(badge, 0x8EDC66, 0x4DA63A);
        Symbol(plus,
               [=](float x, float y)
               {
                   return Sdf::Union(Sdf::Capsule(x, y, b - 11, b, b + 11, b, 4.5f),
                                     Sdf::Capsule(x, y, b, b - 11, b, b + 11, 4.5f));
               });
        context.Save(plus, "ui/powerup_badge_plus.png");
    }
}

void DrawIcons(SpriteContext& context)
{
    SaveEmoji(context, 0x1FA99, "ui/coin.png");
    SaveEmoji(context, 0x2764, "ui/heart.png");
    SaveEmoji(context, 0x1F512, "ui/lock.png");
    SaveEmoji(context, 0x2B50, "ui/star.png");
    SaveEmoji(context, 0x1F50A, "ui/sound_on.png");
    SaveEmoji(context, 0x1F507, "ui/sound_off.png");
    SaveEmoji(context, 0x1F3B5, "ui/music_on.png");
    SaveEmoji(context, 0x1F4F3, "ui/vibration_on.png");
    SaveEmoji(context, 0x1F4F4, "ui/vibration_off.png");
    SaveEmoji(context, 0x1F3C6, "ui/trophy.png");
    SaveEmoji(context, 0x1F3AC, "ui/video.png");
    {
        // The music note struck through, for music switched off.
        std::string error;
        // Not done by SaveEmoji, because the picture is drawn over before it is saved. The
        // requested 136 matches the canvas below, so the note needs no offset.
        if (auto note = context.emoji.Emoji(0x1F3B5, 136, error))
        {
            Canvas off(136, 136);
            off.Blit(*note, 0, 0, 1.0f, 0.55f);
            // The white stroke is 3 pixels wider on each side than the red one that follows, which
            // leaves a border between the red and the note.
            off.Draw([](float x, float y) { return Sdf::Capsule(x, y, 26, 110, 110, 26, 10); },
                     Hex(0xFFFFFF));
            off.Draw([](float x, float y) { return Sdf::Capsule(x, y, 26, 110, 110, 26, 7); }, Hex(0xE0483C));
            context.Save(off, "ui/music_off.png");
        }
        else
            context.errors.push_back("ui/music_off.png: " + error);
    }
    {
        Canvas close = Badge(120, 0xFF8F7E, 0xD9453A);
        // The badge is 120 wide with its centre at 60, and the cross runs 18 to each side of it,
        // 42 to 78. These numbers are fixed and must change along with the badge size.
        Symbol(close,
               [](float x, float y) {
                   return Sdf::Union(Sdf::Capsule(x, y, 42, 42, 78, 78, 8),
                                     Sdf::Capsule(x, y, 42, 78, 78, 42, 8));
               });
        context.Save(close, "ui/close.png");
    }
    {
        Canvas gear(160, 160);
        auto shape = [](float x, float y)
        {
            const float c = 80;
            float d = Sdf::Circle(x, y, c, c, 46);
            float angle = std::atan2(y - c, x - c);
            // Eight teeth: a rounded box in the frame of the nearest tooth.
            float step = 2 * PI / 8;
            // Rounds to the closest multiple of 45 degrees: at 50 degrees the nearest tooth is at
            // 45 and 5 degrees remain. A point 60 from the centre then becomes lx = 59.8, ly =
            // 5.2, which lies within the tooth. One box thus serves for all eight teeth.
            float nearest = std::round(angle / step) * step;
            float r = std::hypot(x - c, y - c);
            float lx = r * std::cos(angle - nearest), ly = r * std::sin(angle - nearest);
            // The tooth runs from 40 to 72 along its axis, so its root is buried in the disc of
            // radius 46.
            float tooth = Sdf::RoundedBox(lx, ly, 56, 0, 16, 12, 4);
            // The hole is cut after the union so that it goes through everything.
            return Sdf::Subtract(Sdf::Union(d, tooth), Sdf::Circle(x, y, c, c, 19));
        };
        Canvas body(160, 160);
        // Subtracting 3 from the distance grows the shape by 3 pixels outwards and into the hole;
        // drawn first, it becomes a dark outline.
        body.Draw([&](float x, float y) { return shape(x, y) - 3; }, Hex(0x4B5866));
        body.Draw(shape,
                  [](float, float y, float) { return Mix(Hex(0xE9EEF3), Hex(0x98A6B4), (y - 10) / 140.0f); });
        gear.Blit(body.Shadow(3, Rgba{0, 0, 0, 0.3f}, 0, 4), 0, 0);
        gear.Blit(body, 0, 0);
        context.Save(gear, "ui/settings.png");
    }
    {
        // Infinity (lives without limit): a lemniscate stroke.
        Canvas infinity(160, 90);
        auto shape = [](float x, float y)
        {
            // Scaled so that the curve's tips are at -1 and 1, which is 58 pixels to either side
            // of the centre (80, 45).
            float px = (x - 80) / 58.0f, py = (y - 45) / 58.0f;
            float s = px * px + py * py;
            // Zero on the lemniscate (x² + y²)² = x² - y², but its value elsewhere is not a
            // distance.
            float f = s * s - (px * px - py * py);
            // The gradient of f. Dividing f by its length gives an approximate distance, which 58
            // turns back into pixels and 7 into a stroke of that half width.
            float gx = 4 * px * s - 2 * px, gy = 4 * py * s + 2 * py;
            // The gradient vanishes where the loops cross; the small addend avoids 0 / 0 there.
            // The result at the centre is then -7, inside the stroke.
            float g = std::hypot(gx, gy) + 1e-4f;
            return std::fabs(f / g) * 58.0f - 7.0f;
        };
        infinity.Draw([&](float x, float y) { return shape(x, y) - 2.5f; }, Hex(0xB3322A));
        infinity.Draw(shape, [](float, float y, float)
                      { return Mix(Hex(0xFF8A7A), Hex(0xE0483C), (y - 20) / 50.0f); });
        context.Save(infinity, "ui/infinity.png");
    }
}

void DrawBars(SpriteContext& context)
{
    // Back and fill have the same canvas size, so they line up when stacked. The fill's half size
    // is 192 x 16 against the back's 196 x 20, leaving a 4 pixel frame round it.
    Canvas back(400, 48);
    back.Draw([](float x, float y) { return Sdf::RoundedBox(x, y, 200, 24, 196, 20, 20); },
              WithAlpha(Hex(0x5A3A1E), 0.35f));
    back.Draw([](float x, float y) { return Sdf::Ring(Sdf::RoundedBox(x, y, 200, 24, 195, 19, 19), 2.5f); },
              WithAlpha(Hex(0xFFF2D2), 0.8f));
    context.Save(back, "ui/bar_back.png");
    Canvas fill(400, 48);
    fill.Draw([](float x, float y) { return Sdf::RoundedBox(x, y, 200, 24, 192, 16, 16); },
              [](float, float y, float) { return Mix(Hex(0x9BE36F), Hex(0x4DA63A), (y - 8) / 32.0f); });
    fill.Draw([](float x, float y) { return Sdf::Capsule(x, y, 24, 16, 376, 16, 4); }, Rgba{1, 1, 1, 0.35f});
    context.Save(fill, "ui/bar_fill.png");
}

void DrawMapNodes(SpriteContext& context)
{
    struct Node
    {
        const char* name;
        unsigned top, bottom;
        bool glow;
    };
    for (Node node : {Node{"done", 0x8EDC66, 0x4DA63A, false}, Node{"current", 0xFFC760, 0xF08C2A, true},
                      Node{"locked", 0xD5D9DE, 0x9BA3AD, false}})
    {
        Canvas canvas(160, 160);
        // The glow goes down before the badge, which then covers its middle.
        if (node.glow)
            canvas.Draw([](float x, float y) { return Sdf::Circle(x, y, 80, 80, 79); },
                        [](float x, float y, float)
                        {
                            // Distance beyond the badge's edge: a 136 badge has radius 60 and its
                            // centre lands on (80, 80). The glow is held at 0.8 there and has
                            // dropped to about 0.37 eight pixels further out.
                            float d = std::hypot(x - 80, y - 80) - 60;
                            return Rgba{1, 0.92f, 0.5f, std::clamp(std::exp(-d / 8.0f), 0.0f, 0.8f)};
                        });
        Canvas badge = Badge(136, node.top, node.bottom);
        // 12 is half of 160 - 136, which centres the badge.
        canvas.Blit(badge, 12, 12);
        context.Save(canvas, std::string("ui/map_node_") + node.name + ".png");
    }
}

} // namespace

// Each step draws on canvases of its own, so none depends on another having run. Both panels share
// the same margins and corner radius, whatever their size.
void DrawInterface(SpriteContext& context)
{
    DrawButtons(context);
    DrawPanel(context, "panel", 900, 1100);
    DrawPanel(context, "panel_small", 760, 520);
    DrawPowerUps(context);
    DrawIcons(context);
    DrawBars(context);
    DrawMapNodes(context);
}

} // namespace Orchardine::Tools
