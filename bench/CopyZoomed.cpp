// The X11 host's copy of changed screen pixels into its image: zoomed and, where the visual
// wants it, in another pixel layout. Single thread, no server.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gdi/Surface.h"
#include "platform/host/x11/X11Pixels.h"

namespace {

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;

// A stopwatch's tenths field, and the whole screen.
constexpr RECT kTenths{150, 60, 190, 90};
constexpr RECT kWholeScreen{0, 0, kScreenWidth, kScreenHeight};

// `changing`: every pixel differs from the image's, as after a change of every pixel of `rc`;
// otherwise the image holds them already and nothing is copied.
void Copy(benchmark::State& state, const RECT& rc, const host::PixelLayout& layout,
          bool changing = true) {
    const int zoom = static_cast<int>(state.range(0));
    gdi::Surface screens[2] = {gdi::Surface(kScreenWidth, kScreenHeight),
                               gdi::Surface(kScreenWidth, kScreenHeight)};
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            screens[0].Set(x, y, 0x010203u * (x ^ y));
            screens[1].Set(x, y, 0x010203u * (x ^ y) ^ 0x808080u);
        }
    }
    const int bytesPerLine = kScreenWidth * zoom * 4;
    std::vector<uint8_t> image(static_cast<size_t>(bytesPerLine) * kScreenHeight * zoom);
    int turn = 0;
    for (auto _ : state) {
        if (changing) turn ^= 1;
        benchmark::DoNotOptimize(
            host::CopyZoomed(screens[turn], rc, zoom, layout, image.data(), bytesPerLine));
        benchmark::ClobberMemory();
    }
    const int64_t pixels = static_cast<int64_t>(rc.right - rc.left) * (rc.bottom - rc.top);
    state.SetItemsProcessed(state.iterations() * pixels);
}

void BM_TenthsNative(benchmark::State& state) {
    Copy(state, kTenths, host::PixelLayout{});
}
void BM_TenthsUnchanged(benchmark::State& state) {
    Copy(state, kTenths, host::PixelLayout{}, false);
}
void BM_TenthsSwapped(benchmark::State& state) {
    Copy(state, kTenths, host::PixelLayout{0, 8, 16});
}
void BM_WholeScreenNative(benchmark::State& state) {
    Copy(state, kWholeScreen, host::PixelLayout{});
}

BENCHMARK(BM_TenthsNative)->DenseRange(1, 4);
BENCHMARK(BM_TenthsUnchanged)->DenseRange(1, 4);
BENCHMARK(BM_TenthsSwapped)->DenseRange(1, 4);
BENCHMARK(BM_WholeScreenNative)->DenseRange(1, 4);

}  // namespace
