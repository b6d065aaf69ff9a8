#pragma once
// The video encoder of the command line, from the FFmpeg module loaded at the first recording:
// commands that make no video never load FFmpeg and its many libraries.

#include "support/VideoEncoder.h"

#include <memory>

// An encoder from the module; when the module cannot be loaded, an encoder whose every task
// fails with the reason.
std::unique_ptr<VideoEncoder> MakeModuleEncoder();
