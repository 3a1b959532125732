// The store alert is asked for when the main scene is built, once the works
// holds more than 1000 chinsuko, until the player has answered for good.
#include <gtest/gtest.h>

#include "host/exported_callbacks.h"
#include "tests/harness/host_calls.h"
#include "tests/main/main_game_fixture.h"

namespace {

class StoreAlert : public milfos::test::MainGameFixture {
protected:
    milfos::test::HostCalls calls;

    std::size_t asked() const { return calls.of("showNativeAlert").size(); }
};

TEST_F(StoreAlert, AskedOnlyAboveAThousandWhileTheFlagIsZero) {
    struct Case {
        double stock;
        int flag;
        std::size_t asks;
    };
    for (Case c : {Case{1000, 0, 0}, Case{1000.5, 0, 1}, Case{1001, 0, 1}, Case{1e9, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.stock << " with flag " << c.flag);
        calls.forget();
        store().setDouble(save::chinsuko.name, c.stock);
        store().setInt(save::popUpDoneFlg.name, c.flag);
        start();
        EXPECT_EQ(asked(), c.asks);
    }
}

TEST_F(StoreAlert, AskedAgainAtTheNextBuildAfterLaterButNeverAfterAFinalAnswer) {
    store().setDouble(save::chinsuko.name, 5000);
    for (int answer : {0, 3, 2}) {
        start();
        Java_jp_co_kavori_nimbobase_NimboMainActivity_NativeAlertCallback(nullptr, nullptr, answer);
    }
    EXPECT_EQ(asked(), 3u);
    EXPECT_EQ(stored(save::popUpDoneFlg), 1);
    start();
    EXPECT_EQ(asked(), 3u);
}

}  // namespace
