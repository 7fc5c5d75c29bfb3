// The main window driven through its command tags: start-up, the questions before data is
// cleared, replaced or left, files, band changes, the language switch, the view toggles and help.

#include "UiFixture.h"
#include "app/AppState.h"
#include "app/ReportBuilder.h"

#include "core/FullDisk.h"
#include "core/IniFile.h"
#include "core/Values.h"
#include "radiodata/ChannelTable.h"
#include "radiodata/FunctionSettings.h"
#include "ui/ChannelGrid.h"
#include "ui/ChannelModel.h"
#include "ui/Controls.h"
#include "ui/FrequencyModePanel.h"
#include "ui/dialogs/Model.h"
#include "ui/dialogs/SetLanguage.h"
#include "ui/dialogs/SetPort.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Yes and No are the answers the fixture's prompter returns. Tests queue them in
// F->Prompts.Answers, one for each question, in the order the window asks.
constexpr int Yes = Prompter::Yes;
constexpr int No = Prompter::No;

// These are the exact question texts compared against F->Shown(). They are the language 0 texts,
// and every test starts in language 0 unless SysInfo.Ini sets DefaultLanguage.
const QString kSaveProgram = QStringLiteral("是否保存数据？");
const QString kClearData = QStringLiteral("是否清空数据？");
const QString kExitProgram = QStringLiteral("确定要退出系统？");
// This is a band in the selector other than the start-up band, 400.0 - 470.0MHz. Choosing it is
// what triggers the band change questions; bandChangeAsksWhenAFileIsOpen shows its low edge is
// 136.0.
const QString kOtherBand = QStringLiteral("136.0 - 174.0MHz");

// Every cell of the table, shown and code texts.
QStringList TableCells(const ChannelTable& t) {
    // The snapshot walks channels 1..RowCount and every column from ChannelNo to BusyLock. Each
    // cell becomes "text|code", so a comparison of two snapshots catches a change in either the
    // shown text or the stored code. With 128 channels the list holds 128 entries per column.
    QStringList cells;
    for (int k = 1; k <= t.RowCount(); ++k)
        for (int c = ChannelTable::ChannelNo; c <= ChannelTable::BusyLock; ++c)
            cells.append(t.Text(k, c) + QLatin1Char('|') + t.Code(k, c));
    return cells;
}

} // namespace

// Each test slot builds its own window with Start. cleanup() destroys the fixture after every test
// function and every data row, so no row sees another row's window, files or settings.
class MainWindowTest : public QObject {
    Q_OBJECT

private:
    // The fixture owns the window, the database (F->Db), the scripted prompts, file dialogs and
    // dialog handlers, and the temporary directory the tests write into.
    std::unique_ptr<UiFixture> F;

    TfMainFrm& W() { return *F->Window; }
    // cbFreq is the band selector that ChooseBand drives and that the band checks read.
    QComboBox* BandSelector() { return Child<QComboBox>(W(), "cbFreq"); }
    ChannelTable& Table() { return F->Db->MainTable; }
    // Channels are numbered from 1 while model rows start at 0, so channel 1 is row 0. A table
    // column id goes through ChannelModel::ModelColumn to find the model's column.
    QModelIndex Cell(int channel, int column) {
        return W().Channels()->index(channel - 1, ChannelModel::ModelColumn(column));
    }
    // The fixture is built and then shown. languageFileShapesColumns builds F itself and calls
    // Show later, because it must edit a language file before the window reads it.
    void Start(const UiOptions& options = UiOptions()) {
        F = std::make_unique<UiFixture>(options);
        F->Show();
    }
    // A channel typed into the grid: the data now counts as modified.
    void TypeChannel(int channel, const QString& rx) {
        QVERIFY(W().Channels()->setData(Cell(channel, ChannelTable::RxFrequency), rx));
        F->Prompts.Log.clear();
    }
    // The band is selected by its text. findText gives -1 for a text that is not listed, which
    // would leave the selector with no current item.
    void ChooseBand(const QString& band) { BandSelector()->setCurrentIndex(BandSelector()->findText(band)); }
    // The name is joined to the fixture's directory by plain concatenation. Every file the tests
    // save, open or create lives there.
    QString Path(const QString& name) const { return F->Dir() + name; }

private slots:
    // Resetting here closes the window and drops the fixture before the next test function or data
    // row starts.
    void cleanup() { F.reset(); }

    // Columns: the serial ports the fixture offers, the Com entry stored in SysInfo.Ini (empty
    // means no entry), and the port the window must end up with.
    void firstStart_data() {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QString>("storedPort");
        QTest::addColumn<QString>("port");
        // With no ports and no stored entry the window still shows COM1. With ports but no COM1
        // among them, the first listed port is taken.
        QTest::newRow("no SysInfo.Ini, no port") << QStringList() << QString() << "COM1";
        QTest::newRow("COM1 among the ports") << QStringList{"COM1", "COM2"} << QString() << "COM1";
        QTest::newRow("COM1 absent: the first port")
            << QStringList{"/dev/ttyS0", "/dev/ttyUSB0"} << QString() << "/dev/ttyS0";
        // A stored device path is kept letter for letter. Compare closingWritesTheSettings, where
        // a stored com2 is written back as COM2.
        QTest::newRow("a device path keeps its letters") << QStringList() << "/dev/pts/7"
                                                         << "/dev/pts/7";
    }

