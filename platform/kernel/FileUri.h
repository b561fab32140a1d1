#pragma once
// The file: URI of a local file, for programs that take a location rather than a path.
#include <string>

namespace kernel {

// "file://" and the path made absolute and lexically normal (no ".", "..", or doubled slashes),
// every byte but the unreserved characters and the slashes percent-encoded, then "#" and the
// fragment, encoded alike, when there is one.
std::string FileUri(const std::string& path, const std::string& fragment = {});

}  // namespace kernel
