/*
 * Checks the quads that an Image writes into a UIMesh for its simple, filled and sliced types, by
 * reading the mesh instead of drawing it. MakeImage puts the shared sprite on a centred rectangle
 * of a given size, the test sets the type and fill, and Mesh turns the current settings into
 * quads, so no frame has to run between a setter and its check. Expected positions are relative to
 * the middle of the rectangle. Corner 0 of an upright quad is its bottom left and corner 2 its top
 * right, which is why the tests compare just those two.
 */
#include "UiFixture.h"

#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

#include <gmock/gmock.h>

using namespace Orchardine::Platform;
using Orchardine::Testing::UiFixture;

namespace
{
// Shoelace formula: the cross products of neighbouring corners add up to twice the signed area.
// Corners (0,0), (2,0), (2,1), (0,1) give 0 + 2 + 2 + 0 = 4, so an area of 2. A repeated corner
// adds nothing, so a triangle stored as a quad is measured correctly too.
float QuadArea(const UIQuad& quad)
{
    float twice = 0;
    for (int i = 0; i < 4; ++i)
    {
        const glm::vec2& a = quad.positions[i];
        // The modulo closes the outline with the edge from corner 3 back to corner 0.
        const glm::vec2& b = quad.positions[(i + 1) % 4];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice * 0.5f; // positive for counter-clockwise corners
}

class ImageTest : public UiFixture
{
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        canvas = MakeCanvas();
        // A 200 × 100 texture with a 100 × 50 sprite in its top-left quarter, borders of 10 px.
        std::vector<std::uint8_t> pixels(200 * 100 * 4, 255);
        // The sprite covers just part of its texture, so an image that used the whole texture's
        // coordinates would fail the uv checks.
        sprite = std::make_shared<const Sprite>("panel", Texture::FromRgba(200, 100, pixels),
                                                PixelRect{0, 0, 100, 50}, glm::vec2(0.5f), 100.0f,
                                                glm::vec4(10, 10, 10, 10));
    }

    // With the pivot in the middle, a size of 300 × 300 gives corners from -150 to 150 on both
    // axes.
    Image* MakeImage(glm::vec2 size)
    {
        Image* image =
            Add<Image>(*MakeRect("image", *canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size));
        image->SetSprite(sprite);
        return image;
    }

    // Starts from an empty mesh on each call, so quad counts never include an earlier call's
    // quads.
    static UIMesh Mesh(const Image& image)
    {
        UIMesh mesh;
        image.Populate(mesh, 1.0f);
        return mesh;
    }

    Canvas* canvas = nullptr;
    SpritePtr sprite;
};
} // namespace

TEST_F(ImageTest, SimpleImagesShowTheSpriteAndCanKeepItsProportions)
{
    Image* image = MakeImage({300, 300});
    UIMesh mesh = Mesh(*image);
    // An ASSERT, because the lines below index quads[0] and must not run on an empty mesh.
    ASSERT_EQ(mesh.quads.size(), 1u);
    EXPECT_EQ(mesh.quads[0].texture, sprite->TextureId());
    EXPECT_EQ(mesh.quads[0].positions[0], glm::vec2(-150, -150));
    EXPECT_EQ(mesh.quads[0].uvs[0], sprite->UvMin());
    EXPECT_EQ(mesh.quads[0].uvs[2], sprite->UvMax());

    image->SetPreserveAspect(true); // 2:1 sprite in a square: full width, half height, centred
    mesh = Mesh(*image);
    // At 2:1 a width of 300 leaves a height of 150, so y runs from -75 to 75.
    EXPECT_EQ(mesh.quads[0].positions[0], glm::vec2(-150, -75));
    EXPECT_EQ(mesh.quads[0].positions[2], glm::vec2(150, 75));

    image->SetNativeSize();
    // The native size is the sprite's own pixel rectangle, not the 200 × 100 of the texture around
    // it.
    EXPECT_EQ(image->GetRectTransform().Size(), glm::vec2(100, 50));
    image->SetSprite(nullptr); // no sprite: a plain rectangle of colour
    mesh = Mesh(*image);
    EXPECT_EQ(mesh.quads[0].texture, 0u);
}

TEST_F(ImageTest, LinearFillsCutFromTheirOrigin)
{
    struct Case
    {
        Image::FillMethod method;
        Image::FillOrigin origin;
        // Expected bottom-left and top-right corners of the part that stays visible.
        glm::vec2 min, max;
    };
    Image* image = MakeImage({200, 100});
    image->SetType(Image::Type::Filled);
    // A quarter of the 200 width is 50 units and a quarter of the 100 height is 25, so a fill from
    // the top keeps y 25 to 50.
    image->SetFillAmount(0.25f);
    for (Case c : {Case{Image::FillMethod::Horizontal, Image::FillOrigin::Left, {-100, -50}, {-50, 50}},
                   Case{Image::FillMethod::Horizontal, Image::FillOrigin::Right, {50, -50}, {100, 50}},
                   Case{Image::FillMethod::Vertical, Image::FillOrigin::Bottom, {-100, -50}, {100, -25}},
                   Case{Image::FillMethod::Vertical, Image::FillOrigin::Top, {-100, 25}, {100, 50}}})
    {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        UIMesh mesh = Mesh(*image);
        ASSERT_EQ(mesh.quads.size(), 1u);
        EXPECT_EQ(mesh.quads[0].positions[0], c.min);
        EXPECT_EQ(mesh.quads[0].positions[2], c.max);
        // Texture coordinates are cut the same way.
        glm::vec2 fraction = (c.min + glm::vec2(100, 50)) / glm::vec2(200, 100);
        // The fraction is the cut corner's place in the full rectangle from 0 to 1: the fill from
        // the right starts at x 50, so (50 + 100) / 200 = 0.75.
        EXPECT_NEAR(mesh.quads[0].uvs[0].x, sprite->Uv(fraction).x, 1e-6f);
        EXPECT_NEAR(mesh.quads[0].uvs[0].y, sprite->Uv(fraction).y, 1e-6f);
    }
    image->SetFillAmount(0);
    // An empty fill must produce no quad at all, not one without area.
    EXPECT_TRUE(Mesh(*image).quads.empty());
}

