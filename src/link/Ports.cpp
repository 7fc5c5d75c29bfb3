/*
 * Lists the serial ports that can be opened right now, ordered so that runs of digits compare by
 * numeric value. ListComPorts takes its candidates from the system's port enumeration or, when
 * V35_PORTS is set, from that variable alone. It keeps only the names it can open read-write
 * (closing each again at once), sorts them with NaturalLess and appends them to the caller's list.
 */
#include "Ports.h"

#include <QDir>
#include <QSerialPort>
#include <QSerialPortInfo>

#include <algorithm>

bool NaturalLess(const QString& a, const QString& b) {
    int i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // A run of digits on both sides is compared as a number: in "COM2" against "COM10", 2 < 10
        // decides, whatever the text order.
        if (a[i].isDigit() && b[j].isDigit()) {
            int ei = i, ej = j;
            while (ei < a.size() && a[ei].isDigit())
                ++ei;
            while (ej < b.size() && b[ej].isDigit())
                ++ej;
            const QString na = a.mid(i, ei - i), nb = b.mid(j, ej - j);
            const qulonglong va = na.toULongLong(), vb = nb.toULongLong();
            if (va != vb)
                return va < vb;
            // Equal values such as "02" and "2" count as equal, and the comparison continues after
            // each run.
            i = ei;
            j = ej;
            continue;
        }
        if (a[i] != b[j])
            return a[i] < b[j];
        ++i;
        ++j;
    }
    // All compared characters matched, so the string with fewer characters left comes first: "COM"
    // before "COM1". Two equal strings give false.
    return a.size() - i < b.size() - j;
}

void ListComPorts(QStringList* list) {
    if (!list)
        return;
    QStringList candidates;
    if (qEnvironmentVariableIsSet("V35_PORTS")) {
        candidates = qEnvironmentVariable("V35_PORTS").split(QDir::listSeparator(), Qt::SkipEmptyParts);
        candidates.removeDuplicates();
    } else {
        for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
#ifdef Q_OS_WIN
            candidates.append(info.portName());
#else
            // Outside Windows, the full device path such as /dev/ttyUSB0 is what the port is
            // opened by later.
            candidates.append(info.systemLocation());
#endif
    }
    QStringList names;
    for (const QString& name : std::as_const(candidates)) {
        // Only ports that can be opened now: absent ones and those in use by another program are left out.
        QSerialPort port;
        port.setPortName(name);
        if (port.open(QIODevice::ReadWrite)) {
            port.close();
            names.append(name);
        }
    }
    std::sort(names.begin(), names.end(), NaturalLess);
    // The sorted names go after whatever the list already held; existing entries are not sorted in
    // with them.
    list->append(names);
}
