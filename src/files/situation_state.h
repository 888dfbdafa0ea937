#pragma once
// The module state's side of a situation: what the running program holds in
// Module1's structs, taken into a Situation and put back from one, step by
// step. The program's Apply (src/app) runs these steps between its window
// steps in the order each format's load takes; without windows they run
// alone (WindowlessApply). No Qt, no windows.
#include <vector>

#include "files/situation_value.h"

namespace files {

// The module state into s: bodies, clock, view, the files' names and
// autosave settings, the command list and the reference boxes' open flags.
void CaptureState(Situation& s);

// Every open that recognised its file first resets what no format restores:
// the pointer hidden and aimed at body 1, orientation modes and the command
// list cleared, the collision count 0, the orbital-elements output off.
void ResetForOpen();

// ---- A tagged load, in its order:
// autosave off, then the bodies section (records, count, focus, orientation
// flag) with the body labels and lists rebuilt;
void StartTaggedLoad(const Situation& s);
// the settings section's module part;
void PutTaggedSettings(const Situation& s);
// the command list, the next command (the executor runs once even for an
// empty list) and the time-step window's refresh;
void PutTaggedCommands(const Situation& s);
// body 0 placed at the view centre with the focus body's velocity, and every
// engine off.
void EndTaggedLoad();

// ---- The older formats' loads:
// the bodies a file holds records of, every stored column but the
// orientation (which these formats do not carry);
void PutOlderBodies(const Situation& s);
// a positional file's header (the reference boxes' open flags, view, clock,
// body count and focus, menus, labels, time direction, recorded path);
void PutPositionalHeader(const Situation& s);
// its extended block's view switches (rotating frame, sizes, anchor) and
// then the rest (windowed view, trails, drawing, resumed-from names,
// autosave);
void PutPositionalView(const Situation& s);
void PutPositionalFiles(const Situation& s);
// its command list, unless the list in memory is to be kept (Restore with
// current commands), and the next command;
void PutPositionalCommands(const Situation& s);
// a key/value file's view, clock, bodies' count and focus, menus, labels,
// time direction and recorded path, then its drawing switches;
void PutKeyValueView(const Situation& s);
void PutKeyValueDrawing(const Situation& s);
void PutKeyValueCommands(const Situation& s);
// the older loads' closing module steps: screen positions parked, the view
// width and the body lists.
void EndOlderLoad(const Situation& s);

// The whole of a situation put into the module state with no window to show
// it: what opens a situation in a program without a main window.
void WindowlessApply(const Situation& s);

}  // namespace files
