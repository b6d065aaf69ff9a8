/*
 * Reseeds the generator from the fixed seed if set, otherwise from the clock's milliseconds.
 */
#include "RandomSource.h"

#include <QDateTime>

void RandomSource::seedFromClock() { rng_.seed(static_cast<std::uint32_t>(QDateTime::currentMSecsSinceEpoch())); }

void RandomSource::seedForPlacement()
{
    if (hasFixedSeed_)
        rng_.seed(fixedSeed_);
    else
        seedFromClock();
}
