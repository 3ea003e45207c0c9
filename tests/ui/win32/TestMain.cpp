#include <gtest/gtest.h>

#include "ProgramServices.h"

// The dialogs need the common-control classes registered, as the program does.
int main(int argc, char** argv) {
    olvane::win32::InitCommonControlClasses();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
