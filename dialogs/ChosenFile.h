#pragma once
// The file operations of the sequence and lap file chooser, on native paths.
#include <string>

// True when `path` is a regular file that can be opened for reading; its first `maxBytes` bytes
// go to `content`.
bool ReadFileStart(const std::wstring& path, size_t maxBytes, std::string* content);
// Replaces `path` by `content` through a temporary file beside it, so that a failed write never
// leaves a torn file; 0 or the errno value.
int WriteWholeFile(const std::wstring& path, const std::string& content);
// "Error: could not write file" with the path and the reason, for a message box.
std::wstring WriteErrorText(const std::wstring& path, int error);
