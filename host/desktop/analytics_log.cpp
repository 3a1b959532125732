/*
 * Appends each event to a file opened at the first one; after a failed open it warns once and
 * drops the rest.
 */
#include "host/desktop/analytics_log.h"

#include <cstdio>
#include <nlohmann/json.hpp>

namespace host {

void AnalyticsLog::record(std::string_view event, double now) {
    if (path_.empty() || failed_) {
        return;
    }
    if (!out_.is_open()) {
        out_.open(path_, std::ios::app);
        if (!out_) {
            failed_ = true;
            std::fprintf(stderr, "milfos: cannot write the analytics log %s; it is not kept\n",
                         path_.c_str());
            return;
        }
    }
    // The time is cut to whole seconds: 12.9 is written as 12.
    out_ << nlohmann::json{{"at", static_cast<int64_t>(now)}, {"event", event}}.dump() << '\n';
    out_.flush();
}

}  // namespace host
