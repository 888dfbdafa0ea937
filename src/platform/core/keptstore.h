#pragma once
// What the program could not add to a file before it ended, because another
// program held the file's lock, waits on disk for a later start: one store
// for each run that left anything, in the folder "kept-records" of the
// program folder (the folder the program can write, where the next start
// looks for its resume file too), or of the per-user data folder when the
// program folder cannot take it. A store is written whole to a temporary
// name and renamed into place, and never changed after; how much of it is
// in its files is noted beside it (its ".progress" file, written the same
// way) as the records are added.
//
// Nothing is added twice, even by a start killed half-way: before an append
// of stored records writes, the store's note says where in the file it
// begins. A later start that finds the note compares the file's bytes there
// with the records: those that are whole in the file are done, part of a
// record with nothing after it is taken back, and part of one that other
// lines followed stays and is not written again.
//
// A store's records go only to the very file they were kept for, and only
// from a store of the user's own (keptcheck.h): a store names each file by
// its real path and its identity, which every append of its records checks
// again on the file it opens.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/appendput.h"
#include "platform/core/keptformat.h"

namespace platform {

inline constexpr const char* kKeptStoreFolderName = "kept-records";

// The program folder's store folder.
std::string KeptStoreFolder();
// The folders stores are written in, in the order tried, and taken up
// from: the program folder's, and the per-user data folder's for what the
// program folder cannot take.
std::vector<std::string> KeptStoreFolders();

// Start-up: takes up the stores earlier runs left (each one not taken up by
// another running instance), in the order they were written, so that what
// they hold is added before anything this run appends to the same files,
// and removes the notes of stores all added. Returns what the user is told
// of stores that cannot be read or are refused (each stays as it is); empty
// when there are none.
std::string ClaimStoredAppends();

// A file with stored records that cannot be added now, the store they wait
// in, and why: Locked (in use by another program), Denied (not writable) or
// Failed.
struct StoredNotice {
    std::string target;
    std::string store;
    PutOutcome why = PutOutcome::Locked;
};
// Start-up: the stores taken up whose records cannot be added now, each
// part not told of yet in this run; a file that is no longer the one is
// left to the refusal of its append.
std::vector<StoredNotice> StoredAppendsToTell();
// Notes that the user was told of them, so this run tells them no more;
// the next start looks again.
void MarkStoredAppendsTold(const std::vector<StoredNotice>& notices);
// The message that tells them, and the one for each.
std::string StoredAppendsMessage(const std::vector<StoredNotice>& notices);
std::string StoredWaitMessage(const StoredNotice& notice);

// ---- The appends' own use (append.cpp).

// Adds the next stored records of one part (store, target) to its file:
// whole records, up to maxBytes (at least one); added grows by their bytes.
// done is set when the part has nothing more to add; a store all of whose
// parts are done is removed. NotTheFile: what stands at the path is not the
// file the records were kept for; nothing is written, the part is added no
// more in this run, and tell is the refusal the user is told. Otherwise
// tell is, the first time in a run the part cannot be added, the message
// that it waits (StoredWaitMessage), and empty after.
PutOutcome AddStoredPart(std::pair<std::size_t, std::size_t> part, int waitMs, std::size_t maxBytes,
                         std::size_t& added, bool& done, std::string& tell);
// Writes a new store of records this run could not add, for each file (an
// absolute path, and the file it was when the records were kept), in the
// first store folder that takes it. False when none does: why then says
// why not, for each folder. file is the store's path.
bool WriteStore(std::vector<StoreFile> files, std::string& file, std::string& why);
// What stores hold for the file at path and is not in it yet, in their
// order; reads the stores, changes nothing.
std::string StoredTextFor(const std::string& path);
// Lets go of the stores taken up; they stay on disk as their notes say.
void ReleaseStoredAppends();

}  // namespace platform
