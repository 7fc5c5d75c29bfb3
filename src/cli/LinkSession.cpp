/*
 * Shared parts of the link commands: the options parsed into LinkOptions, a CliPrompter that
 * answers the link's questions on standard error, and RunLinkOperation. RunLinkOperation wires the
 * operation's signals, opens the port, runs the operation in a local event loop until finished,
 * and then reports the last failure. The prompter owns the ProgressLine, and every message it
 * writes ends an open progress line first.
 */
#include "LinkSession.h"

#include "Command.h"

#include "lang/Language.h"
#include "link/LinkOperation.h"

#include <QEventLoop>

#include <unistd.h>

void AddLinkOptions(QCommandLineParser& parser) {
    parser.addOptions({
        {QStringLiteral("port"), QStringLiteral("Serial port: /dev/ttyUSB0, /dev/pts/7, COM3."),
         QStringLiteral("P")},
        {QStringLiteral("retries"),
         QStringLiteral("Answer the question whether to try again N times with Retry (default 2)."),
         QStringLiteral("N"), QStringLiteral("2")},
        {QStringLiteral("verbose"), QStringLiteral("Log every command and reply on standard error.")},
    });
}

bool ParseLinkOptions(const QCommandLineParser& parser, const QString& command, LinkOptions& out,
                      bool portRequired) {
    out.Port = parser.value(QStringLiteral("port"));
    if (out.Port.isEmpty() && portRequired) {
        StdErr() << "v35ctl " << command << ": --port is required\n";
        return false;
    }
    bool ok = false;
    // The default "2" applies when --retries is absent; text that is not a number, and any
    // negative count, is refused.
    out.Retries = parser.value(QStringLiteral("retries")).toInt(&ok);
    if (!ok || out.Retries < 0) {
        StdErr() << "v35ctl " << command << ": --retries wants a number 0 or above, not '"
                 << parser.value(QStringLiteral("retries")) << "'\n";
        return false;
    }
    out.Verbose = parser.isSet(QStringLiteral("verbose"));
    return true;
}

void ProgressLine::Show(const QString& label, int position, int maximum) {
    // The carriage return redraws in place, and the trailing blanks wipe leftover characters when
    // the text gets shorter, as when "0/10" follows "10/10".
    StdErr() << '\r' << label << ' ' << position << '/' << maximum << "   ";
    StdErr().flush();
    Open = true;
}

void ProgressLine::End() {
    // Only an open line gets its newline, so repeated calls add no blank lines.
    if (!Open)
        return;
    StdErr() << '\n';
    StdErr().flush();
    Open = false;
}

Prompter::Result CliPrompter::Show(const QString&, const QString& text, Kind kind) {
    Progress.End();
    const QString context = Operation ? Operation->LastFailure().Context : QString();
    // Any other question is answered Ok. Its text is printed here unless it equals the operation's
    // last failure message, which RunLinkOperation prints once the run ends, so it never appears
    // twice.
    if (kind != Prompter::RetryCancel) {
        // Failures are reported, with their context, when the run has ended.
        if (!Operation || Operation->LastFailure().Message != text)
            StdErr() << "v35ctl " << Command << ": " << text << '\n';
        StdErr().flush();
        return Prompter::Ok;
    }
    if (RetriesLeft <= 0)
        return Prompter::Cancel; // the failure is reported when the run has ended
    StdErr() << "v35ctl " << Command << ": " << text << '\n';
    if (!context.isEmpty())
        StdErr() << "  " << context << '\n';
    // Attempt restarts at 1 in each step, so the first retry announces attempt 2.
    --RetriesLeft;
    ++Attempt;
    StdErr() << "  " << MessageWith(RunMessages().CliTryAgain, QString::number(Attempt)) << '\n';
    StdErr().flush();
    return Prompter::Retry;
}

bool RunLinkOperation(LinkOperation& op, CliPrompter& prompter, const LinkOptions& options,
                      const QString& command, const QString& progressLabel) {
    prompter.Operation = &op;
    QList<QMetaObject::Connection> connections;
    if (options.Verbose)
        connections << QObject::connect(&op, &LinkOperation::traffic, &op, [](const QString& line) {
            StdErr() << "  " << line << '\n';
            StdErr().flush();
        });
    // The bar is drawn only when standard error is a terminal and --verbose is off, so traffic
    // lines do not mix with the carriage-return redraws.
    const bool terminal = ::isatty(STDERR_FILENO) == 1 && !options.Verbose;
    if (terminal)
        connections << QObject::connect(&op, &LinkOperation::progress, &op, [&](int position, int maximum) {
            // Only the transfer moves the bar; a write that has ended sets it back to 0.
            const LinkOperation::Stage stage = op.CurrentStage();
            if (stage == LinkOperation::Stage::Transferring || stage == LinkOperation::Stage::Ending)
                prompter.Progress.Show(progressLabel, position, maximum);
        });

    op.SetPortName(options.Port);
    bool success = false;
    // When the port does not open, success stays false and the failure is reported from
    // LastFailure below.
    if (op.OpenPort()) {
        QEventLoop loop;
        QObject::connect(&op, &LinkOperation::finished, &loop, [&](bool ok) {
            success = ok;
            loop.quit();
        });
        op.start();
        loop.exec();
        op.close();
    }
    // The progress lambda captures op, prompter and progressLabel by reference, so the connections
    // must not outlive this call.
    for (const auto& c : connections)
        QObject::disconnect(c);
    // Ends the progress line before the failure text so that the two do not share a line.
    prompter.Progress.End();
    if (!success) {
        const LinkFailure f = op.LastFailure();
        StdErr() << "v35ctl " << command << ": " << f.Message << '\n';
        if (!f.Context.isEmpty())
            StdErr() << "  " << f.Context << '\n';
    }
    StdErr().flush();
    return success;
}
