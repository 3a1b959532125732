/*
 * Keeps the list of open screens in step with the scene and turns their combined policies into
 * game events and ad calls. Opening and closing change the list first and then call apply, which
 * works out one combined state, compares it with the last one applied and announces only the
 * differences. The list runs in opening order, so its last entry is the topmost screen.
 */
#include "game/screens/screen_stack.h"

#include <algorithm>

#include "core/game_events.h"
#include "game/screens/screen.h"
#include "platform/ad_manager.h"

namespace {

int talkKind(ScreenMusic music) {
    switch (music) {
        case ScreenMusic::Talk:
            return 1;
        case ScreenMusic::Talk2:
            return 2;
        default:
            return 0;
    }
}

}  // namespace

std::shared_ptr<ScreenStack> ScreenStack::create(kiln::Node& host) {
    return std::make_shared<ScreenStack>(host);
}

void ScreenStack::push(const std::shared_ptr<Screen>& screen) {
    if (!screen) {
        return;
    }
    add(screen);
    apply();
}

void ScreenStack::pop(Screen& screen) {
    auto found = std::find_if(screens.begin(), screens.end(),
                              [&screen](const auto& open) { return open.get() == &screen; });
    if (found == screens.end()) {
        return;
    }
    // Kept alive to the end of this call, which may come from its own button.
    std::shared_ptr<Screen> closing = *found;
    // Off the list before off the scene, so a second pop of the same screen meanwhile finds
    // nothing and returns.
    screens.erase(found);
    closing->stack.reset();
    closing->removeFromParentAndCleanup(true);
    apply(closing->getPolicy().adsBackOnClose);
}

void ScreenStack::replaceAll(const std::shared_ptr<Screen>& screen) {
    removeAll();
    if (screen) {
        add(screen);
    }
    apply();
}

void ScreenStack::closeAll() {
    removeAll();
    apply();
}

bool ScreenStack::back() {
    // A screen already taken off the scene would otherwise get the key in place of the one still
    // showing.
    forgetDetached();
    if (screens.empty()) {
        return false;
    }
    // Held by a copy, since the screen's back may pop it and drop the list's own pointer during
    // the call.
    std::shared_ptr<Screen> topmost = screens.back();
    topmost->back();
    // True even if the screen stays open: the key counts as used while there is a screen to take
    // it.
    return true;
}

Screen* ScreenStack::top() const {
    return screens.empty() ? nullptr : screens.back().get();
}

Screen* ScreenStack::find(int tag) const {
    for (const auto& screen : screens) {
        if (screen->getPlace().tag == tag) {
            return screen.get();
        }
    }
    return nullptr;
}

void ScreenStack::add(const std::shared_ptr<Screen>& screen) {
    forgetDetached();
    screen->stack = weak_from_this();
    host.addChild(screen, screen->getPlace().zOrder, screen->getPlace().tag);
    screens.push_back(screen);
}

void ScreenStack::removeAll() {
    std::vector<std::shared_ptr<Screen>> closing;
    // Swapped out first, so the list is already empty while the screens come off, topmost first.
    closing.swap(screens);
    for (auto it = closing.rbegin(); it != closing.rend(); ++it) {
        (*it)->stack.reset();
        (*it)->removeFromParentAndCleanup(true);
    }
}

// A screen something else took off the scene is no longer open.
void ScreenStack::forgetDetached() {
    std::erase_if(screens, [this](const auto& screen) { return screen->getParent() != &host; });
}

void ScreenStack::apply(bool adsBack) {
    forgetDetached();
    StageState now;
    // Bottom to top: pauses and hidden ads add up, while music is overwritten by each later screen
    // with its own. Talk, then Note, then a Stage screen on top gives Note.
    for (const auto& screen : screens) {
        const ScreenPolicy& policy = screen->getPolicy();
        now.paused = now.paused || policy.pausesStage;
        now.adsHidden = now.adsHidden || policy.hidesAds;
        if (policy.music != ScreenMusic::Stage) {
            now.music = policy.music;
        }
    }
    const StageState before = applied;
    // Stored before the events go out, so a listener that pushes or pops during one is compared
    // with the new state.
    applied = now;
    if (now.paused != before.paused) {
        game_event::send(game_event::talkNoteEventFlagChange, now.paused);
    }
    // Talk to Talk2 sends 2; Talk to Note sends 0 here and then true for the note below.
    if (talkKind(now.music) != talkKind(before.music)) {
        game_event::send(game_event::talkBgmFlagChange, talkKind(now.music));
    }
    const bool note = now.music == ScreenMusic::Note;
    if (note != (before.music == ScreenMusic::Note)) {
        game_event::send(game_event::noteBgmFlagChange, note);
    }
    const bool opening = now.music == ScreenMusic::Opening;
    if (opening != (before.music == ScreenMusic::Opening)) {
        game_event::send(game_event::tutorialBgmFlagChange, opening);
    }
    if (now.adsHidden != before.adsHidden) {
        AdManager& ads = AdManager::GetInstance();
        if (now.adsHidden) {
            // With adsBack false the state is still stored as not hidden, so the next apply sees
            // no change and shows no ad either.
            ads.HideOverlayAd();
        } else if (adsBack) {
            ads.ShowOverlayAd();
        }
    }
}
