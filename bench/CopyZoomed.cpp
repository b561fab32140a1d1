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

void Copy(benchmark::State& state, const RECT& rc, const host::PixelLayout& layout) {
    const int zoom = static_cast<int>(state.range(0));
    gdi::Surface screen(kScreenWidth, kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) screen.Set(x, y, 0x010203u * (x ^ y));
    const int bytesPerLine = kScreenWidth * zoom * 4;
    std::vector<uint8_t> image(static_cast<size_t>(bytesPerLine) * kScreenHeight * zoom);
    for (auto _ : state) {
        host::CopyZoomed(screen, rc, zoom, layout, image.data(), bytesPerLine);
        benchmark::DoNotOptimize(image.data());
        benchmark::ClobberMemory();
    }
    const int64_t pixels = static_cast<int64_t>(rc.right - rc.left) * (rc.bottom - rc.top);
    state.SetItemsProcessed(state.iterations() * pixels);
}

void BM_TenthsNative(benchmark::State& state) {
    Copy(state, kTenths, host::PixelLayout{});
}
void BM_TenthsSwapped(benchmark::State& state) {
    Copy(state, kTenths, host::PixelLayout{0, 8, 16});
}
void BM_WholeScreenNative(benchmark::State& state) {
    Copy(state, kWholeScreen, host::PixelLayout{});
}

BENCHMARK(BM_TenthsNative)->DenseRange(1, 4);
BENCHMARK(BM_TenthsSwapped)->DenseRange(1, 4);
BENCHMARK(BM_WholeScreenNative)->DenseRange(1, 4);

}  // namespace
