#pragma once

namespace rimshot {

// The time that frame pacing reads and sleeps on, in seconds from any fixed start. The window uses the
// steady clock; tests pass a clock of their own so that pacing decisions run without waiting.
class PaceClock {
public:
    virtual ~PaceClock() = default;
    virtual double Now() const = 0;
    // Returns at once when the moment has passed.
    virtual void SleepUntil(double seconds) = 0;
};

// The steady clock and the thread's own sleep.
class SteadyPaceClock final : public PaceClock {
public:
    double Now() const override;
    void SleepUntil(double seconds) override;
};

} // namespace rimshot
