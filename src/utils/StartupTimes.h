// Where start-up spends its time: with QV_STARTUP_TIMES set in the
// environment, each step marked here writes one line to the standard error
// stream with the milliseconds since the process started. Without it a mark
// costs one test of a flag.
#pragma once

void markStartupStep(const char* step);
