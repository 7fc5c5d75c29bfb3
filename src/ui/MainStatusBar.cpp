/*
 * Builds a status bar of five fixed-width, sunken panels and runs a one-second timer that writes
 * the date into panel 1 and the time into panel 2. The window sets panel 3 through SetPortText and
 * panel 4 through SetNote, and Refresh empties panels 0 and 4. StopClock halts the timer, but
 * ShowClock still works when called directly.
 */
#include "MainStatusBar.h"

#include "Controls.h"

#include <QDateTime>
#include <QTimer>

#include <iterator>

namespace {

// These are the designed widths by panel index. The static_assert in the constructor keeps their
// count equal to kPanelCount.
constexpr int kPanelWidths[] = {50, 80, 120, 180, 200};
constexpr int kClockInterval = 1000; // ms
// Panel 0 has no name and is only ever cleared. LastPanel is 4, the last index of the five panels.
enum Panel { DatePanel = 1, TimePanel = 2, PortPanel = 3, LastPanel = 4 };

} // namespace

TMainStatusBar::TMainStatusBar(QWidget* parent) : QStatusBar(parent) {
    static_assert(std::size(kPanelWidths) == kPanelCount);
    setObjectName(QStringLiteral("MainBar"));
    setSizeGripEnabled(true);
    for (int i = 0; i < kPanelCount; ++i) {
        TStaticText* panel = panels[i] = new TStaticText(this);
        panel->setObjectName(QStringLiteral("MainBarPanel%1").arg(i));
        // The designed widths hold the date and time at the standard font; a larger font widens them.
        panel->SetDesignedWidth(kPanelWidths[i]);
        panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        addWidget(panel);
    }
    // The timer is a child of the bar, so it stops and goes with it. It first fires one interval
    // after start, which is why Refresh calls ShowClock directly to fill the panels at once.
    clock = new QTimer(this);
    clock->setObjectName(QStringLiteral("Timer"));
    clock->setInterval(kClockInterval);
    connect(clock, &QTimer::timeout, this, &TMainStatusBar::ShowClock);
    clock->start();
}

void TMainStatusBar::Refresh() {
    panels[0]->clear();
    ShowClock();
    // The tooltip is cleared with the text, so no tooltip from an earlier note outlives it.
    panels[LastPanel]->clear();
    panels[LastPanel]->setToolTip(QString());
}

void TMainStatusBar::ShowClock() {
    const QDateTime now = QDateTime::currentDateTime();
    panels[DatePanel]->setText(now.toString(QStringLiteral("yyyy/MM/dd")));
    panels[TimePanel]->setText(now.toString(QStringLiteral("HH:mm:ss")));
}

void TMainStatusBar::StopClock() {
    clock->stop();
}

void TMainStatusBar::SetPortText(const QString& text) {
    panels[PortPanel]->setText(text);
}

void TMainStatusBar::SetNote(const QString& text, const QString& tip) {
    panels[LastPanel]->setText(text);
    panels[LastPanel]->setToolTip(tip);
}

QString TMainStatusBar::Note() const {
    return panels[LastPanel]->text();
}
