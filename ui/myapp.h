#pragma once

#include <string>

#include "platform/UiServices.h"

namespace olvane {

// The application object: one per process, made by the platform's main function
// with the services it has gathered.
class myapp {
public:
    explicit myapp(UiServices& services) : services_(services) {}

    // Start-up: builds the main dialog, hands it commandLineText (the arguments
    // after the program's name; see JoinArguments), runs it modally and destroys
    // it when it has ended. Returns 1.
    int InitInstance(const std::string& commandLineText);

private:
    UiServices& services_;
};

}  // namespace olvane
