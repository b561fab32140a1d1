/*
 * Prepares a list of fonts on a background thread, which the destructor joins before returning.
 */
#include "platform/gdi/FaceWarmUp.h"

#include "platform/gdi/SizedFace.h"

namespace gdi {

FaceWarmUp::FaceWarmUp(std::vector<LOGFONT> fonts)
    : m_thread([fonts = std::move(fonts)] {
          for (const LOGFONT& lf : fonts) SizedFace::WarmUp(lf);
      }) {}

FaceWarmUp::~FaceWarmUp() {
    m_thread.join();
}

}  // namespace gdi
