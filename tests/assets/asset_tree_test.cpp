// The built asset tree holds what the game opens: sounds that decode as Ogg
// Vorbis with sensible lengths, the fonts under the names the screens use, the
// progress thresholds, the licence text, and pictures at the sizes the layout
// places them at (a band that is not 640 wide leaves a gap at the screen edge).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/number_text.h"
#include "engine/media/image.h"

namespace {

const std::filesystem::path kAssetDir = MILFOS_ASSET_DIR;

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string readHead(const std::filesystem::path& path, std::size_t count) {
    std::string head(count, '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(head.data(), static_cast<std::streamsize>(count));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return head;
}

std::uint64_t littleEndian(const std::string& bytes, std::size_t at, int count) {
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

std::uint32_t bigEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Seconds of audio in an Ogg Vorbis file: the last page's granule position over
// the sample rate of the identification header; nothing when it is not one.
std::optional<double> vorbisSeconds(const std::string& bytes) {
    const std::string vorbisId = std::string("\x01") + "vorbis";
    const auto id = bytes.find(vorbisId);
    if (bytes.rfind("OggS", 0) != 0 || id == std::string::npos || id > 64 ||
        bytes.size() < id + 16) {
        return std::nullopt;
    }
    const auto rate = littleEndian(bytes, id + 12, 4);
    const auto lastPage = bytes.rfind("OggS");
    if (rate == 0 || lastPage + 14 > bytes.size()) {
        return std::nullopt;
    }
    return static_cast<double>(littleEndian(bytes, lastPage + 6, 8)) / static_cast<double>(rate);
}

struct PngSize {
    std::uint32_t width;
    std::uint32_t height;
};

std::optional<PngSize> pngSize(const std::filesystem::path& path) {
    const std::string bytes = readHead(path, 24);
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    return PngSize{bigEndian32(bytes, 16), bigEndian32(bytes, 20)};
}

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

struct Sound {
    const char* path;
    double minSeconds;
    double maxSeconds;
};

TEST(AssetTree, SoundsAreOggVorbisOfFittingLength) {
    const Sound sounds[] = {
        {"SE/buy.ogg", 0.05, 3},       {"SE/ng.ogg", 0.05, 3},        {"SE/popup.ogg", 0.05, 3},
        {"SE/popup2.ogg", 0.05, 3},    {"SE/popout.ogg", 0.05, 3},    {"SE/menubtn.ogg", 0.02, 3},
        {"SE/chinsukou.ogg", 0.02, 3}, {"SE/beam.ogg", 0.5, 4},       {"SE/title03.ogg", 1, 6},
        {"BGM/nomalBGM.ogg", 20, 60},  {"BGM/battleBGM.ogg", 20, 60}, {"BGM/noteBGM.ogg", 20, 60},
        {"BGM/talkBGM.ogg", 20, 60},   {"BGM/talkBGM2.ogg", 20, 60},
    };
    for (const auto& sound : sounds) {
        const auto seconds = vorbisSeconds(readFile(kAssetDir / sound.path));
        ASSERT_TRUE(seconds.has_value()) << sound.path << " is missing or not Ogg Vorbis";
        EXPECT_GE(*seconds, sound.minSeconds) << sound.path;
        EXPECT_LE(*seconds, sound.maxSeconds) << sound.path;
    }
}

TEST(AssetTree, FontsAreOpenTypeUnderTheNamesTheScreensUse) {
    for (const char* name : {"fonts/mplus-1p-bold.ttf", "fonts/GenShinGothic-P-Bold.ttf",
                             "fonts/FOT-RodinHappyPro-EB.otf", "Mosamosa-v1.1.ttf"}) {
        const std::string head = readHead(kAssetDir / name, 4);
        const bool sfnt = head == "OTTO" || head == std::string("\0\1\0\0", 4) || head == "true";
        EXPECT_TRUE(sfnt) << name << " is missing or not a TrueType/OpenType font";
    }
}

TEST(AssetTree, ProgressThresholdsRiseSteadilyToTheLastStoryStep) {
    std::istringstream lines(readFile(kAssetDir / "progressBar/ProgressConst.csv"));
    std::vector<double> values;
    for (std::string line; std::getline(lines, line);) {
        const std::optional<double> value = kiln::parseNumber<double>(line);
        ASSERT_TRUE(value) << "line " << values.size() + 1 << " is not a number: '" << line << "'";
        if (!values.empty()) {
            ASSERT_GT(*value, values.back()) << "line " << values.size() + 1;
        }
        values.push_back(*value);
    }
    ASSERT_GE(values.size(), 445u);
    EXPECT_LE(values.front(), 1.0);
    EXPECT_NEAR(values[444], 2.03e13, 2.03e11);
    // Production grows by orders of magnitude: the bar moves steadily when every
    // step is the same factor up, so no stretch of play leaves it standing still.
    const double factor = std::pow(values[444] / values.front(), 1.0 / 444);
    for (std::size_t k = 1; k < 445; ++k) {
        ASSERT_NEAR(values[k] / values[k - 1], factor, factor * 0.01) << "line " << k + 1;
    }
}

TEST(AssetTree, LicenceIsTheApacheLicence) {
    EXPECT_NE(readFile(kAssetDir / "License/LICENSE-2.0.txt").find("Apache License"),
              std::string::npos);
}

struct Picture {
    std::string path;
    PngSize size;
};

// Sizes the layout asks for: drawn at scale 1.125 a band fills the 720-point
// width (640) and the bands are 185 apart (164); shop cells stand 190 x 170
// apart (170 x 160); collection cells 170 x 160 apart (150 square); a belt is
// 1440 wide because belt 1 waits half-way at x = -720; the shop's first heading
// is twice its band's height, so the strips laid from it start under the band;
// the nearest chinsuko doubles as the item page's coin, which stands about 15
// points left of a short price, so it is small.
// Talk screen: the bubbles are nine-slices of the whole of word1 and word2, the
// panel starts where display2 ends, and a portrait keeps the first one's
// rectangle, so all share its size; the opening story sits 130 up a 1630 scroll.
std::vector<Picture> expectedPictures() {
    std::vector<Picture> pictures = {
        {"title.png", {640, 1138}},
        {"splash.png", {640, 1138}},
        {"mainGameBackground/MainGameBackground.png", {720, 1280}},
        {"beltConveyor1.png", {1440, 150}},
        {"beltConveyor4.png", {1440, 50}},
        {"progressBar/progressBar.png", {720, 60}},
        {"progressBar/loadingbar.png", {720, 20}},
        {"res/submarine.png", {260, 170}},
        {"res/chinsuko.png", {30, 19}},
        {"res/chinsuko4.png", {18, 11}},
        {"factory_bg_notyet.png", {640, 164}},
        {"factory_bg_obi.png", {720, 50}},
        {"bg_gray.png", {642, 80}},
        {"bottomUIsupport.png", {720, 284}},
        {"icon_bg_home.png", {170, 100}},
        {"config/config.png", {520, 700}},
        {"Round2/TitleDialog.png", {690, 620}},
        {"item/noItem_common.png", {170, 160}},
        {"item/escapeUkonItemLabel.png", {720, 166}},
        {"titlebutton.png", {80, 80}},
        {"titlebutton_press.png", {80, 80}},
        {"word1.png", {706, 257}},
        {"word2.png", {706, 219}},
        {"display2.png", {720, 540}},
        {"wordbg.png", {720, 740}},
        {"note_title.png", {720, 108}},
        {"note.png", {720, 1064}},
        {"collection/collectionBackground.png", {720, 1280}},
        {"StoryHistory/HistoryBackground2.png", {720, 252}},
        {"scenario/scenario_openning.png", {720, 1500}},
    };
    for (int n = 1; n <= 9; ++n) {
        pictures.push_back({"Talk/osret_face" + twoDigits(n) + ".png", {720, 520}});
    }
    for (int n = 1; n <= 11; ++n) {
        pictures.push_back({"Factories/icon" + std::to_string(n) + ".png", {46, 46}});
        pictures.push_back({"Factories/factory_bg_" + std::to_string(n) + ".png", {640, 164}});
        pictures.push_back({"Factories/maingamePopupBg" + twoDigits(n) + ".png", {580, 680}});
        pictures.push_back(
            {"Factories/maingamePopupBg-before" + twoDigits(n) + ".png", {580, 680}});
    }
    for (int nn = 1; nn <= 43; ++nn) {
        for (const char* cell : {"item/item", "item/lockItem", "item/soldOutItem"}) {
            pictures.push_back({cell + twoDigits(nn) + ".png", {170, 160}});
        }
        pictures.push_back({"item/itemBook" + twoDigits(nn) + ".png", {580, 680}});
        if (nn >= 2) {
            pictures.push_back({"item/itemBook-Get" + twoDigits(nn) + ".png", {580, 680}});
        }
        if (nn >= 6) {
            pictures.push_back({"item/itemBook-Lock" + twoDigits(nn) + ".png", {580, 680}});
        }
    }
    const char* kinds[] = {"tank",      "benzaattack", "morasu", "moredeta", "shar",
                           "funbaruto", "bigben",      "botton", "demashita"};
    const char* icons[] = {"Tank",      "Benzaattack", "Morasu", "Moredeta", "Shar",
                           "Funbaruto", "Bigben",      "Botton", "Demashita"};
    for (int k = 0; k < 9; ++k) {
        pictures.push_back({std::string("collection/icon") + icons[k] + ".png", {150, 150}});
        pictures.push_back({"collection/noUkon" + twoDigits(k + 1) + ".png", {150, 150}});
        pictures.push_back({"collection/ukonBook" + twoDigits(k + 1) + ".png", {620, 820}});
        const auto stage = pngSize(kAssetDir / (std::string("collection/") + kinds[k] + ".png"));
        if (stage) {
            pictures.push_back({std::string("collection/") + kinds[k] + "2.png", *stage});
        } else {
            pictures.push_back({std::string("collection/") + kinds[k] + ".png", {0, 0}});
        }
    }
    return pictures;
}

TEST(AssetTree, PicturesHaveTheSizesTheLayoutNeeds) {
    for (const auto& picture : expectedPictures()) {
        const auto size = pngSize(kAssetDir / picture.path);
        ASSERT_TRUE(size.has_value()) << picture.path << " is missing or not a PNG";
        EXPECT_EQ(size->width, picture.size.width) << picture.path;
        EXPECT_EQ(size->height, picture.size.height) << picture.path;
    }
}

// The shop lays its first background strip 83 points below the top of the
// shooter heading (the strips start at 3098 - height, the heading's top is at
// 3015): every row of the heading above that must hide what lies behind the shop.
TEST(AssetTree, ShooterHeadingIsOpaqueDownToTheFirstStrip) {
    const auto heading =
        kiln::decodeImageFile((kAssetDir / "item/escapeUkonItemLabel.png").string());
    ASSERT_TRUE(heading);
    const int stripRow = heading->height - (3098 - 3015);
    ASSERT_GT(stripRow, 0);
    for (int y = 0; y < stripRow; ++y) {
        for (int x = 0; x < heading->width; ++x) {
            const auto alpha =
                heading->rgba[(static_cast<std::size_t>(y) * heading->width + x) * 4 + 3];
            ASSERT_EQ(alpha, 255) << "see-through at column " << x << ", row " << y << " of "
                                  << stripRow;
        }
    }
}

// In English the game opens en/<path> where it exists, in the place the layout
// gives <path>: each English picture must be the size of its Japanese one, and
// a copy drawn the same as the Japanese one has no words to change and no place.
TEST(AssetTree, EnglishPicturesHaveTheSizesOfTheJapanese) {
    const auto english = kAssetDir / "en";
    ASSERT_TRUE(std::filesystem::is_directory(english));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(english)) {
        if (entry.path().extension() != ".png") {
            continue;
        }
        const auto rel = entry.path().lexically_relative(english);
        const auto size = pngSize(entry.path());
        const auto original = pngSize(kAssetDir / rel);
        ASSERT_TRUE(size.has_value()) << "en/" << rel.string() << " is not a PNG";
        ASSERT_TRUE(original.has_value()) << "en/" << rel.string() << " has no Japanese picture";
        EXPECT_EQ(size->width, original->width) << "en/" << rel.string();
        EXPECT_EQ(size->height, original->height) << "en/" << rel.string();
        EXPECT_NE(readFile(entry.path()), readFile(kAssetDir / rel))
            << "en/" << rel.string() << " is the Japanese picture again";
    }
}

// Every picture with words drawn into it has an English copy; pictures without
// words (or whose only words are numbers and names kept in both) have none.
TEST(AssetTree, PicturesWithWordsHaveEnglishCopies) {
    std::vector<std::string> worded = {
        "title.png", "splash.png", "pre_tapstartLabel.png", "Round2/TitleContinueButton.png",
        "Round2/TitleNextRoundButton.png", "Round2/YesButton.png", "Round2/NoButton.png",
        "icon_bg_home.png", "icon_bg_shop.png", "icon_bg_collection.png", "icon_bg_story.png",
        "icon_bg_ad.png", "story_icon.png", "talk_icon.png", "Tutorial/Tutorial_arrow_label.png",
        "config/config.png", "config/on.png", "config/off.png", "config/help.png",
        "config/closeButton.png", "sns_select_background.png", "AdMovie/AdMovieIconTouch.png",
        "AdMovie/AdMoviePlayConfirm.png", "AdMovie/Yes.png", "AdMovie/No.png",
        "AdMovie/AdMovieCompleteBg.png", "AdMovie/AdMovieCompleteTxt.png",
        "AdMovie/closeButton.png", "res/buyButton.png", "factory_bg_notyet.png",
        "Factories/icon5.png", "Factories/icon8.png", "Factories/factory_bg_5.png",
        "Factories/factory_bg_8.png", "item/buyButton.png", "item/escapeUkonItemLabel.png",
        "item/powerUpItemLabel.png", "item/noItem_common.png", "item/item01.png",
        "item/item02.png", "collection/beatoffUkonLabel.png",
        "collection/gameInfomationBackground.png", "collection/twitterButton.png",
        "collection/facebookButton.png", "wordbg.png", "note_title.png", "note.png",
        "StoryHistory/StoryHistoryLabel.png", "StoryHistory/noOpen.png",
        "scenario/scenario_openning.png", "scenario/next-scene.png", "scenario/ending1_btn.png",
        "scenario/ending2_btn.png", "chinshou/caption.png",
    };
    for (int n = 1; n <= 4; ++n) {
        worded.push_back("scenario/scenario_2_" + std::to_string(n) + ".png");
        worded.push_back("scenario/scenario_ending" + std::to_string(n) + ".png");
    }
    for (int n = 1; n <= 11; ++n) {
        worded.push_back("Factories/maingamePopupBg" + twoDigits(n) + ".png");
        worded.push_back("Factories/maingamePopupBg-before" + twoDigits(n) + ".png");
    }
    for (int nn = 1; nn <= 43; ++nn) {
        worded.push_back("item/itemBook" + twoDigits(nn) + ".png");
        worded.push_back("item/lockItem" + twoDigits(nn) + ".png");
        worded.push_back("item/soldOutItem" + twoDigits(nn) + ".png");
        if (nn >= 2) {
            worded.push_back("item/itemBook-Get" + twoDigits(nn) + ".png");
        }
        if (nn >= 6) {
            worded.push_back("item/itemBook-Lock" + twoDigits(nn) + ".png");
        }
    }
    for (int k = 1; k <= 9; ++k) {
        worded.push_back("collection/ukonBook" + twoDigits(k) + ".png");
        worded.push_back("collection/noUkon" + twoDigits(k) + ".png");
    }
    for (const auto& path : worded) {
        EXPECT_TRUE(std::filesystem::exists(kAssetDir / "en" / path)) << "no en/" << path;
    }
    for (const char* path : {"Factories/icon1.png", "Factories/factory_bg_1.png", "item/item20.png",
                             "item/item06.png", "collection/lineButton.png", "collection/iconTank.png",
                             "mark.png", "bg_gray.png", "word1.png", "display2.png",
                             "Round2/TitleDialog.png", "shop_new.png"}) {
        EXPECT_FALSE(std::filesystem::exists(kAssetDir / "en" / path)) << "en/" << path;
    }
}

// The English story files are copied into the tree as they are written.
TEST(AssetTree, EnglishStoryFilesAreInTheTree) {
    const std::filesystem::path source = std::filesystem::path(MILFOS_SOURCE_DIR) / "assets/en";
    for (const char* folder : {"Talk", "Note"}) {
        if (!std::filesystem::is_directory(source / folder)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(source / folder)) {
            if (entry.path().extension() != ".txt") {
                continue;
            }
            const auto built = kAssetDir / "en" / folder / entry.path().filename();
            EXPECT_EQ(readFile(built), readFile(entry.path())) << built.string();
        }
    }
}

}  // namespace
