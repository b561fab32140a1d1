#pragma once
#include <string>

// Paths of the sound chooser: one "/" between folder and name, none added after the root.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name);
// The folder above `folder`; the root stays the root.
std::wstring ParentFolder(const std::wstring& folder);
