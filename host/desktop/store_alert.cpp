/*
 * Shows a blocking SDL box whose button ids are the kAlert constants themselves, so the id SDL
 * writes back needs no mapping.
 */
#include "host/desktop/store_alert.h"

#include <SDL.h>

#include <array>
#include <cstdio>

namespace host {

int askStoreAlert() {
    // Escape and closing the box mean "later"; Enter means "review".
    const std::array<SDL_MessageBoxButtonData, 3> buttons = {{
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kAlertLater, "あとで"},
        {0, kAlertNever, "レビューしない"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kAlertReview, "レビューする"},
    }};
    const SDL_MessageBoxData box = {SDL_MESSAGEBOX_INFORMATION,
                                    nullptr,  // centred on the screen
                                    kAlertTitle,
                                    kAlertQuestion,
                                    static_cast<int>(buttons.size()),
                                    buttons.data(),
                                    nullptr};
    int answer = kAlertLater;
    if (SDL_ShowMessageBox(&box, &answer) != 0) {
        std::fprintf(stderr, "milfos: cannot show the store alert: %s\n", SDL_GetError());
        return kAlertLater;
    }
    // SDL reports -1 when the box is closed without choosing a button; that becomes kAlertLater,
    // while 0, 1 and 2 pass through.
    return answer < 0 ? kAlertLater : answer;
}

}  // namespace host
