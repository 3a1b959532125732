/*
 * Builds the notice's text from a report: the greeting and the time away, then a line for each
 * count or gain above zero.
 */
#include "shell/away_report.h"

#include "core/format.h"

namespace {

// Gives the largest unit that is not zero, with the next one down for days and hours, and drops
// the rest: 93784 seconds are 1563 minutes or 26 hours, told as 1 day and 2 hours.
std::string duration(const Texts& words, int64_t seconds) {
    const int64_t minutes = seconds / 60;
    const int64_t hours = minutes / 60;
    const int64_t days = hours / 24;
    if (days > 0) {
        return fill(words.daysHours, {std::to_string(days), std::to_string(hours % 24)});
    }
    if (hours > 0) {
        return fill(words.hoursMinutes, {std::to_string(hours), std::to_string(minutes % 60)});
    }
    if (minutes > 0) {
        return fill(words.minutes, {std::to_string(minutes)});
    }
    return fill(words.seconds, {std::to_string(seconds)});
}

}  // namespace

std::vector<std::string> awayNoticeLines(const AwayReport& report, const Texts& words) {
    std::vector<std::string> lines = {std::string(words.welcomeBack),
                                      fill(words.timeAway, {duration(words, report.secondsAway)})};
    if (report.gain > 0) {
        lines.push_back(fill(words.madeAway, {format::formatNumber(report.gain)}));
    }
    if (report.repelled > 0) {
        lines.push_back(fill(words.repelledAway, {std::to_string(report.repelled)}));
    }
    // The loss has no line of its own; it is told only beside the invasions that caused it.
    if (report.gotThrough > 0) {
        lines.push_back(fill(words.invadedAway, {std::to_string(report.gotThrough),
                                                 format::formatNumber(report.loss)}));
    }
    return lines;
}
