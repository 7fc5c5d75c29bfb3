// What the user must see fits what it is shown in, at any font and scale: grid columns, the top
// bar, the status panels and the tone picker's rows are never narrower than their texts, and every
// dialog opens inside the screen's free area. ctest runs this at the standard font, at a large font
// (QT_FONT_DPI=144) and at 200 % (QT_SCALE_FACTOR=2).

#include "ModalScript.h"
#include "UiFixture.h"
#include "Windows.h"

#include "radiodata/ChannelTable.h"
#include "ui/ChannelGrid.h"
#include "ui/ChannelModel.h"
#include "ui/Controls.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr int Rx = ChannelTable::RxFrequency;
constexpr int RxTone = ChannelTable::RxTone;

UiOptions InLanguage(int index, bool realDialogs = false) {
    UiOptions options;
    options.SysInfo = QStringLiteral("[SysInfo]\nCom=VIRTUAL RADIO\nDefaultLanguage=%1\n").arg(index);
    options.Ports = {QStringLiteral("VIRTUAL RADIO")};
    options.RealDialogs = realDialogs;
    return options;
}

QString Describe(const QWidget* w, const QString& text, int room, int needed) {
    return QStringLiteral("%1 \"%2\": %3 px for %4 px").arg(w->objectName(), text).arg(room).arg(needed);
}

// The label's text fits in the room between its frame and margins.
void VerifyTextFits(const QLabel* label) {
    QVERIFY(label);
    const int needed = label->fontMetrics().horizontalAdvance(label->text());
    const int room = label->contentsRect().width();
    QVERIFY2(room >= needed, qPrintable(Describe(label, label->text(), room, needed)));
}

void VerifyInsideScreen(const QWidget* w) {
    const QRect area = w->screen()->availableGeometry();
    const QRect frame = w->frameGeometry();
    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 outside %6x%7")
                                                  .arg(ModalScript::NameOf(w))
                                                  .arg(frame.x())
                                                  .arg(frame.y())
                                                  .arg(frame.width())
                                                  .arg(frame.height())
                                                  .arg(area.width())
                                                  .arg(area.height())));
}

// A dark Fusion palette of the kind desktop themes set.
QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Window, QColor(53, 53, 53));
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(35, 35, 35));
    p.setColor(QPalette::AlternateBase, QColor(53, 53, 53));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, QColor(53, 53, 53));
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::black);
    return p;
}

// The pixels of an icon drawn on `background` that stand out from it.
int VisiblePixels(const QIcon& icon, const QColor& background) {
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(background);
    {
        QPainter painter(&image);
        icon.paint(&painter, image.rect());
    }
    int visible = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (ContrastRatio(image.pixelColor(x, y), background) >= 3.0)
                ++visible;
    return visible;
}

} // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<UiFixture> F;
    TfMainFrm& W() { return *F->Window; }
    TChannelGrid* Grid() { return W().Grid(); }
    QStringList Cells() {
        QStringList texts;
        for (int k = 1; k <= F->Db->MainTable.RowCount(); ++k)
            texts << F->Db->MainTable.Text(k, Rx);
        return texts;
    }
    QModelIndex Cell(int channel, int column) {
        return W().Channels()->index(channel - 1, ChannelModel::ModelColumn(column));
    }

