#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Frequencies are doubles in MHz; every rounding goes through whole units of 10 Hz.
qint64 FrequencyUnits(double mhz);

// "460.05000": five decimals, point as separator whatever the locale.
QString FormatFrequency(double mhz);

// Decimal number of the trimmed text (point as separator); false when it is not a number.
bool ParseFrequencyText(const QString& text, double& mhz);

// Snaps down onto the 5 kHz grid (whole kilohertz) or the 6.25 kHz grid (anything else).
double SnapFrequency(double mhz);

// How far outside its band a channel frequency may lie (the grid takes it as typed; beyond, it
// becomes the band's edge).
constexpr double kChannelBandMargin = 10.0;

// " 27.0 -  72.0MHz" -> 27.0, 72.0. False (low and high untouched) when the text has no such form.
bool ParseBandText(const QString& text, double& low, double& high);

// The tone rule, one for every editor and file. A tone is no tone (the empty text or one of the
// none texts of the languages), a CTCSS value (a number limited to 30.0 - 290.0, one decimal) or a DCS
// code "D" + three octal digits + N or I (either case, kept as written). Anything else is refused.
struct ToneJudgement {
    enum Verdict { Accepted, Limited, Refused };
    Verdict Result = Refused;
    // The tone to store: empty for no tone (and for a refusal).
    QString Text;
    bool IsRefused() const { return Result == Refused; }
    bool IsLimited() const { return Result == Limited; }
};

// What a tone field of the radio holds is kept as it is when it comes from a file or the radio
// (Stored): a .dat file, or the program's own JSON and CSV, may carry a value such as 0.0, 950.0 or
// D089N that nobody could type, and it must load and export again unchanged.
enum class ToneSource { Typed, Stored };

constexpr double kLowestTone = 30.0;
constexpr double kHighestTone = 290.0;

ToneJudgement JudgeTone(const QString& text, const QStringList& noneTexts = {},
                        ToneSource source = ToneSource::Typed);

// The text form of the rule for a tone that must come out as some tone: a refused text gives
// "254.1" (it began with a digit) or "D777N".
QString NormalizeToneText(const QString& text);

bool TestBit(quint8 b, int n);
QString BitTextToDecimal(const QString& text);
QString ReverseText(const QString& text);
