// A helper for the documentation, not a test: prints the built-in window texts in language-file
// form, and draws the main window with a few channels into a PNG (offscreen).
//
//   v35_uitool texts                     key=text of every window, section by section
//   v35_uitool screenshot LANGUAGE FILE  LANGUAGE is a language file base name (Chinese, English)
//   v35_uitool dialogs DIRECTORY         the model, port and language dialogs as PNGs

#include "UiFixture.h"
#include "Windows.h"

#include "core/Values.h"
#include "ui/ChannelGrid.h"
#include "ui/ChannelModel.h"
#include "ui/TranslateForm.h"

#include <QApplication>
#include <QFont>
#include <QPixmap>
#include <QTextStream>

namespace {

// Builds each listed window in turn and prints its texts under a [Section] header with a blank
// line after each section. The callback returns the current text unchanged, so the windows are
// only read. Each window is destroyed at the end of its loop pass.
int PrintTexts() {
    QTextStream out(stdout);
    UiFixture::Options options;
    options.LanguageFiles = false;
    UiFixture f(options);
    for (const ProgramWindow& w : ProgramWindows()) {
        std::unique_ptr<QWidget> window = w.Create(f);
        out << '[' << w.Section << "]\n";
        ApplyFormTexts(window.get(), w.TranslateLists, [&](const QString& key, const QString& current) {
            out << key << '=' << current << '\n';
            return current;
        });
        out << '\n';
    }
    return 0;
}

// Channel is 1-based and goes to model row channel-1. The receive frequency is written first
// because that is the cell that puts a channel in use and fills its other cells with defaults. A
// null tx or tone pointer leaves that default in place. Power and scan are given as numeric codes
// through CodeRole, not as display texts.
void TypeChannel(TfMainFrm& w, int channel, const char* rx, const char* tx, const char* rxTone,
                 const char* txTone, int power, int scan) {
    ChannelModel* m = w.Channels();
    auto at = [&](int column) { return m->index(channel - 1, ChannelModel::ModelColumn(column)); };
    m->setData(at(ChannelTable::RxFrequency), QString::fromLatin1(rx));
    if (tx)
        m->setData(at(ChannelTable::TxFrequency), QString::fromLatin1(tx));
    if (rxTone)
        m->setData(at(ChannelTable::RxTone), QString::fromLatin1(rxTone));
    if (txTone)
        m->setData(at(ChannelTable::TxTone), QString::fromLatin1(txTone));
    m->setData(at(ChannelTable::Power), QString::number(power), ChannelModel::CodeRole);
    m->setData(at(ChannelTable::ScanAdd), QString::number(scan), ChannelModel::CodeRole);
}

int Screenshot(const QString& language, const QString& file) {
    // Only "English" selects index 1; "Chinese" and any other name select 0. The index follows the
    // order of the Language entry in the settings text below.
    const int index = language == QLatin1String("English") ? 1 : 0;
    UiFixture::Options options;
    options.SysInfo =
        QStringLiteral("[SysInfo]\nCom=/dev/ttyUSB0\nDefaultLanguage=%1\nLanguage=Chinese|English\n"
                       "Chinese=中文|英文\nEnglish=Chinese|English\n")
            .arg(index);
    // A single port, the same one that the Com entry of the settings text names.
    options.Ports = {QStringLiteral("/dev/ttyUSB0")};
    UiFixture f(options);
    TfMainFrm& w = f.Show();
    // Channel 7 is left untyped so that the picture also shows an empty row between used ones.
    TypeChannel(w, 1, "438.500", nullptr, nullptr, nullptr, 1, 1);
    TypeChannel(w, 2, "439.2125", "431.6125", "88.5", "88.5", 1, 1);
    TypeChannel(w, 3, "446.00625", nullptr, "D023N", "D023N", 0, 1);
    TypeChannel(w, 4, "446.01875", nullptr, nullptr, "103.5", 0, 0);
    TypeChannel(w, 5, "462.5625", "467.5625", "67.0", "67.0", 1, 1);
    TypeChannel(w, 6, "409.750", "409.750", "D754I", "D754I", 1, 0);
    TypeChannel(w, 8, "433.500", nullptr, nullptr, nullptr, 0, 1);
    // Rows are zero-based here: row 5 is channel 6, which gets busy-lock code 1, and row 4 is
    // channel 5, which gets bandwidth code 0.
    w.Channels()->setData(w.Channels()->index(5, ChannelModel::ModelColumn(ChannelTable::BusyLock)),
                          QStringLiteral("1"), ChannelModel::CodeRole);
    w.Channels()->setData(w.Channels()->index(4, ChannelModel::ModelColumn(ChannelTable::Bandwidth)),
                          QStringLiteral("0"), ChannelModel::CodeRole);
    // Row 2 makes channel 3 the current cell in the picture.
    w.Grid()->setCurrentIndex(w.Channels()->index(2, ChannelModel::ModelColumn(ChannelTable::RxFrequency)));
    // As narrow as the columns at their least widths (and the top bar) allow.
    w.resize(qMax(w.Grid()->MinimumViewWidth(), w.minimumSizeHint().width()), 470);
    // Lets pending layout and paint events run so the grab shows the resized window.
    QApplication::processEvents();
    const bool saved = w.grab().save(file, "PNG");
    // Clears the unsaved mark that the typed sample channels set before the fixture goes.
    f.Db->AppState.Modified = false;
    return saved ? 0 : 1;
}

// The three dialogs of the settings menu, for a look at their layout.
int DialogShots(const QString& directory) {
    UiOptions options;
    options.Ports = {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")};
    UiFixture f(options);
    f.Show();
    // Each dialog is parented to the main window that Show() built.
    TfModel model(*f.Db, f.Window.get());
    TfSetPort port(*f.Db, *f.Ui, f.Window.get());
    // Replaces the port listing and probe so the port dialog shows one fixed port with a
    // NoPermission result, whatever ports the machine has.
    port.ListSystemPorts = [] { return QStringList{QStringLiteral("/dev/ttyACM0")}; };
    port.Probe = [](const QString&) { return PortAccess::NoPermission; };
    TfSetLanguage language(*f.Db, f.Window.get());
    bool saved = true;
    for (QDialog* d : std::initializer_list<QDialog*>{&model, &port, &language}) {
        d->show();
        QApplication::processEvents();
        // The save comes before `&& saved`, so every dialog is still written after an earlier one
        // fails, and the result still records that failure.
        saved =
            d->grab().save(directory + QLatin1Char('/') + d->objectName() + QStringLiteral(".png"), "PNG") &&
            saved;
        d->hide();
    }
    return saved ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // This must be set before the QApplication is constructed, because the platform plugin is
    // chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    // Each command needs its exact argument count; anything else prints the usage and returns 2.
    if (args.size() == 2 && args[1] == QLatin1String("texts"))
        return PrintTexts();
    if (args.size() == 3 && args[1] == QLatin1String("dialogs"))
        return DialogShots(args[2]);
    if (args.size() == 4 && args[1] == QLatin1String("screenshot"))
        return Screenshot(args[2], args[3]);
    QTextStream(stderr) << "usage: v35_uitool texts | screenshot LANGUAGE FILE | dialogs DIRECTORY\n";
    return 2;
}
