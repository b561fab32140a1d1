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
constexpr int kNotRegularFile = 4096 + 1;    // a FIFO, device, socket or folder
constexpr int kNotOurs = 4096 + 2;           // another user's
constexpr int kTooLarge = 4096 + 3;          // beyond the reader's limit
constexpr int kWritableByOthers = 4096 + 4;  // other users may change it
// What stands where a regular file was expected, for messages that say what it is.
constexpr int kIsFolder = 4096 + 5;
constexpr int kIsFifo = 4096 + 6;
constexpr int kIsDevice = 4096 + 7;
constexpr int kIsSocket = 4096 + 8;

// kIsFolder .. kIsSocket for what a status describes, kNotRegularFile for anything else.
int NotRegularFileKind(mode_t mode);

// strerror for errno values, our own texts for the numbers above.
std::string ErrorText(int error);

// Why a file or folder of this status may not hold our state (kNotOurs, kWritableByOthers), or
// 0. Writable by its group is fine when that group is the user's own private group (no other
// account is in it), as a umask of 002 with a group per user gives.
int PrivacyProblem(const struct stat& st);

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
