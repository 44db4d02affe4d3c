#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// The process's resident memory in kilobytes (VmRSS), or 0 where /proc cannot say.
inline long resident_kb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
    }
    return 0;
}
