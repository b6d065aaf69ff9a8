// Steps whose subsystems are not built yet: each keeps its place in the order of a run.
#include "engine/EngineSteps.h"
#include "engine/GenerationRun.h"
#include "session/Session.h"


double SizeFor(Session&, double startSize, int, int, int) { return startSize; }
std::uint32_t WordColour(Session&, int) { return 0; }

void BlendPictureColours(Session&) {}
void SetZoom(Session&) {}
void PageControl2Change(Session&) {}
