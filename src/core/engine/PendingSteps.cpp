// Steps whose subsystems are not built yet: each keeps its place in the order of a run.
#include "engine/EngineSteps.h"
#include "engine/GenerationRun.h"
#include "session/Session.h"

void SetUpCanvas(Session&) {}

void PlaceWords(Session& s)
{
    s.gen.PlacementStart = s.ElapsedTicks();
    s.gen.PlacedCount = 0;
    FinishRun(s);
}

void BlendPictureColours(Session&) {}
void SetZoom(Session&) {}
bool LoadWebPage(Session&, const QString&) { return true; }
void PageControl2Change(Session&) {}
