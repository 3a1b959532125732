// Each network adaptor turns the placement operations into its network's calls.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ad_controller.h"
#include "framework/adaptors/ad_adcrops.h"
#include "framework/adaptors/ad_admob.h"
#include "framework/adaptors/ad_amoad.h"
#include "framework/adaptors/ad_five.h"
#include "framework/adaptors/ad_imobile.h"
#include "framework/adaptors/ad_nend.h"
#include "tests/harness/host_calls.h"

namespace {

using milfos::test::HostCall;
using milfos::test::HostCalls;

// Names in call order, so that comparing the lists checks order and number of calls at once.
std::vector<std::string> methods(const HostCalls& calls) {
    std::vector<std::string> names;
    for (const HostCall& call : calls.all()) {
        names.push_back(call.method);
    }
    return names;
}

// Runs all four operations on every adaptor. One that has no use for an operation must make no
// host call for it, so the interstitials show nothing for hide and reload.
void operate(nimbo::AdBaseAdaptor& adaptor) {
    adaptor.prepare();
    adaptor.show();
    adaptor.hide();
    adaptor.reload();
}

TEST(Adaptors, EachOperationReachesItsNetwork) {
    // The adaptor comes from a function, so that each case builds its own inside the loop. The
    // AdMob cases cover the position argument: 0 is the top, while 1 and even -2 go to the bottom.
    struct Case {
        std::function<std::shared_ptr<nimbo::AdBaseAdaptor>()> make;
        std::string name;  // after prepare
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {[] { return std::make_shared<AdAdMobAdaptor>("unit", 0); },
         "AdMob",
         {"prepareAdMobBannerTop", "showTop", "hideTop"}},
        {[] { return std::make_shared<AdAdMobAdaptor>("unit", 1); },
         "AdMob",
         {"prepareAdMobBannerBottom", "showBottom", "hideBottom"}},
        {[] { return std::make_shared<AdAdMobAdaptor>("unit", -2); },
         "AdMob",
         {"prepareAdMobBannerBottom", "showBottom", "hideBottom"}},
        {[] { return std::make_shared<AdAdMobInterstitial>("unit"); },
         "admob(interstitial)",
         {"prepareInterstitial", "showInterstitial"}},
        {[] { return std::make_shared<AdIMobileInterstitial>(1, 2, 3); },
         "imobile(interstitial)",
         {"prepareAdIMobileInterstitial", "showAdIMobileInterstitial"}},
        {[] { return std::make_shared<AdAdcropsWall>(); }, "Adcrops (wall)", {"show"}},
        {[] { return std::make_shared<AdAdCropsInterstitial>(); },
         "adcrops(interstitial)",
         {"showInterstitial"}},
        {[] { return std::make_shared<AdAmoadAdaptor>(); },
         "amoad(native)",
         {"createAmoad", "showAmoad", "hideAmoad", "reloadAmoad"}},
        {[] { return std::make_shared<AdNendInterstitial>("key", "spot"); },
         "",
         {"createInterstitial", "showInterstitial"}},
        {[] { return std::make_shared<AdNendNative>(); },
         "nend(native)",
         {"prepareNative", "showNative", "hideNative", "reloadNative"}},
    };
    for (const Case& c : cases) {
        // Made before the recorder exists, so calls from a constructor stay out of the list. The
        // nend native adaptor already prepares when made, and without this order prepareNative
        // would appear twice.
        auto adaptor = c.make();
        HostCalls calls;
        operate(*adaptor);
        EXPECT_EQ(methods(calls), c.calls) << c.name;
        // Read after operate(), because a name may be set only by prepare().
        EXPECT_EQ(adaptor->getName(), c.name);
    }
}

TEST(Adaptors, TheAmoadAdaptorIsNamedByItsFirstPrepare) {
    AdAmoadAdaptor amoad;
    EXPECT_EQ(amoad.getName(), "");
    // Showing does not name it: code that looks an adaptor up by name finds an empty one until
    // prepare() has run.
    amoad.show();
    EXPECT_EQ(amoad.getName(), "");
    amoad.prepare();
    EXPECT_EQ(amoad.getName(), "amoad(native)");
}

// The host receives integers rather than pointers: one handle for the adaptor itself and one for
// its close listener, with 0 standing for no listener.
TEST(Adaptors, InterstitialsPassTheirOwnAndTheirListenersHandles) {
    struct Listener : nimbo::InterstitialCloseListener {
        void onClose() override {}
    };
    HostCalls calls;
    // Held as the game holds them: by a controller, as plain adaptors.
    nimbo::AdController placement("Interstitial");
    placement.addAdAdaptor(std::make_unique<AdAdMobInterstitial>("unit"));
    placement.addAdAdaptor(std::make_unique<AdIMobileInterstitial>(11111, 222222, 333333));
    // The controller keeps ownership; these pointers are borrowed and last as long as the
    // placement does.
    auto* admob = dynamic_cast<AdAdMobInterstitial*>(placement.getAdaptors()[0].get());
    auto* imobile = dynamic_cast<AdIMobileInterstitial*>(placement.getAdaptors()[1].get());
    // Both casts must succeed before the pointers are used.
    ASSERT_TRUE(admob && imobile);
    admob->show();
    imobile->show();
    auto listener = std::make_shared<Listener>();
    // Set between two shows of the same adaptor, so the recorded calls can be compared with and
    // without a listener.
    admob->setCloseListener(listener);
    admob->show();
    const auto shows = calls.of("showInterstitial");
    ASSERT_EQ(shows.size(), 2u);
    const int handle = std::get<int>(shows[0].args[0]);
    EXPECT_NE(handle, 0);
    EXPECT_EQ(std::get<int>(shows[0].args[1]), 0) << "no listener";
    EXPECT_EQ(shows[1].args[0], shows[0].args[0]) << "the same adaptor, the same handle";
    const int listenerHandle = std::get<int>(shows[1].args[1]);
    // The handle must lead back to this very object, since it is all the host can return when the
    // advert closes.
    EXPECT_EQ(nimbo::closeListenerHandles().find(listenerHandle), listener);
    const auto imobileShow = calls.of("showAdIMobileInterstitial")[0].args;
    EXPECT_EQ(std::get<int>(imobileShow[0]), 333333) << "the spot id first";
    // Handles must differ between adaptors, or a callback could reach the wrong one.
    EXPECT_NE(std::get<int>(imobileShow[1]), handle);
    EXPECT_NE(std::get<int>(imobileShow[1]), 0);
    admob->setCloseListener(nullptr);
    EXPECT_EQ(admob->closeListenerHandle(), 0);
    // The local shared pointer still keeps the listener alive, so a null result means that its
    // handle was withdrawn, not that the object died.
    EXPECT_EQ(nimbo::closeListenerHandles().find(listenerHandle), nullptr);
}

// Each show creates an interstitial, loads it and asks its state once, with no waiting. Only the
// ready state leads to a show, and the next show first deletes the one still held, whether or not
// it was shown.
TEST(Adaptors, FiveShowsOnlyWhatIsReadyAtOnceAndDropsTheHeldInterstitial) {
    for (int state : {3, 0, 1, 2, 4}) {
        HostCalls calls;
        // The fake host hands out 7 for the first interstitial and 8 for the second, so the
        // arguments tell which one a call meant.
        int next = 7;
        calls.fake({"com/five/plugin/FivePlugin", "createInterstitial", "(Ljava/lang/String;)I"},
                   [&next](host::Args) { return host::Answer{next++}; });
        calls.fake({"com/five/plugin/FivePlugin", "getState", "(I)I"},
                   [state](host::Args) { return host::Answer{state}; });
        AdFiveAdaptor five("12345", "67890");
        EXPECT_EQ(five.getName(), "AdFiveAdaptor");
        five.prepare();
        five.show();
        five.show();
        const std::vector<std::string> once = {"createInterstitial", "loadAd", "getState"};
        // The calls that prepare() makes; they come once, however many shows follow.
        std::vector<std::string> expected = {"initialize", "enableSound", "enableLoading"};
        for (int show = 0; show < 2; ++show) {
            // Only the second show finds an earlier interstitial to delete.
            if (show == 1) {
                expected.push_back("deleteInterstitial");
            }
            expected.insert(expected.end(), once.begin(), once.end());
            if (state == AdFiveAdaptor::kReady) {
                expected.push_back("show");
            }
        }
        EXPECT_EQ(methods(calls), expected) << "state " << state;
        EXPECT_EQ(calls.of("initialize")[0].args,
                  (std::vector<HostCall::Arg>{std::string("12345"), 2}));
        // The deletion must name the old handle 7, while the second load must already use the new
        // handle 8.
        EXPECT_EQ(calls.of("deleteInterstitial")[0].args, (std::vector<HostCall::Arg>{7}));
        EXPECT_EQ(calls.of("loadAd")[1].args, (std::vector<HostCall::Arg>{8}));
    }
}

TEST(Adaptors, WithoutTheFivePluginAShowAsksNothingFurther) {
    HostCalls calls;
    AdFiveAdaptor five("12345", "67890");
    // No fake answers here, so creation yields no usable interstitial; loading it or asking its
    // state would be pointless, and the sequence ends after one call.
    five.show();
    EXPECT_EQ(methods(calls), (std::vector<std::string>{"createInterstitial"}));
}

}  // namespace
