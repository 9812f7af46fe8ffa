#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The application lives from before the first test to after the last one and
// ends before the process's static objects do: the pointing devices that QTest
// uses must go while Qt's globals still exist.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override { app_ = std::make_unique<QApplication>(argc_, argv_); }
    void TearDown() override { app_.reset(); }

private:
    int argc_ = 1;
    char name_[26] = "controls_loggerlist_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace
