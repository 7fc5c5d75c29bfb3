#pragma once

#include <QString>

// Qt's own texts (the file, print, page set-up and preview dialogs, the standard buttons) in the
// language of the program's language file: `locale` is its "Locale" key ("zh_CN"). English, or a
// locale Qt has no catalogue for, leaves Qt's built-in English. True when a catalogue is installed.
bool ApplyQtTranslations(const QString& locale);
