/*
 * Shows the store alert as an SDL message box and waits for the player's answer. The buttons carry
 * the kAlert values as their ids, so the id SDL writes back is the answer itself, with no mapping
 * in between.
 */
#include "host/desktop/store_alert.h"

#include <SDL.h>

#include <array>
#include <cstdio>
#include <string>

#include "texts/texts.h"

namespace host {

int askStoreAlert() {
    // Escape and closing the box mean "later"; Enter means "review".
    const Texts& words = texts();
    // SDL takes C strings, and a string_view need not end in a zero; these copies do, and have to
    // live until the box is closed.
    const std::string later(words.alertLater), never(words.alertNever), review(words.alertReview),
        title(words.appName), question(words.alertQuestion);
    const std::array<SDL_MessageBoxButtonData, 3> buttons = {{
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kAlertLater, later.c_str()},
        {0, kAlertNever, never.c_str()},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAlertReview, review.c_str()},
    }};
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION,
                                    nullptr,  // centred on the screen
                                    title.c_str(),
                                    question.c_str(),
                                    static_cast<int>(buttons.size()),
                                    buttons.data(),
                                    nullptr};
    int answer = kAlertLater;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        std::fprintf(stderr, "milfos: cannot show the store alert: %s\n", SDL_GetError());
        return kAlertLater;
    }
    // SDL gives -1 when the box closes without a button.
    return answer < 0 ? kAlertLater : answer;
}

}  // namespace host
