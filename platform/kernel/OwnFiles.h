#pragma once
// Reading files without surprises, and the folders and files that only we may own.
//
// Every file the program reads (settings, the notification database, sounds, sequence, lap and
// calendar files) is opened without blocking and taken only when it is a regular file: a FIFO or
// a device in its place would otherwise freeze the window thread for good. The program's own
// state files must moreover be ours: owned by this user and writable by nobody else, since what
// they hold decides what runs.
#include <sys/stat.h>

#include <cstddef>
#include <string>

namespace kernel {

// Error numbers beside errno's, with their own texts (ErrorText).
constexpr int kNotRegularFile = 4096 + 1;  // a FIFO, device, socket or folder
constexpr int kNotOurs = 4096 + 2;         // another user's, or writable by group or others
constexpr int kTooLarge = 4096 + 3;        // beyond the reader's limit

// strerror for errno values, our own texts for the numbers above.
std::string ErrorText(int error);

// Whether a file or folder of this status may hold our state.
bool OwnedPrivately(const struct stat& st);

enum class Owner { Anyone, Us };

// Opens `path` for reading (a symbolic link is followed) and returns the descriptor, or -1 with
// the error in *error. Never blocks on a FIFO.
int OpenRegularFile(const std::string& path, Owner owner, int* error, struct stat* st = nullptr);

// Reads a whole regular file of at most `limit` bytes. Returns 0 or an error (kTooLarge past
// the limit, nothing read).
int ReadRegularFile(const std::string& path, Owner owner, size_t limit, std::string* content,
                    struct stat* st = nullptr);

// Creates `folder` (and missing parents, mode 0700) and checks that it is a folder of ours.
// Returns 0 or an error.
int PrepareOwnFolder(const std::string& folder);

// Writes "vorlix: <message>" to standard error the first time this message comes up.
void TellOnce(const std::string& message);

}  // namespace kernel
