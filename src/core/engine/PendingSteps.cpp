// Steps whose subsystems are not built yet: each keeps its place in the order of a run.
#include "engine/EngineSteps.h"
#include "engine/GenerationRun.h"
#include "session/Session.h"


double SizeFor(Session&, double startSize, int, int, int) { return startSize; }
// Until the colour sets are built, words are black or white, whichever stands out against
// the background.
std::uint32_t WordColour(Session& s, int)
{
    const std::uint32_t b = s.canvas.BackColour;
    const int luma = (299 * int(b & 0xFF) + 587 * int((b >> 8) & 0xFF) + 114 * int((b >> 16) & 0xFF)) / 1000;
    return luma < 128 ? 0xFFFFFF : 0;
}

void BlendPictureColours(Session&) {}
void SetZoom(Session&) {}
bool LoadWebPage(Session&, const QString&) { return true; }
void PageControl2Change(Session&) {}
