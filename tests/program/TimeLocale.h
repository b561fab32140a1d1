#pragma once
// Runs a test under one LC_TIME locale and puts the environment back after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/kernel/LocaleInfo.h"

class TimeLocaleTest : public ::testing::Test {
  protected:
    void TearDown() override {
        if (m_saved)
            setenv("LC_ALL", m_saved->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    // False (and the test should skip) when the locale is not installed here.
    bool UseLocale(const std::string& name) {
        if (!m_saved && std::getenv("LC_ALL")) m_saved = std::getenv("LC_ALL");
        setenv("LC_ALL", name.c_str(), 1);
        return name == kernel::TimeLocaleName();
    }

  private:
    std::optional<std::string> m_saved;
};

#define USE_LOCALE_OR_SKIP(name)                                                              \
    if (!UseLocale(name))                                                                     \
    GTEST_SKIP() << "locale " << (name)                                                       \
                 << " is not installed: run scripts/locales.sh DIR and set LOCPATH=DIR (the " \
                    "test command does both)"
