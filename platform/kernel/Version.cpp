/*
 * Reads a version record out of an ELF file and serves it through three calls made in order: the
 * size call says how large a buffer to provide, GetFileVersionInfo fills it with a tagged
 * VersionBlock, and VerQueryValue points into that buffer. The first two each open and parse the
 * file afresh through ReadRecord.
 */
#include "platform/kernel/Version.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/kernel/Utf8.h"

namespace {

constexpr char kSectionName[] = ".vorlix_version";
constexpr uint32_t kBlockMagic = 0x49565856;  // "VXVI"

// What GetFileVersionInfo hands out: a tag that VerQueryValue checks, then the record.
struct VersionBlock {
    uint32_t magic;
    uint32_t size;
    VS_FIXEDFILEINFO fixed;
};

std::optional<std::vector<char>> ReadAt(std::ifstream& file, uint64_t offset, uint64_t size) {
    // The limit of 16 MiB is tested before allocating, since some sizes come from the file's own
    // headers.
    if (size > (1u << 24)) return std::nullopt;
    std::vector<char> bytes(size);
    file.seekg(static_cast<std::streamoff>(offset));
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return bytes;
}

// Finds the record's section through the section headers of a 64-bit little-endian ELF file;
// anything else, or a damaged file, has no record.
std::optional<VS_FIXEDFILEINFO> ReadRecord(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    Elf64_Ehdr header{};
    if (!file.read(reinterpret_cast<char*>(&header), sizeof header)) return std::nullopt;
    // The index test also refuses a file without sections (0 >= 0); the entry size test lets the
    // table be indexed as an array of Elf64_Shdr.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shstrndx >= header.e_shnum) {
        return std::nullopt;
    }
    const auto table = ReadAt(file, header.e_shoff, uint64_t{header.e_shnum} * sizeof(Elf64_Shdr));
    if (!table) return std::nullopt;
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(table->data());
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    const auto nameBytes = ReadAt(file, names.sh_offset, names.sh_size);
    if (!nameBytes) return std::nullopt;

    for (uint16_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr& section = sections[i];
        // The terminating zero is part of the comparison, 16 bytes in all, so a longer name with
        // this beginning does not match. With 100 bytes of names, offset 84 is the last one
        // compared.
        if (section.sh_name + sizeof kSectionName > nameBytes->size() ||
            std::memcmp(nameBytes->data() + section.sh_name, kSectionName, sizeof kSectionName)) {
            continue;
        }
        // A NOBITS section occupies no bytes in the file. From here each failure ends the search,
        // so only the first section of this name counts.
        if (section.sh_type == SHT_NOBITS || section.sh_size < sizeof(VS_FIXEDFILEINFO)) break;
        const auto bytes = ReadAt(file, section.sh_offset, sizeof(VS_FIXEDFILEINFO));
        if (!bytes) break;
        VS_FIXEDFILEINFO record;
        std::memcpy(&record, bytes->data(), sizeof record);
        if (record.dwSignature != VS_FFI_SIGNATURE) break;
        return record;
    }
    return std::nullopt;
}

// A null path becomes an empty one, which cannot be opened and so yields no record.
std::string PathOf(LPCWSTR path) {
    return path ? kernel::WideToUtf8(path) : std::string();
}

}  // namespace

DWORD GetFileVersionInfoSize(LPCWSTR path, DWORD* handle) {
    if (handle) *handle = 0;
    return ReadRecord(PathOf(path)) ? sizeof(VersionBlock) : 0;
}

BOOL GetFileVersionInfo(LPCWSTR path, DWORD, DWORD size, void* buffer) {
    if (!buffer || size < sizeof(VersionBlock)) return FALSE;
    const std::optional<VS_FIXEDFILEINFO> record = ReadRecord(PathOf(path));
    if (!record) return FALSE;
    const VersionBlock block{kBlockMagic, sizeof(VersionBlock), *record};
    std::memcpy(buffer, &block, sizeof block);
    return TRUE;
}

// `*value` points into the caller's block, so it is valid only as long as that buffer.
BOOL VerQueryValue(const void* block, LPCWSTR subBlock, void** value, UINT* valueBytes) {
    if (!block || !subBlock || !value || std::wcscmp(subBlock, L"\\") != 0) return FALSE;
    auto* versionBlock = static_cast<VersionBlock*>(const_cast<void*>(block));
    if (versionBlock->magic != kBlockMagic) return FALSE;
    *value = &versionBlock->fixed;
    if (valueBytes) *valueBytes = sizeof(VS_FIXEDFILEINFO);
    return TRUE;
}
