#pragma once
// Keeps the window alive during a long run: besides the run's own fixed points, pending events
// are let through whenever a set time has passed since they last were, also in the middle of
// one long search, so the progress, Cancel and repaints never wait long.

#include <chrono>

class Host;

class EventPacer {
public:
    explicit EventPacer(Host& host, std::chrono::milliseconds interval = std::chrono::milliseconds(25));
    // Lets pending events through when the interval has passed.
    void due();
    // Lets pending events through now.
    void yield();

private:
    Host& host_;
    std::chrono::steady_clock::duration interval_;
    std::chrono::steady_clock::time_point last_;
};
