/*
 * A dialog that fills a range of rows in the main channel table with receive and send frequencies
 * stepping by one spacing, plus the same tones and options on every row. The constructor builds
 * the widgets and layout and wires typed-text commits to the handlers; the first show translates
 * the form. OK commits any text still being typed, then runs CheckInput, ConfirmOverwrite and
 * FillChannels in that order, each failing step stopping the rest. ReceiveText and SendText hold
 * the last accepted start frequencies, so a rejected entry reverts to them.
 */
#include "BBatchEdit.h"

#include "EditHelpers.h"
#include "ToneOption.h"
#include "app/Maindb.h"
#include "core/Prompt.h"
#include "core/ToneLists.h"
#include "core/Values.h"
#include "ui/Controls.h"
#include "ui/TranslateForm.h"
#include "ui/UiServices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

using Col = ChannelTable::Column;

constexpr int kFieldWidth = 130;

// Selects an item by index; FillChannels writes that index into the table, so the order of items
// is the stored value.
QComboBox* NewList(QWidget* owner, const QString& name, const QStringList& items, int selected) {
    auto* box = new QComboBox(owner);
    box->setObjectName(name);
    box->addItems(items);
    box->setCurrentIndex(selected);
    return box;
}

// Starts at a formatted zero, which CheckInput treats as a start nobody typed.
QLineEdit* NewFrequencyEdit(QWidget* owner, const QString& name) {
    auto* edit = new QLineEdit(FormatFrequency(0.0), owner);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaxLength(12);
    InstallKeyFilter(edit, IsFrequencyKey);
    return edit;
}

QRadioButton* NewRadio(QWidget* owner, const QString& name, const QString& text) {
    auto* radio = new QRadioButton(text, owner);
    radio->setObjectName(name);
    return radio;
}

QFrame* NewFrame(QWidget* owner) {
    auto* frame = new QFrame(owner);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

} // namespace

