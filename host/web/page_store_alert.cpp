// The store alert in a browser tab, where SDL has no message box with
// buttons: the page's confirm box asks, and a second one tells "later" from
// "never" when the player does not go to the store.
#include <emscripten.h>

#include <string>

#include "host/desktop/store_alert.h"
#include "texts/texts.h"

namespace host {

namespace {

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
    const Texts& words = texts();
    const std::string title(words.appName);
    const std::string first = title + "\n\n" + std::string(words.alertQuestion) + "\n\n" +
                              fill(words.pageReviewChoice, {words.alertReview});
    const std::string second =
        title + "\n\n" + fill(words.pageLaterChoice, {words.alertLater, words.alertNever});
    return askInPage(first.c_str(), second.c_str(), kAlertReview, kAlertLater, kAlertNever);
}

}  // namespace host
