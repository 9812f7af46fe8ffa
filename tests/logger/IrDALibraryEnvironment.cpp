// The program binds the IrDA library once per process, at the first call of any
// transport front (also one that ends), so every end-to-end test of this run
// points at the build's.

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class IrDALibraryInBuild : public ::testing::Environment {
public:
    void SetUp() override { ::setenv("MORVALE_IRDA_LIBRARY", MORVALE_TEST_IRDA_LIBRARY, 1); }
};

const auto* const kIrDALibrary = ::testing::AddGlobalTestEnvironment(new IrDALibraryInBuild);

} // namespace
