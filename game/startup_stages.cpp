/*
 * Keeps one global recorder; MarkStage passes stage names on only while one is set.
 */
#include "game/startup_stages.h"

namespace {
StageRecorder g_recorder = nullptr;
}

void SetStageRecorder(StageRecorder recorder) { g_recorder = recorder; }

void MarkStage(const char* stage) {
  if (g_recorder) g_recorder(stage);
}
