/*
 * Small widget helpers: the WCAG contrast ratio between two colours, a "tag" stored as a dynamic
 * property, a label that never gets narrower than a designed width, and factories for named
 * labels, lists, buddy captions and an OK/Cancel button row.
 */
#include "Controls.h"

#include <QColor>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVariant>

#include <cmath>

namespace {

// The relative luminance of WCAG, for telling how well two colours stand apart.
double Luminance(const QColor& c) {
    // Each sRGB channel is linearised, linear up to 0.03928 and a 2.4 power curve above it, then
    // weighted; the weights sum to 1, so white gives 1 and black gives 0.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    // max and min make the argument order irrelevant, and the 0.05 keeps the denominator above
    // zero: black against black gives 0.05 / 0.05 = 1.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

int TagOf(const QObject* object) {
    // A null object, or one without the property, reads as 0, the same as no tag.
    return object ? object->property("tag").toInt() : 0;
}

void SetTag(QObject* object, int tag) {
    object->setProperty("tag", tag);
}

void TStaticText::SetDesignedWidth(int width) {
    designedWidth = width;
    // updateGeometry makes layouts ask for the new size hints.
    updateGeometry();
}

QSize TStaticText::sizeHint() const {
    const QSize hint = QLabel::sizeHint();
    return {qMax(hint.width(), designedWidth), hint.height()};
}

QSize TStaticText::minimumSizeHint() const {
    const QSize hint = QLabel::minimumSizeHint();
    return {qMax(hint.width(), designedWidth), hint.height()};
}

QLabel* NewNamedLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QComboBox* NewNamedList(QWidget* parent, const char* name, const QStringList& items, int tag) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->addItems(items);
    // A tag of 0 is not stored, which still reads back as 0.
    if (tag)
        SetTag(combo, tag);
    return combo;
}

QLabel* NewBuddyLabel(QWidget* owner, const QString& name, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text, owner);
    label->setObjectName(name);
    label->setBuddy(buddy);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QHBoxLayout* NewOkCancelRow(QWidget* owner, QPushButton*& ok, QPushButton*& cancel, bool okIsDefault) {
    // The & in each caption marks the button's keyboard accelerator.
    ok = new QPushButton(QStringLiteral("确定(&O)"), owner);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(okIsDefault);
    ok->setAutoDefault(okIsDefault);
    cancel = new QPushButton(QStringLiteral("取消(&C)"), owner);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // The row is created without a parent; the caller must add it to a layout. The stretch pushes
    // both buttons to the right.
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}
