#pragma once

// Tone texts as a user types or pastes them, and what the one tone rule makes of them. The grid,
// the paste and the CSV tests run the same rows through their own paths.

#include <QList>
#include <QString>
#include <QTest>

struct ToneText {
    const char* Name;
    const char* Text;
    enum Verdict { Accepted, Limited, Refused } Result;
    const char* Stored; // the normalised tone; empty for no tone and for a refusal
};

inline const QList<ToneText>& ToneTexts() {
    static const QList<ToneText> rows = {
        {"a listed CTCSS tone", "88.5", ToneText::Accepted, "88.5"},
        {"a whole number gets one decimal", "100", ToneText::Accepted, "100.0"},
        {"off the list, low", "63.3", ToneText::Accepted, "63.3"},
        {"off the list, high", "216.0", ToneText::Accepted, "216.0"},
        {"two decimals rounded", "88.53", ToneText::Accepted, "88.5"},
        {"the lowest tone", "30.0", ToneText::Accepted, "30.0"},
        {"the highest tone", "290", ToneText::Accepted, "290.0"},
        {"below 30 limited", "12", ToneText::Limited, "30.0"},
        {"above 290 limited", "300", ToneText::Limited, "290.0"},
        {"DCS normal", "D023N", ToneText::Accepted, "D023N"},
        {"DCS inverted", "D754I", ToneText::Accepted, "D754I"},
        {"DCS off the list", "D525N", ToneText::Accepted, "D525N"},
        {"DCS lower-case suffix kept", "D023i", ToneText::Accepted, "D023i"},
        {"a word", "hello", ToneText::Refused, ""},
        {"letters", "xyz", ToneText::Refused, ""},
        {"DCS of two digits", "D12", ToneText::Refused, ""},
        {"lower-case d, four digits", "d9999", ToneText::Refused, ""},
        {"8 is not octal", "D018N", ToneText::Refused, ""},
        {"another suffix", "D023X", ToneText::Refused, ""},
        {"a digit then a letter", "8x", ToneText::Refused, ""},
        {"two points", "1.2.3", ToneText::Refused, ""},
    };
    return rows;
}

// One data row per tone text: columns "text", "verdict" (ToneText::Verdict) and "stored".
inline void AddToneTextRows() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QString>("stored");
    for (const ToneText& row : ToneTexts())
        QTest::newRow(row.Name) << QString::fromUtf8(row.Text) << int(row.Result)
                                << QString::fromUtf8(row.Stored);
}
