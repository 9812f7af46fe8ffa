#pragma once

#include "core/GlobalState.h"
#include "core/LocaleService.h"
#include "core/LoggerTable.h"

#include <gtest/gtest.h>

namespace start_tests {

// The builders without a window: one found logger at position 0, the global
// state fresh before and after, and the locale a case pins released.
class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        modGlobal = GlobalState{};
        AddLogger(QStringLiteral("000001"));
    }
    void TearDown() override {
        modGlobal = GlobalState{};
        LocaleService::Unpin();
    }
};

} // namespace start_tests
