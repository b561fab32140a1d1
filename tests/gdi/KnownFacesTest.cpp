/*
 * Looks up font files at the places where the font packages put them, and takes a file only if it
 * holds the wanted family and style. The first test runs four families through four styles against
 * the installed fonts. The second builds a scratch folder, puts one thing at a time where the bold
 * serif face is expected, and asks again. Its samples come from the real font folder, so both
 * tests need the font packages installed.
 */
#include "platform/gdi/KnownFaces.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gdi/FaceStream.h"

namespace {

namespace fs = std::filesystem;
using gdi::kDebianTrueTypeFolder;

struct Style {
    bool bold;
    bool italic;
};
constexpr Style kStyles[] = {{false, false}, {true, false}, {false, true}, {true, true}};

// The faces our packages install are found where they are, and each holds what it is taken for.
TEST(KnownFaces, FindsEveryFaceOurFontPackagesInstall) {
    FT_Library library = gdi::FreeTypeLibrary();
    ASSERT_NE(library, nullptr);
    for (const char* family :
         {"Liberation Serif", "Liberation Sans", "Liberation Mono", "DejaVu Sans"}) {
        for (const Style& style : kStyles) {
            // The path is worked out from the names alone and is given even when no file stands
            // there; the existence check below relies on that. FindKnownFace is the call that
            // opens the file and checks it.
            const auto path = gdi::KnownFacePath(family, style.bold, style.italic);
            ASSERT_TRUE(path) << family << style.bold << style.italic;
            const auto found = gdi::FindKnownFace(library, family, style.bold, style.italic);
            // DejaVu's slanted faces come with an optional package.
            const bool required = std::string(family) != "DejaVu Sans" || !style.italic;
            if (!required && !fs::exists(*path)) {
                EXPECT_FALSE(found) << *path;
                continue;
            }
            ASSERT_TRUE(found) << *path;
            EXPECT_EQ(found->path, *path);
            EXPECT_EQ(found->index, 0);
            EXPECT_EQ(found->bold, style.bold);
            EXPECT_EQ(found->italic, style.italic);
        }
    }
    // A family without a known place has no path at all. DejaVu Serif is refused even where it is
    // installed, because such families are left to fontconfig.
    EXPECT_FALSE(gdi::KnownFacePath("Comic Sans MS", false, false));
    EXPECT_FALSE(gdi::FindKnownFace(library, "DejaVu Serif", false, false));
}

// Whatever stands at a known place is taken only when it is a regular file holding the face.
TEST(KnownFaces, RefusesWhatIsNotTheExpectedFace) {
    FT_Library library = gdi::FreeTypeLibrary();
    ASSERT_NE(library, nullptr);
    // mkdtemp replaces the six X's in place, so it needs a writable string, and it creates the
    // folder under a name no other run has.
    std::string pattern = (fs::temp_directory_path() / "vorlix-faces-XXXXXX").string();
    const fs::path folder = mkdtemp(pattern.data());
    const fs::path real = kDebianTrueTypeFolder;
    // Takes the path from the code being tested, so the folder layout is not repeated here. The
    // dereference needs a family that has a known place.
    const auto place = [&] {
        return fs::path(*gdi::KnownFacePath("Liberation Serif", true, false, folder.string()));
    };
    struct Case {
        const char* what;
        // Puts the sample at `at`. A plain function pointer accepts only lambdas without captures,
        // which is why the real font folder comes in as an argument.
        void (*make)(const fs::path& at, const fs::path& real);
        bool taken;
    };
    const Case cases[] = {
        {"the face itself",
         [](const fs::path& at, const fs::path& real) {
             fs::copy_file(real / "liberation2/LiberationSerif-Bold.ttf", at);
         },
         true},
        {"a link to the face",
         [](const fs::path& at, const fs::path& real) {
             fs::create_symlink(real / "liberation2/LiberationSerif-Bold.ttf", at);
         },
         true},
        {"nothing", [](const fs::path&, const fs::path&) {}, false},
        {"another family",
         [](const fs::path& at, const fs::path& real) {
             fs::copy_file(real / "dejavu/DejaVuSans-Bold.ttf", at);
         },
         false},
        {"the family's regular face",
         [](const fs::path& at, const fs::path& real) {
             fs::copy_file(real / "liberation2/LiberationSerif-Regular.ttf", at);
         },
         false},
        {"no font", [](const fs::path& at, const fs::path&) { std::ofstream(at) << "text"; },
         false},
        {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, false},
        // Opening a FIFO for reading would wait for a writer.
        {"a FIFO",
         [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
         false},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty tree, since a leftover from the case before would make
        // the copy or the link fail. For a link, remove_all deletes the link and not the font
        // behind it.
        fs::remove_all(folder);
        fs::create_directories(place().parent_path());
        c.make(place(), real);
        const auto found =
            gdi::FindKnownFace(library, "Liberation Serif", true, false, folder.string());
        EXPECT_EQ(found.has_value(), c.taken) << c.what;
        if (found) {
            // The path reported is the known place itself, for a link too, not the file the link
            // leads to.
            EXPECT_EQ(found->path, place().string()) << c.what;
        }
    }
    fs::remove_all(folder);
}

}  // namespace
