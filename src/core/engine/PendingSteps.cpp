// Steps whose subsystems are not built yet: each keeps its place in the order of a run.
#include "engine/EngineSteps.h"
#include "engine/GenerationRun.h"
#include "session/Session.h"



void PageControl2Change(Session&) {}
