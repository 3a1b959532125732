/*
 * Tests a texture cache that decodes pictures late and lets go of the least recently used when a
 * budget is passed. Each test gets four equal PNG files in a temporary directory and a new cache
 * over them. Taking a texture by name reads its size, image() brings in the pixels, and endFrame()
 * is where the cache trims itself. The tests judge this by the decode count, the bytes held and
 * the ids: an equal id on a later visit means the picture was kept.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/io/files.h"
#include "engine/media/image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "tests/harness/harness.h"

namespace {

constexpr int kSide = 50;
constexpr std::size_t kPictureBytes = kSide * kSide * 4;

// Pictures a.png to d.png of 50 x 50 and a cache over them with a budget of
// two and a half pictures' pixels.
class TextureBudget : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the cache goes before the files it was built
    // over, and the directory goes last.
    milfos::test::TempDir dir;
    std::unique_ptr<kiln::Files> files;
    std::unique_ptr<kiln::TextureCache> cache;

    void SetUp() override {
        kiln::Image image;
        image.width = kSide;
        image.height = kSide;
        image.rgba.assign(kPictureBytes, 90);
        for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
            ASSERT_TRUE(kiln::savePng(image, (dir.path() / name).string()));
        }
        files = std::make_unique<kiln::Files>(dir.path(), dir.path());
        // 10,000 bytes a picture gives a budget of 25,000: two pictures fit at 20,000, a third
        // makes 30,000 and forces one out.
        cache = std::make_unique<kiln::TextureCache>(*files, kPictureBytes * 5 / 2);
    }

    // As a screen does: takes the picture, draws it, and lets it go.
    uint64_t showAndClose(const std::string& name) {
        auto texture = cache->get(name);
        EXPECT_TRUE(texture && texture->image()) << name;
        // The local pointer still holds this picture here, so trimming has to choose among the
        // others.
        cache->endFrame();
        return texture ? texture->id() : 0;
    }
};

TEST_F(TextureBudget, SizesComeFromTheHeaderAndPixelsFromTheFirstDraw) {
    auto texture = cache->get("a.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), kiln::Size(kSide, kSide));
    EXPECT_EQ(cache->decodeCount(), 0U) << "what is never drawn is never decoded";
    EXPECT_EQ(texture->pixelBytes(), 0U);
    ASSERT_TRUE(texture->image());
    EXPECT_EQ(texture->image()->width, kSide);
    EXPECT_EQ(texture->pixelBytes(), kPictureBytes);
    texture->image();
    EXPECT_EQ(cache->decodeCount(), 1U);
}

TEST_F(TextureBudget, AScreenOpenedAgainIsServedFromMemoryAndTheLeastRecentlyUsedGoesFirst) {
    const uint64_t a = showAndClose("a.png");
    const uint64_t b = showAndClose("b.png");
    EXPECT_EQ(showAndClose("a.png"), a) << "reopened within the budget: not decoded again";
    EXPECT_EQ(cache->decodeCount(), 2U);
    showAndClose("c.png");  // three pictures: past the budget
    EXPECT_EQ(cache->bytes(), 2 * kPictureBytes);
    EXPECT_EQ(showAndClose("a.png"), a) << "used after b, so kept";
    EXPECT_NE(showAndClose("b.png"), b) << "unused longest, so let go and decoded again";
    // One decode each for a, b and c, then a second for b.
    EXPECT_EQ(cache->decodeCount(), 4U);
}

TEST_F(TextureBudget, PicturesInUseStayWhateverTheBudget) {
    std::vector<std::shared_ptr<kiln::Texture>> held;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png"}) {
        held.push_back(cache->get(name));
        held.back()->image();
        cache->endFrame();
    }
    EXPECT_EQ(cache->bytes(), 4 * kPictureBytes);
    for (const auto& texture : held) {
        EXPECT_EQ(cache->get(texture->name()), texture) << texture->name();
    }
    // 40,000 bytes are over the budget, so b and then c must go. The oldest use is a's, but the
    // test still holds it.
    held.resize(1);  // b, c and d closed: back within the budget at the frame's end
    cache->endFrame();
    EXPECT_LE(cache->bytes(), kPictureBytes * 5 / 2);
    EXPECT_EQ(cache->get("a.png"), held.front());
    const uint64_t decodes = cache->decodeCount();
    showAndClose("b.png");
    EXPECT_EQ(cache->decodeCount(), decodes + 1) << "b was let go first";
}

TEST_F(TextureBudget, APictureThatBreaksAfterItsHeaderDrawsNothingAndSaysSoOnce) {
    std::ifstream good(dir.path() / "a.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(good)), {});
    // A PNG signature and header chunk take 33 bytes, so 40 keep the width and height but no whole
    // chunk of pixels. The temporary stream closes at the end of this statement, before the cache
    // reads the file.
    std::ofstream(dir.path() / "cut.png", std::ios::binary) << bytes.substr(0, 40);
    testing::internal::CaptureStderr();
    auto texture = cache->get("cut.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), kiln::Size(kSide, kSide)) << "the layout stays as the header says";
    EXPECT_FALSE(texture->image());
    EXPECT_FALSE(texture->image());
    std::string said = testing::internal::GetCapturedStderr();
    const auto first = said.find("cannot decode the picture");
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("cannot decode the picture", first + 1), std::string::npos) << said;
}

}  // namespace
