// Which X server a display name means, as playbacks' records keep it.

#include "DisplayPlace.h"

#include <gtest/gtest.h>

namespace olvane::x11 {
namespace {

TEST(DisplayPlace, OneServerWhateverTheScreenOrTheLocalHostsName) {
    const struct {
        const char* name;
        const char* place;
    } cases[] = {
        {":0", ":0"},
        {":0.0", ":0"},
        {":12.3", ":12"},
        {"unix:1", ":1"},
        {"unix:1.0", ":1"},
        // Forwarded over the network: another server than the local :10.
        {"localhost:10.0", "localhost:10"},
        {"host.example:2", "host.example:2"},
        {"[::1]:3", "[::1]:3"},
        {"/tmp/launch-x/org.x:0", "/tmp/launch-x/org.x:0"},
        {"", ""},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(DisplayPlace(row.name), row.place) << row.name;
    }
}

}  // namespace
}  // namespace olvane::x11
