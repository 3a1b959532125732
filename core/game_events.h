#pragma once

#include <string>

#include "engine/base/value.h"
#include "engine/event/event_dispatcher.h"

// The named events through which screens and the app shell talk. Dispatch is
// synchronous: every listener has run when a send returns, and a payload is
// valid only during the dispatch, so listeners copy what they need.
namespace game_event {

// int: the factory's catalogue index.
inline constexpr char fromFactoryBuyButtonPushed[] = "fromFactoryBuyButtonPushed";
// value map: the bought item's record.
inline constexpr char buyItem[] = "buyItem";
inline constexpr char fromAppShellFormationUkon[] = "fromAppShellFormationUkon";
inline constexpr char fromAppShellAdMovieIconHide[] = "fromAppShellAdMovieIconHide";
inline constexpr char eventListenerReleaseResource[] = "event_listener_release_resource";
inline constexpr char resetBgmFlag[] = "resetBgmFlag";
// bool: a talk or a note is open.
inline constexpr char talkNoteEventFlagChange[] = "TalkNoteEventFlagChange";
// int: 0 closed, 1 or 2 the talk music kind.
inline constexpr char talkBgmFlagChange[] = "TalkBgmFlagChange";
// bool: a note is open.
inline constexpr char noteBgmFlagChange[] = "NoteBgmFlagChange";
// bool: the opening story is showing.
inline constexpr char tutorialBgmFlagChange[] = "TutorialBgmFlagChange";
inline constexpr char endingOpen[] = "endingOpen";
inline constexpr char storyTalkCloseButtonPushed[] = "StoryTalkCloseButtonPushed";
inline constexpr char deleteCollectionNewMark[] = "DeleteCollectionNewMark";
inline constexpr char callbackAdMovieStart[] = "callbackAdMovieStart";
inline constexpr char callbackAdMovieEnd[] = "callbackAdMovieEnd";
// int: the reward granted by the network.
inline constexpr char callbackAdMovieReward[] = "callbackAdMovieReward";
inline constexpr char callbackAdMovieClose[] = "callbackAdMovieClose";

void send(const std::string& name);
void send(const std::string& name, bool value);
void send(const std::string& name, int value);
void send(const std::string& name, const kiln::ValueMap& record);

// The main and tutorial scenes listen with fixed priority 1.
kiln::ListenerId listen(const std::string& name, kiln::EventDispatcher::CustomCallback callback,
                        int fixedPriority = 1);
void stopListening(kiln::ListenerId id);

// Payload readers: a missing or other payload reads as false, 0 or an empty map.
bool boolPayload(const kiln::EventCustom& event);
int intPayload(const kiln::EventCustom& event);
const kiln::ValueMap& mapPayload(const kiln::EventCustom& event);

}  // namespace game_event
