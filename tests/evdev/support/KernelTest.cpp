#include "KernelTest.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace olvane::evdev::test {

bool KernelTestsWanted() {
    const char* wanted = std::getenv("OLVANE_KERNEL_TESTS");
    return wanted != nullptr && std::strcmp(wanted, "1") == 0;
}

std::optional<std::string> KernelInputProblem() {
    const int fd = open("/dev/uinput", O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::string("/dev/uinput cannot be opened: ") + std::strerror(errno);
    }
    close(fd);
    return std::nullopt;
}

}  // namespace olvane::evdev::test
