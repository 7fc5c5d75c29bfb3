/*
 * Edits the VFO settings held in Db.FunctionSettings: receive frequency, step, receive and
 * transmit tones, offset direction and offset. Run builds the dialog and runs it modally. On first
 * show, PrepareForm translates it and LoadFromRecord fills the controls, passing each frequency
 * through ReceiveRule or OffsetRule. A typed frequency is committed through TypedValue and the
 * same rule; RxText and OffsetText keep the last accepted text so that a bad entry can be put
 * back. OK commits whatever is still being typed, SaveToRecord writes the controls back, and Run
 * marks the data modified only when the user edited something and the settings really differ.
 */
#include "FreqModel.h"

#include "EditHelpers.h"
#include "ToneOption.h"
#include "app/FormTexts.h"
#include "app/Maindb.h"
#include "core/Prompt.h"
#include "core/ToneLists.h"
#include "core/Values.h"
#include "ui/Controls.h"
#include "ui/TranslateForm.h"
#include "ui/UiServices.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The radio's largest transmit offset.
constexpr double kMaxOffset = 69.995;

// Both frequency fields share this setup: right-aligned text of at most 12 characters, with key
// presses filtered through IsFrequencyKey.
QLineEdit* NewFrequencyEdit(QWidget* owner, const QString& name) {
    auto* edit = new QLineEdit(owner);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignRight);
    edit->setMaxLength(12);
    InstallKeyFilter(edit, IsFrequencyKey);
    return edit;
}

} // namespace

