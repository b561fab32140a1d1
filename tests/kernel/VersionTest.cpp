/*
 * Reads version information back from program files through the Windows-style version calls. The
 * test binary embeds a record in a named section, and the first test finds it by way of the
 * binary's own path; the second expects size 0 for files that have no such section.
 */
#include "platform/kernel/Version.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/kernel/Module.h"
#include "platform/kernel/Utf8.h"
#include "tests/kernel/TempFolder.h"

// The test program carries a record of its own, as the program file does (kept as it is there).
extern "C" __attribute__((section(".vorlix_version"), used, retain))
const uint32_t kTestVersionRecord[13] = {
    0xFEEF04BDu, 0x00010000u, 0x00010009u, 0x00030001u, 0x00010009u, 0, 0x3F, 0, 4, 1, 0, 0, 0};

namespace {

// The calls build on each other: the size sets the buffer, the buffer is filled, and the query
// yields a pointer into it, so the buffer must outlive that pointer.
TEST(Version, ReadsTheRecordFromTheProgramFile) {
    wchar_t path[2048];
    ASSERT_GT(GetModuleFileName(nullptr, path, 2048), 0u);
    // Starts nonzero to prove that the call writes 0.
    DWORD handle = 99;
    const DWORD size = GetFileVersionInfoSize(path, &handle);
    ASSERT_GT(size, 0u);
    EXPECT_EQ(handle, 0u);
    std::vector<BYTE> info(size);
    ASSERT_TRUE(GetFileVersionInfo(path, 0, size, info.data()));
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(VerQueryValue(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &bytes));
    EXPECT_EQ(bytes, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, VS_FFI_SIGNATURE);
    // Each 32-bit word packs two parts: 0x00010009 gives 1 and 9, 0x00030001 gives 3 and 1, hence
    // 1.9.3.1.
    EXPECT_EQ(HIWORD(fixed->dwFileVersionMS), 1);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionMS), 9);
    EXPECT_EQ(HIWORD(fixed->dwFileVersionLS), 3);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionLS), 1);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010009u);
    EXPECT_FALSE(
        VerQueryValue(info.data(), L"\\StringFileInfo", reinterpret_cast<void**>(&fixed), &bytes));
    // A buffer even one byte short is refused.
    EXPECT_FALSE(GetFileVersionInfo(path, 0, size - 1, info.data()));
}

TEST(Version, FilesWithoutTheRecordHaveNoVersion) {
    TempFolder temp;
    // The record's signature inside plain data is not a record: only the section counts.
    WriteTextFile(temp / "text", std::string("\xbd\x04\xef\xfe") + std::string(60, '\1'));
    // A hundred bytes keep the ELF header but cut off the section table it points to.
    WriteTextFile(temp / "truncated", ReadTextFile(kernel::ProgramPath()).substr(0, 100));
    for (const std::string& path :
         {temp / "text", temp / "truncated", temp / "missing", std::string("/bin/sh")}) {
        EXPECT_EQ(GetFileVersionInfoSize(kernel::Utf8ToWide(path).c_str(), nullptr), 0u) << path;
    }
}

}  // namespace
