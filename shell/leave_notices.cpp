/*
 * Foretells the absence from the save as it stands, so the save must be up to date before
 * schedule() runs.
 */
#include "shell/leave_notices.h"

#include "core/save_data.h"
#include "platform/local_notification.h"
#include "texts/texts.h"

namespace leave_notices {

namespace {

constexpr double kRecordHorizon = 14400;  // seconds: no notice for a record further off
constexpr int kRecordSoonest = 1800;

// Each invasion uses up one shell: with 3 shells, notices 101 to 103 say repelled and the later
// ones invaded.
void scheduleInvasions(int shells) {
    for (int i = 1; i <= kInvasions; ++i) {
        const int id = kFirstInvasionId + i - 1;
        LocalNotification::cancel(id);
        LocalNotification::show(
            std::string(shells >= i ? texts().noticeRepelled : texts().noticeInvaded),
            i * kInvasionPeriod, id);
    }
}

void scheduleRecord(double stock, double record, double rate) {
    const double gap = record - stock;
    // Written as a negation so that NaN is turned away too. With a rate of 0, a gap of 0 or more
    // stops here, before the division.
    if (!(gap < rate * kRecordHorizon)) {
        return;
    }
    const float t = static_cast<float>(gap / rate);
    if (!(t > 0)) {
        return;
    }
    // A record due in 600 seconds is still told only after 1800.
    if (t < kRecordSoonest) {
        LocalNotification::show(std::string(texts().noticeRecord), kRecordSoonest, kRecordId);
    } else if (t < kRecordHorizon) {
        LocalNotification::cancel(kRecordId);
        LocalNotification::show(std::string(texts().noticeRecord), static_cast<int>(t), kRecordId);
    }
}

}  // namespace

void schedule() {
    scheduleInvasions(save::read(save::shooter));
    scheduleRecord(save::read(save::chinsuko), save::read(save::maxPossessionChinsuko),
                   save::read(save::productRate));
}

}  // namespace leave_notices
