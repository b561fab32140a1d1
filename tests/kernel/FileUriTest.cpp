#include "platform/kernel/FileUri.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

namespace {

TEST(FileUri, IsNormalAndPercentEncoded) {
    const struct {
        const char* path;
        const char* fragment;
        const char* uri;
    } cases[] = {
        {"/usr/share/doc/vorlix/vorlix.htm", "Main_Contents",
         "file:///usr/share/doc/vorlix/vorlix.htm#Main_Contents"},
        // A build tree's way up to its source tree, and stray dots and slashes.
        {"/src/vorlix/build/release/../../docs/vorlix.htm", "",
         "file:///src/vorlix/docs/vorlix.htm"},
        {"/a/./b//c.htm", "", "file:///a/b/c.htm"},
        {"/../x.htm", "", "file:///x.htm"},
        // What would end the path, start a query or read as an escape.
        {"/home/a b/x#y?z%41.htm", "", "file:///home/a%20b/x%23y%3Fz%2541.htm"},
        {"/home/ann;+&=,'!$()*@:/v.htm", "",
         "file:///home/ann%3B%2B%26%3D%2C%27%21%24%28%29%2A%40%3A/v.htm"},
        // UTF-8 byte by byte, and the unreserved characters as they are.
        {"/home/\xC3\xA9l\xC3\xA8ve/A-z_0.9~.htm", "", "file:///home/%C3%A9l%C3%A8ve/A-z_0.9~.htm"},
        // The fragment is encoded too, slashes and all.
        {"/p.htm", "a b/c#d", "file:///p.htm#a%20b%2Fc%23d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(kernel::FileUri(c.path, c.fragment), c.uri);
    }
}

TEST(FileUri, ARelativePathIsTakenFromTheWorkingFolder) {
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    EXPECT_EQ(kernel::FileUri("docs/../v.htm"), kernel::FileUri(std::string(here) + "/v.htm"));
}

}  // namespace
