#include "myapp.h"

#include "OlvaneDialog2.h"

namespace olvane {

int myapp::InitInstance(const std::string& commandLineText) {
    services_.library.ReleaseLeftovers();
    {
        OlvaneDialog2 dialog(services_);
        dialog.commandLineText = commandLineText;
        dialog.DoModal();
    }
    return 1;
}

}  // namespace olvane
