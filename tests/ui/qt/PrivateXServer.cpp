#include "PrivateXServer.h"

#include <signal.h>

namespace olvane::test {

PrivateXServer::PrivateXServer() {
    // Display number on standard output, once the server listens.
    process_.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("+extension"), QStringLiteral("RECORD"),
                    QStringLiteral("+extension"), QStringLiteral("XTEST")});
    if (!process_.waitForStarted(5000)) {
        return;
    }
    while (!process_.canReadLine() && process_.waitForReadyRead(20000)) {
    }
    const QByteArray line = process_.readLine().trimmed();
    if (!line.isEmpty()) {
        name_ = ":" + line.toStdString();
    }
}

PrivateXServer::~PrivateXServer() {
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            Kill(SIGKILL);
        }
    }
}

void PrivateXServer::Kill(int signal) {
    const auto pid = static_cast<pid_t>(process_.processId());
    if (process_.state() == QProcess::NotRunning || pid <= 0) {
        return;
    }
    ::kill(pid, signal);
    process_.waitForFinished(5000);
}

}  // namespace olvane::test
