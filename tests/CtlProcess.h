#pragma once

// v35ctl run by the tests: its exit status and output, with standard error on a pipe or on a
// terminal, and its backups in a folder of the test's own.

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

struct Run {
    int ExitCode = -1;
    QString Err;
    QString Out;
};

// Backups go to the user's data folder by default: a folder of the test's own instead. The
// messages follow the locale: a Chinese one, so that they are the built-in texts the tests compare
// with on any machine.
inline QProcessEnvironment CtlEnvironment() {
    static QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("zh_CN.UTF-8"));
    return env;
}

// The same under an English locale, for the tests that read the English messages.
inline QProcessEnvironment EnglishEnvironment() {
    QProcessEnvironment env = CtlEnvironment();
    env.insert(QStringLiteral("LANG"), QStringLiteral("en_US.UTF-8"));
    return env;
}

// What a message of the catalogue says before its first value (%1).
inline QString TextBefore(const QString& message) {
    return message.left(message.indexOf(QLatin1String("%1")));
}

inline Run Ctl(const QStringList& args, const QProcessEnvironment& env = CtlEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(V35_BIN_DIR "/v35ctl"), args);
    Run r;
    if (!p.waitForFinished(60000))
        return r;
    r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Err = QString::fromUtf8(p.readAllStandardError());
    r.Out = QString::fromUtf8(p.readAllStandardOutput());
    return r;
}

// v35ctl with its standard error on a terminal (a pseudo-terminal in raw mode, so that what
// arrives is exactly what the program wrote).
inline Run CtlOnTerminal(const QStringList& args, const QProcessEnvironment& env = CtlEnvironment()) {
    Run r;
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return r;
    const int slave =
        ::grantpt(master) == 0 && ::unlockpt(master) == 0 ? ::open(::ptsname(master), O_RDWR | O_NOCTTY) : -1;
    if (slave < 0) {
        ::close(master);
        return r;
    }
    termios tio{};
    ::tcgetattr(slave, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(slave, TCSANOW, &tio);
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    QByteArray err;
    const auto drain = [&err, master] {
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(master, buffer, sizeof buffer)) > 0)
            err.append(buffer, static_cast<int>(n));
    };
    QProcess p;
    p.setProcessEnvironment(env);
    p.setChildProcessModifier([slave] { ::dup2(slave, STDERR_FILENO); });
    p.start(QStringLiteral(V35_BIN_DIR "/v35ctl"), args);
    QElapsedTimer t;
    t.start();
    if (p.waitForStarted(5000))
        while (p.state() != QProcess::NotRunning && t.elapsed() < 60000) {
            p.waitForFinished(20);
            drain();
        }
    drain();
    ::close(slave);
    ::close(master);
    if (p.state() != QProcess::NotRunning)
        return r;
    r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Err = QString::fromUtf8(err);
    r.Out = QString::fromUtf8(p.readAllStandardOutput());
    return r;
}
