// The game in a browser tab: the page gives the command line (its address's
// arg= parameters), mounts the save folder on the browser's storage and the
// assets, then the browser owns the frame and calls one pass of the loop per
// animation frame.
#include <SDL.h>
#include <emscripten.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/exit_status.h"
#include "app/options.h"
#include "app/save_commands.h"
#include "app/session.h"
#include "app/window_run.h"
#include "engine/backend/web/page_life.h"
#include "engine/backend/web/storage_sync.h"
#include "engine/store/save_json.h"
#include "engine/store/store.h"

namespace {

// Where the page puts things (web/shell.js).
constexpr const char* kSaveDir = "/save";
constexpr const char* kAssetDir = "/assets";
// An uploaded save, left by the page for the next start.
constexpr const char* kPendingImport = "/save/.import.json";
// A headless run in a tab plays as fast as a frame of the page allows.
constexpr int kScriptedFramesPerPass = 30;
// A hidden tab has no animation frames; the page's timer runs a pass of
// the host this often, for the notices that come due meanwhile.
constexpr int kHiddenPassMs = 1000;

EM_JS(void, showStop, (const char* message), {
    if (Module.onStop) {
        Module.onStop(UTF8ToString(message));
    }
});

// 1 for a Japanese browser, 2 for any other, 0 when the page does not say.
// clang-format off
EM_JS(int, pageLanguage, (), {
    return Module.language === "ja" ? 1 : Module.language === "en" ? 2 : 0;
});
// clang-format on

// What the page's benchmark reads: when the first frame was shown, and how
// long each pass of the loop took (milliseconds of the page's clock).
// clang-format off
EM_JS(void, notePass, (double started, double ended), {
    if (Module.firstFrameAt === undefined) {
        Module.firstFrameAt = ended;
    }
    const times = Module.passTimes || (Module.passTimes = []);
    if (times.length < 100000) {
        times.push(ended - started);
    }
});
// clang-format on

// clang-format off
EM_JS(void, startHiddenPasses, (int ms), {
    clearInterval(Module.milfosHiddenTimer);
    Module.milfosHiddenTimer = setInterval(() => Module._milfos_hidden_pass(), ms);
});

EM_JS(void, stopHiddenPasses, (), {
    clearInterval(Module.milfosHiddenTimer);
    Module.milfosHiddenTimer = undefined;
});
// clang-format on

struct Run {
    std::unique_ptr<milfos::app::Session> session;
    std::unique_ptr<milfos::app::WindowRun> window;
    std::unique_ptr<kiln::StorageSync> storage;
    std::unique_ptr<kiln::PageLife> life;
    bool scripted = false;
};

void stop(Run& run, const std::string& message) {
    emscripten_cancel_main_loop();
    stopHiddenPasses();
    run.life.reset();
    run.session->finish();
    run.storage->syncNow();
    run.window.reset();
    run.session.reset();
    showStop(message.c_str());
}

// The upload replaces the save before the game opens it, as --import-save
// does with the game closed; the file goes either way, and the console says
// why when it was refused.
void importPending() {
    std::error_code ec;
    if (!std::filesystem::exists(kPendingImport, ec)) {
        return;
    }
    milfos::app::Options import;
    import.saveDir = kSaveDir;
    import.importSave = kPendingImport;
    milfos::app::runSaveCommand(import);
    std::filesystem::remove(kPendingImport, ec);
}

void pass(void* data) {
    Run& run = *static_cast<Run*>(data);
    const double started = emscripten_get_now();
    bool going = run.window->update();
    for (int i = 0; going && run.scripted && i < kScriptedFramesPerPass; ++i) {
        going = run.session->advance();
    }
    if (!going) {
        stop(run, "over");
        return;
    }
    run.window->present();
    run.storage->sync();
    notePass(started, emscripten_get_now());
}

}  // namespace

Run& theRun() {
    static Run run;
    return run;
}

