#pragma once

#include <QApplication>

#include <gtest/gtest.h>

namespace testing_support {

// The one application object of a widget test executable, made at first use
// and destroyed when the tests have run, before the exit handlers: destroyed
// among them it would outlive what its input devices need.
inline void EnsureApplication() {
    static QApplication* app = nullptr;
    if (app)
        return;
    static int argc = 1;
    static char name[] = "morvale_widget_tests";
    static char* argv[] = {name, nullptr};
    app = new QApplication(argc, argv);
    struct Teardown : ::testing::Environment {
        void TearDown() override {
            delete app;
            app = nullptr;
        }
    };
    ::testing::AddGlobalTestEnvironment(new Teardown);
}

// A fixture member declared before any widget member, so the application
// exists when the widgets are made.
struct ApplicationFirst {
    ApplicationFirst() { EnsureApplication(); }
};

} // namespace testing_support