TfBBatchEdit::TfBBatchEdit(TfMaindb& db, UiServices& ui, QWidget* parent)
    : QDialog(parent), Db(db), Ui(ui), Table(db.MainTable) {
    setObjectName(QStringLiteral("fBBatchEdit"));
    setWindowTitle(QStringLiteral("批量编辑信息"));

    eReceive = NewFrequencyEdit(this, QStringLiteral("eReceive"));
    lbReceive =
        NewBuddyLabel(this, QStringLiteral("lbReceive"), QStringLiteral("起始接收频率(MHz)"), eReceive);
    eSend = NewFrequencyEdit(this, QStringLiteral("eSend"));
    lbSend = NewBuddyLabel(this, QStringLiteral("lbSend"), QStringLiteral("起始发射频率(MHz)"), eSend);
    // The question before a fill overwrites channels in use; "%1" is their number.
    lOverwrite = new QLabel(QStringLiteral("将覆盖 %1 个已有数据的信道，是否继续？"), this);
    lOverwrite->setObjectName(QStringLiteral("lOverwrite"));
    lOverwrite->setVisible(false);
    // Channel spacings in kHz; FillChannels reads them with the C locale and divides by 1000, so
    // 12.5 becomes 0.0125 MHz.
    cbJg = NewList(this, QStringLiteral("cbJg"),
                   {QStringLiteral("25.0"), QStringLiteral("12.5"), QStringLiteral("10.0"),
                    QStringLiteral("6.25"), QStringLiteral("5.00")},
                   0);
    // Numbers, the same in every language.
    SetTag(cbJg, -2);
    lbJg = NewBuddyLabel(this, QStringLiteral("lbJg"), QStringLiteral("频道间隔(KHz)"), cbJg);
    cbQT = new QComboBox(this);
    cbQT->setObjectName(QStringLiteral("cbQT"));
    // Both tone boxes offer the same long tone list.
    SetupToneBox(cbQT, LongToneList());
    lbQT = NewBuddyLabel(this, QStringLiteral("lbQT"), QStringLiteral("QT/DQT解码"), cbQT);
    cbDQT = new QComboBox(this);
    cbDQT->setObjectName(QStringLiteral("cbDQT"));
    SetupToneBox(cbDQT, LongToneList());
    lbDQT = NewBuddyLabel(this, QStringLiteral("lbDQT"), QStringLiteral("QT/DQT编码"), cbDQT);
    cbkz = NewList(this, QStringLiteral("cbkz"), {QStringLiteral("窄带"), QStringLiteral("宽带")}, 1);
    lbkz = NewBuddyLabel(this, QStringLiteral("lbkz"), QStringLiteral("宽带/窄带"), cbkz);
    cbfsgl = NewList(this, QStringLiteral("cbfsgl"), {QStringLiteral("低"), QStringLiteral("高")}, 1);
    lbfsgl = NewBuddyLabel(this, QStringLiteral("lbfsgl"), QStringLiteral("发射功率"), cbfsgl);
    cbKxxl = NewList(this, QStringLiteral("cbKxxl"),
                     {QStringLiteral("无"), QStringLiteral("DTMF"), QStringLiteral("FSK")}, 1);
    lbKxxl = NewBuddyLabel(this, QStringLiteral("lbKxxl"), QStringLiteral("可选信令"), cbKxxl);
    cbPtt = NewList(this, QStringLiteral("cbPtt"), {QStringLiteral("关"), QStringLiteral("开")}, 0);
    lbPtt = NewBuddyLabel(this, QStringLiteral("lbPtt"), QStringLiteral("PTTID"), cbPtt);
    cbfmsd = NewList(this, QStringLiteral("cbfmsd"),
                     {QStringLiteral("关闭"), QStringLiteral("载波"), QStringLiteral("QT/DQT")}, 0);
    lbfmsd = NewBuddyLabel(this, QStringLiteral("lbfmsd"), QStringLiteral("繁忙锁定"), cbfmsd);
    chsmtj = new QCheckBox(QStringLiteral("扫描添加"), this);
    chsmtj->setObjectName(QStringLiteral("chsmtj"));
    chsmtj->setChecked(true);
    // Follows the check box from the start, so that an untouched box writes what it shows.
    cbsmtj = NewList(this, QStringLiteral("cbsmtj"), {QStringLiteral("否"), QStringLiteral("是")}, 1);
    // Hidden: only its index matters, written as the scan-add option of every filled row.
    cbsmtj->setVisible(false);

    pRange = NewFrame(this);
    rall = NewRadio(pRange, QStringLiteral("rall"), QStringLiteral("全部频道(&A)"));
    rall->setChecked(true);
    rOne = NewRadio(pRange, QStringLiteral("rOne"), QStringLiteral("频道(&G)"));
    pPd = new QWidget(pRange);
    pPd->setObjectName(QStringLiteral("pPd"));
    // At least 1, so the spin boxes keep a valid range on an empty table; seTo's maximum is the
    // last channel in all-channels mode.
    const int channels = qMax(1, Table.RowCount());
    seFrom = new QSpinBox(pPd);
    seFrom->setObjectName(QStringLiteral("seFrom"));
    seFrom->setRange(1, channels);
    seTo = new QSpinBox(pPd);
    seTo->setObjectName(QStringLiteral("seTo"));
    seTo->setRange(1, channels);
    lbFrom = NewBuddyLabel(pPd, QStringLiteral("lbFrom"), QStringLiteral("从(&F)"), seFrom);
    lbTo = NewBuddyLabel(pPd, QStringLiteral("lbTo"), QStringLiteral("到(&T)"), seTo);
    pDirection = NewFrame(this);
    rasc = NewRadio(pDirection, QStringLiteral("rasc"), QStringLiteral("递增"));
    rasc->setChecked(true);
    rdesc = NewRadio(pDirection, QStringLiteral("rdesc"), QStringLiteral("递减"));

    btnOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Enter takes a typed value; filling up to 128 channels is left to OK itself.
    btnOk->setAutoDefault(false);
    btnCancel->setAutoDefault(false);

    for (QWidget* w : std::initializer_list<QWidget*>{eReceive, eSend, cbJg, cbQT, cbDQT, cbkz, cbfsgl,
                                                      cbKxxl, cbPtt, cbfmsd})
        w->setFixedWidth(kFieldWidth);
    const Qt::Alignment labelAlign = Qt::AlignRight | Qt::AlignVCenter;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    grid->setColumnMinimumWidth(2, 16);
    // A null cell leaves its grid place empty; column 2 stays free as a 16-pixel gap between the
    // two halves.
    const QList<std::array<QWidget*, 4>> rows = {
        {lbReceive, eReceive, lbSend, eSend}, {lbJg, cbJg, nullptr, nullptr},
        {lbQT, cbQT, lbDQT, cbDQT},           {lbkz, cbkz, lbfsgl, cbfsgl},
        {lbKxxl, cbKxxl, lbPtt, cbPtt},       {lbfmsd, cbfmsd, nullptr, chsmtj}};
    for (int r = 0; r < rows.size(); ++r) {
        const std::array<QWidget*, 4>& row = rows.at(r);
        if (row[0])
            grid->addWidget(row[0], r, 0, labelAlign);
        if (row[1])
            grid->addWidget(row[1], r, 1);
        if (row[2])
            grid->addWidget(row[2], r, 3, labelAlign);
        if (row[3])
            grid->addWidget(row[3], r, 4);
    }
    auto* range = new QHBoxLayout(pPd);
    range->setContentsMargins(0, 0, 0, 0);
    range->addWidget(lbFrom);
    range->addWidget(seFrom);
    range->addSpacing(8);
    range->addWidget(lbTo);
    range->addWidget(seTo);
    seFrom->setFixedWidth(70);
    seTo->setFixedWidth(70);
    auto* rangeRow = new QHBoxLayout(pRange);
    rangeRow->addWidget(rall);
    rangeRow->addSpacing(12);
    rangeRow->addWidget(rOne);
    rangeRow->addWidget(pPd);
    rangeRow->addStretch();
    auto* directionRow = new QHBoxLayout(pDirection);
    directionRow->addWidget(rasc);
    directionRow->addSpacing(12);
    directionRow->addWidget(rdesc);
    directionRow->addStretch();
    auto* modes = new QHBoxLayout;
    modes->addWidget(pRange, 1);
    modes->addWidget(pDirection);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(modes);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // The dialog takes its layout's size and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Two pairs of choices, each exclusive on its own.
    auto* rangeGroup = new QButtonGroup(this);
    rangeGroup->addButton(rall);
    rangeGroup->addButton(rOne);
    auto* directionGroup = new QButtonGroup(this);
    directionGroup->addButton(rasc);
    directionGroup->addButton(rdesc);

    // Tab moves down the fields in the order they read, then through the range and direction
    // choices to the buttons.
    const QList<QWidget*> order = {eReceive, eSend, cbJg,   cbQT,   cbDQT,    cbkz, cbfsgl,
                                   cbKxxl,   cbPtt, cbfmsd, chsmtj, rall,     rOne, seFrom,
                                   seTo,     rasc,  rdesc,  btnOk,  btnCancel};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    // Each start frequency is checked and snapped as soon as its text is committed, not on every
    // key.
    OnTextCommitted(eReceive, [this] { return eReceiveChange(); });
    OnTextCommitted(eSend, [this] { return eSendChange(); });
    for (QComboBox* box : {cbQT, cbDQT}) {
        OnToneCommitted(box, [this, box] { ToneBoxChange(box); });
        OnToneBoxDoubleClick(box, [this, box] { ToneBoxDblClick(box); });
    }
    connect(chsmtj, &QCheckBox::toggled, this, &TfBBatchEdit::chsmtjClick);
    connect(rall, &QRadioButton::toggled, this, &TfBBatchEdit::rallClick);
    connect(btnOk, &QPushButton::clicked, this, &TfBBatchEdit::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfBBatchEdit::btnCancelClick);
    // Disables the From/To pair at the start, since all channels is checked.
    rallClick();
    // The texts to restore when a later entry is rejected.
    ReceiveText = eReceive->text();
    SendText = eSend->text();
}

