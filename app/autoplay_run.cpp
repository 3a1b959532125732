/*
 * Plays a session to its end with the chosen profile, then turns the resulting log into report
 * files and a chart.
 */
#include "app/autoplay_run.h"

#include <cstdio>

#include "app/autoplayer.h"
#include "app/exit_status.h"
#include "app/pace_chart.h"
#include "app/session.h"

namespace milfos::app {

int runAutoplay(Session& session, const Options& options) {
    Autoplayer::Limits limits;
    if (options.autoplayDays) {
        limits.gameSeconds = *options.autoplayDays * 24 * 60 * 60;
    }
    // The options must already hold a known profile name and a report path.
    Autoplayer player(session, *findAutoplayProfile(*options.autoplay), limits);
    const PaceLog log = player.run();
    std::string error;
    // The chart is drawn only once the files are written.
    if (!writePaceFiles(log, *options.report, error) ||
        !drawPaceChart(log, session.engine().director(), *options.report / "pace.png", error)) {
        std::fprintf(stderr, "milfos: %s\n", error.c_str());
        return kExitFailure;
    }
    std::printf("report: %s\n", options.report->string().c_str());
    return 0;
}

}  // namespace milfos::app
