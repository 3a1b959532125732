/*
 * Exercises asset lookup, picture loading and text labels through a harness whose asset root is a
 * temporary directory. The fixture writes a good picture, a broken one and a text file before
 * starting the engine on them; the language test builds its own tree and one harness per language.
 * Standard error is captured around calls that should log, so that both the message and later
 * silence can be checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "engine/io/files.h"
#include "engine/media/image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/button.h"
#include "engine/scene/label.h"
#include "engine/scene/nine_slice_sprite.h"
#include "engine/scene/sprite.h"
#include "tests/harness/harness.h"

namespace {

// An absolute path outside the asset root. The label size test needs this font installed.
constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class Media : public ::testing::Test {
protected:
    // Declared before the harness, so it is destroyed after it and the directory outlasts the
    // engine using it.
    milfos::test::TempDir assets;
    std::unique_ptr<milfos::test::Harness> h;

    void SetUp() override {
        std::filesystem::create_directories(assets.path() / "Other");
        kiln::Image image;
        image.width = 30;
        image.height = 20;
        // Four bytes per pixel: 30 * 20 * 4 = 2400 bytes, each set to 200.
        image.rgba.assign(30 * 20 * 4, 200);
        ASSERT_TRUE(kiln::savePng(image, (assets.path() / "pic.png").string()));
        std::ofstream(assets.path() / "Other" / "note.txt") << "line 1\nline 2\n";
        std::ofstream(assets.path() / "broken.png") << "not a picture";
        milfos::test::Harness::Options options;
        options.assetRoot = assets.path();
        h = std::make_unique<milfos::test::Harness>(options);
    }
};

TEST_F(Media, PictureSizesComeFromTheFileAndBrokenOnesGiveSizeZero) {
    auto sprite = kiln::Sprite::create("pic.png");
    EXPECT_EQ(sprite->getContentSize(), kiln::Size(30, 20));
    auto again = kiln::Sprite::create("pic.png");
    // Compares texture handles, not pixels: two sprites of one file must hold the same texture.
    EXPECT_EQ(sprite->getTexture(), again->getTexture()) << "decoded once, shared";
    EXPECT_EQ(kiln::Sprite::create("broken.png")->getContentSize(), kiln::Size(0, 0));
    // A sprite cut from a rectangle takes the size of the rectangle, 10 by 8, and not that of the
    // 30 by 20 picture.
    EXPECT_EQ(kiln::Sprite::create("pic.png", {5, 5, 10, 8})->getContentSize(), kiln::Size(10, 8));
}

TEST_F(Media, SearchPathsAndWholeTextAssets) {
    auto& files = h->engine().files();
    // The file lies in Other, so its bare name is found only once that directory is a search path.
    EXPECT_FALSE(files.isFileExist("note.txt"));
    files.addSearchPath("Other");
    EXPECT_TRUE(files.isFileExist("note.txt"));
    EXPECT_EQ(files.getString("note.txt"), "line 1\nline 2\n");
    // The two readers differ on a missing file: this one returns no value, while getString gives
    // an empty string that looks like an empty file.
    EXPECT_FALSE(files.getStringFromFile("missing.txt").has_value());
    EXPECT_EQ(files.getString("missing.txt"), "");
}

TEST(MediaLocalised, AnotherLanguageOpensItsOwnCopyFirstAndFallsBackToTheOriginal) {
    milfos::test::TempDir assets;
    const auto write = [&assets](const std::filesystem::path& name, const char* text) {
        std::filesystem::create_directories((assets.path() / name).parent_path());
        std::ofstream(assets.path() / name) << text;
    };
    // Translated copies sit in two layouts: en/ in front of the whole path, and en/ inside a
    // search path directory. talk_2 exists only as the original and talk_3 only in English, to
    // test each gap.
    write("Talk/talk_1.txt", "ja");
    write("en/Talk/talk_1.txt", "en");
    write("Talk/talk_2.txt", "ja only");
    write("SE/tap.txt", "ja");
    write("SE/en/tap.txt", "en");
    write("en/Talk/talk_3.txt", "en only");
    for (kiln::Language language : {kiln::Language::Japanese, kiln::Language::English}) {
        const bool english = language == kiln::Language::English;
        SCOPED_TRACE(english ? "English" : "Japanese");
        milfos::test::Harness::Options options;
        options.assetRoot = assets.path();
        options.language = language;
        milfos::test::Harness h(options);
        auto& files = h.engine().files();
        files.addSearchPath("SE");
        EXPECT_EQ(files.getString("Talk/talk_1.txt"), english ? "en" : "ja");
        EXPECT_EQ(files.getString("Talk/talk_2.txt"), "ja only");
        EXPECT_EQ(files.getString("tap.txt"), english ? "en" : "ja") << "under a search path too";
        // The fallback goes one way: Japanese does not pick up a file that exists only under en/.
        EXPECT_EQ(files.isFileExist("Talk/talk_3.txt"), english);
        // Joined to the language directory this would become en/../en/Talk/talk_1.txt, which lies
        // inside the root. The name by itself climbs out, so it must be refused in both languages.
        EXPECT_EQ(files.fullPathForFilename("../en/Talk/talk_1.txt"), "") << "still refused";
    }
}

TEST_F(Media, NamesLeadingOutsideTheAssetTreeAreRefused) {
    auto& files = h->engine().files();
    const std::string root = files.assetRoot().string();
    for (const std::string& name :
         {std::string("../../../../etc/passwd"), std::string("Other/../../outside.txt"),
          std::string("/etc/passwd")}) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(files.fullPathForFilename(name), "") << name;
        EXPECT_FALSE(files.getStringFromFile(name)) << name;
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("points outside"), std::string::npos) << said;
    }
    // The path comes back as given, with the .. still in it, so callers must not expect a
    // normalised form.
    EXPECT_EQ(files.fullPathForFilename("Other/../pic.png"), root + "/Other/../pic.png")
        << "a detour that stays inside is fine";
    // An absolute name is accepted when it lies under the root, unlike /etc/passwd above.
    EXPECT_EQ(files.fullPathForFilename(root + "/pic.png"), root + "/pic.png");
}

TEST_F(Media, LabelSizeComesFromTheFontAndPixelsAreMadeOnlyOnChange) {
    auto label = kiln::Label::createWithTTF("0 chinsuko", kFont, 28);
    kiln::Size one = label->getContentSize();
    EXPECT_GT(one.width, 50);
    EXPECT_GT(one.height, 20);
    label->setString("0 chinsuko\nsecond line");
    // Two lines should be about twice as tall; 1.8 leaves room for line spacing that is not
    // exactly double.
    EXPECT_GT(label->getContentSize().height, one.height * 1.8);

    // Both sizes above were measured without making pixels, so layout does not depend on texture()
    // having been called.
    EXPECT_EQ(label->getRasterizeCount(), 0) << "nothing is drawn until asked";
    label->texture();
    label->texture();
    EXPECT_EQ(label->getRasterizeCount(), 1);
    // Setting equal text must not mark the label as changed, or callers that set it every frame
    // would redraw it each time.
    label->setString("0 chinsuko\nsecond line");
    label->setTextColor({255, 0, 0, 255});
    label->texture();
    EXPECT_EQ(label->getRasterizeCount(), 1) << "same text, new colour: no new pixels";
    for (int i = 0; i < 5; ++i) {
        label->setString(std::to_string(i));
        label->texture();
    }
    // One drawing from before plus five different strings, each drawn once, makes 6.
    EXPECT_EQ(label->getRasterizeCount(), 6);
}

TEST_F(Media, AMissingOrBrokenFileLogsOneLineNamingItAndGivesSizeZero) {
    // Each case pairs a file name with the call that loads it, so that all node types go through
    // the same checks.
    struct Case {
        const char* file;
        std::function<std::shared_ptr<kiln::Node>()> make;
    };
    const Case cases[] = {
        {"no/such/picture.png", [] { return kiln::Sprite::create("no/such/picture.png"); }},
        {"broken.png",
         [] {
             return kiln::Sprite::create("broken.png", {0, 0, 4, 4});
         }},
        {"gone.png", [] { return kiln::NineSliceSprite::create("gone.png"); }},
        {"lost.png", [] { return kiln::Button::create("lost.png"); }},
        {"fonts/none.ttf", [] { return kiln::Label::createWithTTF("text", "fonts/none.ttf", 20); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The first attempt must log and the second must stay silent, though both must return a
        // usable node of size zero.
        for (int attempt = 0; attempt < 2; ++attempt) {
            testing::internal::CaptureStderr();
            auto node = c.make();
            std::string log = testing::internal::GetCapturedStderr();
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->getContentSize(), kiln::Size(0, 0));
            if (attempt == 0) {
                // Counting line breaks catches a failure reported twice, for example by the loader
                // and again by the node.
                EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
                EXPECT_NE(log.find(c.file), std::string::npos) << log;
            } else {
                EXPECT_EQ(log, "") << "said once, not at every use";
            }
        }
    }
    testing::internal::CaptureStderr();
    // An empty name means a button without a picture, which is a valid request and must not be
    // logged as a missing file.
    kiln::Button::create("");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "")
        << "no picture asked for, nothing missing";
}

TEST_F(Media, MissingFontGivesAnEmptyLabel) {
    auto label = kiln::Label::createWithTTF("text", "fonts/none.ttf", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getContentSize(), kiln::Size(0, 0));
    // Callers that draw a label must expect a null texture when its font could not be loaded.
    EXPECT_EQ(label->texture(), nullptr);
}

}  // namespace