// Runs through ExecDialog, so a test can script the modal run.
void TfBBatchEdit::Run(TfMaindb& db, UiServices& ui, QWidget* parent) {
    TfBBatchEdit dialog(db, ui, parent);
    ui.ExecDialog(dialog);
}

// Shown makes the translation happen once, on the first show only.
void TfBBatchEdit::showEvent(QShowEvent* event) {
    if (!Shown) {
        Shown = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

void TfBBatchEdit::FormShow() {
    const TALL& state = Db.AppState;
    // Index 0 keeps the built-in texts; any other language is loaded from its file.
    if (state.LanguageIndex > 0)
        TranslateForm(this, state.ProgramDir, state.LanguageName, true);
}

// On a text that does not parse, warns, restores lastText and returns false; otherwise snaps and
// reformats the value and makes it the new lastText.
bool TfBBatchEdit::StartFrequency(QLineEdit* edit, QString& lastText) {
    double v = 0.0;
    if (!ParseFrequencyText(edit->text(), v)) {
        ShowPrompt(Ui.Prompts, Db.Messages.Caution, Db.Messages.ErrRange, Prompter::Information);
        edit->setText(lastText);
        return false;
    }
    lastText = FormatFrequency(SnapFrequency(v));
    edit->setText(lastText);
    return true;
}

bool TfBBatchEdit::eReceiveChange() {
    return StartFrequency(eReceive, ReceiveText);
}

bool TfBBatchEdit::eSendChange() {
    return StartFrequency(eSend, SendText);
}

void TfBBatchEdit::ToneBoxChange(QComboBox* box) {
    CommitToneBox(box, Ui.Prompts, Db.Messages);
}

// An empty result means nothing was picked, and the box is left as it was.
void TfBBatchEdit::ToneBoxDblClick(QComboBox* box) {
    const QString tone = TfToneOption::Pick(Db, Ui, this);
    if (tone.isEmpty())
        return;
    SetToneBoxText(box, tone);
    ToneBoxChange(box);
}

// Returns the table's none text in place of this window's own first item, so a box left at none
// fills rows that read as no tone.
QString TfBBatchEdit::ToneCellText(const QComboBox* box) const {
    const QString text = box->currentText().trimmed();
    // The table's own none text, whatever this window calls it, so that it reads as no tone. The
    // box holds only what the tone rule accepted.
    const QString tone = JudgeTone(text, {box->itemText(0)}).Text;
    return tone.isEmpty() ? Table.NoneText() : tone;
}

void TfBBatchEdit::chsmtjClick() {
    cbsmtj->setCurrentIndex(chsmtj->isChecked() ? 1 : 0);
}

void TfBBatchEdit::rallClick() {
    pPd->setEnabled(rOne->isChecked());
}

// Checks the parse first, then the untyped zero starts; the band test applies only to a chosen
// range.
bool TfBBatchEdit::CheckInput() {
    const TALL& state = Db.AppState;
    const TLanguage& m = Db.Messages;
    double r = 0.0, t = 0.0;
    if (!ParseFrequencyText(eReceive->text(), r) || !ParseFrequencyText(eSend->text(), t)) {
        ShowPrompt(Ui.Prompts, m.Caution, m.ErrRange, Prompter::Information);
        return false;
    }
    const auto refuse = [&](const QLabel* field) {
        ShowPrompt(Ui.Prompts, m.Caution,
                   m.ErrRange + QLatin1Char('\n') + field->text().remove(QLatin1Char('&')),
                   Prompter::Information);
        return false;
    };
    // The fields start at 0.00000: a start nobody typed fills nothing, in either mode.
    if (FrequencyUnits(r) == 0)
        return refuse(lbReceive);
    if (FrequencyUnits(t) == 0)
        return refuse(lbSend);
    // All channels: a start beyond the margin is pulled to the band edge channel by channel.
    if (rall->isChecked())
        return true;
    // A range that runs backwards is refused before any band test.
    if (seFrom->value() > seTo->value()) {
        ShowPrompt(Ui.Prompts, m.Confirmation, m.FChBigT, Prompter::Information);
        return false;
    }
    for (const auto& [start, field] : {std::pair{r, lbReceive}, std::pair{t, lbSend}}) {
        bool outside = false;
        ClampToBand(start, state.BandLow, state.BandHigh, kBandMargin, &outside);
        if (outside)
            return refuse(field);
    }
    return true;
}

// Counts in-use rows from first to last, capped at the table's size; with none in use no question
// is asked, and the question defaults to No.
bool TfBBatchEdit::ConfirmOverwrite() {
    const int first = rOne->isChecked() ? seFrom->value() : 1;
    const int last = rOne->isChecked() ? seTo->value() : seTo->maximum();
    int inUse = 0;
    for (int k = first; k <= last && k <= Table.RowCount(); ++k)
        if (Table.IsChannelInUse(k))
            ++inUse;
    if (inUse == 0)
        return true;
    return ShowPrompt(Ui.Prompts, Db.Messages.Confirmation, lOverwrite->text().arg(inUse),
                      Prompter::YesNoDefaultNo) == Prompter::Yes;
}

// Expects CheckInput to have passed, so both parses succeed here.
void TfBBatchEdit::FillChannels() {
    TALL& state = Db.AppState;
    const int first = rOne->isChecked() ? seFrom->value() : 1;
    const int last = rOne->isChecked() ? seTo->value() : seTo->maximum();
    double r = 0.0, t = 0.0;
    ParseFrequencyText(eReceive->text(), r);
    ParseFrequencyText(eSend->text(), t);
    // A 25.0 choice gives 0.025 MHz per channel; descending makes it -0.025.
    double spacing = QLocale::c().toDouble(cbJg->currentText()) / 1000.0;
    if (rdesc->isChecked())
        spacing = -spacing;
    const QString rxTone = ToneCellText(cbQT);
    const QString txTone = ToneCellText(cbDQT);
    const QList<QPair<QComboBox*, int>> options = {{cbfsgl, Col::Power},   {cbkz, Col::Bandwidth},
                                                   {cbsmtj, Col::ScanAdd}, {cbKxxl, Col::OptSignal},
                                                   {cbPtt, Col::PttId},    {cbfmsd, Col::BusyLock}};

    // The channels whose start had to be pulled into the band, listed to the user at the end.
    QList<int> moved;
    for (int k = first; k <= last && k <= Table.RowCount(); ++k) {
        bool rxMoved = false, txMoved = false;
        // The value ClampToBand returns replaces the running frequency, so the next channel steps
        // on from it.
        r = ClampToBand(r, state.BandLow, state.BandHigh, kBandMargin, &rxMoved);
        t = ClampToBand(t, state.BandLow, state.BandHigh, kBandMargin, &txMoved);
        if (rxMoved || txMoved)
            moved.append(k);
        // Only the written texts are snapped; the running values keep the exact spacing.
        Table.SetText(k, Col::RxFrequency, FormatFrequency(SnapFrequency(r)));
        Table.SetText(k, Col::TxFrequency, FormatFrequency(SnapFrequency(t)));
        Table.SetText(k, Col::RxTone, rxTone);
        Table.SetText(k, Col::TxTone, txTone);
        Table.SetCode(k, Col::RxTone, QStringLiteral("0"));
        Table.SetCode(k, Col::TxTone, QStringLiteral("0"));
        for (const auto& [box, column] : options)
            Table.SetOption(k, column, box->currentIndex());
        Table.SetCode(k, Col::ChannelNo, QStringLiteral("1"));
        // Marks the codeplug changed once any row is written.
        state.Modified = true;
        r += spacing;
        t += spacing;
        Table.SetReadOnly(k, Col::TxFrequency, false);
    }
    // Clears the send frequency's read-only mark on every row, including rows outside the filled
    // range.
    for (int k = 1; k <= Table.RowCount(); ++k)
        Table.SetReadOnly(k, Col::TxFrequency, false);
    // The message names the allowed span, band edges widened by the margin, and the runs of moved
    // channels.
    if (!moved.isEmpty())
        ShowPrompt(Ui.Prompts, Db.Messages.Caution,
                   Db.Messages.BatchMoved.arg(FormatFrequency(state.BandLow - kBandMargin),
                                              FormatFrequency(state.BandHigh + kBandMargin),
                                              ChannelRunsText(Db.Messages, moved)),
                   Prompter::Information);
}

void TfBBatchEdit::btnOkClick() {
    // OK by its shortcut leaves the focus where it was: take what is still being typed.
    if (!CommitText(eReceive, [this] { return eReceiveChange(); }) ||
        !CommitText(eSend, [this] { return eSendChange(); }))
        return;
    // A tone commit does not stop OK; CommitToneBox deals with a rejected tone itself.
    for (QComboBox* box : {cbQT, cbDQT})
        CommitText(box->lineEdit(), [this, box] {
            ToneBoxChange(box);
            return true;
        });
    // CheckInput comes first so that no overwrite question is asked for input that would be
    // refused.
    if (CheckInput() && ConfirmOverwrite())
        FillChannels();
}

// Closes with a rejected result; the table is left untouched.
void TfBBatchEdit::btnCancelClick() {
    reject();
}
