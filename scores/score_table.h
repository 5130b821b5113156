// The rules of the five-entry score table, shared by the game's own changes and their replay when
// the table is saved.
#pragma once

#include <string>

#include "scores/score_entry.h"

using ScoreTable = ScoreEntry[5];

// The index a final score takes: that of the first entry with a lower score (an equal one stays
// above it), or -1 when it beats none.
int PlaceOf(const ScoreTable& table, int score);
// Moves the entries from `index` on down one place; the last one drops out.
void MakeRoom(ScoreTable& table, int index);
// Gives every entry the placeholder name and score 0.
void ClearTable(ScoreTable& table);
// A typed or pasted name as an entry keeps it: one line of text, every byte that is no character of
// Windows-1252 left out (the C0 controls, DEL and the five bytes the code page leaves unused).
std::string NameText(const std::string& typed);
