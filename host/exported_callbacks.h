/*
 * Declares the C entry points through which the host reports events to the game: an answer to the
 * store alert, the progress of a rewarded movie, the closing of an interstitial. Each name follows
 * the JNI scheme, Java_ and then package, class and method joined by underscores, and C linkage
 * keeps it unmangled so that it can be found by that text. Renaming a function therefore breaks
 * the lookup by name. No argument tells which network is reporting; the choice of function does.
 */
#pragma once

// The game's functions that the host calls back, under the names a phone's
// host looks them up by. The host calls them on the main thread. The first two
// arguments stand for the phone's call environment and class; the desktop host
// passes nullptr.
namespace host {
// Incomplete types that only fill the two leading positions of a static JNI method, so this header
// needs no jni.h. An implementation must not read through these pointers, since they can be null.
struct CallEnv;
struct CallClass;
}  // namespace host

extern "C" {

// The player's answer to the store alert: 1 and 2 are final, anything else
// means "later".
void Java_jp_co_kavori_nimbobase_NimboMainActivity_NativeAlertCallback(host::CallEnv*,
                                                                       host::CallClass*,
                                                                       int answer);

// Rewarded-movie progress, one set per movie network.
void Java_jp_co_kavori_nimbobase_adaptors_AdApplovinAdaptor_callbackAdMovieStart(host::CallEnv*,
                                                                                 host::CallClass*);
void Java_jp_co_kavori_nimbobase_adaptors_AdApplovinAdaptor_callbackAdMovieEnd(host::CallEnv*,
                                                                               host::CallClass*);
// Comes last in a showing, after a full viewing and after a skip alike, so a close by itself does
// not mean that a reward was earned.
void Java_jp_co_kavori_nimbobase_adaptors_AdApplovinAdaptor_callbackAdMovieClose(host::CallEnv*,
                                                                                 host::CallClass*);
// In the desktop's simulated movies a full viewing gives the reward before the close, and a
// skipped one does not reach this function; amount is the size of the reward.
void Java_jp_co_kavori_nimbobase_adaptors_AdApplovinAdaptor_callbackAdMovieReward(host::CallEnv*,
                                                                                  host::CallClass*,
                                                                                  int amount);
// The same four steps as in the AppLovin set. A movie has to report to one set from start to
// close, since the calls carry nothing that links them to each other.
void Java_jp_co_kavori_nimbobase_adaptors_AdChartboostAdaptor_callbackAdMovieStart(
    host::CallEnv*, host::CallClass*);
void Java_jp_co_kavori_nimbobase_adaptors_AdChartboostAdaptor_callbackAdMovieEnd(host::CallEnv*,
                                                                                 host::CallClass*);
void Java_jp_co_kavori_nimbobase_adaptors_AdChartboostAdaptor_callbackAdMovieClose(
    host::CallEnv*, host::CallClass*);
void Java_jp_co_kavori_nimbobase_adaptors_AdChartboostAdaptor_callbackAdMovieReward(
    host::CallEnv*, host::CallClass*, int amount);
void Java_jp_co_kavori_nimbobase_adaptors_AdUnityAdsAdaptor_callbackAdMovieStart(host::CallEnv*,
                                                                                 host::CallClass*);
void Java_jp_co_kavori_nimbobase_adaptors_AdUnityAdsAdaptor_callbackAdMovieEnd(host::CallEnv*,
                                                                               host::CallClass*);
void Java_jp_co_kavori_nimbobase_adaptors_AdUnityAdsAdaptor_callbackAdMovieClose(host::CallEnv*,
                                                                                 host::CallClass*);
void Java_jp_co_kavori_nimbobase_adaptors_AdUnityAdsAdaptor_callbackAdMovieReward(host::CallEnv*,
                                                                                  host::CallClass*,
                                                                                  int amount);
void Java_jp_co_kavori_nimbobase_adaptors_AdAdColonyAdaptor_callbackAdMovieStart(host::CallEnv*,
                                                                                 host::CallClass*);
void Java_jp_co_kavori_nimbobase_adaptors_AdAdColonyAdaptor_callbackAdMovieEnd(host::CallEnv*,
                                                                               host::CallClass*);
void Java_jp_co_kavori_nimbobase_adaptors_AdAdColonyAdaptor_callbackAdMovieClose(host::CallEnv*,
                                                                                 host::CallClass*);
void Java_jp_co_kavori_nimbobase_adaptors_AdAdColonyAdaptor_callbackAdMovieReward(host::CallEnv*,
                                                                                  host::CallClass*,
                                                                                  int amount);

// An interstitial closed: the handles the game passed with its show call.
void Java_jp_co_kavori_nimbobase_adaptors_AdAdMobAdaptor_onClosedInterstitial(host::CallEnv*,
                                                                              host::CallClass*,
                                                                              int adaptorHandle,
                                                                              int listenerHandle);
// Both handles are plain ints, so swapped arguments would still compile; the order is adaptor
// first, then listener, as in the AdMob function.
void Java_jp_co_kavori_nimbobase_adaptors_AdIMobileAdaptor_onClosedInterstitial(host::CallEnv*,
                                                                                host::CallClass*,
                                                                                int adaptorHandle,
                                                                                int listenerHandle);
}
