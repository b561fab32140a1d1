#include "platform/gdi/FaceStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

#include FT_SYSTEM_H

namespace gdi {
namespace {

// FreeType reads a face in many small pieces (a table's fields, a glyph's outline and metrics);
// a few blocks kept from earlier reads serve most of them without a system call each.
class BufferedFile {
  public:
    BufferedFile(int fd, unsigned long size) : m_fd(fd), m_size(size) {}
    ~BufferedFile() { ::close(m_fd); }
    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;

    unsigned long Read(unsigned long offset, unsigned char* buffer, unsigned long count) {
        if (offset >= m_size) return 0;
        count = std::min(count, m_size - offset);
        if (count > kBlockBytes / 2) return ReadDirect(offset, buffer, count);
        unsigned long done = 0;
        while (done < count) {
            const Block* block = BlockFor(offset + done);
            if (!block) return done;
            const unsigned long from = offset + done - block->start;
            if (from >= block->length) return done;
            const unsigned long piece = std::min(count - done, block->length - from);
            std::memcpy(buffer + done, block->bytes.data() + from, piece);
            done += piece;
        }
        return done;
    }

  private:
    static constexpr unsigned long kBlockBytes = 4096;
    static constexpr int kBlocks = 4;
    struct Block {
        unsigned long start = 0;
        unsigned long length = 0;  // 0: holds nothing yet
        unsigned long used = 0;    // when it last served a read
        std::array<unsigned char, kBlockBytes> bytes;
    };

    unsigned long ReadDirect(unsigned long offset, unsigned char* buffer, unsigned long count) {
        unsigned long done = 0;
        while (done < count) {
            const ssize_t got =
                ::pread(m_fd, buffer + done, count - done, static_cast<off_t>(offset + done));
            if (got <= 0) break;
            done += static_cast<unsigned long>(got);
        }
        return done;
    }

    // The block that holds `offset`, read from the file when none does (into the one unused
    // the longest); nullptr when the file cannot be read there.
    const Block* BlockFor(unsigned long offset) {
        ++m_clock;
        Block* oldest = &m_blocks[0];
        for (Block& block : m_blocks) {
            if (block.length > 0 && offset >= block.start && offset < block.start + block.length) {
                block.used = m_clock;
                return &block;
            }
            if (block.used < oldest->used) oldest = &block;
        }
        const unsigned long start = offset - offset % kBlockBytes;
        const unsigned long length =
            ReadDirect(start, oldest->bytes.data(), std::min(kBlockBytes, m_size - start));
        if (length <= offset - start) return nullptr;
        oldest->start = start;
        oldest->length = length;
        oldest->used = m_clock;
        return oldest;
    }

    int m_fd;
    unsigned long m_size;
    unsigned long m_clock = 0;
    std::array<Block, kBlocks> m_blocks;
};

unsigned long ReadAt(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                     unsigned long count) {
    // A count of zero is a seek: non-zero means the offset is out of the file.
    if (count == 0) return offset > stream->size ? 1 : 0;
    return static_cast<BufferedFile*>(stream->descriptor.pointer)->Read(offset, buffer, count);
}

// FreeType calls this when the face is done with, or when opening it failed.
void Close(FT_Stream stream) {
    delete static_cast<BufferedFile*>(stream->descriptor.pointer);
    delete stream;
}

}  // namespace

FT_Face OpenFaceFile(FT_Library library, const std::string& path, int index) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_size <= 0) {
        ::close(fd);
        return nullptr;
    }
    auto* stream = new FT_StreamRec{};
    stream->descriptor.pointer = new BufferedFile(fd, static_cast<unsigned long>(info.st_size));
    stream->size = static_cast<unsigned long>(info.st_size);
    stream->read = ReadAt;
    stream->close = Close;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    FT_Face face = nullptr;
    if (FT_Open_Face(library, &args, index, &face) != 0) return nullptr;
    return face;
}

}  // namespace gdi
