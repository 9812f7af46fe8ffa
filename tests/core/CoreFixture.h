#pragma once

#include "core/GlobalState.h"

#include <gtest/gtest.h>

// Every core test starts from the program's first state.
struct CoreTest : ::testing::Test {
    void SetUp() override { modGlobal = GlobalState{}; }
    void TearDown() override { modGlobal = GlobalState{}; }
};
