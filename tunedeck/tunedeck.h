/* tunedeck: plays Standard MIDI Files on a MIDI output the host provides.
 *
 * The host creates a "MIDI_KB" control, connects a file to it and starts and stops playback with a
 * PlayStatus record. The library never opens an output of its own: word 8 of the record points at
 * the host's output handle, a TdMidiOut that the host implements. Playback is driven by the output:
 * once attached, the output calls the sequencer from its rendering, so events land on the exact
 * sample they are due at. */
#ifndef TUNEDECK_TUNEDECK_H
#define TUNEDECK_TUNEDECK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The library is built with hidden symbols; these are its exports. A build whose linker names the
 * exports in a list of its own defines TD_API empty. */
#ifndef TD_API
#define TD_API __attribute__((visibility("default")))
#endif

/* Results of ConnectDataFile below zero. */
enum {
  TD_ERR_BAD_CONTROL = -1, /* no control, or a control of another class */
  TD_ERR_NO_FILE = -2,     /* the file cannot be opened or read, or is over 4 MiB */
  TD_ERR_NOT_MIDI = -3,    /* no MThd header chunk at the start */
  TD_ERR_TRUNCATED = -4,   /* a chunk or an event runs past the end of its data */
  TD_ERR_FORMAT = -5,      /* a format other than 0 or 1 */
  TD_ERR_DIVISION = -6,    /* SMPTE time or a zero division */
  TD_ERR_BAD_EVENT = -7    /* a track holds bytes that are no MIDI event */
};

typedef struct TdMidiOut TdMidiOut;

/* A sequencer the output drives from its rendering. Before rendering, the output calls Render
 * with the number of frames it still needs; the sequencer sends the events due at the current
 * frame, at most 64 at once and on average no more than one a frame (more go out late, in the
 * calls that follow), and returns how many frames (1 to maxFrames) the output may render before
 * it asks again.
 * Detached tells the sequencer that the output has let go of it (another sequencer was attached,
 * or the output is closing); after it returns the output never calls the sequencer again. */
typedef struct TdSequencer {
  void* user;
  uint32_t (*Render)(void* user, TdMidiOut* out, uint32_t maxFrames);
  void (*Detached)(void* user);
} TdSequencer;

/* A MIDI output, implemented by the host. Messages may be sent from any thread. Attach and Detach
 * synchronise with the rendering: when they return, the output renders with the new sequencer
 * (or none) and no call into the old one is running. */
struct TdMidiOut {
  uint32_t sampleRate;
  /* status | data1 << 8 | data2 << 16, as Windows' midiOutShortMsg packs it */
  void (*ShortMsg)(TdMidiOut* self, uint32_t message);
  /* a complete system-exclusive message, F0 ... F7 */
  void (*LongMsg)(TdMidiOut* self, const uint8_t* data, uint32_t length);
  void (*Attach)(TdMidiOut* self, const TdSequencer* sequencer);
  void (*Detach)(TdMidiOut* self, const TdSequencer* sequencer); /* no-op unless attached */
};

/* The playing status handed to SetPlayingStatus by value. */
typedef struct TdPlayStatus {
  uint32_t dwTime;     /* 1: the host's tick count at the call */
  uint32_t dwReserved2;
  uint32_t dwLength;   /* 3: the length the host expects, in ms (informational) */
  uint32_t dwReserved4;
  uint32_t dwPlay;     /* 5: 1 play, 0 stop */
  uint32_t dwReserved6;
  uint32_t dwReserved7;
  TdMidiOut** ppMidiOut; /* 8: where the host keeps its output handle; read at every play */
} TdPlayStatus;

typedef struct TdControl TdControl;

/* A control of the given window class; only "MIDI_KB" exists. Null for any other name. */
TD_API TdControl* TdCreateControl(const char* className);
/* Stops playback and frees the control. */
TD_API void TdDestroyControl(TdControl* control);

/* Loads a MIDI file (format 0 or 1) for the control, stopping what it plays. Returns 0 or a
 * TD_ERR_ code; on error the control holds an empty piece. */
TD_API int32_t ConnectDataFile(TdControl* control, const char* path);
/* Where the next play starts, in ms from the beginning of the piece. */
TD_API int32_t SetStartPosition(TdControl* control, uint32_t positionMs);
/* The length of the connected piece in ms, through its tempo map; 0 without a piece. */
TD_API uint32_t GetTimeLength(TdControl* control);
/* dwPlay 1: plays the piece from the start position on *ppMidiOut (nothing sounds when the
 * pointer or the handle is null); dwPlay 0: stops and silences the output played on. */
TD_API int32_t SetPlayingStatus(TdControl* control, TdPlayStatus status);

#ifdef __cplusplus
}
#endif

#endif
