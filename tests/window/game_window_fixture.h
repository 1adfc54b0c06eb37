#pragma once

#include <gtest/gtest.h>

#include <string>

#include "window_harness.h"

namespace tarvolin::window_testing {

// A test with the shipped game started in a window of its own on the X display: skipped where
// there is no display, failed at once if no window appears. A fixture that sets up more calls
// this first and stops if it skipped or failed (`ready()`).
class GameWindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!have_display()) {
            GTEST_SKIP() << "needs an X display: run under xvfb-run (CTest label `window`)";
        }
        ASSERT_TRUE(game.display_ready()) << "could not connect to the display";
        window = game.find_window();
        ASSERT_FALSE(window.empty())
            << "no window titled Tarvolin appeared; stderr: " << game.standard_error();
    }

    bool ready() const { return !IsSkipped() && !HasFatalFailure(); }

    GameSession game;
    std::string window;
};

}  // namespace tarvolin::window_testing
