#pragma once
// A stand-in for the form program ÁNYK in tests of the hand-over: a start script in a
// temporary folder (abevjava.jar beside it) that records what it was started with.
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include "shell/abevexport.h"

namespace vexo::shell {

// A stand-in for the form program: a start script that writes the folder it runs in and
// each of its arguments, one a line, into hivas.txt of that folder.
struct StandIn {
    QTemporaryDir tmp;
    QString folder;
    QString script;

    explicit StandIn(const QString& sub = "ÁNYK \"próba\" & társa", const QString& name = "abevjava_start",
                     bool jar = true) {
        folder = tmp.filePath(sub);
        QDir().mkpath(folder);
        script = folder + "/" + name;
        QFile f(script);
        f.open(QIODevice::WriteOnly);
        f.write("#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > hivas.tmp && mv hivas.tmp hivas.txt\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        if (jar) QFile(folder + "/abevjava.jar").open(QIODevice::WriteOnly);
    }

    AbevBeallitas beallitas() const { return {"", script.toStdString() + "   ", "", Platform::Unix}; }

    // The recorded lines, once the detached script has run (empty if it never ran).
    QStringList record(int wait_ms = 5000) const {
        QFile f(folder + "/hivas.txt");
        for (int waited = 0; !f.exists() && waited < wait_ms; waited += 20) QThread::msleep(20);
        if (!f.open(QIODevice::ReadOnly)) return {};
        QString all = QString::fromUtf8(f.readAll());
        all.chop(1);
        return all.split('\n');
    }
};

}  // namespace vexo::shell
