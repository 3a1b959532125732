#pragma once

#include <string>

// Local notifications, kept and shown by the host.
class LocalNotification {
public:
    // Schedules one notice under id, shown delaySeconds from now.
    static void show(const std::string& message, int delaySeconds, int id);
    static void cancel(int id);
};
