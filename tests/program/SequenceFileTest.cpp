// The timer sequence file's text, written and read.
#include <gtest/gtest.h>

#include "dialogs/SequenceFile.h"

TEST(SequenceFileTest, ThreeTimersMakeNineNumbersEachFollowedByASpace) {
    // Each timer gives hours, minutes and seconds in that order, and the last number keeps its
    // space too: ten digits and nine spaces make the 19 characters.
    const std::string text = FormatSequence({{0, 1, 0}, {0, 5, 30}, {1, 0, 0}});
    EXPECT_EQ(text, "0 1 0 0 5 30 1 0 0 ");
    EXPECT_EQ(text.size(), 19u);
    EXPECT_EQ(FormatSequence({{0, 1, 0}, {0, 5, 30}}), "0 1 0 0 5 30 ");
}

TEST(SequenceFileTest, ReadingStopsAtTheFirstItemThatIsNoNumber) {
    struct Case {
        const char* text;
        std::vector<int> numbers;
        bool outOfRange;
    } cases[] = {
        {"0 1 0 0 5 30 1 0 0 ", {0, 1, 0, 0, 5, 30, 1, 0, 0}, false},
        {"0 1 0 0 5 30 ", {0, 1, 0, 0, 5, 30}, false},
        {"1 2 x 4", {1, 2}, false},
        {"\n 7\t8\r\n9", {7, 8, 9}, false},
        {"1 2 3 4 5 6 7 8 9 10 11", {1, 2, 3, 4, 5, 6, 7, 8, 9}, false},
        {"", {}, false},
        {"+5 -0", {5, 0}, false},
        {"999 0 0", {}, true},
        {"0 -1 0", {}, true},
        {"0 60 0", {}, true},
        {"0 0 99999999999999999999", {}, true},
    };
    // A stray item, the end of the text or a tenth number just ends the reading, and what came
    // before is kept: "1 2 x 4" gives 1 and 2. A number outside its field's range, such as minute
    // 60 or one too large for an int, sets outOfRange instead.
    for (const Case& c : cases) {
        const SequenceContent content = ParseSequence(c.text);
        EXPECT_EQ(content.outOfRange, c.outOfRange) << c.text;
        // The out-of-range rows leave their list empty only as filler, so the numbers are not
        // compared there.
        if (!c.outOfRange) {
            EXPECT_EQ(content.numbers, c.numbers) << c.text;
        }
    }
}
