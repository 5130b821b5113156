// Named moments in the game's start-up, so that a benchmark can split the time from exec to the
// first frame into its stages. Nothing is recorded unless a recorder is set.
#pragma once

using StageRecorder = void (*)(const char* stage);

// The recorder gets every stage as it is reached, on the thread that reaches it.
void SetStageRecorder(StageRecorder recorder);
void MarkStage(const char* stage);
