// The settings panel's picture: its header band stands clear of the first row.
#include <gtest/gtest.h>

#include <string>

#include "engine/media/image.h"

namespace {

TEST(SettingsPicture, TheFirstRowStandsClearUnderTheHeader) {
    auto picture = kiln::decodeImageFile(std::string(MILFOS_ASSET_DIR) + "/config/config.png");
    ASSERT_NE(picture, nullptr);
    // Down the panel's middle column: the navy header, cream, then the first row's tan.
    auto at = [&](int y) {
        return &picture
                    ->rgba[(static_cast<std::size_t>(y) * picture->width + picture->width / 2) * 4];
    };
    int headerEnd = -1;
    int rowStart = -1;
    for (int y = 0; y < picture->height && rowStart < 0; ++y) {
        const uint8_t* p = at(y);
        const bool navy = p[3] > 200 && p[2] > p[0] + 40;
        const bool tan = p[3] > 200 && p[0] > 230 && p[1] > 205 && p[1] < 232 && p[2] < 200;
        headerEnd = navy ? y : headerEnd;
        rowStart = headerEnd >= 0 && tan ? y : rowStart;
    }
    ASSERT_GE(headerEnd, 0);
    ASSERT_GE(rowStart, 0);
    EXPECT_GE(rowStart - headerEnd, 12)
        << "the header ends at " << headerEnd << ", the row starts at " << rowStart;
}

}  // namespace