struct RadialCase
{
    float amount;
    Image::FillOrigin origin;
    bool clockwise;
    glm::vec2 side; // every corner lies on this side of the centre (0: no constraint)
};

class RadialFill : public ImageTest, public ::testing::WithParamInterface<RadialCase>
{
};

TEST_P(RadialFill, CoversTheAmountOfTheRectangleOnTheRightSide)
{
    const RadialCase& c = GetParam();
    Image* image = MakeImage({200, 100});
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    // The number of quads is left open; their summed area and the side they lie on decide the
    // result.
    float area = 0;
    for (const UIQuad& quad : Mesh(*image).quads)
    {
        float part = QuadArea(quad);
        EXPECT_GE(part, -1e-3f); // counter-clockwise corners whichever way the fill turns
        area += part;
        for (const glm::vec2& p : quad.positions)
        {
            if (c.side.x != 0)
            {
                // Multiplying by the side folds both directions into one check: for side -1, a
                // corner at x -100 becomes 100 and passes, one at 100 becomes -100 and fails.
                EXPECT_GE(p.x * c.side.x, -1e-3f);
            }
            if (c.side.y != 0)
            {
                EXPECT_GE(p.y * c.side.y, -1e-3f);
            }
        }
    }
    // At multiples of an eighth of a turn the swept share of the rectangle equals the amount.
    EXPECT_NEAR(area, c.amount * 200 * 100, 0.5f);
}

// An eighth of a turn clockwise from the bottom is the triangle from the centre to the bottom
// middle and the bottom-left corner: 100 × 50 / 2 = 2500, an eighth of 20000. Fills of more than
// half a turn reach both sides of the centre on both axes, so they carry no side constraint.
INSTANTIATE_TEST_SUITE_P(Amounts, RadialFill,
                         ::testing::Values(RadialCase{0.125f, Image::FillOrigin::Bottom, true, {-1, -1}},
                                           RadialCase{0.25f, Image::FillOrigin::Top, true, {1, 1}},
                                           RadialCase{0.25f, Image::FillOrigin::Top, false, {-1, 1}},
                                           RadialCase{0.5f, Image::FillOrigin::Right, true, {0, -1}},
                                           RadialCase{0.625f, Image::FillOrigin::Left, false, {0, 0}},
                                           RadialCase{1.0f, Image::FillOrigin::Bottom, true, {0, 0}}));

TEST_F(ImageTest, SlicedImagesKeepTheirBorders)
{
    Image* image = MakeImage({300, 200});
    image->SetType(Image::Type::Sliced);
    UIMesh mesh = Mesh(*image);
    ASSERT_EQ(mesh.quads.size(), 9u);
    // The bottom-left corner piece is 10 × 10 units and shows the sprite's 10 × 10 corner pixels.
    const UIQuad& corner = mesh.quads[0];
    EXPECT_EQ(corner.positions[0], glm::vec2(-150, -100));
    EXPECT_EQ(corner.positions[2], glm::vec2(-140, -90));
    EXPECT_NEAR(corner.uvs[2].x - corner.uvs[0].x, 10.0f / 200.0f, 1e-6f);
    // The vertical difference is taken the other way round because the texture's v grows downward:
    // the bottom edge has the larger value.
    EXPECT_NEAR(corner.uvs[0].y - corner.uvs[2].y, 10.0f / 100.0f, 1e-6f);
    // The middle stretches.
    EXPECT_EQ(mesh.quads[4].positions[0], glm::vec2(-140, -90));
    EXPECT_EQ(mesh.quads[4].positions[2], glm::vec2(140, 90));

    image->SetFillCenter(false);
    EXPECT_EQ(Mesh(*image).quads.size(), 8u);
    image->SetPixelsPerUnitMultiplier(0.5f); // borders twice as thick
    // Borders of 10 px divided by 0.5 are 20 units, so the corner piece ends at -150 + 20 and -100
    // + 20.
    EXPECT_EQ(Mesh(*image).quads[0].positions[2], glm::vec2(-130, -80));

    // A rectangle narrower than both borders shrinks them together.
    image->GetRectTransform().SetSizeDelta({20, 200});
    image->SetPixelsPerUnitMultiplier(1);
    mesh = Mesh(*image);
    EXPECT_EQ(mesh.quads[0].positions[2].x, 0.0f);
}