private slots:
    void initTestCase() {
        SilenceOffscreenNoise();
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        qInfo("font %s, %d px high; screen %dx%d, scale %.2f", qPrintable(QApplication::font().toString()),
              QFontMetrics(QApplication::font()).height(), QGuiApplication::primaryScreen()->size().width(),
              QGuiApplication::primaryScreen()->size().height(),
              QGuiApplication::primaryScreen()->devicePixelRatio());
    }
    void cleanup() {
        F.reset();
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    // Every column holds its title and every text its cells can show; the widths of the language
    // file stay the least a column has.
    void gridColumnsFitTheirTexts_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Chinese") << 0;
        QTest::newRow("English") << 1;
    }
    void gridColumnsFitTheirTexts() {
        QFETCH(int, language);
        F = std::make_unique<UiFixture>(InLanguage(language));
        F->Show();
        ChannelModel* m = W().Channels();
        m->setData(Cell(1, Rx), QStringLiteral("438.5"));
        const QList<int> designed = {75, 80, 80, 65, 65, 60, 60, 60, 75, 60, 80};
        const char* lists[] = {"cbQT", "cbDQT", "cbfsgl", "cbkz", "cbHave", "cbkxxl", "cbPTT", "cbfmsd"};
        for (int c = 0; c < m->columnCount(); ++c) {
            const int width = Grid()->columnWidth(c);
            QStringList texts{m->index(0, c).data().toString()};
            const int list = c + 1 - RxTone;
            if (list >= 0) {
                auto* box = W().findChild<QComboBox*>(QLatin1String(lists[list]));
                QVERIFY(box);
                for (int i = 0; i < box->count(); ++i)
                    texts.append(box->itemText(i));
            }
            for (const QString& text : texts) {
                const int needed = Grid()->fontMetrics().horizontalAdvance(text) + 4;
                QVERIFY2(width >= needed, qPrintable(Describe(Grid(), text, width, needed)));
            }
            const QString title = m->headerData(c, Qt::Horizontal).toString();
            const int needed = Grid()->horizontalHeader()->fontMetrics().horizontalAdvance(title) + 4;
            QVERIFY2(width >= needed, qPrintable(Describe(Grid(), title, width, needed)));
            QVERIFY(Grid()->ColumnMinimum(c) >= designed[c]);
            QVERIFY(width >= Grid()->ColumnMinimum(c));
        }
        const int rowHeight = Grid()->rowHeight(0);
        QVERIFY(rowHeight >= Grid()->fontMetrics().height());
    }

    // The columns share the room the window gives beyond their widths: no blank strip on the right,
    // and none goes below its least width when the window is made small again.
    void gridFillsTheWindow() {
        F = std::make_unique<UiFixture>(InLanguage(1));
        F->Show();
        const auto columnsWidth = [this] {
            int sum = 0;
            for (int c = 0; c < W().Channels()->columnCount(); ++c)
                sum += Grid()->columnWidth(c);
            return sum;
        };
        for (int extra : {0, 300, 120}) {
            W().resize(Grid()->MinimumViewWidth() + 40 + extra, W().height());
            QCoreApplication::processEvents();
            QCOMPARE(columnsWidth(), Grid()->viewport()->width());
        }
        W().resize(400, W().height());
        QCoreApplication::processEvents();
        for (int c = 0; c < W().Channels()->columnCount(); ++c)
            QCOMPARE(Grid()->columnWidth(c), Grid()->ColumnMinimum(c));
    }

    // The top bar keeps every toolbar button in view and its texts whole; the status panels hold
    // the date and time.
    void topBarAndStatusPanelsFitTheirTexts_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Chinese") << 0;
        QTest::newRow("English") << 1;
    }
    void topBarAndStatusPanelsFitTheirTexts() {
        QFETCH(int, language);
        F = std::make_unique<UiFixture>(InLanguage(language));
        F->Show();
        QCoreApplication::processEvents();
        for (const char* name : {"lCom", "stModel", "lFrq", "MainBarPanel1", "MainBarPanel2"})
            VerifyTextFits(W().findChild<QLabel*>(QLatin1String(name)));
        QCOMPARE(Child<QLabel>(W(), "stModel")->text(), QStringLiteral("VIRTUAL RADIO"));

        auto* band = Child<QComboBox>(W(), "cbFreq");
        QStyleOptionComboBox option;
        option.initFrom(band);
        option.editable = false;
        const QRect field =
            band->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, band);
        for (int i = 0; i < band->count(); ++i) {
            const int needed = band->fontMetrics().horizontalAdvance(band->itemText(i));
            QVERIFY2(field.width() >= needed,
                     qPrintable(Describe(band, band->itemText(i), field.width(), needed)));
        }

        auto* bar = Child<QToolBar>(W(), "tbar");
        const QList<QToolButton*> buttons = bar->findChildren<QToolButton*>();
        int commands = 0;
        for (QToolButton* button : buttons) {
            if (button->objectName() == QLatin1String("qt_toolbar_ext_button")) {
                QVERIFY2(!button->isVisible(), "buttons are hidden behind the toolbar's extension");
                continue;
            }
            ++commands;
            QVERIFY2(button->isVisible(), qPrintable(button->objectName()));
            QVERIFY(bar->rect().contains(button->geometry()));
        }
        QCOMPARE(commands, 8);
    }

    // Every row and column of each table is as large as its text and can be brought into view:
    // the whole table shows, or it has a scroll bar.
    void tonePickerShowsEveryTone_data() {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("table");
        QTest::newRow("CTCSS") << "rCTCSS"
                               << "gvCtcss";
        QTest::newRow("DCS-N") << "rDCSN"
                               << "gvDcsN";
        QTest::newRow("DCS-I") << "rDCSI"
                               << "gvDcsI";
    }
    void tonePickerShowsEveryTone() {
        QFETCH(QString, radio);
        QFETCH(QString, table);
        F = std::make_unique<UiFixture>(InLanguage(0));
        F->Show();
        TfToneOption picker(*F->Db, &W());
        picker.show();
        QTest::mouseClick(picker.findChild<QRadioButton*>(radio), Qt::LeftButton);
        QCoreApplication::processEvents();
        VerifyInsideScreen(&picker);
        auto* grid = picker.findChild<QTableWidget*>(table);
        QVERIFY(grid && grid->isVisible());
        const QRect viewport = grid->viewport()->rect();
        for (int r = 0; r < grid->rowCount(); ++r)
            for (int c = 0; c < grid->columnCount(); ++c) {
                const QTableWidgetItem* item = grid->item(r, c);
                QVERIFY(item);
                const QFontMetrics metrics(item->font());
                QVERIFY2(grid->rowHeight(r) >= metrics.height(),
                         qPrintable(Describe(grid, item->text(), grid->rowHeight(r), metrics.height())));
                const int needed = metrics.horizontalAdvance(item->text()) + 2;
                QVERIFY2(grid->columnWidth(c) >= needed,
                         qPrintable(Describe(grid, item->text(), grid->columnWidth(c), needed)));
                const QRect cell = grid->visualRect(grid->model()->index(r, c));
                QVERIFY2(viewport.contains(cell) ||
                             (cell.bottom() > viewport.bottom() ? grid->verticalScrollBar()->isVisible()
                                                                : grid->horizontalScrollBar()->isVisible()),
                         qPrintable(QStringLiteral("%1 cannot be reached").arg(item->text())));
            }
        // Where the screen has room for the whole chart, nothing has to scroll.
        const QSize frame = picker.frameGeometry().size() - picker.size();
        const QSize whole = picker.sizeHint() + frame;
        const QRect area = picker.screen()->availableGeometry();
        if (whole.width() <= area.width() && whole.height() <= area.height()) {
            QVERIFY2(!grid->horizontalScrollBar()->isVisible() && !grid->verticalScrollBar()->isVisible(),
                     qPrintable(QStringLiteral("the chart scrolls in a %1 x %2 window on a %3 x %4 screen")
                                    .arg(picker.width())
                                    .arg(picker.height())
                                    .arg(area.width())
                                    .arg(area.height())));
        }
    }

    // From the grid's tone editor, as the user opens it: the picker lies inside the screen, keeps
    // its place and size when another table is chosen, and the last DCS code can be picked.
    void tonePickerFromTheGridStaysOnScreen() {
        F = std::make_unique<UiFixture>(InLanguage(0, true));
        ModalScript script;
        W().show();
        W().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&W()));
        W().Channels()->setData(Cell(1, Rx), QStringLiteral("430"));
        QRect opened, switched;
        script.On(QStringLiteral("fToneOption"), [&](QWidget* w) {
            VerifyInsideScreen(w);
            opened = w->frameGeometry();
            QTest::mouseClick(w->findChild<QRadioButton*>(QStringLiteral("rDCSN")), Qt::LeftButton);
            QCoreApplication::processEvents();
            VerifyInsideScreen(w);
            switched = w->frameGeometry();
            auto* table = w->findChild<QTableWidget*>(QStringLiteral("gvDcsN"));
            QVERIFY(table && table->isVisible());
            const QList<QTableWidgetItem*> found =
                table->findItems(QStringLiteral("D754N"), Qt::MatchExactly);
            QVERIFY(!found.isEmpty());
            table->scrollToItem(found.first());
            const QRect r = table->visualItemRect(found.first());
            QVERIFY(table->viewport()->rect().contains(r.center()));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, r.center());
        });
        Grid()->scrollTo(Cell(1, RxTone));
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                          Grid()->visualRect(Cell(1, RxTone)).center());
        auto* combo = qobject_cast<QComboBox*>(Grid()->OpenEditor());
        QVERIFY(combo && combo->lineEdit());
        QTest::mouseDClick(combo->lineEdit(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(script.Seen.contains(QStringLiteral("fToneOption")), 5000);
        QTRY_COMPARE(F->Db->MainTable.Text(1, RxTone), QStringLiteral("D754N"));
        QVERIFY(script.Unexpected.isEmpty());
        QCOMPARE(switched, opened);
    }

    // Each dialog of the program, opened over the main window, lies wholly inside the free area.
    void dialogsOpenInsideTheScreen_data() {
        QTest::addColumn<int>("window");
        const QList<ProgramWindow> windows = ProgramWindows();
        for (int i = 0; i < windows.size(); ++i)
            if (QLatin1String(windows[i].Section) != QLatin1String("fMainFrm"))
                QTest::newRow(windows[i].Section) << i;
    }
    void dialogsOpenInsideTheScreen() {
        QFETCH(int, window);
        F = std::make_unique<UiFixture>(InLanguage(1));
        F->Show();
        std::unique_ptr<QWidget> dialog = ProgramWindows()[window].Create(*F);
        dialog->setParent(&W(), Qt::Dialog);
        dialog->show();
        QCoreApplication::processEvents();
        VerifyInsideScreen(dialog.get());
        dialog->hide();
    }

    // A CSV file with 200 rows the radio cannot take: the question names the first rows and how
    // many more there are, keeps the question and its buttons on the screen, and holds every row in
    // its scrollable details.
    void longRefusalFitsTheScreen() {
        F = std::make_unique<UiFixture>(InLanguage(1, true));
        QByteArray csv = "Location,Frequency,Mode\n1,441.0,FM\n";
        for (int k = 2; k <= 201; ++k)
            csv += QByteArray::number(k % 128 + 1) + ",441.5,AM\n";
        F->WriteFile(QStringLiteral("refused.csv"), csv);
        ModalScript script;
        W().show();
        QVERIFY(QTest::qWaitForWindowExposed(&W()));
        script.On(QStringLiteral("QFileDialog"), [this](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            dialog->setDirectory(F->Dir());
            dialog->selectFile(F->Dir() + QStringLiteral("refused.csv"));
            static_cast<QDialog*>(dialog)->accept();
        });
        QString text, detail;
        script.On(QStringLiteral("QMessageBox"), [&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            text = box->text();
            detail = box->detailedText();
            VerifyInsideScreen(w);
            const QRect area = w->screen()->availableGeometry();
            for (QAbstractButton* b : box->buttons())
                if (b->isVisible())
                    QVERIFY2(area.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())),
                             qPrintable(b->text()));
            ModalScript::Click(w, QMessageBox::NoRole);
        });
        const QStringList before = Cells();
        W().RunCommand(Command::ImportCsv);
        QTRY_VERIFY(!text.isEmpty() && !QApplication::activeModalWidget());
        QVERIFY(script.Unexpected.isEmpty());
        const QStringList lines = text.split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), F->Db->Messages.CsvRefused);
        QCOMPARE(lines.last(), QStringLiteral("Import the other rows?"));
        QVERIFY2(lines.value(1).startsWith(QStringLiteral("line 3: ")), qPrintable(text));
        // At most 20 rows, fewer where the screen is small, then the count of the others.
        const qsizetype shown = lines.size() - 4;
        QVERIFY2(shown >= 1 && shown <= 20, qPrintable(text));
        QCOMPARE(lines.value(lines.size() - 3), QStringLiteral("… and %1 more").arg(200 - shown));
        QCOMPARE(detail.split(QLatin1Char('\n')).size(), 200);
        QVERIFY2(detail.section(QLatin1Char('\n'), -1).startsWith(QStringLiteral("line 202: ")),
                 qPrintable(detail.right(200)));
        QCOMPARE(Cells(), before);
    }

    // The report preview asks for a page and a half of height; it gets no more than the screen has.
    void previewOpensInsideTheScreen() {
        F = std::make_unique<UiFixture>(InLanguage(0, true));
        ModalScript script;
        W().show();
        QVERIFY(QTest::qWaitForWindowExposed(&W()));
        script.On(QStringLiteral("ReportPreview"), [](QWidget* w) {
            VerifyInsideScreen(w);
            static_cast<QDialog*>(w)->reject();
        });
        W().RunCommand(Command::Preview);
        QCOMPARE(script.Seen, QStringList{QStringLiteral("ReportPreview")});
        QVERIFY(script.Unexpected.isEmpty());
    }

    // On a dark palette the grid lines still part the cells.
    void darkPaletteKeepsGridLinesVisible() {
        QApplication::setPalette(DarkPalette());
        F = std::make_unique<UiFixture>(InLanguage(0));
        F->Show();
        QStyleOptionViewItem option;
        option.initFrom(Grid());
        option.palette = Grid()->palette();
        const QColor lines = QColor::fromRgba(
            static_cast<QRgb>(Grid()->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, Grid())));
        const QColor base = Grid()->palette().color(QPalette::Base);
        QVERIFY2(ContrastRatio(lines, base) >= 1.5,
                 qPrintable(QStringLiteral("%1 on %2").arg(lines.name(), base.name())));
    }

    // The picker's coloured cells keep a text colour that contrasts with their own background,
    // whatever the palette.
    void darkPaletteKeepsToneCellsReadable() {
        QApplication::setPalette(DarkPalette());
        F = std::make_unique<UiFixture>(InLanguage(0));
        TfToneOption picker(*F->Db);
        picker.show();
        for (const char* name : {"gvCtcss", "gvDcsN", "gvDcsI"}) {
            auto* table = picker.findChild<QTableWidget*>(QLatin1String(name));
            QVERIFY(table);
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c) {
                    const QTableWidgetItem* item = table->item(r, c);
                    QVERIFY(item);
                    QVERIFY2(ContrastRatio(item->foreground().color(), item->background().color()) >= 4.5,
                             qPrintable(item->text()));
                }
        }
    }

    // The radio of the read and write buttons keeps its outline on a dark toolbar: about as much of
    // the icon stands out there as on a light one.
    void radioIconsShowOnADarkToolbar_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("read") << "tbRead";
        QTest::newRow("write") << "tbWrite";
    }
    void radioIconsShowOnADarkToolbar() {
        QFETCH(QString, button);
        F = std::make_unique<UiFixture>(InLanguage(0));
        auto* tool = W().findChild<QToolButton*>(button);
        QVERIFY(tool);
        const int onLight = VisiblePixels(tool->icon(), QColor(239, 239, 239));
        const int onDark = VisiblePixels(tool->icon(), DarkPalette().color(QPalette::Window));
        QVERIFY2(onDark * 10 >= onLight * 6,
                 qPrintable(QStringLiteral("%1 on dark, %2 on light").arg(onDark).arg(onLight)));
    }
};

QTEST_MAIN(LayoutTest)
#include "test_layout.moc"