    void firstStart() {
        QFETCH(QStringList, ports);
        QFETCH(QString, storedPort);
        QFETCH(QString, port);
        UiOptions options;
        // Language files are turned off here, yet the Chinese menu and header texts below are
        // still expected.
        options.LanguageFiles = false;
        options.Ports = ports;
        if (!storedPort.isEmpty())
            options.SysInfo = QStringLiteral("[SysInfo]\nCom=%1\n").arg(storedPort);
        Start(options);

        const TALL& s = F->Db->AppState;
        // Start-up state: model V35, band 400.0 - 470.0MHz out of 13 listed bands, 128 channels,
        // and data not modified.
        QCOMPARE(W().windowTitle(), QStringLiteral("N47"));
        QCOMPARE(s.ModelName, QStringLiteral("V35"));
        QCOMPARE(s.BandName, QStringLiteral("400.0 - 470.0MHz"));
        QCOMPARE(BandSelector()->currentText(), QStringLiteral("400.0 - 470.0MHz"));
        QCOMPARE(BandSelector()->count(), 13);
        QVERIFY(!s.Modified);
        QCOMPARE(s.PortName, port);
        QCOMPARE(Child<QLabel>(W(), "stModel")->text(), port);
        QCOMPARE(Child<QAction>(W(), "nNew")->text(), QStringLiteral("新建(&N)"));
        QCOMPARE(W().Channels()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("接收频率"));
        QCOMPARE(Table().RowCount(), 128);
        // The designed width is the column's least; the window's spare width may add to it.
        QCOMPARE(W().Grid()->ColumnMinimum(ChannelModel::ModelColumn(ChannelTable::BusyLock)), 80);
        QVERIFY(W().Grid()->columnWidth(ChannelModel::ModelColumn(ChannelTable::BusyLock)) >= 80);
        // The band set at start-up is the frequency mode's receive frequency.
        QCOMPARE(F->Db->FunctionSettings.VfoRxFreq, 400.0);
        // No question is asked while starting.
        QVERIFY(F->Prompts.Log.isEmpty());
        // One model: no model item, the band selector instead of the band text.
        QVERIFY(!Child<QAction>(W(), "nModel")->isVisible());
        QVERIFY(BandSelector()->isVisible());
    }

    // A port typed by its path is shown as that port while its device is there; "absent" is for a
    // saved port that cannot be found.
    void typedPortPathIsNotAbsent_data() {
        QTest::addColumn<bool>("present");
        QTest::newRow("device there") << true;
        QTest::newRow("device gone") << false;
    }
    // A file in a temporary directory stands for the device. The port list holds only /dev/ttyS0,
    // so the stored path is not one of the offered ports in either row. MainBarPanel3 stays empty
    // when the file exists and reports the port as unconnected when it does not.
    void typedPortPathIsNotAbsent() {
        QFETCH(bool, present);
        QTemporaryDir devices;
        const QString port = devices.filePath(QStringLiteral("ttyV35"));
        if (present) {
            // Opening for writing creates an empty file. It is closed when device leaves the
            // block, and the file stays on disk.
            QFile device(port);
            QVERIFY(device.open(QIODevice::WriteOnly));
        }
        UiOptions options;
        options.LanguageFiles = false;
        options.Ports = {QStringLiteral("/dev/ttyS0")};
        options.SysInfo = QStringLiteral("[SysInfo]\nCom=%1\n").arg(port);
        Start(options);
        QCOMPARE(F->Db->AppState.PortName, port);
        QCOMPARE(Child<QLabel>(W(), "stModel")->text(), port);
        QCOMPARE(Child<QLabel>(W(), "MainBarPanel3")->text(),
                 present ? QString() : QStringLiteral("端口 %1 未连接").arg(port));
    }

    // Export CSV and the report's PDF name the file written in the status bar.
    void exportNamesTheFileWritten() {
        Start();
        TypeChannel(1, QStringLiteral("430"));
        // The save dialog answer has no suffix. The export adds .csv, and the test checks that
        // file exists. The status panel shows only the file name, while its tool tip carries the
        // full path in native separators.
        F->Files.SaveAnswers = {Path(QStringLiteral("channels"))};
        W().RunCommand(Command::ExportCsv);
        QVERIFY(QFile::exists(Path(QStringLiteral("channels.csv"))));
        QCOMPARE(Child<QLabel>(W(), "MainBarPanel4")->text(), QStringLiteral("已写入 channels.csv"));
        QCOMPARE(Child<QLabel>(W(), "MainBarPanel4")->toolTip(),
                 QStringLiteral("已写入 ") + QDir::toNativeSeparators(Path(QStringLiteral("channels.csv"))));
        // FileWritten is called directly with a PDF path, as the report would call it, and the
        // same panel must switch to that name.
        F->Ui->FileWritten(Path(QStringLiteral("report.pdf")));
        QCOMPARE(Child<QLabel>(W(), "MainBarPanel4")->text(), QStringLiteral("已写入 report.pdf"));
    }

    // Columns: the command; whether the data counts as modified; the queued prompt answers; the
    // name the save dialog returns (empty means the dialog is cancelled); the questions expected,
    // in order; whether channel 1 is still in use afterwards; and whether the save file exists.
    void savingQuestions_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("saveAs");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<bool>("dataKept");
        QTest::addColumn<bool>("saved");