extern "C" {

// The save as --export-save writes it: the running game's own values, or
// the file's when the game has stopped.
EMSCRIPTEN_KEEPALIVE bool milfos_export_save(const char* path) {
    Run& run = theRun();
    if (!run.session) {
        milfos::app::Options exporting;
        exporting.saveDir = kSaveDir;
        exporting.exportSave = path;
        return milfos::app::runSaveCommand(exporting) == 0;
    }
    std::string error;
    auto text = kiln::saveToJson(run.session->engine().store().snapshot(), "milfos " MILFOS_VERSION,
                                 std::chrono::system_clock::now(), error);
    if (!text) {
        std::fprintf(stderr, "milfos: cannot export the save: %s\n", error.c_str());
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << *text;
    out.close();
    return static_cast<bool>(out);
}

// Away, as on the desktop: the game's loop is paused, the host's due
// notices are not.
EMSCRIPTEN_KEEPALIVE void milfos_hidden_pass() {
    Run& run = theRun();
    if (!run.session) {
        return;
    }
    if (!run.session->advance()) {
        stop(run, "over");
        return;
    }
    run.storage->sync();
}

// Leaving for good before the page reloads: the game's last commit.
EMSCRIPTEN_KEEPALIVE void milfos_leave() {
    Run& run = theRun();
    if (run.session) {
        stop(run, "over");
    }
}

}  // extern "C"

// The browser's language as the language choice, ahead of the address's
// words so that an --lang there wins; a game that has no such choice runs
// as the address asks.
milfos::app::CommandLine parseWithPageLanguage(const std::vector<std::string_view>& args) {
    const int language = pageLanguage();
    if (language == 0) {
        return milfos::app::parseCommandLine(args);
    }
    std::vector<std::string_view> withLanguage{"--lang", language == 1 ? "ja" : "en"};
    withLanguage.insert(withLanguage.end(), args.begin(), args.end());
    milfos::app::CommandLine line = milfos::app::parseCommandLine(withLanguage);
    return line.action == milfos::app::CommandLine::Action::Run
               ? line
               : milfos::app::parseCommandLine(args);
}

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    milfos::app::CommandLine line = parseWithPageLanguage(args);
    if (line.action != milfos::app::CommandLine::Action::Run) {
        std::fprintf(stderr, "milfos: %s\n",
                     line.error.empty() ? "nothing to run" : line.error.c_str());
        showStop(line.error.c_str());
        return milfos::app::kExitBadUsage;
    }
    milfos::app::Options options = line.options;
    options.saveDir = options.saveDir.value_or(kSaveDir);
    options.assetDir = options.assetDir.value_or(kAssetDir);
    options.analyticsLog = "/dev/stdout";  // the console: nothing leaves the browser
    // The tab always shows the game; headless, it plays on game time, draws
    // its screenshots offscreen and stays silent, as on the desktop.
    const bool scripted = options.headless;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "milfos: cannot start SDL: %s\n", SDL_GetError());
        showStop(SDL_GetError());
        return milfos::app::kExitFailure;
    }
    importPending();
    // Lives as long as the page: the main loop below never returns.
    Run& run = theRun();
    run.scripted = scripted;
    std::string error;
    int failure = 0;
    run.session = milfos::app::Session::create(options, error, &failure);
    if (!run.session) {
        std::fprintf(stderr, "milfos: %s\n", error.c_str());
        showStop(error.c_str());
        return failure;
    }
    run.window = milfos::app::WindowRun::open(*run.session, std::nullopt, std::nullopt, error);
    if (!run.window) {
        std::fprintf(stderr, "milfos: %s\n", error.c_str());
        showStop(error.c_str());
        return milfos::app::kExitFailure;
    }
    run.storage = std::make_unique<kiln::StorageSync>(run.session->engine().store().path());
    run.life = std::make_unique<kiln::PageLife>(kiln::PageLife::Hooks{
        .hidden =
            [&run] {
                run.session->enterBackground();
                run.storage->syncNow();
                startHiddenPasses(kHiddenPassMs);
            },
        .shown =
            [&run] {
                stopHiddenPasses();
                run.session->enterForeground();
            },
        .closing =
            [&run] {
                run.session->enterBackground();
                run.storage->syncNow();
            },
    });
    emscripten_set_main_loop_arg(pass, &run, 0, 1);
    return 0;
}
