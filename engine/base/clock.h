#pragma once

#include <cstdint>
#include <ctime>
#include <string>

namespace kiln {

// A moment as text in a strftime format, in UTC or in the local time zone.
enum class TimeZone { Utc, Local };
// The compilers check each call's format as they check strftime's.
[[gnu::format(strftime, 2, 0)]] std::string timeText(std::time_t time, const char* format,
                                                     TimeZone zone);

// The wall clock in seconds since the epoch. Injectable so tests and headless
// runs can start at a chosen time and jump.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
    int64_t nowSeconds() const { return static_cast<int64_t>(now()); }
};

class SystemClock final : public Clock {
public:
    double now() const override;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(double start = 0) : now_(start) {}
    double now() const override { return now_; }
    void set(double seconds) { now_ = seconds; }
    void advance(double seconds) { now_ += seconds; }

private:
    double now_;
};

}  // namespace kiln
