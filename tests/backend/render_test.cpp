/*
 * Draws small scenes through the engine's SDL renderer and compares the pixels read back with
 * colours worked out by hand. SetUp starts a harness, makes the target for the test's parameter
 * and runs a scene holding a blue background; a test then adds nodes, calls draw() to refill the
 * shared pixels, and reads them through expectColor(). Tests that need another output size first
 * give up the fixture's target, make their own and index the pixels themselves. The last tests
 * paint each texel with its own address, so a pixel tells which texel landed on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/backend/sdl/offscreen_frame.h"
#include "engine/backend/sdl/sdl_handles.h"
#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/director/director.h"
#include "engine/media/image.h"
#include "engine/render/texture.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/progress_timer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scroll_view.h"
#include "engine/scene/sprite.h"
#include "tests/harness/harness.h"

namespace {

using kiln::Color4B;
using kiln::Vec2;

// Blending and filtering differ a little between renderers.
constexpr int kTolerance = 24;

// Pixels are stored row by row, four bytes each in the order red, green, blue, alpha, with no
// padding. Code here finds pixel (x, y) at byte (y * width + x) * 4.
std::shared_ptr<kiln::Image> solidImage(int w, int h, Color4B c) {
    auto image = std::make_shared<kiln::Image>();
    image->width = w;
    image->height = h;
    image->rgba.reserve(static_cast<std::size_t>(w) * h * 4);
    for (int i = 0; i < w * h; ++i) {
        image->rgba.insert(image->rgba.end(), {c.r, c.g, c.b, c.a});
    }
    return image;
}

// The size is cut to whole texels. Each call makes a texture of its own, so tests about sharing a
// texture build one and hand it to several sprites.
std::shared_ptr<kiln::Sprite> solidSprite(float w, float h, Color4B c) {
    auto texture = std::make_shared<kiln::Texture>(
        "solid", solidImage(static_cast<int>(w), static_cast<int>(h), c));
    return kiln::Sprite::createWithTexture(texture);
}

// A 60 x 60 picture: 20-point red corners, green edges and centre.
void writeNineSlicePicture(const std::filesystem::path& path) {
    auto image = solidImage(60, 60, {0, 255, 0, 255});
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            // Both coordinates must lie in an outer third: (10, 50) is a corner, while (30, 10) is
            // an edge and stays green.
            bool corner = (x < 20 || x >= 40) && (y < 20 || y >= 40);
            if (corner) {
                auto* p = &image->rgba[(static_cast<std::size_t>(y) * 60 + x) * 4];
                // Blue is already 0 and alpha 255 from the fill, so changing two bytes turns green
                // into red.
                p[0] = 255;
                p[1] = 0;
            }
        }
    }
    // A failed ASSERT returns from this helper alone, which is why the helper must return void.
    ASSERT_TRUE(kiln::savePng(*image, path.string()));
}

// Where a test draws: SDL's software renderer on a surface in memory, or
// the accelerated renderer of a hidden window on the offscreen video driver
// (OpenGL on a software rasteriser, what a window gets where there is no GPU).
class Target {
public:
    // Targets are owned through pointers to this base, so the virtual destructor is what lets a
    // derived target shut down its SDL objects.
    virtual ~Target() = default;
    // Returns the frame as a separate image, so the pixels can still be read after the target has
    // drawn again or is gone.
    virtual kiln::Image draw(kiln::Director& director) = 0;
    virtual kiln::SdlRenderer& renderer() = 0;
};

class SurfaceTarget final : public Target {
public:
    explicit SurfaceTarget(std::unique_ptr<kiln::OffscreenFrame> frame)
        : frame_(std::move(frame)) {}
    kiln::Image draw(kiln::Director& director) override { return frame_->draw(director); }
    kiln::SdlRenderer& renderer() override { return frame_->renderer(); }

private:
    std::unique_ptr<kiln::OffscreenFrame> frame_;
};

class OffscreenDriverTarget final : public Target {
public:
    // Each step runs only if the one before it worked. A failure does not throw: renderer_ stays
    // null, and ready() must be asked before draw() or renderer(), which both dereference it.
    OffscreenDriverTarget(int width, int height) {
        if (SDL_VideoInit("offscreen") != 0) {
            return;
        }
        window_.reset(SDL_CreateWindow("render test", 0, 0, width, height, SDL_WINDOW_HIDDEN));
        if (window_) {
            sdl_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
        }
        if (sdl_) {
            renderer_ = std::make_unique<kiln::SdlRenderer>(sdl_.get());
        }
    }
    // Tears down in reverse order of creation, since each object uses the one made before it. The
    // resets are explicit because members are destroyed after this body, which would be after
    // SDL_VideoQuit has taken the driver away.
    ~OffscreenDriverTarget() override {
        renderer_.reset();
        sdl_.reset();
        window_.reset();
        SDL_VideoQuit();
    }
    bool ready() const { return renderer_ != nullptr; }

    kiln::Image draw(kiln::Director& director) override {
        renderer_->drawFrame(director);
        kiln::Image image;
        // The size comes from the renderer, not from the constructor's arguments, so the buffer
        // matches what SDL_RenderReadPixels will write.
        SDL_GetRendererOutputSize(sdl_.get(), &image.width, &image.height);
        image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
        // Read before SDL_RenderPresent, because the back buffer's contents are undefined once it
        // has been presented. The pitch of width * 4 keeps the rows packed, as the indexing in the
        // tests expects.
        SDL_RenderReadPixels(sdl_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4);
        SDL_RenderPresent(sdl_.get());
        return image;
    }
    kiln::SdlRenderer& renderer() override { return *renderer_; }

private:
    kiln::WindowHandle window_;
    kiln::RendererHandle sdl_;
    std::unique_ptr<kiln::SdlRenderer> renderer_;
};

enum class Kind { Surface, OffscreenDriver };

// Ends up in test names, where GoogleTest takes only letters, digits and underscores.
const char* nameOf(Kind kind) {
    return kind == Kind::Surface ? "SoftwareSurface" : "OffscreenDriver";
}

// Names the target in test names (and in ctest's).
void PrintTo(Kind kind, std::ostream* out) {
    *out << nameOf(kind);
}

#ifdef __SANITIZE_ADDRESS__
// A constant rather than an #ifdef inside SetUp, so the skip there is compiled in both kinds of
// build.
constexpr bool kLeaksChecked = true;
#else
constexpr bool kLeaksChecked = false;
#endif

// Returns null when the target cannot be made, leaving the caller to choose between skipping and
// failing. An offscreen target that is not ready is destroyed on return, which also quits its
// video driver.
std::unique_ptr<Target> makeTarget(Kind kind, int width, int height) {
    if (kind == Kind::Surface) {
        auto frame = kiln::OffscreenFrame::create(width, height);
        return frame ? std::make_unique<SurfaceTarget>(std::move(frame)) : nullptr;
    }
    auto target = std::make_unique<OffscreenDriverTarget>(width, height);
    return target->ready() ? std::move(target) : nullptr;
}

// Draws into a 360 x 640 target: half the design size.
class Render : public ::testing::TestWithParam<Kind> {
protected:
    // Members are destroyed in reverse order: the scene and the target go before the harness, and
    // the directory with the pictures goes last.
    milfos::test::TempDir assets;
    std::unique_ptr<milfos::test::Harness> h;
    std::unique_ptr<Target> target;
    std::shared_ptr<kiln::Scene> scene;
    kiln::Image pixels;

    // The picture is written before the harness gets the directory as its asset root. A skip or a
    // fatal failure in here keeps the test body from running, so bodies may use target and scene
    // without checking them.
    void SetUp() override {
        writeNineSlicePicture(assets.path() / "panel.png");
        milfos::test::Harness::Options options;
        options.assetRoot = assets.path();
        h = std::make_unique<milfos::test::Harness>(options);
        // Asked before makeTarget, so that under the sanitizer the GL driver is not even loaded.
        if (GetParam() == Kind::OffscreenDriver && kLeaksChecked) {
            GTEST_SKIP() << "Mesa's GL driver leaves allocations behind at exit, which "
                            "LeakSanitizer would report as ours";
        }
        target = makeTarget(GetParam(), 360, 640);
        // Only the offscreen driver may be missing from a machine. A software surface that cannot
        // be made falls through to the assertion and fails the test.
        if (!target && GetParam() == Kind::OffscreenDriver) {
            GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
        }
        ASSERT_TRUE(target);
        scene = kiln::Scene::create();
        // The low order keeps the blue beneath whatever a test adds, so blue at a point means that
        // nothing covered it.
        scene->addChild(kiln::LayerColor::create({0, 0, 255, 255}), -100);
        h->run(scene);
        h->step();
    }

    // Replaces pixels, so the expectations that follow refer to the latest draw.
    void draw() { pixels = target->draw(h->engine().director()); }

    // Draws the scene with the node in it on a target of the design size.
    void drawAlone(Target& on, const std::shared_ptr<kiln::Node>& node) {
        // The node is taken out again once the pixels are read; left in the scene, it would show
        // around or beneath the next case's picture.
        scene->addChild(node);
        pixels = on.draw(h->engine().director());
        node->removeFromParent();
    }

    // Maps a design point to the pixel holding it. At half size (140, 140) becomes column 70 and
    // row (1280 - 140) / 2 = 570, as rows run downwards. Nothing checks the range: y must be above
    // 0, because y = 0 maps to row 640, one past the last. It needs the fixture's own target, so
    // it cannot be used after target.reset().
    Color4B at(Vec2 design) const {
        Vec2 p = target->renderer().letterbox().toOutput(design);
        auto x = static_cast<int>(p.x);
        auto y = static_cast<int>(p.y);
        const auto* px = &pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + x) * 4];
        return {px[0], px[1], px[2], px[3]};
    }

    // Compares red, green and blue but not alpha. The channels are widened to int by the
    // subtraction, so differences may be negative, and the casts in the message keep bytes from
    // printing as characters. A miss does not end the test, so one run reports each wrong point.
    void expectColor(Vec2 design, Color4B want, const char* what) const {
        Color4B got = at(design);
        EXPECT_TRUE(std::abs(got.r - want.r) <= kTolerance &&
                    std::abs(got.g - want.g) <= kTolerance &&
                    std::abs(got.b - want.b) <= kTolerance)
            << what << " at (" << design.x << ", " << design.y << "): got " << int(got.r) << ","
            << int(got.g) << "," << int(got.b) << " want " << int(want.r) << "," << int(want.g)
            << "," << int(want.b);
    }
};

// The same blue as the background that SetUp adds.
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};

// The red sprite covers 100 to 180 on both axes and the green one 460 to 540 by 1060 to 1140. The
// probes sit just inside and just outside, so a wrong anchor or an unflipped y axis moves a sprite
// off its probe.
TEST_P(Render, PositionAnchorAndTheFlippedYAxis) {
    auto corner = solidSprite(80, 80, kRed);
    corner->setAnchorPoint({0, 0});
    corner->setPosition(100, 100);
    scene->addChild(corner);
    auto centred = solidSprite(80, 80, kGreen);
    centred->setPosition(500, 1100);  // anchor in the middle by default
    scene->addChild(centred);
    draw();
    expectColor({140, 140}, kRed, "inside the bottom-left anchored sprite");
    expectColor({90, 90}, kBlue, "below and left of it");
    expectColor({190, 190}, kBlue, "above and right of it");
    expectColor({470, 1070}, kGreen, "inside the centred sprite");
    expectColor({500, 1150}, kBlue, "above the centred sprite");
    // Near the bottom edge, where a letterbox bar would show black instead of blue.
    expectColor({360, 5}, kBlue, "design space fills the target");
}

TEST_P(Render, RotationIsClockwiseAboutTheAnchor) {
    // Turned by 90 degrees, the bar covers x 340 to 380 and y 490 to 790. Unturned it would reach
    // from x 210 to 510, which is why (480, 640) must be blue.
    auto bar = solidSprite(300, 40, kRed);
    bar->setPosition(360, 640);
    bar->setRotation(90);
    scene->addChild(bar);
    auto tilted = solidSprite(200, 20, kGreen);
    // Anchored at the middle of its left end, so it swings about that end and not about its
    // centre.
    tilted->setAnchorPoint({0, 0.5f});
    tilted->setPosition(100, 300);
    tilted->setRotation(45);  // clockwise: the free end goes down and right
    scene->addChild(tilted);
    draw();
    expectColor({360, 760}, kRed, "upright bar, above its centre");
    expectColor({360, 520}, kRed, "upright bar, below its centre");
    expectColor({480, 640}, kBlue, "where the bar lay before turning");
    // The point 100 along a bar 200 long, turned by 45 degrees: about (170.7, 229.3). A
    // counterclockwise turn would put it at (170.7, 370.7), the next probe.
    expectColor({100 + 100 * 0.7071f, 300 - 100 * 0.7071f}, kGreen, "down-right diagonal");
    expectColor({100 + 100 * 0.7071f, 300 + 100 * 0.7071f}, kBlue, "up-right diagonal");
}

// White at opacity 128 over blue gives 255 * 128 / 255 = 128 in red and green, while blue stays
// 255 from both layers. A tint multiplies the texture's colour, so white takes on the tint itself.
TEST_P(Render, OpacityAndTintModulateTheTexture) {
    auto half = solidSprite(100, 100, kWhite);
    half->setPosition(200, 200);
    half->setOpacity(128);
    scene->addChild(half);
    auto tinted = solidSprite(100, 100, kWhite);
    tinted->setPosition(500, 200);
    tinted->setColor({255, 128, 0});
    scene->addChild(tinted);
    auto parent = kiln::Node::create();
    // The child's own opacity is untouched; it disappears only because the parent passes its 0
    // down.
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(0);
    auto hiddenChild = solidSprite(100, 100, kWhite);
    hiddenChild->setPosition(360, 900);
    parent->addChild(hiddenChild);
    scene->addChild(parent);
    draw();
    expectColor({200, 200}, {128, 128, 255, 255}, "half-transparent white over blue");
    expectColor({500, 200}, {255, 128, 0, 255}, "white tinted orange");
    expectColor({360, 900}, kBlue, "child of a transparent cascading parent");
}

// Opaque pictures are drawn without blending: one whose pixels are see-through
// at full opacity must still blend, and one beside it must still cover.
TEST_P(Render, SeeThroughPixelsBlendAtFullOpacityAndOpaqueOnesCover) {
    // The alpha is in the texels and the sprite's opacity is left alone, so the renderer has to
    // look at the picture itself to know that it must blend.
    auto seeThrough = solidSprite(100, 100, {255, 255, 255, 128});
    seeThrough->setPosition(200, 200);
    scene->addChild(seeThrough);
    auto opaque = solidSprite(100, 100, kGreen);
    opaque->setPosition(400, 200);
    scene->addChild(opaque);
    draw();
    expectColor({200, 200}, {128, 128, 255, 255}, "half see-through white over blue");
    expectColor({400, 200}, kGreen, "opaque green over blue");
}

// The view covers x 100 to 400 and y 400 to 700. Its content is 700 wide, so without a clip red
// would reach (500, 550).
TEST_P(Render, ScrollViewClipsItsContentToTheView) {
    auto view = kiln::ScrollView::create();
    view->setContentSize({300, 300});
    view->setInnerContainerSize({300, 900});
    view->setPosition(100, 400);
    auto content = kiln::LayerColor::create(kRed, 700, 900);
    view->addChild(content);
    scene->addChild(view);
    // Lies outside the view's rectangle and is added after it, so it would vanish if the clip
    // stayed on.
    auto after = solidSprite(40, 40, kGreen);
    after->setPosition(600, 200);
    scene->addChild(after);
    draw();
    expectColor({250, 550}, kRed, "inside the view");
    expectColor({500, 550}, kBlue, "right of the view");
    expectColor({250, 800}, kBlue, "above the view");
    expectColor({250, 350}, kBlue, "below the view");
    expectColor({600, 200}, kGreen, "drawn after the clip ended");
}

// The panel covers 100 to 500 by 200 to 400 and its corners stay 20 points. Stretched as one
// picture, the corners would grow to about 133 by 67, and the probes at (140, 210) and (110, 240)
// would turn red.
TEST_P(Render, NineSliceCornersKeepTheirSize) {
    auto panel = kiln::NineSliceSprite::create("panel.png", {0, 0, 60, 60}, {20, 20, 20, 20});
    ASSERT_TRUE(panel);
    panel->setAnchorPoint({0, 0});
    panel->setPosition(100, 200);
    panel->setContentSize({400, 200});
    scene->addChild(panel);
    draw();
    expectColor({110, 210}, kRed, "bottom-left corner");
    expectColor({490, 390}, kRed, "top-right corner");
    expectColor({140, 210}, kGreen, "bottom edge, just past the corner");
    expectColor({110, 240}, kGreen, "left edge, just above the corner");
    expectColor({300, 300}, kGreen, "centre");
}

// Stretched and scaled to fractions of a pixel, the slices still meet: no
// row of the blue behind shows between them.
TEST_P(Render, NineSliceSlicesMeetWithoutASeam) {
    auto panel = kiln::NineSliceSprite::create("panel.png", {0, 0, 60, 60}, {20, 20, 20, 20});
    ASSERT_TRUE(panel);
    // Hung from its top left corner, the panel is 276 * 0.95 = 262.2 high and runs from y 900.7
    // down to 638.5, so its slices do not start on whole pixels.
    panel->setAnchorPoint({0, 1});
    panel->setPosition(100.3f, 900.7f);
    panel->setContentSize({400, 276});
    panel->setScale(0.95f);
    scene->addChild(panel);
    draw();
    const kiln::Rect shown = panel->getBoundingBox();
    const kiln::Letterbox& box = target->renderer().letterbox();
    // The middle column crosses the top edge, the centre and the bottom edge, which are all green
    // in the picture.
    const int column = static_cast<int>(box.toOutput({shown.midX(), 0}).x);
    // The panel's outermost rows may blend with the background, so they are left out. Here the top
    // maps to 189.65, giving row 191, and the bottom to 320.75, so the loop stops before row 319.
    const int top = static_cast<int>(std::ceil(box.toOutput({0, shown.maxY()}).y)) + 1;
    const int bottom = static_cast<int>(box.toOutput({0, shown.minY()}).y) - 1;
    for (int y = top; y < bottom; ++y) {
        const auto* px = &pixels.rgba[(static_cast<std::size_t>(y) * pixels.width + column) * 4];
        // Matches a row that is mainly blue. A green one has px[1] near 255 and does not match.
        EXPECT_FALSE(px[2] > 128 && px[0] < 64 && px[1] < 64)
            << "the background shows in row " << y;
    }
}

// A quarter of 400 is 100, so with the midpoint at the left end the bar shows x 160 to 260. The
// change rate of {1, 0} lets the share cut the width and leaves the height whole.
TEST_P(Render, ProgressBarShowsItsShareFromTheMidpoint) {
    auto bar = kiln::ProgressTimer::create(solidSprite(400, 40, kRed));
    bar->setMidpoint({0, 0.5f});
    bar->setBarChangeRate({1, 0});
    bar->setPosition(360, 600);  // spans x 160..560
    bar->setPercentage(25);
    scene->addChild(bar);
    draw();
    expectColor({200, 600}, kRed, "inside the first quarter");
    expectColor({300, 600}, kBlue, "past the first quarter");
    // Changed after a first draw, to show that a later percentage still reaches the screen.
    bar->setPercentage(100);
    draw();
    expectColor({540, 600}, kRed, "full");
}

// Each sprite has its own place and angle, so the test also shows that neither of them splits a
// batch.
TEST_P(Render, ConsecutiveDrawsOfOneTextureGoInOneBatch) {
    auto texture = std::make_shared<kiln::Texture>("shared", solidImage(8, 8, kWhite));
    for (int i = 0; i < 100; ++i) {
        auto sprite = kiln::Sprite::createWithTexture(texture);
        sprite->setPosition(static_cast<float>(10 + i * 7), 600);
        sprite->setRotation(static_cast<float>(i));
        scene->addChild(sprite);
    }
    draw();
    EXPECT_EQ(target->renderer().lastFrameBatches(), 2) << "the background, then every sprite";
    // The second frame shows that a texture already uploaded is not uploaded again.
    draw();
    EXPECT_EQ(target->renderer().uploads().uploadCount(), 1U) << "uploaded once";
}

TEST_P(Render, DrawsOfOneTextureGoTogetherWhereNothingBetweenOverlapsThem) {
    auto red = std::make_shared<kiln::Texture>("red", solidImage(100, 100, kRed));
    auto green = std::make_shared<kiln::Texture>("green", solidImage(100, 100, kGreen));
    auto put = [this](const std::shared_ptr<kiln::Texture>& texture, float x, float y) {
        auto sprite = kiln::Sprite::createWithTexture(texture);
        sprite->setPosition(x, y);
        scene->addChild(sprite);
    };
    // Apart from each other, then a red, a green over it and a red over that.
    put(red, 100, 200);
    put(green, 300, 200);
    put(red, 500, 200);
    // This red covers x 150 to 250, the green after it 210 to 310 and the last red 270 to 370. The
    // last red overlaps that green, so it cannot join the earlier reds without changing what is on
    // top.
    put(red, 200, 600);
    put(green, 260, 600);
    put(red, 320, 600);
    draw();
    // In the order they were added the draws would take six batches: background, red, green, two
    // reds, green, red.
    EXPECT_EQ(target->renderer().lastFrameBatches(), 4)
        << "the background, the reds that nothing covers, the greens, the last red";
    // Reordering must not change the picture: x 230 lies in the first red and the green, 260 in
    // the green alone, and 290 in the green and the last red.
    expectColor({230, 600}, kGreen, "the green over the first red");
    expectColor({260, 600}, kGreen, "the green alone");
    expectColor({290, 600}, kRed, "the last red over the green");
    expectColor({500, 200}, kRed, "a red apart");
}

// Counts what the renderer leaves out as well as what it draws: with both hidden nodes dropped,
// the cover is the single batch left.
TEST_P(Render, WhatAnOpaquePictureHidesIsNotDrawn) {
    auto red = solidSprite(100, 100, kRed);
    red->setPosition(360, 640);
    scene->addChild(red);
    auto cover = solidSprite(720, 1280, kGreen);  // the whole design area
    cover->setPosition(360, 640);
    scene->addChild(cover);
    draw();
    EXPECT_EQ(target->renderer().lastFrameHidden(), 2) << "the background and the red";
    EXPECT_EQ(target->renderer().lastFrameBatches(), 1);
    expectColor({360, 640}, kGreen, "the cover");

    cover->setOpacity(128);
    draw();
    EXPECT_EQ(target->renderer().lastFrameHidden(), 0) << "a cover that blends hides nothing";
    // Green at 128 of 255 over red leaves 127 of the red. Blue is 0 because the opaque red still
    // covers the background at this point.
    expectColor({360, 640}, {127, 128, 0, 255}, "the red through the cover");
}

TEST_P(Render, BarsStayBlackWhateverTheSceneDraws) {
    target.reset();  // one video driver at a time
    // On a square output the height limits the scale: 400 / 1280 = 0.3125, so the design area is
    // 225 pixels wide with a bar of 87.5 on each side.
    auto wide = makeTarget(GetParam(), 400, 400);
    ASSERT_TRUE(wide);
    // Far larger than the design area, so without a clip it would run on into the right bar.
    scene->addChild(kiln::LayerColor::create(kRed, 3000, 3000));
    pixels = wide->draw(h->engine().director());
    const auto& box = wide->renderer().letterbox();
    EXPECT_NEAR(box.scale, 400.0f / 1280.0f, 1e-6);
    auto px = [&](int x, int y) {
        // Reads the red channel alone, which is 255 in the layer and 0 in a black bar.
        return pixels.rgba[(static_cast<std::size_t>(y) * 400 + x) * 4];
    };
    EXPECT_EQ(px(5, 200), 0) << "left bar";
    EXPECT_EQ(px(395, 200), 0) << "right bar";
    EXPECT_EQ(px(200, 200), 255) << "design area";
}

// Each texel tells where it came from: red and green hold the low byte of its
// column and row, blue their high bits over a flag, never the backdrop's 255.
Color4B addressOf(int x, int y) {
    // For texel (300, 600) this gives 44, 88 and 0x80 | 1 | (2 << 2) = 137. Blue has two bits for
    // the column and three for the row, so pictures must stay within 1024 by 2048 for addresses to
    // be unique; blue then stays at 159 or less.
    return {static_cast<uint8_t>(x & 0xFF), static_cast<uint8_t>(y & 0xFF),
            static_cast<uint8_t>(0x80 | (x >> 8) | ((y >> 8) << 2)), 255};
}

std::shared_ptr<kiln::Image> addressImage(int width, int height) {
    // Fills the alpha with 255 and sizes the buffer, so the loop below has only the three address
    // bytes to write.
    auto image = solidImage(width, height, {0, 0, 0, 255});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            auto* p = &image->rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            const Color4B c = addressOf(x, y);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    }
    return image;
}

std::shared_ptr<kiln::Sprite> addressSprite(int width, int height) {
    return kiln::Sprite::createWithTexture(
        std::make_shared<kiln::Texture>("address", addressImage(width, height)));
}

// At scale 1 every texel lands on exactly one pixel: none doubled, none lost,
// and nothing spills past the picture's edges. A quad drawn as two triangles
// that map texels differently shows here as a picture one pixel too large.
TEST_P(Render, APictureAtScaleOneCoversExactlyItsPixels) {
    target.reset();  // one video driver at a time
    // At the full design size one design unit is one output pixel, so the expected positions are
    // whole numbers.
    auto full = makeTarget(GetParam(), 720, 1280);
    ASSERT_TRUE(full);
    constexpr int kSize = 300;
    constexpr int kLeft = 100;
    constexpr int kBottom = 200;
    auto texture = std::make_shared<kiln::Texture>("address", addressImage(kSize, kSize));
    for (bool flipped : {false, true}) {
        SCOPED_TRACE(flipped ? "flipped" : "upright");
        auto picture = kiln::Sprite::createWithTexture(texture);
        picture->setAnchorPoint({0, 0});
        picture->setPosition(kLeft, kBottom);
        picture->setFlippedX(flipped);
        scene->addChild(picture);
        pixels = full->draw(h->engine().director());
        picture->removeFromParent();
        // 1280 - 200 - 300 = 780 is the picture's first row on the output.
        const int top = 1280 - kBottom - kSize;  // output rows run downwards
        int wrong = 0;
        std::string first;
        // Covers one pixel more on each side than the picture, so that a spill past an edge is
        // caught as well as a lost texel.
        for (int y = top - 1; y <= top + kSize; ++y) {
            for (int x = kLeft - 1; x <= kLeft + kSize; ++x) {
                const auto* p = &pixels.rgba[(static_cast<std::size_t>(y) * 720 + x) * 4];
                const bool inside = x >= kLeft && x < kLeft + kSize && y >= top && y < top + kSize;
                bool ok = false;
                if (!inside) {
                    ok = p[0] == 0 && p[1] == 0 && p[2] == 255;  // the blue backdrop
                } else {
                    // Flipped, the leftmost pixel shows the last column, 299. Rows are not
                    // affected.
                    const int u = flipped ? kSize - 1 - (x - kLeft) : x - kLeft;
                    const int v = y - top;
                    const Color4B want = addressOf(u, v);
                    // Compared without a tolerance, because neighbouring texels differ by just one
                    // step in a channel.
                    ok = p[0] == want.r && p[1] == want.g && p[2] == want.b;
                }
                // Counts each wrong pixel but describes only the first, so a shifted picture gives
                // one message instead of thousands.
                if (!ok && wrong++ == 0) {
                    first = "pixel " + std::to_string(x) + "," + std::to_string(y) + " holds " +
                            std::to_string(p[0]) + "," + std::to_string(p[1]) + "," +
                            std::to_string(p[2]);
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "first wrong " << first;
    }
}

// A picture larger than the screen, or reaching past any edge of it, still
// maps one texel to one pixel on both halves of its quad: probes at the
// visible corners and on either side of the picture's diagonal.
TEST_P(Render, APictureReachingOffScreenKeepsItsTexelsInPlace) {
    target.reset();  // one video driver at a time
    auto full = makeTarget(GetParam(), 720, 1280);
    ASSERT_TRUE(full);
    // With bottom at -220 the 1500 high picture ends exactly at the top of the screen; with bottom
    // at 0 it reaches 220 rows past it.
    const struct {
        const char* what;
        int width, height;
        float left, bottom;
    } cases[] = {
        {"taller than the screen, past its bottom", 720, 1500, 0, -220},
        {"taller than the screen, past its top", 720, 1500, 0, 0},
        {"past the left and the bottom", 500, 500, -200, -150},
        {"past the right and the top", 500, 500, 420, 980},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto picture = addressSprite(c.width, c.height);
        picture->setAnchorPoint({0, 0});
        picture->setPosition(c.left, c.bottom);
        drawAlone(*full, picture);
        // The visible part in output pixels, rows running downwards.
        const int x0 = std::max(0, static_cast<int>(c.left));
        // The last visible column, inclusive. For the picture at -200, -150 the visible part is
        // columns 0 to 299 and rows 930 to 1279.
        const int x1 = std::min(720, static_cast<int>(c.left) + c.width) - 1;
        // Negative when the picture reaches past the top: 1280 - 0 - 1500 = -220, so output row 0
        // must show texel row 220.
        const int top = 1280 - static_cast<int>(c.bottom) - c.height;
        const int y0 = std::max(0, top);
        const int y1 = std::min(1280, top + c.height) - 1;
        const int midX = (x0 + x1) / 2;
        const int midY = (y0 + y1) / 2;
        const int probes[][2] = {{x0, y0},
                                 {x1, y0},
                                 {x0, y1},
                                 {x1, y1},
                                 {midX + 3, midY - 3},
                                 {midX - 3, midY + 3},
                                 {x1 - 2, y0 + 1},
                                 {x0 + 1, y1 - 2}};
        for (const auto& probe : probes) {
            const int x = probe[0];
            const int y = probe[1];
            const auto* p = &pixels.rgba[(static_cast<std::size_t>(y) * 720 + x) * 4];
            const Color4B want = addressOf(x - static_cast<int>(c.left), y - top);
            EXPECT_TRUE(p[0] == want.r && p[1] == want.g && p[2] == want.b)
                << "pixel " << x << "," << y << " holds " << int(p[0]) << "," << int(p[1]) << ","
                << int(p[2]) << " want " << int(want.r) << "," << int(want.g) << "," << int(want.b);
        }
    }
}

// A turned picture is filled as triangles, by SDL itself on the software
// target: pictures as large as the screen, turned, scaled or reaching past
// its edges, keep every part within a texel or two of its place.
TEST_P(Render, ALargeTurnedPictureKeepsItsTexelsInPlace) {
    target.reset();  // one video driver at a time
    auto full = makeTarget(GetParam(), 720, 1280);
    ASSERT_TRUE(full);
    const struct {
        const char* what;
        int width, height;
        float scale;
    } cases[] = {
        {"on the screen", 720, 1000, 1},
        {"scaled, on the screen", 480, 800, 1.5f},
        {"past the top and the bottom", 720, 1500, 1},
    };
    constexpr Vec2 kCentre{360, 640};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto picture = addressSprite(c.width, c.height);
        picture->setPosition(kCentre);
        // Half a turn goes through the drawing of turned quads, yet keeps rows and columns
        // straight, so the expected texel can be worked out exactly.
        picture->setRotation(180);
        picture->setScale(c.scale);
        drawAlone(*full, picture);
        // Both halves of the quad, and near the corners of what shows.
        const float halfW = std::min(360.0f, c.width * c.scale / 2) - 4;
        // Half of what shows, less 4 pixels, so that the probes at 1 and -1 stay inside the edges.
        // For the first case this is 496, and halfW is 356.
        const float halfH = std::min(640.0f, c.height * c.scale / 2) - 4;
        const Vec2 probes[] = {{0.4f, 0.2f}, {-0.4f, -0.2f}, {0.2f, -0.6f}, {-0.2f, 0.6f},
                               {1, 1},       {-1, -1},       {1, -1},       {-1, 1}};
        for (Vec2 probe : probes) {
            const Vec2 design{kCentre.x + probe.x * halfW, kCentre.y + probe.y * halfH};
            const auto x = static_cast<int>(design.x);
            // Design y grows upwards and rows downwards: y 1136 lies in row 1279 - 1136 = 143.
            const auto y = 1280 - 1 - static_cast<int>(design.y);
            const auto* p = &pixels.rgba[(static_cast<std::size_t>(y) * 720 + x) * 4];
            // Turned half a turn about the centre: columns and rows both run backwards.
            const auto u =
                static_cast<int>(std::floor(c.width / 2.0f - (x + 0.5f - kCentre.x) / c.scale));
            // The 0.5 takes the pixel's centre. In the first case probe {1, 1} is pixel (716,
            // 143), which must show column floor(360 - 356.5) = 3 and row floor(500 + 496.5) =
            // 996, near the picture's bottom left.
            const auto v = static_cast<int>(
                std::floor(c.height / 2.0f + (1280 - (y + 0.5f) - kCentre.y) / c.scale));
            // Undoes addressOf: the low byte from red or green, the high bits from blue.
            const int gotU = p[0] | ((p[2] & 3) << 8);
            const int gotV = p[1] | (((p[2] >> 2) & 7) << 8);
            // The backdrop is ruled out by its blue of 255, since its bytes would otherwise decode
            // to an address as well.
            EXPECT_TRUE(p[2] != 255 && std::abs(gotU - u) <= 2 && std::abs(gotV - v) <= 2)
                << "pixel " << x << "," << y << " shows texel " << gotU << "," << gotV << " want "
                << u << "," << v;
        }
    }
}

// Runs each TEST_P above once for each kind of target and ends the test's name with nameOf()
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Targets, Render, ::testing::Values(Kind::Surface, Kind::OffscreenDriver),
                         [](const auto& paramInfo) {
                             return std::string(nameOf(paramInfo.param));
                         });

}  // namespace
