#pragma once
// Readies font faces on a thread of its own before the first paint asks for them. A TrueType
// face's first glyph at a size runs the font's own programs (its font and control value
// programs), about 0.6 M instructions a size with the program's faces: most of what the first
// screen's text costs, where each further glyph is a few percent of it. Each face goes into the
// process's cache once ready; the window thread never waits for one (SizedFace::WarmUp).
#include <thread>
#include <vector>

#include "platform/gdi/Gdi.h"

namespace gdi {

class FaceWarmUp {
  public:
    explicit FaceWarmUp(std::vector<LOGFONT> fonts);
    // Waits for the thread: the faces stay in the cache.
    ~FaceWarmUp();
    FaceWarmUp(const FaceWarmUp&) = delete;
    FaceWarmUp& operator=(const FaceWarmUp&) = delete;

  private:
    std::thread m_thread;
};

}  // namespace gdi
