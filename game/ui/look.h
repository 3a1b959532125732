#pragma once

// What the screens share: their fonts, their sounds and where they sit over
// the main scene. A screen of its own keeps its tag; these are the numbers
// two or more places must agree on.

namespace font {
inline constexpr char kBold[] = "fonts/mplus-1p-bold.ttf";
inline constexpr char kRodin[] = "fonts/FOT-RodinHappyPro-EB.otf";
// The story screens' text: talks, notes, the history and the ending.
inline constexpr char kStory[] = "fonts/GenShinGothic-P-Bold.ttf";
}  // namespace font

namespace sound {
inline constexpr char kPopup[] = "popup.ogg";
inline constexpr char kFactoryPopup[] = "popup2.ogg";
inline constexpr char kPopout[] = "popout.ogg";
inline constexpr char kBuy[] = "buy.ogg";
inline constexpr char kRefused[] = "ng.ogg";
inline constexpr char kMenuButton[] = "menubtn.ogg";
inline constexpr char kTap[] = "chinsukou.ogg";
inline constexpr char kBeam[] = "beam.ogg";
}  // namespace sound

// Children of the main scene, back to front.
namespace zorder {
inline constexpr int kDimmer = 0;
inline constexpr int kStage = 2;
inline constexpr int kPopupFrame = 3;
inline constexpr int kHudButtons = 5;
inline constexpr int kMenuScreen = 10;  // shop, collection, history
inline constexpr int kBottomHud = 20;
// In front of the bottom menu, so a popup's blocker also covers the menu.
inline constexpr int kFactoryPopup = 21;
inline constexpr int kTopHud = 100;
inline constexpr int kStoryScreen = 101;  // note, talk, settings
inline constexpr int kBeamBlocker = 1000;
inline constexpr int kBeam = 1001;
inline constexpr int kOpening = 1001;
inline constexpr int kSharePanel = 1004;
inline constexpr int kNotice = 2000;  // a word to the player, over all but a modal dialog
inline constexpr int kModalDialog = 999999;
}  // namespace zorder
