// Kept for suites that still include the vibrator from here; it lives in the engine.
#pragma once

#include "engine/recording_vibrator.h"
