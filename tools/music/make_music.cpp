// Writes "SONAT_A1.MID", the background music: an original sonatina movement in A minor for piano,
// a melody over an Alberti-style left hand, about a minute and a half long.
//   A (8 bars), A varied (8), B in C major (8), A (8), coda with a slowing close (4).
// Usage: make_music <output file>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "smf_writer.h"

namespace {

constexpr int kDivision = 480;
constexpr int kSixteenth = kDivision / 4;
constexpr int kBar = 16 * kSixteenth;
constexpr int kRightHand = 0;
constexpr int kLeftHand = 1;

enum class Figure { Alberti, Arpeggio, Held };

// One bar: its chords (one per bar or one per half bar), the melody as note/sixteenths tokens
// ("R" rests), the left hand's figure and the melody's loudness.
struct Bar {
  const char* chords;
  const char* melody;
  Figure figure;
  int velocity;
};

// The sonatina in A minor: a theme, its variation, a contrasting middle in C major, the theme
// again and a coda.
const Bar kTheme[] = {
    {"Am", "E5/4 A5/4 C6/6 B5/2", Figure::Alberti, 80},
    {"Dm", "A5/4 F5/4 D5/4 F5/2 A5/2", Figure::Alberti, 78},
    {"G", "G5/6 F5/2 D5/4 B4/4", Figure::Alberti, 76},
    {"C", "C5/4 E5/4 G5/8", Figure::Alberti, 78},
    {"F", "A5/4 C6/4 F5/4 A5/2 G5/2", Figure::Alberti, 82},
    {"Dm", "F5/4 E5/2 D5/2 A5/6 F5/2", Figure::Alberti, 80},
    {"E", "E5/4 G#5/4 B5/4 D6/2 B5/2", Figure::Alberti, 84},
    {"Am", "C6/6 B5/2 A5/8", Figure::Alberti, 78},
};

const Bar kVariation[] = {
    {"Am", "E5/2 A5/2 B5/2 C6/2 E6/4 C6/2 A5/2", Figure::Alberti, 84},
    {"Dm", "D6/4 A5/2 F5/2 D5/4 F5/2 A5/2", Figure::Alberti, 82},
    {"G", "B5/2 A5/2 G5/2 F5/2 D5/4 G5/4", Figure::Alberti, 80},
    {"C", "E5/2 D5/2 C5/2 D5/2 E5/2 G5/2 C6/4", Figure::Alberti, 82},
    {"F", "C6/2 A5/2 F5/2 A5/2 C6/4 F6/4", Figure::Alberti, 88},
    {"Dm", "E6/2 D6/2 C6/2 B5/2 A5/4 F5/4", Figure::Alberti, 86},
    {"E", "E5/2 F5/2 G#5/2 A5/2 B5/4 D6/2 B5/2", Figure::Alberti, 88},
    {"Am", "A5/8 E5/4 A4/4", Figure::Alberti, 80},
};

const Bar kMiddle[] = {
    {"C", "G5/6 E5/2 C5/4 E5/4", Figure::Arpeggio, 72},
    {"Am", "A5/6 G5/2 E5/8", Figure::Arpeggio, 72},
    {"F", "F5/4 A5/4 C6/6 B5/2", Figure::Arpeggio, 76},
    {"G", "D6/8 B5/4 G5/4", Figure::Arpeggio, 78},
    {"C", "E6/6 D6/2 C6/4 G5/4", Figure::Arpeggio, 80},
    {"Em", "B5/4 G5/4 E5/4 G5/4", Figure::Arpeggio, 76},
    {"F G", "A5/4 C6/4 B5/4 D6/4", Figure::Arpeggio, 80},
    {"C E", "C6/8 E5/4 G#5/4", Figure::Arpeggio, 76},
};

const Bar kCoda[] = {
    {"Dm", "F5/4 E5/2 D5/2 A5/8", Figure::Alberti, 76},
    {"E", "G#5/4 B5/4 E6/4 D6/4", Figure::Alberti, 80},
    {"Am", "C6/8 B5/4 E5/4", Figure::Arpeggio, 72},
    {"Am", "A5/16", Figure::Held, 66},
};

template <size_t N>
void Append(std::vector<Bar>& score, const Bar (&section)[N]) {
  score.insert(score.end(), section, section + N);
}

// The bars in the order they are played: the theme returns after the middle.
std::vector<Bar> Score() {
  std::vector<Bar> score;
  Append(score, kTheme);
  Append(score, kVariation);
  Append(score, kMiddle);
  Append(score, kTheme);
  Append(score, kCoda);
  return score;
}

// "C4" = 60; sharps with '#', flats with 'b'.
int Key(const std::string& name) {
  static const int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  int key = kSteps[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') key += 1, ++i;
  if (name[i] == 'b') key -= 1, ++i;
  return key + 12 * (name[i] - '0' + 1);
}

struct Chord {
  int root;  // in the left hand's middle register, D3 to C#4
  int third;
  int fifth;
};

Chord ChordOf(const std::string& name) {
  int root = Key(std::string(1, name[0]) + "3");
  if (root < 50) root += 12;
  const bool minor = name.size() > 1 && name[1] == 'm';
  return {root, root + (minor ? 3 : 4), root + 7};
}

void WriteMelody(SmfWriter& midi, uint32_t barTick, const Bar& bar) {
  std::istringstream tokens(bar.melody);
  std::string token;
  uint32_t tick = barTick;
  while (tokens >> token) {
    const size_t slash = token.find('/');
    const uint32_t length = std::stoi(token.substr(slash + 1)) * kSixteenth;
    const std::string note = token.substr(0, slash);
    if (note != "R") {
      const int accent = tick == barTick ? 6 : 0;  // the downbeat leans a little
      midi.Note(tick, length - kSixteenth / 10, kRightHand, Key(note), bar.velocity + accent);
    }
    tick += length;
  }
}

void WriteAccompaniment(SmfWriter& midi, uint32_t barTick, const Bar& bar) {
  std::istringstream names(bar.chords);
  std::vector<std::string> chords;
  for (std::string name; names >> name;) chords.push_back(name);
  const uint32_t span = kBar / static_cast<uint32_t>(chords.size());
  const int velocity = bar.velocity - 26;
  for (size_t c = 0; c < chords.size(); ++c) {
    const Chord chord = ChordOf(chords[c]);
    const uint32_t start = barTick + static_cast<uint32_t>(c) * span;
    // The pedal is changed with each chord, just after it sounds.
    midi.Controller(start + 20, kLeftHand, 64, 127);
    midi.Controller(start + span - 10, kLeftHand, 64, 0);
    midi.Note(start, span - 20, kLeftHand, chord.root - 12, velocity + 6);
    if (bar.figure == Figure::Held) {
      for (int key : {chord.root, chord.third, chord.fifth})
        midi.Note(start, span - 20, kLeftHand, key, velocity);
      continue;
    }
    const int alberti[] = {chord.root, chord.fifth, chord.third, chord.fifth};
    const int arpeggio[] = {chord.root - 12, chord.fifth - 12, chord.root, chord.third};
    const int* figure = bar.figure == Figure::Alberti ? alberti : arpeggio;
    for (uint32_t step = 0; step * 2 * kSixteenth < span; ++step) {
      midi.Note(start + step * 2 * kSixteenth, 2 * kSixteenth - 20, kLeftHand, figure[step % 4],
                velocity - (step % 2 ? 6 : 0));
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output file>\n", argv[0]);
    return 2;
  }
  const std::vector<Bar> score = Score();
  const uint32_t bars = static_cast<uint32_t>(score.size());
  SmfWriter midi(kDivision);

  midi.NewTrack("Sonatina in A minor");
  midi.TimeSignature(0, 4, 2);
  midi.Tempo(0, 96);
  midi.Tempo((bars - 2) * kBar, 88);  // the close slows down
  midi.Tempo((bars - 1) * kBar, 72);

  midi.NewTrack("Right hand");
  midi.Program(0, kRightHand, 0);          // acoustic grand piano
  midi.Controller(0, kRightHand, 10, 70);  // a little right of centre
  midi.Controller(0, kRightHand, 91, 40);  // some room
  for (uint32_t b = 0; b < bars; ++b) WriteMelody(midi, b * kBar, score[b]);

  midi.NewTrack("Left hand");
  midi.Program(0, kLeftHand, 0);
  midi.Controller(0, kLeftHand, 10, 54);
  midi.Controller(0, kLeftHand, 91, 40);
  for (uint32_t b = 0; b < bars; ++b) WriteAccompaniment(midi, b * kBar, score[b]);

  if (!midi.Write(argv[1])) {
    std::fprintf(stderr, "make_music: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
