/*
 * Maps each utility function to one method of a single host class, pairing the method's name with
 * a JNI-style signature. The helper util() fills in the class, and the call used (void, bool, int
 * or string) has to agree with the signature's return type. Results come back as the host gives
 * them, with no caching or checking here.
 */
#include "framework/util_impl.h"

#include "host/host_call.h"
#include "host/host_classes.h"
#include "host/registry.h"

namespace nimbo {

namespace {

// These cover the void methods taking one, two or three strings; the one chosen must match the
// number of arguments in the call's braces.
constexpr std::string_view kText = "(Ljava/lang/String;)V";
constexpr std::string_view kTwo = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr std::string_view kThree = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

host::MethodName util(std::string_view method, std::string_view signature) {
    return {host::classes::utilImpl, method, signature};
}

}  // namespace

bool UtilImpl::isEnableUseNetwork() {
    return host::callBool(util("isEnableUseNetwork", "()Z"));
}

// The figure is in the host's pixels; Util turns it into design points.
int UtilImpl::getAdBannerHeight() {
    return host::callInt(util("getAdBannerHeight", "()I"));
}

int UtilImpl::getAdIconHeight() {
    return host::callInt(util("getAdIconHeight", "()I"));
}

std::string UtilImpl::getAppName() {
    return host::callString(util("getAppName", "()Ljava/lang/String;"));
}

bool UtilImpl::isInstalled(const std::string& package) {
    return host::callBool(util("isInstalled", "(Ljava/lang/String;)Z"), {package});
}

void UtilImpl::execByURL(const std::string& url) {
    host::callVoid(util("execByURL", kText), {url});
}

void UtilImpl::removeFile(const std::string& path) {
    host::callVoid(util("removeFile", kText), {path});
}

void UtilImpl::execTweet(const std::string& text, const std::string& link) {
    host::callVoid(util("execTweet", kTwo), {text, link});
}

// The argument order is fixed by position alone: all three are strings, so a swap would still
// match the signature.
void UtilImpl::execTweetWithImage(const std::string& text, const std::string& link,
                                  const std::string& image) {
    host::callVoid(util("execTweetWithImage", kThree), {text, link, image});
}

void UtilImpl::execFacebook(const std::string& text, const std::string& link) {
    host::callVoid(util("execFacebook", kTwo), {text, link});
}

void UtilImpl::execFacebookWithImage(const std::string& text, const std::string& link,
                                     const std::string& image) {
    host::callVoid(util("execFacebookWithImage", kThree), {text, link, image});
}

void UtilImpl::execLine(const std::string& text, const std::string& link) {
    host::callVoid(util("execLine", kTwo), {text, link});
}

void UtilImpl::execLineWithImage(const std::string& text, const std::string& link,
                                 const std::string& image) {
    host::callVoid(util("execLineWithImage", kThree), {text, link, image});
}

void UtilImpl::execKakao(const std::string& text, const std::string& link) {
    host::callVoid(util("execKakao", kTwo), {text, link});
}

void UtilImpl::execKakaoWithImage(const std::string& text, const std::string& link,
                                  const std::string& image) {
    host::callVoid(util("execKakaoWithImage", kThree), {text, link, image});
}

// The host method returns nothing, so the result tells whether it is registered, not whether the
// reset worked. Presence is looked up before the call, and the call is made either way.
bool UtilImpl::resetsavedata() {
    const host::MethodName name{host::classes::utilImpl, "resetsavedata", "()V"};
    const bool present = host::Registry::get().has(name);
    host::callVoid(name);
    return present;
}

}  // namespace nimbo
