#include "app/CommandLine.h"
#include "app/DatCommands.h"
#include "app/FormTexts.h"
#include "app/Maindb.h"
#include "app/ReportBuilder.h"
#include "core/FileIo.h"
#include "core/SystemSettings.h"
#include "sim/VirtualRadio.h"
#include "ui/FileChooser.h"
#include "ui/MainFrm.h"
#include "ui/MessageBoxPrompter.h"
#include "ui/ReportRenderer.h"
#include "ui/UiServices.h"
#include "ui/VirtualRadioPort.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Without windows, messages go to standard error and every question gets the answer that changes
// nothing.
class StderrPrompter : public Prompter {
public:
    Result Show(const QString& caption, const QString& text, Kind kind) override {
        QTextStream(stderr) << "v35: " << caption << ": " << text << '\n';
        return kind == Prompter::Information                                    ? Prompter::Ok
               : kind == Prompter::RetryCancel || kind == Prompter::YesNoCancel ? Prompter::Cancel
                                                                                : Prompter::No;
    }
};

// v35 --export-report IN.dat OUT.pdf: the report of a file as PDF, with the program's own start-up,
// open and report code and no window at all (it runs under a QGuiApplication, where a widget
// could not even be made).
int ExportReport(const QString& in, const QString& out) {
    if (const QString why = OutputNameProblem(out, {in}, {QStringLiteral("pdf")}); !why.isEmpty()) {
        QTextStream(stderr) << "v35: " << why << '\n';
        return 2;
    }
    TfMaindb db(QCoreApplication::applicationDirPath());
    db.UseStartLanguage(MessagesLocale());
    StderrPrompter prompter;
    // What the window's start-up does for the data: the default model and band, the channel
    // texts of the current language, the frequency mode on the band's lower edge.
    db.SelectDefaultModel();
    db.MainTable.RetranslateChannelTable(FormTexts(db.AppState).Vocabulary());
    db.FunctionSettings.VfoRxFreq = db.AppState.BandLow;
    QString path = in;
    if (!OpenDatFile(db, path, prompter))
        return 1;
    BuildSettingsReport(db);
    QString error;
    const ReportRenderer report(db.myMain.value(0), db.myAdo, QDateTime::currentDateTime());
    if (!report.ExportPdf(out, QPageSize::Letter, &error)) {
        QTextStream(stderr) << "v35: " << error << '\n';
        return 1;
    }
    return 0;
}

// The arguments without the options the platform's application object takes for itself
// (-platform xcb, -style fusion, ...), so that they can be checked before that object exists.
QStringList ProgramArguments(int argc, char** argv) {
    static const QStringList withValue = {
        "platform",    "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry", "geometry",
        "qwindowicon", "qwindowtitle",       "style",         "stylesheet", "session",         "display",
        "title"};
    static const QStringList flags = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    QStringList args;
    for (int i = 0; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        QString name = arg;
        while (i > 0 && name.startsWith(QLatin1Char('-')))
            name.remove(0, 1);
        if (i > 0 && arg.startsWith(QLatin1Char('-')) &&
            withValue.contains(name.section(QLatin1Char('='), 0, 0)) && name.contains(QLatin1Char('=')))
            continue; // -style=fusion
        if (i > 0 && arg.startsWith(QLatin1Char('-')) && withValue.contains(name) && i + 1 < argc) {
            ++i;
            continue;
        }
        if (i > 0 && arg.startsWith(QLatin1Char('-')) && flags.contains(name))
            continue;
        args << arg;
    }
    return args;
}

// Where the platform has no display to open a window on, Qt would abort: say so instead.
bool HasDisplay(int argc, char** argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).replace("--", "-") == "-platform")
            return true;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return true;
#endif
}

QtMessageHandler DefaultMessageHandler = nullptr;

