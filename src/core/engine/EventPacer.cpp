/*
 * Measures on a steady clock and restarts the interval after the events are handled, so their own
 * time doesn't count.
 */
#include "EventPacer.h"

#include "host/Host.h"

EventPacer::EventPacer(Host& host, std::chrono::milliseconds interval)
    : host_(host), interval_(interval), last_(std::chrono::steady_clock::now())
{
}

void EventPacer::due()
{
    if (std::chrono::steady_clock::now() - last_ >= interval_)
        yield();
}

void EventPacer::yield()
{
    host_.processEvents();
    last_ = std::chrono::steady_clock::now();
}
