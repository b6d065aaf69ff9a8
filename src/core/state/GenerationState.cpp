/*
 * Gives four word arrays one common length, at least 1; EduSizes is untouched.
 */
#include "GenerationState.h"

void GenerationState::resizeWordArrays(int n)
{
    const size_t size = static_cast<size_t>(std::max(n, 1));
    RankedWords.resize(size);
    RankedFreqs.resize(size);
    RankedSizes.resize(size);
    WordSources.resize(size);
}