// A display that is set but cannot be reached (or no platform plugin at all) ends Qt's start with a
// fatal message and an abort: said in one line, with exit status 1, like a display that is not set.
void ExitOnPlatformFailure(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        DefaultMessageHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "v35: the window cannot be opened: %s\n", qUtf8Printable(message.simplified()));
    std::_Exit(1);
}

} // namespace

int main(int argc, char** argv) {
    // The command line is checked before any application object exists: a platform without a
    // display would abort in its constructor, before a wrong option could be named.
    QCommandLineParser parser;
    AddProgramOptions(parser);
    const bool parsed = parser.parse(ProgramArguments(argc, argv));
    if (parsed && (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("version")))) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        if (parser.isSet(QStringLiteral("version")))
            out << VersionText(QStringLiteral("v35")) << '\n';
        else
            out << HelpTextOf(parser, QStringLiteral("v35"));
        return 0;
    }
    const bool exportReport = parsed && parser.isSet(QStringLiteral("export-report"));
    const QStringList named = parser.positionalArguments();
    if (!parsed || named.size() > 1 || (exportReport && named.size() != 1)) {
        QTextStream err(stderr);
        err << "v35: "
            << (!parsed        ? parser.errorText()
                : exportReport ? QStringLiteral("--export-report wants IN.dat OUT.pdf and no other file")
                               : QStringLiteral("only one file can be opened"))
            << "\nUsage: v35 [--demo] [FILE.dat]\n       v35 --export-report IN.dat OUT.pdf\n"
               "Try 'v35 --help'.\n";
        return 2;
    }
    // A report for an archive or a script needs no display.
    if (exportReport && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (exportReport) {
        QGuiApplication app(argc, argv);
        QGuiApplication::setApplicationName(QStringLiteral("V35"));
        return ExportReport(parser.value(QStringLiteral("export-report")), named.constFirst());
    }
    if (!HasDisplay(argc, argv)) {
        QTextStream(stderr) << "v35: no display to open the window on (DISPLAY and WAYLAND_DISPLAY are "
                               "not set); 'v35 --export-report IN.dat OUT.pdf' needs none.\n";
        return 1;
    }
    DefaultMessageHandler = qInstallMessageHandler(ExitOnPlatformFailure);
    QApplication app(argc, argv);
    qInstallMessageHandler(DefaultMessageHandler);
    QApplication::setApplicationName(QStringLiteral("V35"));

    // The single instances live for the whole run; the windows get them by reference.
    TfMaindb db(QCoreApplication::applicationDirPath());
    db.UseStartLanguage(MessagesLocale());
    MessageBoxPrompter prompter;
    DialogFileChooser files;
    UiServices ui(prompter, files);

    // Demo mode: the radio simulator runs in this process behind an in-memory cable, holding a few
    // channels, and is the port chosen at start.
    const bool demo = parser.isSet(QStringLiteral("demo"));
    const QString userPort = db.AppState.PortName;
    std::unique_ptr<VirtualRadio> demoRadio;
    if (demo) {
        demoRadio = std::make_unique<VirtualRadio>();
        demoRadio->Radio().SetMemory(DemoRadioImage(db.Catalogue));
        OfferVirtualRadio(ui, *demoRadio);
        db.AppState.PortName = VirtualRadioPortName();
    }

    TfMainFrm window(db, ui);
    QApplication::setWindowIcon(window.windowIcon());
    window.show();
    // A file named on the command line, as the file manager's "open with" passes it.
    if (!named.isEmpty())
        window.OpenDataFile(named.constFirst());
    // The window writes SysInfo.Ini when it closes.
    const int status = QApplication::exec();
    // The virtual radio is not there on the next start without --demo: the user's port is kept.
    if (demo && db.AppState.PortName == VirtualRadioPortName()) {
        db.AppState.PortName = userPort;
        QString error;
        if (!db.SaveSettings(&error))
            ShowPrompt(prompter, db.Messages.Caution, error, Prompter::Information);
    }
    return status;
}
