#include "ProgramIcon.h"

namespace olvane {

QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/olvane/icons/olvane-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

}  // namespace olvane
