// The functions the host calls back. Each runs on the main thread, inside the
// host's own step, and only sends a game event or writes the save data.
#include "core/game_events.h"
#include "core/save_data.h"
#include "framework/interstitial_close_listener.h"
#include "framework/util_impl.h"
#include "host/exported_callbacks.h"
#include "platform/store_link.h"

namespace {

// The four video adaptors below share these helpers, so the event does not tell which network
// played the movie.
void movieStart() {
    game_event::send(game_event::callbackAdMovieStart);
}

void movieEnd() {
    game_event::send(game_event::callbackAdMovieEnd);
}

// A close is an event of its own: nothing here ties it to an end or a reward, or puts them in
// order.
void movieClose() {
    game_event::send(game_event::callbackAdMovieClose);
}

// The amount goes on unchanged, so a zero or negative one reaches the event's receivers too.
void movieReward(int amount) {
    game_event::send(game_event::callbackAdMovieReward, amount);
}

// Handle 0 means that nobody is waiting and ends the call before the lookup. A handle that finds
// no listener is ignored as well, so a late close does no harm.
void closeInterstitial(int listenerHandle) {
    if (listenerHandle == 0) {
        return;
    }
    if (auto listener = nimbo::closeListenerHandles().find(listenerHandle)) {
        listener->onClose();
    }
}

}  // namespace

extern "C" {

// Answers 1 and 2 both settle the alert, and 1 also opens the store page; another number leaves
// the save untouched. The function name follows the JNI form of package, class and method joined
// by underscores, so it has to change together with the host's class.
void Java_jp_co_kavori_nimbobase_NimboMainActivity_NativeAlertCallback(host::CallEnv*,
                                                                       host::CallClass*,
                                                                       int answer) {
    if (answer != 1 && answer != 2) {
        return;
    }
    // Written and flushed before the link is opened, so the answer is on record even if opening
    // the page takes the player out of the app.
    save::write(save::popUpDoneFlg, 1);
    save::flush();
    if (answer == 1) {
        // Without a link nothing opens, yet the answer still counts as given.
        if (auto link = storeLink()) {
            nimbo::UtilImpl::execByURL(*link);
        }
    }
}

// The JNI name carries the class, so each adaptor class needs its own set of four functions. They
// forward to the shared helpers, which keeps the networks alike for the game.
void Java_jp_co_kavori_nimbobase_adaptors_AdApplovinAdaptor_callbackAdMovieStart(host::CallEnv*,
                                                                                 host::CallClass*) {
    movieStart();
}

void Java_jp_co_kavori_nimbobase_adaptors_AdApplovinAdaptor_callbackAdMovieEnd(host::CallEnv*,
                                                                               host::CallClass*) {
    movieEnd();
}

void Java_jp_co_kavori_nimbobase_adaptors_AdApplovinAdaptor_callbackAdMovieClose(host::CallEnv*,
                                                                                 host::CallClass*) {
    movieClose();
}

// The host passes arguments by position after the environment and the class, so the number and
// types here must agree with its own declaration.
void Java_jp_co_kavori_nimbobase_adaptors_AdApplovinAdaptor_callbackAdMovieReward(host::CallEnv*,
                                                                                  host::CallClass*,
                                                                                  int amount) {
    movieReward(amount);
}

void Java_jp_co_kavori_nimbobase_adaptors_AdChartboostAdaptor_callbackAdMovieStart(
    host::CallEnv*, host::CallClass*) {
    movieStart();
}

void Java_jp_co_kavori_nimbobase_adaptors_AdChartboostAdaptor_callbackAdMovieEnd(host::CallEnv*,
                                                                                 host::CallClass*) {
    movieEnd();
}

void Java_jp_co_kavori_nimbobase_adaptors_AdChartboostAdaptor_callbackAdMovieClose(
    host::CallEnv*, host::CallClass*) {
    movieClose();
}

// Ends in the same event as the other networks: a reward of 5 arrives as callbackAdMovieReward
// with 5, whichever adaptor reported it.
void Java_jp_co_kavori_nimbobase_adaptors_AdChartboostAdaptor_callbackAdMovieReward(
    host::CallEnv*, host::CallClass*, int amount) {
    movieReward(amount);
}

void Java_jp_co_kavori_nimbobase_adaptors_AdUnityAdsAdaptor_callbackAdMovieStart(host::CallEnv*,
                                                                                 host::CallClass*) {
    movieStart();
}

void Java_jp_co_kavori_nimbobase_adaptors_AdUnityAdsAdaptor_callbackAdMovieEnd(host::CallEnv*,
                                                                               host::CallClass*) {
    movieEnd();
}

void Java_jp_co_kavori_nimbobase_adaptors_AdUnityAdsAdaptor_callbackAdMovieClose(host::CallEnv*,
                                                                                 host::CallClass*) {
    movieClose();
}

// The only one of this adaptor's four calls that carries a number; a start, end or close says
// nothing of a reward.
void Java_jp_co_kavori_nimbobase_adaptors_AdUnityAdsAdaptor_callbackAdMovieReward(host::CallEnv*,
                                                                                  host::CallClass*,
                                                                                  int amount) {
    movieReward(amount);
}

void Java_jp_co_kavori_nimbobase_adaptors_AdAdColonyAdaptor_callbackAdMovieStart(host::CallEnv*,
                                                                                 host::CallClass*) {
    movieStart();
}

void Java_jp_co_kavori_nimbobase_adaptors_AdAdColonyAdaptor_callbackAdMovieEnd(host::CallEnv*,
                                                                               host::CallClass*) {
    movieEnd();
}

void Java_jp_co_kavori_nimbobase_adaptors_AdAdColonyAdaptor_callbackAdMovieClose(host::CallEnv*,
                                                                                 host::CallClass*) {
    movieClose();
}

void Java_jp_co_kavori_nimbobase_adaptors_AdAdColonyAdaptor_callbackAdMovieReward(host::CallEnv*,
                                                                                  host::CallClass*,
                                                                                  int amount) {
    movieReward(amount);
}

// The adaptor handle is taken to fill its place in the argument list, but the listener handle
// alone picks who is told.
void Java_jp_co_kavori_nimbobase_adaptors_AdAdMobAdaptor_onClosedInterstitial(host::CallEnv*,
                                                                              host::CallClass*,
                                                                              int /*adaptorHandle*/,
                                                                              int listenerHandle) {
    closeInterstitial(listenerHandle);
}

// Works by listener handle like the one above, so both networks draw on the same handle table.
void Java_jp_co_kavori_nimbobase_adaptors_AdIMobileAdaptor_onClosedInterstitial(
    host::CallEnv*, host::CallClass*, int /*adaptorHandle*/, int listenerHandle) {
    closeInterstitial(listenerHandle);
}

}  // extern "C"
