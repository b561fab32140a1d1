/*
 * Checks that a variable the process sets only for itself is seen by its own getenv but is left
 * out of the environment made for children, while a variable the user had already set keeps its
 * value in both.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/kernel/ChildEnvironment.h"

namespace {

bool ChildSees(const std::string& entry) {
    // The list holds a null pointer at its end, which must not be compared as a string.
    for (char* e : kernel::ChildEnvironment())
        if (e && entry == e) return true;
    return false;
}

}  // namespace

TEST(ChildEnvironment, WhatTheProcessSetForItselfStaysOutOfItsChildren) {
    // Whether a variable is already set decides the outcome, so both start from a known state.
    unsetenv("VORLIX_OWN_ONLY");
    setenv("VORLIX_USERS_OWN", "mine", 1);
    kernel::SetForThisProcessOnly("VORLIX_OWN_ONLY", "1");
    kernel::SetForThisProcessOnly("VORLIX_USERS_OWN", "ours");
    EXPECT_STREQ(std::getenv("VORLIX_OWN_ONLY"), "1");
    EXPECT_FALSE(ChildSees("VORLIX_OWN_ONLY=1"));
    // A value the user gave is neither replaced nor hidden.
    EXPECT_STREQ(std::getenv("VORLIX_USERS_OWN"), "mine");
    EXPECT_TRUE(ChildSees("VORLIX_USERS_OWN=mine"));
    // The null entry marks the end of the list for calls of the exec family.
    EXPECT_EQ(kernel::ChildEnvironment().back(), nullptr);
}
