#include "Screenshot.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <algorithm>

#include "support/TestClient.h"

namespace olvane::test {

bool SaveScreenshot(unsigned long window, const std::string& name, int margin) {
    x11::test::TestClient x;
    const Window frame = x.TopLevelOf(window);
    int left = 0, top = 0, width = 0, height = 0;
    if (frame == 0 || !x.Geometry(frame, left, top, width, height)) {
        return false;
    }
    left = std::max(0, left - margin);
    top = std::max(0, top - margin);
    width = std::min(x.ScreenWidth() - left, width + 2 * margin);
    height = std::min(x.ScreenHeight() - top, height + 2 * margin);
    QDir().mkpath(QStringLiteral(OLVANE_ARTIFACTS_DIR));
    const QString path =
        QStringLiteral(OLVANE_ARTIFACTS_DIR "/%1.png").arg(QString::fromStdString(name));
    const QString crop = QStringLiteral("%1x%2+%3+%4").arg(width).arg(height).arg(left).arg(top);
    // The root window holds what the compositor has drawn.
    const int status = QProcess::execute(
        QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                   QStringLiteral("-crop"), crop, QStringLiteral("+repage"), path});
    return status == 0;
}

}  // namespace olvane::test
