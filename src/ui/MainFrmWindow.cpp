// The main window's place on the screen and its port at start-up.
#include "ChannelGrid.h"
#include "ChannelModel.h"
#include "MainFrm.h"
#include "UiServices.h"
#include "VirtualRadioPort.h"
#include "app/Maindb.h"
#include "core/SystemSettings.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QScreen>

namespace {

// What the desktop adds around the window: the title bar above, thin borders on the sides.
constexpr QSize kFrameAllowance(16, 48);
constexpr int kMaxColumnWidth = 2000;

} // namespace

QRect FirstStartGeometry(QSize wanted, const QRect& available) {
    const QSize room = available.size() - kFrameAllowance;
    const QSize size = wanted.boundedTo(room).expandedTo(QSize(200, 150));
    QRect r(QPoint(), size);
    r.moveCenter(available.center());
    // A title bar above the screen's top edge could not be reached to move the window.
    r.moveTop(std::max(r.top(), available.top() + kFrameAllowance.height() - kFrameAllowance.width() / 2));
    return r;
}

void TfMainFrm::RefreshPortList() {
    TALL& state = Db.AppState;
    QStringList ports;
    Ui.ListPorts(&ports);
    portList->clear();
    portList->addItems(ports);
    // Only the built-in default, which names no port the user chose, and the virtual radio of demo
    // mode, which does not come back without it, give way to a listed port. A saved port that is not
    // there now (a typed path, an unplugged cable) is kept for its return.
    const bool replaceable = IsDefaultPortName(state.PortName) || state.PortName == VirtualRadioPortName();
    if (replaceable && !ports.isEmpty() && !ports.contains(state.PortName))
        state.PortName = ports.constFirst();
}

bool TfMainFrm::PortIsAbsent() const {
    const QString& name = Db.AppState.PortName;
    if (name.isEmpty() || portList->findText(name, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0)
        return false;
    // A port typed by its path (a pseudo-terminal, an adapter the system does not list) is there
    // while its device is.
    return !(name.startsWith(QLatin1Char('/')) && QFileInfo::exists(name));
}

void TfMainFrm::RestoreWindowLayout() {
    const TALL& state = Db.AppState;
    const QStringList widths = state.ColumnWidths.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Widths of another column layout (another version, an edited file) are no use.
    if (widths.size() == channelModel->columnCount()) {
        QList<int> values;
        for (const QString& w : widths) {
            bool ok = false;
            const int v = w.trimmed().toInt(&ok);
            if (!ok || v < 1 || v > kMaxColumnWidth)
                break;
            values.append(v);
        }
        if (values.size() == widths.size())
            for (int c = 0; c < values.size(); ++c)
                grid->setColumnWidth(c, values[c]);
    }
    if (!state.WindowGeometry.isEmpty() &&
        restoreGeometry(QByteArray::fromBase64(state.WindowGeometry.toLatin1())))
        return;
    const QScreen* where = screen();
    if (!where)
        return;
    // As many rows as the screen can show: the window grows to the rows the radio has.
    const int rows = channelModel->rowCount();
    const int rowsHeight = grid->verticalHeader()->defaultSectionSize() * rows;
    const int chrome = height() - grid->viewport()->height();
    const QSize wanted(width(), std::max(height(), chrome + rowsHeight + grid->horizontalHeader()->height()));
    setGeometry(FirstStartGeometry(wanted, where->availableGeometry()));
}

void TfMainFrm::RememberWindowLayout() {
    TALL& state = Db.AppState;
    state.WindowGeometry = QString::fromLatin1(saveGeometry().toBase64());
    QStringList widths;
    // The user's own widths, not what the columns share of a wide window: those would become
    // minimums that keep the next window from being narrower.
    for (int c = 0; c < channelModel->columnCount(); ++c)
        widths.append(
            QString::number(grid->ColumnMinimum(c) > 0 ? grid->ColumnMinimum(c) : grid->columnWidth(c)));
    state.ColumnWidths = widths.join(QLatin1Char(','));
}
