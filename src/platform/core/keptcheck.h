#pragma once
// Whether the records of a store (keptstore.h) may go where it says.
// Anyone who may write the program folder could plant a store there, and a
// line added to a shell's start file runs as a command of the user's. So a
// store is added from only when it, its note and its folder are the user's
// own and no one else may change them, and its records go only to the very
// file they were kept for: named by a plain absolute path at which that
// file (the same device and inode) stands, not a link to it. A store that
// fails any of this is refused with a message that names it and says why,
// and stays as it is.
#include <string>
#include <vector>

#include "platform/core/keptformat.h"
#include "platform/core/safeopen.h"

namespace platform {

// Opens the store folder to look at its stores, never through a link at its
// own name; -1 when there is none. why: why none of its stores may be added
// ("" when they may); a folder that is a link is opened through it then, so
// that its stores can be named.
int OpenStoreFolder(const std::string& folder, std::string& why);
// The store (or its note) name in the folder open at dirFd, opened to read,
// not through a link: -1 when it is missing, or refused: why then says why
// it may not be added from, with what naming it ("the store").
int OpenStoreFile(int dirFd, const std::string& name, const std::string& what, std::string& why);

// Why the records of the targets that still wait may not go to the files
// they name, as they stand now ("" when they may).
std::string TargetsRefusal(const std::vector<StoredTarget>& targets);
// Why the file at path is not the one the records were kept for, as
// OpenIdentified refused it.
std::string NotTheFileText(const std::string& path, OpenRefusal refusal);
// The message that refuses the store.
std::string StoreRefusedMessage(const std::string& store, const std::string& why);

// Makes the store folder, or takes away others' right to change one of the
// user's own: "" when stores may be written there, otherwise why not (a
// link, another user's, a file in its place, or it cannot be made).
std::string MakeStoreFolder(const std::string& folder);
// Why a store could not be written in folder, from the system's error.
std::string StoreWriteFailure(const std::string& folder, int err);
// The path a store names the file by: its real path, free of links, when
// the file there is still the one; otherwise path as it is.
std::string StoredPathOf(const std::string& path, const FileIdentity& identity);

}  // namespace platform
