#include "platform/kernel/FileUri.h"

#include <filesystem>

namespace kernel {
namespace {

bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Reserved characters are encoded too: in a path they would mean something else (a "#", a "?"),
// and a viewer that hands the location on need not quote anything.
void Encode(const std::string& text, bool keepSlashes, std::string* out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c) || (keepSlashes && c == '/')) {
            out->push_back(ch);
        } else {
            out->push_back('%');
            out->push_back(kHex[c >> 4]);
            out->push_back(kHex[c & 0xF]);
        }
    }
}

}  // namespace

std::string FileUri(const std::string& path, const std::string& fragment) {
    std::error_code ignored;
    std::filesystem::path absolute = std::filesystem::absolute(path, ignored);
    if (absolute.empty()) absolute = "/" + path;
    std::string uri = "file://";
    Encode(absolute.lexically_normal().string(), true, &uri);
    if (!fragment.empty()) {
        uri.push_back('#');
        Encode(fragment, false, &uri);
    }
    return uri;
}

}  // namespace kernel
