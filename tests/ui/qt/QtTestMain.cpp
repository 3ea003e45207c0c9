// The window tests need a QApplication on a real display; listing them (as
// test discovery does) needs neither.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "TestEnvironment.h"

namespace {

// These tests need the real window system, so in a sanitizer build the
// program starts itself again with the strict string checks off (the programs
// it starts inherit the setting): see WithoutStrictStringChecks.
void RelaxStrictStringChecks(char** argv) {
#if defined(__SANITIZE_ADDRESS__)
    const std::optional<std::string> relaxed =
        olvane::test::WithoutStrictStringChecks(std::getenv("ASAN_OPTIONS"));
    if (!relaxed) {
        return;
    }
    setenv("ASAN_OPTIONS", relaxed->c_str(), 1);
    execv("/proc/self/exe", argv);
#else
    (void)argv;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    RelaxStrictStringChecks(argv);
    testing::InitGoogleTest(&argc, argv);
    std::unique_ptr<QApplication> application;
    if (!GTEST_FLAG_GET(list_tests)) {
        application = std::make_unique<QApplication>(argc, argv);
    }
    return RUN_ALL_TESTS();
}