TfFreqModel::TfFreqModel(TfMaindb& db, UiServices& ui, QWidget* parent) : QDialog(parent), Db(db), Ui(ui) {
    setObjectName(QStringLiteral("fFreqModel"));
    setWindowTitle(QStringLiteral("频率模式"));

    gbRx = new QGroupBox(QStringLiteral("接收频率"), this);
    gbRx->setObjectName(QStringLiteral("gbRx"));
    cxRx = NewFrequencyEdit(gbRx, QStringLiteral("cxRx"));
    Label1 = NewBuddyLabel(gbRx, QStringLiteral("Label1"), QStringLiteral("接收频率(MHz)"), cxRx);
    cbbjpl = new QComboBox(gbRx);
    cbbjpl->setObjectName(QStringLiteral("cbbjpl"));
    cbbjpl->addItems(VfoStepList().Items);
    Label2 = NewBuddyLabel(gbRx, QStringLiteral("Label2"), QStringLiteral("步进频率"), cbbjpl);
    cbjsyyp = new QComboBox(gbRx);
    cbjsyyp->setObjectName(QStringLiteral("cbjsyyp"));
    SetupToneBox(cbjsyyp, ShortToneList());
    Label3 = NewBuddyLabel(gbRx, QStringLiteral("Label3"), QStringLiteral("接收亚音频"), cbjsyyp);

    gbTx = new QGroupBox(QStringLiteral("发射频率"), this);
    gbTx->setObjectName(QStringLiteral("gbTx"));
    cbfsyyp = new QComboBox(gbTx);
    cbfsyyp->setObjectName(QStringLiteral("cbfsyyp"));
    SetupToneBox(cbfsyyp, ShortToneList());
    Label5 = NewBuddyLabel(gbTx, QStringLiteral("Label5"), QStringLiteral("发射亚音频"), cbfsyyp);
    cbwcfx = new QComboBox(gbTx);
    cbwcfx->setObjectName(QStringLiteral("cbwcfx"));
    cbwcfx->addItems({QStringLiteral("同频"), QStringLiteral("+(高于接收)"), QStringLiteral("-(低于接收)")});
    Label6 = NewBuddyLabel(gbTx, QStringLiteral("Label6"), QStringLiteral("位差方向"), cbwcfx);
    cxWcpl = NewFrequencyEdit(gbTx, QStringLiteral("cxWcpl"));
    Label7 = NewBuddyLabel(gbTx, QStringLiteral("Label7"), QStringLiteral("位差频率(MHz)"), cxWcpl);

    btnOk = new QPushButton(QStringLiteral("确定(&O)"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // Enter presses OK. Because no button is auto-default, moving the focus onto Cancel does not
    // make Cancel the button that Enter presses.
    btnOk->setDefault(true);
    btnOk->setAutoDefault(false);
    btnCancel = new QPushButton(QStringLiteral("取消(&C)"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);

    // Labels go right-aligned in column 0 and controls in column 1, each control at a fixed 130
    // pixels, so the receive and transmit groups line up with each other.
    auto place = [](QGroupBox* group, const QList<QPair<QLabel*, QWidget*>>& rows) {
        auto* grid = new QGridLayout(group);
        grid->setHorizontalSpacing(10);
        grid->setVerticalSpacing(8);
        for (int i = 0; i < rows.size(); ++i) {
            grid->addWidget(rows.at(i).first, i, 0, Qt::AlignRight | Qt::AlignVCenter);
            grid->addWidget(rows.at(i).second, i, 1);
            rows.at(i).second->setFixedWidth(130);
        }
    };
    place(gbRx, {{Label1, cxRx}, {Label2, cbbjpl}, {Label3, cbjsyyp}});
    place(gbTx, {{Label5, cbfsyyp}, {Label6, cbwcfx}, {Label7, cxWcpl}});
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbRx);
    layout->addWidget(gbTx);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    // The dialog takes the size of its layout and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    OnTextCommitted(cxRx, [this] { return cxRxChange(); });
    OnTextCommitted(cxWcpl, [this] { return cxWcplChange(); });
    // Switching to simplex disables the offset field and zeroes it; see cbwcfxChange.
    connect(cbwcfx, &QComboBox::currentIndexChanged, this, &TfFreqModel::cbwcfxChange);
    for (QComboBox* box : {cbjsyyp, cbfsyyp}) {
        OnToneCommitted(box, [this, box] { ToneBoxChange(box); });
        OnToneBoxDoubleClick(box, [this, box] { ToneBoxDblClick(box); });
    }
    // What the user touched: OK stores the values as the rules show them (a reset 0 as the band's
    // edge), which alone is no edit of the user's.
    for (QLineEdit* edit : {cxRx, cxWcpl, cbjsyyp->lineEdit(), cbfsyyp->lineEdit()})
        connect(edit, &QLineEdit::textEdited, this, [this] { Edited = true; });
    // activated fires only on a user's choice, not when LoadFromRecord sets the index, so loading
    // alone never sets Edited.
    for (QComboBox* box : {cbbjpl, cbwcfx, cbjsyyp, cbfsyyp})
        connect(box, &QComboBox::activated, this, [this] { Edited = true; });
    connect(btnOk, &QPushButton::clicked, this, &TfFreqModel::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfFreqModel::btnCancelClick);
}

// The settings are copied before the dialog runs, so they can be compared afterwards. A dialog
// that was accepted but left unchanged, or changed only by the rules, does not mark the data
// modified.
bool TfFreqModel::Run(TfMaindb& db, UiServices& ui, QWidget* parent) {
    TfFreqModel dialog(db, ui, parent);
    const TFun before = db.FunctionSettings;
    const bool accepted = ui.ExecDialog(dialog) == QDialog::Accepted;
    // A changed setting is unsaved data like a changed channel: the save question must cover it.
    if (accepted && dialog.Edited && !(db.FunctionSettings == before))
        db.AppState.Modified = true;
    return accepted;
}

// The Shown guard makes translation and loading happen only on the first show; a later show keeps
// what is on screen.
void TfFreqModel::showEvent(QShowEvent* event) {
    if (!Shown) {
        Shown = true;
        PrepareForm();
    }
    QDialog::showEvent(event);
}

void TfFreqModel::PrepareForm() {
    const TALL& state = Db.AppState;
    if (state.LanguageIndex > 0)
        TranslateForm(this, state.ProgramDir, state.LanguageName, true);
    LoadFromRecord();
}

// Any other value is clamped to BandLow..BandHigh through ClampToBand with kBandMargin. The zero
// test is made on FrequencyUnits, so only a value of zero units counts as a reset.
double TfFreqModel::ReceiveRule(double mhz) const {
    const TALL& state = Db.AppState;
    // 0 is what a reset leaves: the radio starts on the band's lower edge.
    if (FrequencyUnits(mhz) == 0)
        return state.BandLow;
    return ClampToBand(mhz, state.BandLow, state.BandHigh, kBandMargin);
}

// Bounds an offset to 0..kMaxOffset, comparing in FrequencyUnits rather than as doubles. For
// example, 75.0 gives 69.995, -1.0 gives 0.0, and 5.0 stays 5.0.
double TfFreqModel::OffsetRule(double mhz) {
    const qint64 units = FrequencyUnits(mhz);
    if (units > FrequencyUnits(kMaxOffset))
        return kMaxOffset;
    if (units <= 0)
        return 0.0;
    return mhz;
}

void TfFreqModel::LoadFromRecord() {
    const TFun& f = Db.FunctionSettings;
    // RxText is what TypedValue restores when a later entry cannot be parsed.
    RxText = FormatFrequency(ReceiveRule(f.VfoRxFreq));
    cxRx->setText(RxText);
    // A stored step outside the list shows as no selection. SaveToRecord then skips index -1, so
    // the stored value survives OK untouched.
    cbbjpl->setCurrentIndex(f.VfoStep >= 0 && f.VfoStep < cbbjpl->count() ? f.VfoStep : -1);
    // An empty stored tone is shown as the box's first item; SaveToRecord maps that item back to
    // an empty string.
    SetToneBoxText(cbjsyyp, f.VfoRxTone.isEmpty() ? cbjsyyp->itemText(0) : f.VfoRxTone);
    SetToneBoxText(cbfsyyp, f.VfoTxTone.isEmpty() ? cbfsyyp->itemText(0) : f.VfoTxTone);
    OffsetText = FormatFrequency(OffsetRule(f.VfoOffset));
    cxWcpl->setText(OffsetText);
    cbwcfx->setCurrentIndex(f.OffsetDirection >= 0 && f.OffsetDirection < cbwcfx->count() ? f.OffsetDirection
                                                                                          : -1);
    // Called directly because setCurrentIndex emits no signal when the index does not change
    // (already 0 for simplex). This keeps the offset field's enabled state and its zeroing in step
    // with the loaded direction.
    cbwcfxChange();
}

// Writes the controls back into FunctionSettings. A field whose text does not parse, or a box with
// no selection, leaves its stored value as it was.
void TfFreqModel::SaveToRecord() {
    TFun& f = Db.FunctionSettings;
    double rx = 0.0, offset = 0.0;
    if (ParseFrequencyText(cxRx->text(), rx))
        f.VfoRxFreq = rx;
    if (cbbjpl->currentIndex() >= 0)
        f.VfoStep = cbbjpl->currentIndex();
    f.VfoRxTone = cbjsyyp->currentText() == cbjsyyp->itemText(0) ? QString() : cbjsyyp->currentText();
    f.VfoTxTone = cbfsyyp->currentText() == cbfsyyp->itemText(0) ? QString() : cbfsyyp->currentText();
    if (cbwcfx->currentIndex() >= 0)
        f.OffsetDirection = cbwcfx->currentIndex();
    if (ParseFrequencyText(cxWcpl->text(), offset))
        f.VfoOffset = offset;
}

// Empty text counts as 0, which ReceiveRule turns into BandLow and OffsetRule into 0. Text that
// does not parse raises the range message, restores lastText, and returns false so that the caller
// stops.
bool TfFreqModel::TypedValue(QLineEdit* edit, const QString& lastText, double& mhz) {
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) {
        mhz = 0.0;
        return true;
    }
    if (ParseFrequencyText(text, mhz))
        return true;
    ShowPrompt(Ui.Prompts, Db.Messages.Caution, Db.Messages.ErrRange, Prompter::Information);
    edit->setText(lastText);
    return false;
}

// On success the field shows the normalized value, and that value becomes the new RxText.
bool TfFreqModel::cxRxChange() {
    double v = 0.0;
    if (!TypedValue(cxRx, RxText, v))
        return false;
    // No message and no channel raster here: the radio tunes this frequency in its own steps.
    RxText = FormatFrequency(ReceiveRule(v));
    cxRx->setText(RxText);
    return true;
}

bool TfFreqModel::cxWcplChange() {
    double v = 0.0;
    if (!TypedValue(cxWcpl, OffsetText, v))
        return false;
    OffsetText = FormatFrequency(OffsetRule(v));
    cxWcpl->setText(OffsetText);
    return true;
}

// The directions other than index 0 keep the typed offset and enable the field again.
void TfFreqModel::cbwcfxChange() {
    // A simplex channel has no offset.
    const bool simplex = cbwcfx->currentIndex() == 0;
    cxWcpl->setEnabled(!simplex);
    if (simplex) {
        OffsetText = FormatFrequency(0.0);
        cxWcpl->setText(OffsetText);
    }
}

void TfFreqModel::ToneBoxChange(QComboBox* box) {
    CommitToneBox(box, Ui.Prompts, Db.Messages);
}

// Edited is set even if the tone picker is closed without a choice. An empty result leaves the box
// as it was.
void TfFreqModel::ToneBoxDblClick(QComboBox* box) {
    Edited = true;
    const QString tone = TfToneOption::Pick(Db, Ui, this);
    if (tone.isEmpty())
        return;
    SetToneBoxText(box, tone);
    ToneBoxChange(box);
}

// If either frequency commit fails, the dialog stays open with the restored text and nothing is
// saved.
void TfFreqModel::btnOkClick() {
    // OK by its shortcut leaves the focus where it was, so a value still being typed is taken here.
    if (!CommitText(cxRx, [this] { return cxRxChange(); }) ||
        !CommitText(cxWcpl, [this] { return cxWcplChange(); }))
        return;
    // These lambdas always return true, so the tone boxes never keep OK from going on to
    // SaveToRecord.
    for (QComboBox* box : {cbjsyyp, cbfsyyp})
        CommitText(box->lineEdit(), [this, box] {
            ToneBoxChange(box);
            return true;
        });
    SaveToRecord();
    accept();
}

void TfFreqModel::btnCancelClick() {
    reject();
}
