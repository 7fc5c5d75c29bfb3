#pragma once

#include "Codeplug.h"

#include "core/MacType.h"

#include <QByteArray>
#include <QString>

// The readable, diffable form of a codeplug (format "v35-codeplug", version 1): the model's
// identity, the band text, the date the file was saved, the channels in use (one line each), every
// function setting by its field name and the two message lines.

// A codeplug's JSON form is some 60 KB at most; input far beyond that is not one.
constexpr qint64 kMaxCodeplugJsonBytes = 4 * 1024 * 1024;

// The band text of an id the band table holds; empty for any other id.
QString KnownBandText(const TFrqList& bands, int id);

// savedText: the date of the .dat header ("2026-12-09 15:24"); empty gives null.
QByteArray CodeplugToJson(const Codeplug& plug, const TFrqList& bands, const QString& savedText);

// The words of the refusals, %1.. as each shows; English unless the program gives its language's.
// The keys they name are the JSON keys, in no language.
struct JsonTexts {
    QString KeyWhy = QStringLiteral("key \"%1\": %2");
    QString KeyValueWhy = QStringLiteral("key \"%1\": %2 %3");
    QString NotKey = QStringLiteral("is not a key of this format");
    QString NotWhole = QStringLiteral("is not a whole number");
    QString Outside = QStringLiteral("is outside %1-%2");
    QString NotBool = QStringLiteral("is not true or false");
    QString NotText = QStringLiteral("is not a text");
    QString NotFrequency = QStringLiteral("is not a frequency in MHz");
    QString Negative = QStringLiteral("is negative");
    QString NotBelow1000 = QStringLiteral("is not below 1000 MHz");
    QString NotTone = QStringLiteral("is not a tone (such as \"67.0\", \"D023N\" or \"D023I\")");
    QString NotFreqMode = QStringLiteral("cannot be stored in the frequency-mode block");
    QString NotFourDigits = QStringLiteral("is not up to four digits");
    QString NotSixChars = QStringLiteral("is not up to six characters the radio can store");
    QString NotObject = QStringLiteral("is not an object");
    QString Missing = QStringLiteral("is missing");
    QString Twice = QStringLiteral("is given twice");
    QString NotJson = QStringLiteral("not JSON at byte %1: %2");
    QString NotJsonObject = QStringLiteral("the JSON text is not an object");
    QString IsNot = QStringLiteral("is not %1");
    QString NotModel = QStringLiteral("is not a model of the catalogue");
    QString NoModel = QStringLiteral("the catalogue holds no model");
    QString NotBand = QStringLiteral("is not a band of the band table");
    QString NotList = QStringLiteral("is not a list");
    QString TooLong = QStringLiteral("is longer than %1 characters");
    QString BadChar = QStringLiteral("holds a character the radio cannot store");
};

// Reads the JSON form. Refuses, naming the key and the value, an unknown key, a channel number
// outside the model's channels or given twice, a list index outside its list, a tone that is not
// in the tone notation, a frequency that is not a number, is negative or is not below 1000 MHz, a
// model or band text not in the tables, a message line over 32 characters, and a function setting
// that does not fit where the radio stores it. Missing function settings take their defaults, a
// missing band is the model's default band, a null band gives band id 0. `out` is only written on
// success.
bool CodeplugFromJson(const QByteArray& json, const TMacList& catalogue, const TFrqList& bands, Codeplug& out,
                      QString* error, const JsonTexts& texts = JsonTexts());
