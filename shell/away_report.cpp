/*
 * Turns a report into the notice's lines: the heading and the time away are there even when
 * nothing happened, the others only when their number is above zero.
 */
#include "shell/away_report.h"

#include "core/format.h"

namespace {

// Keeps the largest unit and the next one down, cutting off the rest: 93784 seconds are 1563
// minutes, 26 hours and 1 day, so 1日2時間. Under an hour one unit is left.
std::string duration(int64_t seconds) {
    const int64_t minutes = seconds / 60;
    const int64_t hours = minutes / 60;
    const int64_t days = hours / 24;
    if (days > 0) {
        return std::to_string(days) + "日" + std::to_string(hours % 24) + "時間";
    }
    if (hours > 0) {
        return std::to_string(hours) + "時間" + std::to_string(minutes % 60) + "分";
    }
    if (minutes > 0) {
        return std::to_string(minutes) + "分";
    }
    return std::to_string(seconds) + "秒";
}

}  // namespace

std::vector<std::string> awayNoticeLines(const AwayReport& report) {
    std::vector<std::string> lines = {"おかえりなさい、艦長！",
                                      "留守にしていた時間　" + duration(report.secondsAway)};
    if (report.gain > 0) {
        lines.push_back("生産したちんすこう　+" + format::formatNumber(report.gain));
    }
    if (report.repelled > 0) {
        lines.push_back("自動迎撃砲弾で撃退したうこん　" + std::to_string(report.repelled) + "体");
    }
    if (report.gotThrough > 0) {
        lines.push_back("侵入したうこん　" + std::to_string(report.gotThrough) +
                        "体　ちんすこう -" + format::formatNumber(report.loss));
    }
    return lines;
}
