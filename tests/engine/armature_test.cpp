/*
 * Drives armature playback frame by frame through a test harness and checks the parser that feeds
 * it. Most playback tests add an armature to a running scene, call play, step the harness and then
 * read bone values or the reports that the movement callback collected. The order matters, since
 * events arrive during a step and not inside play. The format tests need no scene: they hand text
 * straight to the parser and look at the error or the resulting tracks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/armature/armature.h"
#include "engine/io/files.h"
#include "engine/scene/scene.h"
#include "tests/harness/harness.h"

namespace {

using kiln::Armature;
using Event = Armature::MovementEventType;

// One callback event with the movement it named. The defaulted comparison lets whole vectors of
// reports be checked at once, which covers order and count as well as content.
struct Report {
    Event type;
    std::string movement;
    bool operator==(const Report&) const = default;
};

// The argument lands between the array brackets, so it must be a complete armature object, or
// several separated by commas.
std::string wrap(const std::string& armatures) {
    return R"({"format": "kiln-armature", "version": 1, "armatures": [)" + armatures + "]}";
}

// Two bones: "arm" swings and fades over 1 s, "hand" hangs from it.
const std::string kSwing = wrap(R"({
    "name": "robot",
    "bones": [
        {"name": "arm", "x": 10, "y": 20, "opacity": 200},
        {"name": "hand", "parent": "arm", "sprite": "missing.png", "x": 5, "z": 2}
    ],
    "movements": [
        {"name": "swing", "duration": 1.0, "tracks": {
            "arm": [
                {"time": 0, "rotation": 0, "x": 0},
                {"time": 0.5, "rotation": 90, "opacity": 255, "ease": "step"},
                {"time": 1.0, "rotation": 0, "opacity": 0, "x": 100}
            ]}},
        {"name": "spin", "duration": 0.5, "loop": true, "tracks": {
            "hand": [{"time": 0, "rotation": 0}, {"time": 0.5, "rotation": 360}]}}
    ]})");

// Parses the text anew and returns a copy by value, so a test may alter its data without touching
// another's, as the unknown movement case does.
kiln::ArmatureData robot() {
    std::string error;
    auto file = kiln::parseArmatureFile(kSwing, error);
    EXPECT_TRUE(file) << error;
    return *file->findArmature("robot");
}

class ArmatureTest : public ::testing::Test {
protected:
    // The scene is already running when a test body starts, so an armature added to it is updated
    // by the next step.
    ArmatureTest() {
        scene = kiln::Scene::create();
        harness.run(scene);
    }

    // Sets the callback before the armature joins the scene, so no event can be missed. The
    // callback writes into this fixture's reports, and every armature added this way shares that
    // list.
    std::shared_ptr<Armature> add(std::shared_ptr<Armature> armature) {
        armature->setMovementEventCallback(
            [this](Armature*, Event type, const std::string& movement) {
                reports.push_back({type, movement});
            });
        scene->addChild(armature);
        return armature;
    }

    // Members are destroyed in reverse order, so the reports and this reference to the scene go
    // before the harness does.
    milfos::test::Harness harness;
    std::shared_ptr<kiln::Scene> scene;
    std::vector<Report> reports;
};

TEST_F(ArmatureTest, BonesFollowTheirKeysBetweenRestValues) {
    auto armature = add(Armature::create(robot()));
    kiln::Node* arm = armature->getBone("arm");
    kiln::Node* hand = armature->getBone("hand");
    ASSERT_TRUE(arm && hand);
    EXPECT_EQ(hand->getParent(), arm);
    EXPECT_EQ(hand->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(arm->getPositionY(), 20) << "rest pose before any movement";
    EXPECT_EQ(arm->getOpacity(), 200);

    armature->play("swing");
    // A step is a sixtieth of a second, so 15 frames make 0.25 s. Rotation is then half-way from 0
    // to 90. For x, a quarter of 0 to 100 gives 25 and not 35, because a key value replaces the
    // rest value of 10 instead of adding to it.
    harness.step(15);  // 0.25 s
    EXPECT_NEAR(arm->getRotation(), 45, 0.5) << "linear half-way to the next key";
    EXPECT_NEAR(arm->getPositionX(), 25, 0.5) << "x has no key at 0.5: 0 to 100 over 1 s";
    EXPECT_FLOAT_EQ(arm->getPositionY(), 20) << "no key: the rest value holds";
    EXPECT_EQ(arm->getOpacity(), 255) << "before its first key the first value holds";
    harness.step(15);
    // The ease belongs to the key that opens a span: the key at 0.5 holds 90 and 255 up to 1.0,
    // while the span before it was linear. Linear easing here would have given a rotation of 45 at
    // 0.75 s.
    harness.step(15);  // 0.75 s: a step key holds until the next key
    EXPECT_EQ(arm->getOpacity(), 255);
    EXPECT_NEAR(arm->getRotation(), 90, 0.01);
}

TEST_F(ArmatureTest, ReportsStartAndCompleteFromTheFrameUpdate) {
    auto armature = add(Armature::create(robot()));
    armature->play("swing");
    EXPECT_TRUE(reports.empty()) << "play itself reports nothing";
    harness.step();
    EXPECT_EQ(reports, (std::vector<Report>{{Event::Start, "swing"}}));
    // With the first step this makes 59 frames, about 0.98 s, so the movement of 1 s is still
    // running. The two steps below reach 61 frames, which leaves a frame to spare for rounding.
    harness.step(58);
    EXPECT_TRUE(armature->isPlaying());
    harness.step(2);
    EXPECT_EQ(reports.back(), (Report{Event::Complete, "swing"}));
    EXPECT_FALSE(armature->isPlaying());
    EXPECT_EQ(armature->getBone("arm")->getOpacity(), 0) << "ends on its last keys";
    // Another half second shows that a finished movement does not report Complete again.
    harness.step(30);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(ArmatureTest, ALoopingMovementReportsEachRoundAndNeverCompletes) {
    auto armature = add(Armature::create(robot()));
    armature->play("spin");
    // 95 frames are about 1.58 s. Rounds end at 0.5, 1.0 and 1.5 s, and the fourth would end at
    // 2.0 s, hence one Start and three LoopComplete.
    harness.step(95);  // a little over three rounds of 0.5 s
    std::vector<Report> expected{{Event::Start, "spin"},
                                 {Event::LoopComplete, "spin"},
                                 {Event::LoopComplete, "spin"},
                                 {Event::LoopComplete, "spin"}};
    EXPECT_EQ(reports, expected);
    EXPECT_TRUE(armature->isPlaying());
}

// The callback drops the armature from the scene while the armature's own update is still
// reporting, so the object has to last until that call returns and yet be freed by the end.
TEST_F(ArmatureTest, ACallbackMayRemoveTheArmature) {
    auto armature = Armature::create(robot());
    armature->setMovementEventCallback([this](Armature* self, Event type, const std::string&) {
        reports.push_back({type, ""});
        if (type == Event::Complete) {
            self->removeFromParentAndCleanup(true);
        }
    });
    scene->addChild(armature);
    armature->play("swing");
    std::weak_ptr<Armature> watch = armature;
    // Gives up the test's own reference. If it were kept, the weak pointer could not expire
    // whatever the callback did.
    armature.reset();
    // 70 frames are about 1.17 s, enough to pass the end of the movement at 1 s.
    harness.step(70);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(reports.size(), 2u);
}

// Whatever cannot play says so in one line and completes on the next frame,
// so no screen waits on it.
TEST_F(ArmatureTest, WhatCannotPlayCompletesOnTheNextFrame) {
    const std::filesystem::path broken =
        std::filesystem::path(testing::TempDir()) / "broken.ExportJson";
    // The JSON stops inside the armatures array. The temporary stream closes at the end of this
    // statement, so the text is on disk before a case opens the file.
    std::ofstream(broken) << R"({"format": "kiln-armature", "version": 1, "armatures": [)";
    // Creation is wrapped in a function so that it runs inside the capture of stderr below. A
    // message may come from creating the armature or from play, and both must be counted.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Armature>()> make;
        const char* movement;
    };
    const std::vector<Case> cases{
        {"missing file", [] { return Armature::create("no/such.ExportJson", "chinshou"); },
         "chinshou"},
        {"broken file",
         [&] {
             // With the temporary folder on the search path the bare file name can be found, so
             // this case reaches the parser. The next case passes the whole path instead.
             harness.engine().files().addSearchPath(broken.parent_path().string());
             return Armature::create(broken.filename().string(), "chinshou");
         },
         "chinshou"},
        {"file outside the asset tree",
         [&broken] { return Armature::create(broken.string(), "chinshou"); }, "chinshou"},
        {"file without the armature",
         [] { return Armature::create("chinshou.ExportJson", "robot"); }, "swing"},
        {"unknown movement",
         [] {
             kiln::ArmatureData data = robot();
             data.bones[1].sprite.clear();  // its missing picture would say a line too
             return Armature::create(std::move(data));
         },
         "wave"},
    };
    for (const Case& c : cases) {
        // The cases share one fixture and scene, so the reports of the case before must go first.
        reports.clear();
        testing::internal::CaptureStderr();
        auto armature = add(c.make());
        armature->play(c.movement);
        // A single step has to deliver both Start and Complete, unlike a real movement, which
        // spreads them over its duration.
        harness.step();
        const std::string said = testing::internal::GetCapturedStderr();
        // Counting line ends catches silence as well as a second message for the same fault.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << ": " << said;
        EXPECT_EQ(reports,
                  (std::vector<Report>{{Event::Start, c.movement}, {Event::Complete, c.movement}}))
            << c.what;
        EXPECT_FALSE(armature->isPlaying()) << c.what;
    }
}

TEST(ArmatureFormat, RejectsFaultsNamingTheirPlace) {
    struct Case {
        std::string text;
        std::string reason;  // a part of the error text
    };
    // Left open inside the movements array: each case that uses it appends one movement and the
    // closing brackets.
    const std::string bone = R"({"name": "a", "bones": [{"name": "b"}], "movements": [)";
    // The numeric cases probe conversions. 30000000000 does not fit 32 bits, 18446744073709551615
    // would turn into -1 if forced into a signed 64-bit integer, and 1e300 is a valid double but
    // far beyond a float. Such values must be refused, not wrapped or cut.
    std::vector<Case> cases{
        {"{ not json", "not valid JSON"},
        {R"({"format": "other", "version": 1, "armatures": []})", "\"format\""},
        {R"({"format": "kiln-armature", "version": 2, "armatures": []})", "\"version\""},
        {R"({"format": "kiln-armature", "version": 1e300, "armatures": []})", "\"version\""},
        {R"({"format": "kiln-armature", "version": -1, "armatures": []})", "\"version\""},
        {R"({"format": "kiln-armature", "armatures": []})", "\"version\""},
        {wrap(R"({"name": "a", "bones": [{"name": "b", "z": 30000000000}], "movements": []})"),
         "\"z\" is not a whole number from"},
        {wrap(R"({"name": "a", "bones": [{"name": "b", "z": 18446744073709551615}],
                  "movements": []})"),
         "\"z\" is not a whole number from"},
        {wrap(R"({"name": "a", "bones": [{"name": "b", "z": 1.5}], "movements": []})"),
         "\"z\" is not a whole number from"},
        {wrap(R"({"name": "a", "bones": [{"name": "b", "x": 1e300}], "movements": []})"),
         "\"x\" is out of range"},
        {wrap(bone + R"({"name": "m", "duration": -1e300, "tracks": {}}]})"),
         "\"duration\" is out of range"},
        {wrap(R"({"name": "a", "bones": [{"name": "b", "sprite": "../../../../etc/passwd"}],
                  "movements": []})"),
         "not a path inside the asset tree"},
        {wrap(R"({"name": "a", "bones": [{"name": "b", "sprite": "/etc/passwd"}],
                  "movements": []})"),
         "not a path inside the asset tree"},
        {wrap(R"({"name": "a", "bones": [{"name": "b", "colour": 1}], "movements": []})"),
         "unknown field \"colour\""},
        {wrap(R"({"name": "a", "bones": [{"name": "b", "parent": "c"}], "movements": []})"),
         "parent \"c\""},
        {wrap(R"({"name": "a", "bones": [{"name": "b"}, {"name": "b"}], "movements": []})"),
         "two bones"},
        {wrap(bone + R"({"name": "m", "duration": 0, "tracks": {}}]})"), "\"duration\""},
        {wrap(bone + R"({"name": "m", "duration": 1, "tracks": {"z": []}}]})"), "no bone \"z\""},
        {wrap(bone + R"({"name": "m", "duration": 1, "tracks": {"b": [{"time": 2}]}}]})"),
         "outside the movement"},
        {wrap(bone + R"({"name": "m", "duration": 1, "tracks": {"b": [{"time": 0, "x": "1"}]}}]})"),
         "\"x\" is not a number"},
        {wrap(
             bone +
             R"({"name": "m", "duration": 1, "tracks": {"b": [{"time": 0, "ease": "bounce"}]}}]})"),
         "unknown ease"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so that an earlier message cannot satisfy a later check.
        std::string error;
        EXPECT_FALSE(kiln::parseArmatureFile(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << "\n gave: " << error;
    }
}

// The keys are written with time 1 before time 0. Once sorted, x runs from 0 to 10 and its middle
// is 5.
TEST(ArmatureFormat, KeysAreSortedByTime) {
    std::string error;
    auto file = kiln::parseArmatureFile(
        wrap(R"({"name": "a", "bones": [{"name": "b"}], "movements": [{"name": "m",
            "duration": 1, "tracks": {"b": [{"time": 1, "x": 10}, {"time": 0, "x": 0}]}}]})"),
        error);
    ASSERT_TRUE(file) << error;
    // Only x is keyed, so the first track of the bone is the one for x.
    const kiln::PropertyTrack& x = file->armatures[0].movements[0].tracks.at("b")[0];
    EXPECT_FLOAT_EQ(kiln::sampleTrack(x, 0.5f, 0), 5);
}

// The repel beam of the game: it plays over the screen for about two seconds.
TEST_F(ArmatureTest, TheBeamSweepsForAboutTwoSeconds) {
    auto beam = add(Armature::create("chinshou.ExportJson", "chinshou"));
    ASSERT_NE(beam->getBone("beam"), nullptr);
    for (const kiln::Node* bone :
         {beam->getBone("flash"), beam->getBone("beam"), beam->getBone("core"),
          beam->getBone("muzzle"), beam->getBone("ring"), beam->getBone("spark1"),
          beam->getBone("caption")}) {
        ASSERT_NE(bone, nullptr);
        // The picture of a bone is a child node of it, so the size is read from the first child
        // and not from the bone.
        const auto& picture = bone->getChildren().at(0);
        EXPECT_GT(picture->getContentSize().width, 0)
            << bone->getName() << ": its picture is built";
    }
    beam->play("chinshou");
    // The angle is sampled at 0.5 s and again at 1.25 s, and must fall by more than 30 degrees
    // between them. The last step goes on to 2.25 s, by which time the movement must have
    // completed.
    harness.step(30);
    const float earlyAngle = beam->getBone("beam")->getRotation();
    harness.step(45);
    EXPECT_LT(beam->getBone("beam")->getRotation(), earlyAngle - 30) << "the beam sweeps";
    harness.stepSeconds(1.0);
    // Stops the test on a wrong count, so that back() is not called on an empty list.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports.back(), (Report{Event::Complete, "chinshou"}));
}

}  // namespace
