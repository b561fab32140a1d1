/*
 * Checks lookups by id in an installed resource table, and the LoadString call that copies a
 * table's text into a caller's buffer. The fixture installs one small constant table before each
 * test and takes it out afterwards, because the installed table is shared state that would
 * otherwise carry over into later tests.
 */
#include "platform/kernel/Resources.h"

#include <gtest/gtest.h>

namespace {

const res::StringEntry kStrings[] = {{60005, L"File"}, {57671, L"Vorlix %s for Pocket PC"}};
const res::DialogItem kItems[] = {{L"STATIC", L"text", 1005, 0, 0, 0, 0, 10, 10}};
const res::DialogTemplate kDialogs[] = {
    {137, 0, 0, 0, 0, 145, 162, L"Vorlix", L"Tahoma", 8, kItems}};
const uint8_t kBytes[] = {'B', 'M'};
const res::ImageData kIcons[] = {{157, kBytes}};
const res::ResourceTable kTable{kDialogs, {}, {}, kStrings, {}, kIcons};

class ResourcesTest : public testing::Test {
  protected:
    void SetUp() override { res::Install(&kTable); }
    void TearDown() override { res::Install(nullptr); }
};

TEST_F(ResourcesTest, FindsByIdAndNothingForOtherIds) {
    ASSERT_NE(res::FindDialog(137), nullptr);
    EXPECT_STREQ(res::FindDialog(137)->caption, L"Vorlix");
    EXPECT_EQ(res::FindIcon(157)->bytes.size(), 2u);
    EXPECT_STREQ(res::FindString(60005), L"File");
    EXPECT_EQ(res::FindDialog(138), nullptr);
    EXPECT_EQ(res::FindBitmap(157), nullptr);  // an icon id is not a bitmap
    EXPECT_EQ(res::FindMenu(1), nullptr);

    // With no table installed, an id that was found a moment ago gives null.
    res::Install(nullptr);
    EXPECT_EQ(res::FindString(60005), nullptr);
}

TEST_F(ResourcesTest, LoadStringCopiesTruncatesAndTerminates) {
    HINSTANCE inst = GetModuleHandle(nullptr);
    ASSERT_NE(inst, nullptr);
    EXPECT_EQ(inst, GetModuleHandle(nullptr));

    wchar_t buffer[5] = {L'x', L'x', L'x', L'x', L'x'};
    EXPECT_EQ(LoadString(inst, 60005, buffer, 5), 4);
    EXPECT_STREQ(buffer, L"File");
    // Five places hold four characters and the terminator, so the long text is cut to "Vorl" and
    // the result is 4, the number copied.
    EXPECT_EQ(LoadString(inst, 57671, buffer, 5), 4);
    EXPECT_STREQ(buffer, L"Vorl");
    // An unknown id still writes a terminator, so the old "Vorl" does not stay in the buffer.
    EXPECT_EQ(LoadString(inst, 1, buffer, 5), 0);
    EXPECT_STREQ(buffer, L"");
    EXPECT_EQ(LoadString(inst, 60005, buffer, 0), 0);
}

}  // namespace