        const QStringList save{kSaveProgram};
        const QStringList clearSave{kClearData, kSaveProgram};
        const QStringList exitSave{kExitProgram, kSaveProgram};
        // Unmodified data is cleared by New without any question, so no answers are queued.
        QTest::newRow("new, nothing to save")
            << "new" << false << QList<int>{} << "" << QStringList() << false << false;
        QTest::newRow("new, do not save") << "new" << true << QList<int>{No} << "" << save << false << false;
        QTest::newRow("new, save") << "new" << true << QList<int>{Yes} << "a.dat" << save << false << true;
        // Answering Yes to saving and then cancelling the save dialog stops New before anything is
        // cleared.
        QTest::newRow("new, save dialog cancelled: nothing cleared")
            << "new" << true << QList<int>{Yes} << "" << save << true << false;
        QTest::newRow("open, save dialog cancelled: no open dialog")
            << "open" << true << QList<int>{Yes} << "" << save << true << false;
        QTest::newRow("open, do not save, open cancelled")
            << "open" << true << QList<int>{No} << "" << save << true << false;
        QTest::newRow("band, nothing to save")
            << "band" << false << QList<int>{} << "" << QStringList() << false << false;
        QTest::newRow("band, keep the data")
            << "band" << true << QList<int>{No} << "" << QStringList{kClearData} << true << false;
        // A band change with modified data first asks whether to clear, then whether to save. Yes
        // then No clears without a file. Yes then Yes with a cancelled save dialog keeps both the
        // band and the data.
        QTest::newRow("band, clear without saving")
            << "band" << true << QList<int>{Yes, No} << "" << clearSave << false << false;
        QTest::newRow("band, save then clear")
            << "band" << true << QList<int>{Yes, Yes} << "b.dat" << clearSave << false << true;
        QTest::newRow("band, save dialog cancelled: band and data kept")
            << "band" << true << QList<int>{Yes, Yes} << "" << clearSave << true << false;
        // Closing asks to exit first. No keeps the window open and asks nothing more; Yes is
        // followed by the save question only when the data is modified.
        QTest::newRow("close, stay") << "close" << true << QList<int>{No} << "" << QStringList{kExitProgram}
                                     << true << false;
        QTest::newRow("close without saving")
            << "close" << true << QList<int>{Yes, No} << "" << exitSave << true << false;
        QTest::newRow("close, save") << "close" << true << QList<int>{Yes, Yes} << "c.dat" << exitSave << true
                                     << true;
        QTest::newRow("close, save dialog cancelled: stays open")
            << "close" << true << QList<int>{Yes, Yes} << "" << exitSave << true << false;
        QTest::newRow("close, nothing to save")
            << "close" << false << QList<int>{Yes} << "" << QStringList{kExitProgram} << true << false;
    }

    void savingQuestions() {
        QFETCH(QString, command);
        QFETCH(bool, modified);
        QFETCH(QList<int>, answers);
        QFETCH(QString, saveAs);
        QFETCH(QStringList, questions);
        QFETCH(bool, dataKept);
        QFETCH(bool, saved);
        Start();
        TypeChannel(1, QStringLiteral("438.5"));
        // Modified is overwritten after the channel is typed. Channel 1 therefore holds data in
        // every row, and the row alone decides whether that data counts as unsaved.
        F->Db->AppState.Modified = modified;
        F->Prompts.Answers = answers;
        if (!saveAs.isEmpty())
            F->Files.SaveAnswers = {Path(saveAs)};

        // Tag 1 is New and tag 2 is Open. The band change goes through the selector, and the
        // remaining case closes the window.
        if (command == QLatin1String("new"))
            W().RunCommand(1);
        else if (command == QLatin1String("open"))
            W().RunCommand(2);
        else if (command == QLatin1String("band"))
            ChooseBand(kOtherBand);
        else
            W().close();

        QCOMPARE(F->Shown(), questions);
        QCOMPARE(Table().IsChannelInUse(1), dataKept);
        // saved holds only when the row names a file and that file now exists in the fixture
        // directory.
        QCOMPARE(!saveAs.isEmpty() && QFileInfo::exists(Path(saveAs)), saved);
        if (command == QLatin1String("open"))
            QCOMPARE(F->Files.OpenRequests, answers == QList<int>{No} ? 1 : 0);
        if (command == QLatin1String("band")) {
            // The band follows the data: kept with it, or changed when it was cleared.
            const QString band = dataKept ? QStringLiteral("400.0 - 470.0MHz") : kOtherBand;
            QCOMPARE(F->Db->AppState.BandName, band);
            QCOMPARE(BandSelector()->currentText(), band);
        }
        if (command == QLatin1String("close")) {
            // The window closes when the exit question got Yes and either no save question
            // followed, saving was declined, or the file was saved. For example "close, stay" has
            // {No}, so it stays. "close, save dialog cancelled" has {Yes, Yes}, two questions and
            // no file, so it stays. "close, nothing to save" has {Yes} and one question, so it
            // closes. QList::value returns 0 past the end.
            const bool closes =
                answers.value(0) == Yes && (questions.size() == 1 || answers.value(1) == No || saved);
            QCOMPARE(W().isVisible(), !closes);
        }
    }

    // Declining to clear keeps the channels, and the frequency mode's receive frequency is not
    // reset to the new band either. The data still counts as modified.
    void keptBandKeepsTheFrequencyModeToo() {
        Start();
        TypeChannel(1, QStringLiteral("438.5"));
        F->Db->FunctionSettings.VfoRxFreq = 438.5;
        F->Prompts.Answers = {No};
        ChooseBand(kOtherBand);
        QCOMPARE(F->Db->FunctionSettings.VfoRxFreq, 438.5);
        QVERIFY(F->Db->AppState.Modified);
    }

    // Tag 3 saves to x.dat, so the data is no longer modified but channel 1 is still in use. The
    // band change must still ask to clear, but it asks no save question. Yes then empties the
    // table, forgets the file name and brings in the new band's low edge of 136.0.
    void bandChangeAsksWhenAFileIsOpen() {
        Start();
        TypeChannel(1, QStringLiteral("438.5"));
        F->Files.SaveAnswers = {Path(QStringLiteral("x.dat"))};
        W().RunCommand(3);
        QVERIFY(!F->Db->AppState.Modified);
        F->Prompts.Log.clear();
        F->Prompts.Answers = {Yes};
        ChooseBand(kOtherBand);
        QCOMPARE(F->Shown(), QStringList{kClearData});
        QVERIFY(!Table().IsChannelInUse(1));
        QCOMPARE(W().FileName, QString());
        QCOMPARE(F->Db->AppState.BandLow, 136.0);
    }

    // The channels cover a plain receive frequency, a transmit frequency with a tone pair, a
    // channel with no transmit frequency and four settings set by code through CodeRole, and the
    // last channel, 128. The snapshot taken afterwards must come back unchanged after save, new
    // and open.
    void saveThenOpenRestoresTheGrid() {
        Start();
        ChannelModel* m = W().Channels();
        TypeChannel(1, QStringLiteral("438.5"));
        TypeChannel(2, QStringLiteral("439.2125"));
        m->setData(Cell(2, ChannelTable::TxFrequency), QStringLiteral("431.6125"));
        m->setData(Cell(2, ChannelTable::RxTone), QStringLiteral("88.5"));
        m->setData(Cell(2, ChannelTable::TxTone), QStringLiteral("D023I"));
        TypeChannel(5, QStringLiteral("462.5625"));
        m->setData(Cell(5, ChannelTable::TxFrequency), QString());
        m->setData(Cell(5, ChannelTable::Power), QStringLiteral("0"), ChannelModel::CodeRole);
        m->setData(Cell(5, ChannelTable::Bandwidth), QStringLiteral("0"), ChannelModel::CodeRole);
        m->setData(Cell(5, ChannelTable::OptSignal), QStringLiteral("2"), ChannelModel::CodeRole);
        m->setData(Cell(5, ChannelTable::BusyLock), QStringLiteral("2"), ChannelModel::CodeRole);
        TypeChannel(128, QStringLiteral("409.75"));
        const QStringList before = TableCells(Table());
        const QString path = Path(QStringLiteral("plan.dat"));
        F->Files.SaveAnswers = {path};

        // Tag 3 saves and puts the path in brackets after N47 in the title.
        W().RunCommand(3);
        QCOMPARE(W().FileName, path);
        QCOMPARE(W().windowTitle(), QStringLiteral("N47 [") + path + QLatin1Char(']'));
        QVERIFY(!F->Db->AppState.Modified);

        // New clears the table and restores the bare title. Nothing is modified after the save, so
        // no question is asked.
        W().RunCommand(1);
        QVERIFY(!Table().IsChannelInUse(1));
        QCOMPARE(W().windowTitle(), QStringLiteral("N47"));

        // The prompt log stays empty across save, new and open. That shows none of the three asked
        // anything, since the log was last cleared when channel 128 was typed.
        F->Files.OpenAnswers = {path};
        W().RunCommand(2);
        QCOMPARE(TableCells(Table()), before);
        QCOMPARE(W().FileName, path);
        QVERIFY(!F->Db->AppState.Modified);
        QVERIFY(F->Prompts.Log.isEmpty());
        // Every channel opened from a file is in use: retyping its frequency keeps its settings.
        m->setData(Cell(5, ChannelTable::RxFrequency), QStringLiteral("462.55"));
        QCOMPARE(Table().Text(5, ChannelTable::Power), QStringLiteral("低"));
        QCOMPARE(Table().Text(5, ChannelTable::TxFrequency), QString());
    }

    void saveAddsTheSuffixAndSaveAsCancelledForgetsTheName() {
        Start();
        TypeChannel(1, QStringLiteral("438.5"));
        // Only one save answer is queued. It is given without the suffix, and the saved name gains
        // .dat.
        F->Files.SaveAnswers = {Path(QStringLiteral("plan"))};
        W().RunCommand(3);
        QCOMPARE(W().FileName, Path(QStringLiteral("plan.dat")));
        QVERIFY(QFileInfo::exists(Path(QStringLiteral("plan.dat"))));
        // LastFilter records the filter the last file dialog was shown with.
        QCOMPARE(F->Files.LastFilter, QStringLiteral("数据文件(*.dat)"));
        QCOMPARE(F->Ui->ExportPdfText, QStringLiteral("导出PDF"));

        // Tag 4, save as, always asks for a name, which is the second save request. It finds no
        // answer queued and is cancelled, and the stored file name and the title's bracketed path
        // are dropped.
        W().RunCommand(4);
        QCOMPARE(F->Files.SaveRequests, 2);
        QCOMPARE(W().FileName, QString());
        QCOMPARE(W().windowTitle(), QStringLiteral("N47"));
    }

    void aFileThatCannotBeOpenedChangesNothing() {
        Start();
        TypeChannel(3, QStringLiteral("438.5"));
        const QString good = Path(QStringLiteral("good.dat"));
        F->Files.SaveAnswers = {good};
        // A successful save first sets FileName, so the check below can show that the failed open
        // left it in place.
        W().RunCommand(3);
        const QStringList before = TableCells(Table());
        const QString bad = Path(QStringLiteral("short.dat"));
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file holds 100 bytes of 0xFF. The data was saved just before, so the open asks no
        // save question and the single logged prompt is the report that the file could not be
        // read.
        file.write(QByteArray(100, '\xFF'));
        file.close();
        F->Files.OpenAnswers = {bad};

        W().RunCommand(2);

        QCOMPARE(F->Prompts.Log.size(), 1);
        QCOMPARE(TableCells(Table()), before);
        QCOMPARE(W().FileName, good);
    }

    void languageSwitchRetextsTheWindowAndBack() {
        Start();
        TypeChannel(1, QStringLiteral("438.5"));
        // The handler registered for fSetLanguage replaces any earlier one. It picks the index (1
        // gives English, 0 gives Chinese here) and presses OK; tag 25 then opens the dialog.
        auto choose = [this](int language) {
            F->OnDialog[QStringLiteral("fSetLanguage")] = [language](QDialog& d) {
                auto& dialog = static_cast<TfSetLanguage&>(d);
                Child<QComboBox>(dialog, "cbLanguage")->setCurrentIndex(language);
                Child<QPushButton>(dialog, "btnOk")->click();
            };
            W().RunCommand(25);
        };

        choose(1);
        const TALL& s = F->Db->AppState;
        QCOMPARE(s.LanguageName, QStringLiteral("English"));
        QCOMPARE(s.LanguageIndex, 1);
        // TextsUpdating is back to false once the window has been retexted.
        QVERIFY(!s.TextsUpdating);
        QCOMPARE(Child<QAction>(W(), "nNew")->text(), QStringLiteral("&New"));
        QCOMPARE(Child<QMenu>(W(), "mFile")->title(), QStringLiteral("&File"));
        QCOMPARE(Child<QToolButton>(W(), "tbRead")->toolTip(), QStringLiteral("Read from radio"));
        QCOMPARE(Child<QLabel>(W(), "lFrq")->text(), QStringLiteral("Band:"));
        QCOMPARE(W().Channels()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Rx (MHz)"));
        // Cells of channel 1, typed in Chinese, are retexted in place: its tone, power and busy
        // lock show the English texts.
        QCOMPARE(Table().Text(1, ChannelTable::RxTone), QStringLiteral("None"));
        QCOMPARE(Table().Text(1, ChannelTable::Power), QStringLiteral("High"));
        QCOMPARE(Table().Text(1, ChannelTable::BusyLock), QStringLiteral("Off"));
        QCOMPARE(W().NoneText(), QStringLiteral("None"));
        QCOMPARE(Child<QLabel>(W(), "lNone")->text(), QStringLiteral("None"));
        QCOMPARE(F->Db->Messages.SaveProgram, QStringLiteral("The data has unsaved changes. Save them?"));
        // The band list is never translated, and the change of its texts is no band change.
        QCOMPARE(BandSelector()->currentText(), QStringLiteral("400.0 - 470.0MHz"));
        QVERIFY(Table().IsChannelInUse(1));
        // A channel typed now gets the English defaults, and a none tone still means no tone.
        TypeChannel(2, QStringLiteral("439"));
        QCOMPARE(Table().Text(2, ChannelTable::TxTone), QStringLiteral("None"));
        ChannelValues values;
        QVERIFY(Table().GetChannelValues(2, values));
        QCOMPARE(values.TxTone, QString());

        choose(0);
        QCOMPARE(s.LanguageName, QStringLiteral("Chinese"));
        QCOMPARE(Child<QAction>(W(), "nNew")->text(), QStringLiteral("新建(&N)"));
        QCOMPARE(W().Channels()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("接收频率"));
        QCOMPARE(Table().Text(1, ChannelTable::RxTone), QStringLiteral("无"));
        // Channel 2 was typed in English and now shows 高, so the defaults filled in while typing
        // are retexted as well.
        QCOMPARE(Table().Text(2, ChannelTable::Power), QStringLiteral("高"));
        QCOMPARE(F->Db->Messages.SaveProgram, kSaveProgram);
    }

    // Pressing OK without changing the selection leaves language 0 and the Chinese texts
    // untouched.
    void sameLanguageChangesNothing() {
        Start();
        F->OnDialog[QStringLiteral("fSetLanguage")] = [](QDialog& d) {
            Child<QPushButton>(d, "btnOk")->click();
        };
        W().RunCommand(25);
        QCOMPARE(F->Db->AppState.LanguageIndex, 0);
        QCOMPARE(Child<QAction>(W(), "nNew")->text(), QStringLiteral("新建(&N)"));
    }

    void startsInTheStoredLanguage() {
        UiOptions options;
        // DefaultLanguage=1 starts the window in English. Language files are on by default, so the
        // English texts below come from them.
        options.SysInfo = QStringLiteral("[SysInfo]\nDefaultLanguage=1\n");
        Start(options);
        QCOMPARE(F->Db->AppState.LanguageName, QStringLiteral("English"));
        QCOMPARE(Child<QAction>(W(), "nOpen")->text(), QStringLiteral("&Open..."));
        QCOMPARE(W().Channels()->headerData(10, Qt::Horizontal).toString(), QStringLiteral("BCL"));
        TypeChannel(1, QStringLiteral("438.5"));
        QCOMPARE(Table().Text(1, ChannelTable::ScanAdd), QStringLiteral("On"));
        QCOMPARE(Table().Text(1, ChannelTable::RxTone), QStringLiteral("None"));
        // Texts that used to be in the code come from the language file too.
        QCOMPARE(F->Ui->ExportPdfText, QStringLiteral("Export PDF"));
        QCOMPARE(Child<QComboBox>(W(), "cbbjpl")->itemText(3), QStringLiteral("12.5 kHz"));
        // Modified is cleared so that Open asks no question and goes straight to the file dialog,
        // whose filter text is then checked.
        F->Db->AppState.Modified = false;
        W().RunCommand(2);
        QCOMPARE(F->Files.LastFilter, QStringLiteral("V35 data files (*.dat)"));
    }

    // A language file sets the grid's column widths and alignments as well as its titles; an
    // alignment code it does not know centres the column.
    void languageFileShapesColumns() {
        UiOptions options;
        options.SysInfo = QStringLiteral("[SysInfo]\nDefaultLanguage=1\n");
        // The fixture is built without being shown, so English.Ini in its directory can be
        // rewritten before the window loads it.
        F = std::make_unique<UiFixture>(options);
        QFile file(F->Dir() + QStringLiteral("English.Ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        for (const auto& [from, to] :
             {std::pair{"BColText.11=75", "BColText.11=90"}, std::pair{"BColText.23=3", "BColText.23=1"},
              std::pair{"BColText.24=3", "BColText.24=7"}}) {
            // Each original entry must be present. Otherwise replace would change nothing and the
            // checks below would test the unchanged file; the failure message names the missing
            // entry.
            QVERIFY2(text.contains(QLatin1String(from)), from);
            text.replace(QLatin1String(from), QLatin1String(to));
        }
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
        file.close();
        F->Show();
        const auto column = [](int c) { return ChannelModel::ModelColumn(c); };
        const auto alignment = [&](int c) {
            // The alignment is read from row 0 through TextAlignmentRole, which is where the model
            // reports a column's alignment.
            return W().Channels()->index(0, column(c)).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        };
        QCOMPARE(W().Grid()->ColumnMinimum(column(ChannelTable::ChannelNo)), 90);
        // RxFrequency keeps the width of the unedited file, 80, while ChannelNo takes the edited
        // 90.
        QCOMPARE(W().Grid()->ColumnMinimum(column(ChannelTable::RxFrequency)), 80);
        QCOMPARE(alignment(ChannelTable::RxFrequency), Qt::AlignLeft | Qt::AlignVCenter);
        // Expected here is the plain centre alignment, as the comment above says for a code the
        // window does not know.
        QCOMPARE(alignment(ChannelTable::TxFrequency), Qt::Alignment(Qt::AlignCenter));
        QCOMPARE(alignment(ChannelTable::RxTone), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(W().Channels()->headerData(column(ChannelTable::RxFrequency), Qt::Horizontal).toString(),
                 QStringLiteral("Rx (MHz)"));
    }

    // What the report's frequency mode lines show for stored settings: an unset or far-off receive
    // frequency shows the band edge, the offset stays within the radio's limit and simplex has none.
    void frequencyModeLines_data() {
        QTest::addColumn<double>("rx");
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("shownRx");
        QTest::addColumn<double>("shownOffset");
        QTest::newRow("unset rx shows the band's lower edge") << 0.0 << 1 << 5.0 << 400.0 << 5.0;
        // Per these rows the margin above the band lies between 9.5 and 10.5. For example 479.5 is
        // kept, while 480.5 shows the upper edge, 470.0.
        QTest::newRow("rx within the margin above the band kept") << 479.5 << 1 << 5.0 << 479.5 << 5.0;
        QTest::newRow("rx beyond the margin above: upper edge") << 480.5 << 1 << 5.0 << 470.0 << 5.0;
        QTest::newRow("rx beyond the margin below: lower edge") << 389.5 << 2 << 5.0 << 400.0 << 5.0;
        // An offset of 80 shows as 69.995. Direction 0 shows an offset of 0 whatever is stored.
        QTest::newRow("offset above the radio's limit") << 430.0 << 1 << 80.0 << 430.0 << 69.995;
        QTest::newRow("simplex has no offset") << 430.0 << 0 << 5.0 << 430.0 << 0.0;
    }
    void frequencyModeLines() {
        QFETCH(double, rx);
        QFETCH(int, direction);
        QFETCH(double, offset);
        QFETCH(double, shownRx);
        QFETCH(double, shownOffset);
        QTemporaryDir dir;
        // The database is built on its own, without any window, in a temporary directory.
        // SelectDefaultModel sets the 400 to 470 band asserted next.
        TfMaindb db(dir.path());
        db.SelectDefaultModel();
        QCOMPARE(db.AppState.BandLow, 400.0);
        QCOMPARE(db.AppState.BandHigh, 470.0);
        db.FunctionSettings.VfoRxFreq = rx;
        db.FunctionSettings.OffsetDirection = direction;
        db.FunctionSettings.VfoOffset = offset;
        // BuildSettingsReport fills db.myAdo. Only the frequency mode rows are kept, and the
        // report must produce six of them, with the receive frequency first and the offset sixth.
        BuildSettingsReport(db);
        QList<TAdoRecord> rows;
        for (const TAdoRecord& row : db.myAdo)
            if (row.TypeID == TAdoRecord::FrequencyMode)
                rows.append(row);
        QCOMPARE(rows.size(), 6);
        QCOMPARE(rows.at(0).AValue, FormatFrequency(shownRx));
        QCOMPARE(rows.at(5).AValue, FormatFrequency(shownOffset));
        for (const TAdoRecord& row : rows)
            QCOMPARE(row.TypeID, int(TAdoRecord::FrequencyMode));
    }

    // Columns: whether the model dialog is accepted, the answers to the questions that follow, and
    // whether the band and data change. A cancelled dialog asks nothing, and No to clearing keeps
    // the band.
    void modelChange_data() {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("changed");
        QTest::newRow("cancelled") << false << QList<int>{} << false;
        QTest::newRow("keep the data") << true << QList<int>{No} << false;
        QTest::newRow("clear the data, do not save") << true << QList<int>{Yes, No} << true;
    }

    void modelChange() {
        QFETCH(bool, accept);
        QFETCH(QList<int>, answers);
        QFETCH(bool, changed);
        Start();
        TypeChannel(1, QStringLiteral("438.5"));
        F->Prompts.Answers = answers;
        // The handler selects kOtherBand in cbPd and then presses OK or Cancel according to the
        // row.
        F->OnDialog[QStringLiteral("fModel")] = [accept](QDialog& d) {
            auto& dialog = static_cast<TfModel&>(d);
            Child<QComboBox>(dialog, "cbPd")
                ->setCurrentIndex(Child<QComboBox>(dialog, "cbPd")->findText(kOtherBand));
            (accept ? Child<QPushButton>(dialog, "btnOk") : Child<QPushButton>(dialog, "btnCancel"))->click();
        };
        // Tag 9 runs the model command. firstStart shows its menu item is hidden, so it is reached
        // only by tag here.
        W().RunCommand(9);
        QCOMPARE(Table().IsChannelInUse(1), !changed);
        QCOMPARE(F->Db->AppState.BandName, changed ? kOtherBand : QStringLiteral("400.0 - 470.0MHz"));
        QCOMPARE(BandSelector()->currentText(), F->Db->AppState.BandName);
    }

    void portChangeShowsThePort() {
        UiOptions options;
        options.Ports = {QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")};
        Start(options);
        F->OnDialog[QStringLiteral("fSetPort")] = [](QDialog& d) {
            auto& dialog = static_cast<TfSetPort&>(d);
            // The dialog's own lookup of system ports is replaced with one that finds nothing. The
            // list is left with the fixture's ports, and index 1 is expected to be /dev/ttyUSB0.
            dialog.ListSystemPorts = [] { return QStringList(); };
            Child<QComboBox>(dialog, "cbCom")->setCurrentIndex(1);
            Child<QPushButton>(dialog, "btnOk")->click();
        };
        W().RunCommand(24);
        QCOMPARE(F->Db->AppState.PortName, QStringLiteral("/dev/ttyUSB0"));
        QCOMPARE(Child<QLabel>(W(), "stModel")->text(), QStringLiteral("/dev/ttyUSB0"));
    }

    // Every editing command opens its dialog by its tag, the hidden menu items 18 and 19 included.
    void dialogsByTag_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("10 channel edit") << 10 << "fBInfoEdit";
        QTest::newRow("18 test frequency") << 18 << "fTestFrequency";
        QTest::newRow("19 embedded message") << 19 << "fEmbeddedMessage";
        QTest::newRow("35 about") << 35 << "fFrmAbout";
        QTest::newRow("36 batch edit") << 36 << "fBBatchEdit";
        QTest::newRow("37 function settings") << 37 << "fFunSet";
        QTest::newRow("39 frequency mode") << 39 << "fFreqModel";
    }
    void dialogsByTag() {
        QFETCH(int, tag);
        QFETCH(QString, dialog);
        Start();
        // The test frequency and embedded message items are hidden, yet tags 18 and 19 still open
        // their dialogs.
        QVERIFY(!Child<QAction>(W(), "nTestFreq")->isVisible());
        QVERIFY(!Child<QAction>(W(), "nEmbeddedMsg")->isVisible());
        TypeChannel(3, QStringLiteral("446.00625"));
        QStringList opened;
        int startChannel = 0;
        // The handler records the dialog's name and, when it has a sexd spin box, reads the
        // starting channel. It then rejects the dialog so no change is applied.
        F->OnDialog[dialog] = [&](QDialog& d) {
            opened.append(d.objectName());
            if (auto* spin = d.findChild<QSpinBox*>(QStringLiteral("sexd")))
                startChannel = spin->value();
            d.reject();
        };
        // Making channel 3 the grid's current cell is what the channel edit dialog takes as its
        // starting channel.
        W().Grid()->setCurrentIndex(Cell(3, ChannelTable::RxFrequency));
        W().RunCommand(tag);
        QCOMPARE(opened, QStringList{dialog});
        if (tag == 10)
            QCOMPARE(startChannel, 3); // the channel of the grid's current row
    }

    // Every menu item and toolbar button runs its own command, and keeps its shortcut.
    void commandItems_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("channel edit") << "nChannelEdit"
                                      << "tbChannelEdit" << QKeySequence(Qt::Key_F11) << "fBInfoEdit";
        QTest::newRow("batch edit") << "nBatchEdit"
                                    << "" << QKeySequence(Qt::Key_F10) << "fBBatchEdit";
        QTest::newRow("function settings") << "nFunSet"
                                           << "" << QKeySequence() << "fFunSet";
        QTest::newRow("frequency mode") << "nFreqModel"
                                        << "" << QKeySequence() << "fFreqModel";
        QTest::newRow("hidden test frequency") << "nTestFreq"
                                               << "" << QKeySequence() << "fTestFrequency";
        QTest::newRow("hidden embedded message") << "nEmbeddedMsg"
                                                 << "" << QKeySequence() << "fEmbeddedMessage";
        QTest::newRow("read") << "nRead"
                              << "tbRead" << QKeySequence(Qt::CTRL | Qt::Key_R) << "fReadRadio";
        QTest::newRow("write") << "nWrite"
                               << "tbWrite" << QKeySequence(Qt::CTRL | Qt::Key_W) << "fWriteRadio";
        QTest::newRow("port") << "nPort"
                              << "" << QKeySequence() << "fSetPort";
        QTest::newRow("language") << "nLanguage"
                                  << "" << QKeySequence() << "fSetLanguage";
        QTest::newRow("about") << "nAbout"
                               << "" << QKeySequence() << "fFrmAbout";
    }
    void commandItems() {
        QFETCH(QString, item);
        QFETCH(QString, button);
        QFETCH(QKeySequence, shortcut);
        QFETCH(QString, dialog);
        Start();
        // The pointer from constData() stays valid until the end of the full expression, which is
        // long enough for Child's lookup.
        auto* action = Child<QAction>(W(), item.toLatin1().constData());
        QCOMPARE(action->shortcut(), shortcut);
        QStringList opened;
        F->OnDialog[dialog] = [&](QDialog& d) {
            opened.append(d.objectName());
            d.reject();
        };
        // The menu item must open the dialog once. When the row has a toolbar button, clicking it
        // must open the same dialog a second time.
        action->trigger();
        QCOMPARE(opened, QStringList{dialog});
        if (button.isEmpty())
            return;
        Child<QToolButton>(W(), button.toLatin1().constData())->click();
        QCOMPARE(opened, (QStringList{dialog, dialog}));
    }

    // The file commands keep their shortcuts, but for save as, the preview and exit: Ctrl+A selects
    // every channel, Ctrl+V and Ctrl+X are the clipboard's, with the other editing keys. The toolbar keeps
    // its order.
    void fileShortcutsAndToolbar() {
        Start();
        const std::pair<const char*, QKeySequence> items[] = {
            {"nNew", QKeySequence(Qt::CTRL | Qt::Key_N)},
            {"nOpen", QKeySequence(Qt::CTRL | Qt::Key_O)},
            {"nSave", QKeySequence(Qt::CTRL | Qt::Key_S)},
            {"nSaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
            {"nPrint", QKeySequence(Qt::CTRL | Qt::Key_P)},
            {"nPreview", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
            {"nExit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
            {"nUndo", QKeySequence(Qt::CTRL | Qt::Key_Z)},
            {"nRedo", QKeySequence(Qt::CTRL | Qt::Key_Y)},
            {"nCut", QKeySequence(Qt::CTRL | Qt::Key_X)},
            {"nCopy", QKeySequence(Qt::CTRL | Qt::Key_C)},
            {"nPaste", QKeySequence(Qt::CTRL | Qt::Key_V)},
            {"nClearChannels", QKeySequence(Qt::Key_Delete)},
            {"nInsertRow", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
            {"nRemoveRow", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        };
        for (const auto& [name, key] : items)
            QCOMPARE(Child<QAction>(W(), name)->shortcut(), key);
        // shortcut() gives only the first key, so the second Redo key, Ctrl+Shift+Z, is checked
        // through the full list.
        QCOMPARE(Child<QAction>(W(), "nRedo")->shortcuts(),
                 QList<QKeySequence>(
                     {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
        QStringList buttons;
        // The toolbar is spelled out as object names of its buttons, with | for each separator, so
        // both the buttons and their grouping are compared in one string.
        for (QAction* a : Child<QToolBar>(W(), "tbar")->actions())
            buttons.append(a->isSeparator() ? QStringLiteral("|")
                                            : Child<QToolBar>(W(), "tbar")->widgetForAction(a)->objectName());
        QCOMPARE(buttons.join(QLatin1Char(' ')),
                 QStringLiteral("tbNew tbOpen tbSave | tbChannelEdit | tbPrint | tbRead | tbWrite | tbHelp"));
    }

    // nCool toggles the bar pBar and unchecks itself when hiding it. nBar toggles the status bar.
    // A second trigger of each brings both back.
    void viewToggles() {
        Start();
        QVERIFY(Child<QWidget>(W(), "pBar")->isVisible());
        Child<QAction>(W(), "nCool")->trigger();
        QVERIFY(!Child<QAction>(W(), "nCool")->isChecked());
        QVERIFY(!Child<QWidget>(W(), "pBar")->isVisible());
        Child<QAction>(W(), "nBar")->trigger();
        QVERIFY(!W().statusBar()->isVisible());
        Child<QAction>(W(), "nCool")->trigger();
        Child<QAction>(W(), "nBar")->trigger();
        QVERIFY(Child<QWidget>(W(), "pBar")->isVisible());
        QVERIFY(W().statusBar()->isVisible());
    }

    // Columns: the files created beside the program, whether a help window is already open, and
    // the file expected to be opened (empty means none is opened).
    void help_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("helpWindowOpen");
        QTest::addColumn<QString>("opened");
        // The order of preference is the language's .chm, then the language's .html, then the
        // English .html.
        QTest::newRow("the help file of the language")
            << QStringList{"KX_Chinese.chm", "KX_Chinese.html"} << false << "KX_Chinese.chm";
        QTest::newRow("no help file: the guide next to the program")
            << QStringList{"KX_Chinese.html"} << false << "KX_Chinese.html";
        QTest::newRow("no guide of the language: the English guide")
            << QStringList{"KX_English.html"} << false << "KX_English.html";
        // The program does not look outside its own files (an installed one, in the tree it was
        // built from): the user is told which file is missing.
        QTest::newRow("no guide at all: the file is named") << QStringList() << false << "";
        // The help file exists, but an open help window means the command opens nothing and shows
        // no message.
        QTest::newRow("help window open: nothing more") << QStringList{"KX_Chinese.chm"} << true << "";
    }

    void help() {
        QFETCH(QStringList, files);
        QFETCH(bool, helpWindowOpen);
        QFETCH(QString, opened);
        Start();
        for (const QString& name : files) {
            QFile file(Path(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // A plain widget stands in for the help window. The only thing set on it is the title
        // KX_Help, and it is shown only in the row that needs it open.
        QWidget helpWindow;
        helpWindow.setWindowTitle(QStringLiteral("KX_Help"));
        if (helpWindowOpen)
            helpWindow.show();

        W().RunCommand(34);

        if (opened.isEmpty()) {
            QVERIFY(F->Opened.isEmpty());
            // Either the open help window came forward, or the user learns which file is missing.
            QCOMPARE(F->Prompts.Log.size(), helpWindowOpen ? 0 : 1);
            if (!helpWindowOpen)
                QVERIFY(F->Prompts.Log.constFirst().Text.contains(
                    QDir::toNativeSeparators(Path(QStringLiteral("KX_Chinese.html")))));
            return;
        }
        QCOMPARE(F->Opened.size(), 1);
        // F->Opened holds the URLs handed to the desktop, so the expected path is turned into a
        // local file URL before the comparison.
        const QString path = QDir::isAbsolutePath(opened) ? opened : Path(opened);
        QCOMPARE(F->Opened.constFirst(), QUrl::fromLocalFile(path));
    }

    void closingWritesTheSettings() {
        UiOptions options;
        options.SysInfo = QStringLiteral("[SysInfo]\nCom=com2\nHelp=KX\n");
        Start(options);
        // The data is not modified, so Yes to the exit question is the only answer needed for
        // close() to succeed.
        F->Prompts.Answers = {Yes};
        QVERIFY(W().close());
        IniFile ini;
        QVERIFY(ini.Load(Path(QStringLiteral("SysInfo.Ini"))));
        // The port stored as com2 is written back as COM2. DefaultLanguage and PicID are written
        // as 0, and the Help entry is kept as read.
        QCOMPARE(ini.Value(QStringLiteral("SysInfo"), QStringLiteral("Com")), QStringLiteral("COM2"));
        QCOMPARE(ini.Value(QStringLiteral("SysInfo"), QStringLiteral("DefaultLanguage")),
                 QStringLiteral("0"));
        QCOMPARE(ini.Value(QStringLiteral("SysInfo"), QStringLiteral("PicID")), QStringLiteral("0"));
        QCOMPARE(ini.Value(QStringLiteral("SysInfo"), QStringLiteral("Help")), QStringLiteral("KX"));
    }

    // SysInfo.Ini that cannot be written at exit keeps its bytes, and the user is told why.
    void closingOnAFullDiskSaysWhy() {
        UiOptions options;
        options.SysInfo = QStringLiteral("[SysInfo]\nCom=com2\nHelp=KX\n");
        Start(options);
        const QString path = Path(QStringLiteral("SysInfo.Ini"));
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        F->Prompts.Answers = {Yes};
        {
            // The limit lives only inside this block, so SysInfo.Ini can be read back afterwards.
            // Closing still succeeds; the failed write is reported rather than stopping the close.
            const FileSizeLimit limit(0);
            QVERIFY(W().close());
        }
        // There are two prompts: the exit question, then a caution whose text contains the
        // system's "File too large" reason.
        QCOMPARE(F->Prompts.Log.size(), 2);
        QCOMPARE(F->Prompts.Log.last().Caption, F->Db->Messages.Caution);
        QVERIFY2(F->Prompts.Log.last().Text.contains(QStringLiteral("File too large")),
                 qPrintable(F->Prompts.Log.last().Text));
        QVERIFY(before.open(QIODevice::ReadOnly));
        // The file on disk must still hold exactly the bytes it had before closing.
        QCOMPARE(before.readAll(), bytes);
    }

    void statusBarAndClock() {
        Start();
        // Panel 1 shows today's date as yyyy/MM/dd, and panel 2 a time that parses as HH:mm:ss.
        QCOMPARE(Child<QLabel>(W(), "MainBarPanel1")->text(),
                 QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
        QVERIFY(QTime::fromString(Child<QLabel>(W(), "MainBarPanel2")->text(), QStringLiteral("HH:mm:ss"))
                    .isValid());
        // The clock label is emptied and must be refilled within 2.5 seconds, so the clock's timer
        // has to update it while the test waits.
        Child<QLabel>(W(), "MainBarPanel2")->clear();
        QTRY_VERIFY_WITH_TIMEOUT(!Child<QLabel>(W(), "MainBarPanel2")->text().isEmpty(), 2500);
    }
};

// QTEST_MAIN creates the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(MainWindowTest)
#include "test_mainwindow.moc"
