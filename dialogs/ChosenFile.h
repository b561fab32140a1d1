#pragma once
// The file operations of the sequence and lap file chooser, on native paths.
#include <string>

// True when `path` is a regular file that can be opened for reading; its first `maxBytes` bytes
// go to `content`.
bool ReadFileStart(const std::wstring& path, size_t maxBytes, std::string* content);
// Replaces `path` by `content` through a temporary file beside it, so that a failed write never
// leaves a torn file, keeping the replaced file's permissions; 0 or the errno value. Temporary
// files that dead processes of ours left in that folder go first.
int WriteWholeFile(const std::wstring& path, const std::string& content);

// What stands at a path the user chose to write.
enum class Existing { Nothing, Replaceable, Refused };
// Nothing, a file that may be replaced, or something that must not be (a read-only file, a FIFO,
// a folder): then *error says why, for WriteErrorText.
Existing LookAtTarget(const std::wstring& path, int* error);

// `name` with ".<extension>" added when it has none of its own.
std::wstring WithExtension(const std::wstring& name, const std::wstring& extension);
// "Error: could not write file" with the path and the reason, for a message box.
std::wstring WriteErrorText(const std::wstring& path, int error);
