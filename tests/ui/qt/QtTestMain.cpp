// The window tests need a QApplication on a real display; listing them (as
// test discovery does) needs neither.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The system's libxkbcommon-x11, which Qt's xcb platform loads, calls strndup
// on a buffer without a terminator, which the sanitizer's strict string checks
// stop at. These tests need the real window system, so in a sanitizer build the
// program starts itself again with that one check off (the programs it starts
// inherit the setting); every other check stays as the caller set it.
void RelaxStrictStringChecks(char** argv) {
#if defined(__SANITIZE_ADDRESS__)
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string strict = "strict_string_checks=1";
    if (options == nullptr) {
        return;
    }
    std::string relaxed = options;
    const std::size_t at = relaxed.find(strict);
    if (at == std::string::npos) {
        return;
    }
    relaxed.replace(at, strict.size(), "strict_string_checks=0");
    setenv("ASAN_OPTIONS", relaxed.c_str(), 1);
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
