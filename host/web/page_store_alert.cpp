// The store alert in a browser tab, where SDL has no message box with
// buttons: the page's confirm box asks, and a second one tells "later" from
// "never" when the player does not go to the store.
#include <emscripten.h>

#include <string>

#include "host/desktop/store_alert.h"

namespace host {

namespace {

constexpr char kReviewChoice[] = "OK: レビューする";
constexpr char kLaterChoice[] = "OK: あとで\nキャンセル: レビューしない";

// clang-format off
EM_JS(int, askInPage, (const char* first, const char* second, int review, int later, int never), {
    try {
        if (confirm(UTF8ToString(first))) {
            return review;
        }
        return confirm(UTF8ToString(second)) ? later : never;
    } catch (error) {
        console.error("milfos: cannot show the store alert: " + error);
        return later;
    }
});
// clang-format on

}  // namespace

int askStoreAlert() {
    const std::string title = kAlertTitle;
    const std::string first = title + "\n\n" + kAlertQuestion + "\n\n" + kReviewChoice;
    const std::string second = title + "\n\n" + kLaterChoice;
    return askInPage(first.c_str(), second.c_str(), kAlertReview, kAlertLater, kAlertNever);
}

}  // namespace host
