#pragma once

#include <QStringList>

// Appends the serial ports that can be opened now, in ascending (natural) order; nothing happens
// when no list is given. The candidates are the ports the system enumerates, or, when the
// environment variable V35_PORTS is set, the ports it names instead (separated like PATH): the
// system does not enumerate pseudo-terminals and virtual serial ports, and a fleet station may
// want only its own cables listed.
void ListComPorts(QStringList* list);

// "COM2" before "COM10", "/dev/ttyUSB2" before "/dev/ttyUSB10".
bool NaturalLess(const QString& a, const QString& b);
