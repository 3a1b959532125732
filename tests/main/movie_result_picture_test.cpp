// The bonus result's pictures as they stand in the dialog: the pile of
// chinsuko over the title, in both of its blink pictures, never on it.
#include <gtest/gtest.h>

#include <string>

#include "engine/media/image.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "game/movie/movie_dialogs.h"
#include "tests/harness/harness.h"

namespace {

// The rows (y up, in the parent's space) where a sprite's picture is drawn.
struct Rows {
    float low = 0;
    float high = 0;
};

Rows drawnRows(const kiln::Sprite& sprite, const std::string& picture) {
    auto image = kiln::decodeImageFile(std::string(MILFOS_ASSET_DIR) + "/" + picture);
    EXPECT_NE(image, nullptr) << picture;
    int top = -1;
    int bottom = -1;
    for (int y = 0; image && y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            if (image->rgba[(static_cast<std::size_t>(y) * image->width + x) * 4 + 3] > 32) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    const kiln::Rect box = sprite.getBoundingBox();
    return {box.maxY() - static_cast<float>(bottom + 1), box.maxY() - static_cast<float>(top)};
}

TEST(MovieResultPicture, ThePileStandsClearAboveTheTitle) {
    milfos::test::Harness harness;
    auto dialog = movie_dialog::result(120060);
    kiln::Sprite* title = nullptr;
    kiln::Sprite* pile = nullptr;
    dialog->visitInDrawOrder([&](kiln::Node& node) {
        auto* sprite = dynamic_cast<kiln::Sprite*>(&node);
        if (sprite && sprite->getTexture()) {
            const std::string name = sprite->getTexture()->name();
            title = name == "AdMovie/AdMovieCompleteTxt.png" ? sprite : title;
            pile = name == "AdMovie/AdMovieCompleteChinsuko1.png" ? sprite : pile;
        }
    });
    ASSERT_TRUE(title && pile);
    const Rows words = drawnRows(*title, "AdMovie/AdMovieCompleteTxt.png");
    for (const char* picture :
         {"AdMovie/AdMovieCompleteChinsuko1.png", "AdMovie/AdMovieCompleteChinsuko2.png"}) {
        EXPECT_GE(drawnRows(*pile, picture).low, words.high + 4) << picture << " lies on the title";
    }
}

}  // namespace
