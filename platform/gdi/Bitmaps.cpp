// Bitmaps and icons: compatible bitmaps, BMP files and the program's image resources.
#include <new>

#include "platform/gdi/Bmp.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/kernel/Resources.h"

namespace {

// The largest width or height allowed, itself included.
constexpr int kMaxSide = 16384;

std::optional<gdi::Surface> DecodeResource(const res::ImageData* image) {
    // A null image becomes an empty result, which LoadBitmap and LoadIcon turn into a null handle.
    if (!image) return std::nullopt;
    return gdi::DecodeBmp(image->bytes);
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
    // Zero passes as a size; only negative or too large sides are refused. The device context has
    // no influence on the result.
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide) return nullptr;
    return new (std::nothrow) gdi::Bitmap(width, height);
}

HBITMAP CreateBitmapFromBmp(const uint8_t* bytes, size_t size) {
    if (!bytes) return nullptr;
    auto pixels = gdi::DecodeBmp(std::span<const uint8_t>(bytes, size));
    // With nothrow, a failed allocation of the object gives a null handle, just as undecodable
    // bytes do.
    return pixels ? new (std::nothrow) gdi::Bitmap(std::move(*pixels)) : nullptr;
}

HBITMAP LoadBitmap(HINSTANCE, int id) {
    auto pixels = DecodeResource(res::FindBitmap(id));
    return pixels ? new (std::nothrow) gdi::Bitmap(std::move(*pixels)) : nullptr;
}

HICON LoadIcon(HINSTANCE, int id) {
    auto pixels = DecodeResource(res::FindIcon(id));
    return pixels ? new (std::nothrow) gdi::Icon(std::move(*pixels)) : nullptr;
}

BOOL DestroyIcon(HICON icon) {
    if (!icon) return FALSE;
    // The handle is the object that LoadIcon allocated, so it must not be used or destroyed again
    // afterwards.
    delete icon;
    return TRUE;
}
