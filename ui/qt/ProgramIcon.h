#pragma once

#include <QIcon>

namespace olvane {

// The program's own icon (resource 105), in every size that is shipped.
QIcon ProgramIcon();

}  // namespace olvane
