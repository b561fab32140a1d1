// BITMAP and ICON: the bytes of a BMP file named relative to the script.
#include "tools/rc2cpp/ParseContext.h"

namespace rc2cpp {
namespace {

ImageModel LoadImage(ParseContext& ctx, int id, const SourcePos& pos) {
    std::string name = ctx.cursor.ExpectString("the image's file name");
    std::string path = !name.empty() && name[0] == '/' ? name : ctx.baseDir + name;
    std::optional<std::string> bytes = ctx.load(path);
    if (!bytes) throw CompileError(pos, "cannot read image file \"" + name + "\"");
    // Icons too are BMP files here (magenta marks the transparent pixels).
    if (bytes->size() < 26 || bytes->compare(0, 2, "BM") != 0) {
        throw CompileError(pos, "\"" + name + "\" is not a BMP file");
    }
    ctx.model.filesRead.push_back(path);
    return ImageModel{id, path, std::vector<uint8_t>(bytes->begin(), bytes->end()), pos};
}

}  // namespace

void ParseBitmap(ParseContext& ctx, int id, const SourcePos& pos) {
    ctx.model.bitmaps.push_back(LoadImage(ctx, id, pos));
}

void ParseIcon(ParseContext& ctx, int id, const SourcePos& pos) {
    ctx.model.icons.push_back(LoadImage(ctx, id, pos));
}

}  // namespace rc2cpp
