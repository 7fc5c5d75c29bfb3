/*
 * Lists every program window for the translation checks as rows pairing a language-file section
 * name, a flag saying whether its drop-down lists get translated texts, and a factory that builds
 * the window from a UiFixture's database and ui objects. Callers such as the text printer walk the
 * list in order, call each factory, and read the window through the returned owning pointer. Each
 * call builds a fresh list, and each factory builds a fresh, unparented window.
 */
#pragma once

// Every window of the program, built for the translation checks: its section in the language
// files and whether the translator gives it its drop-down lists. A new window adds its row here.

#include "UiFixture.h"
#include "ui/dialogs/BBatchEdit.h"
#include "ui/dialogs/BInfoEdit.h"
#include "ui/dialogs/BackupList.h"
#include "ui/dialogs/EmbeddedMessage.h"
#include "ui/dialogs/FleetWrite.h"
#include "ui/dialogs/FreqModel.h"
#include "ui/dialogs/FrmAbout.h"
#include "ui/dialogs/FunSet.h"
#include "ui/dialogs/Model.h"
#include "ui/dialogs/ReadRadio.h"
#include "ui/dialogs/SetLanguage.h"
#include "ui/dialogs/SetPort.h"
#include "ui/dialogs/TestFrequency.h"
#include "ui/dialogs/ToneOption.h"
#include "ui/dialogs/WriteRadio.h"

#include <QWidget>

#include <functional>
#include <memory>

// One row of the window list.
struct ProgramWindow {
    // Section name of the window in the language files, and the header under which its texts are
    // printed.
    const char* Section;
    bool TranslateLists;
    // Returns an owning pointer, so the window stays alive only as long as the caller keeps that
    // pointer.
    std::function<std::unique_ptr<QWidget>(UiFixture&)> Create;
};

inline QList<ProgramWindow> ProgramWindows() {
    return {
        {"fMainFrm", true,
         [](UiFixture& f) { return std::unique_ptr<QWidget>(std::make_unique<TfMainFrm>(*f.Db, *f.Ui)); }},
        {"fModel", false,
         [](UiFixture& f) { return std::unique_ptr<QWidget>(std::make_unique<TfModel>(*f.Db)); }},
        {"fSetPort", true,
         [](UiFixture& f) { return std::unique_ptr<QWidget>(std::make_unique<TfSetPort>(*f.Db, *f.Ui)); }},
        {"fSetLanguage", false,
         [](UiFixture& f) { return std::unique_ptr<QWidget>(std::make_unique<TfSetLanguage>(*f.Db)); }},
        {"fToneOption", false,
         [](UiFixture& f) { return std::unique_ptr<QWidget>(std::make_unique<TfToneOption>(*f.Db)); }},
        {"fBInfoEdit", true,
         [](UiFixture& f) { return std::unique_ptr<QWidget>(std::make_unique<TfBInfoEdit>(*f.Db, *f.Ui)); }},
        {"fBBatchEdit", true,
         [](UiFixture& f) { return std::unique_ptr<QWidget>(std::make_unique<TfBBatchEdit>(*f.Db, *f.Ui)); }},
        {"fFunSet", true,
         [](UiFixture& f) { return std::unique_ptr<QWidget>(std::make_unique<TfFunSet>(*f.Db)); }},
        {"fFreqModel", true,
         [](UiFixture& f) { return std::unique_ptr<QWidget>(std::make_unique<TfFreqModel>(*f.Db, *f.Ui)); }},
        {"fEmbeddedMessage", true,
         [](UiFixture& f) { return std::unique_ptr<QWidget>(std::make_unique<TfEmbeddedMessage>(*f.Db)); }},
        {"fTestFrequency", true,
         [](UiFixture& f) {
             return std::unique_ptr<QWidget>(std::make_unique<TfTestFrequency>(*f.Db, *f.Ui));
         }},
        {"fFrmAbout", false,
         [](UiFixture& f) { return std::unique_ptr<QWidget>(std::make_unique<TfFrmAbout>(*f.Db)); }},
        {"fReadRadio", true,
         [](UiFixture& f) { return std::unique_ptr<QWidget>(std::make_unique<TfReadRadio>(*f.Db, *f.Ui)); }},
        {"fWriteRadio", true,
         [](UiFixture& f) { return std::unique_ptr<QWidget>(std::make_unique<TfWriteRadio>(*f.Db, *f.Ui)); }},
        {"fBackupList", true,
         [](UiFixture& f) {
             // Unlike the other windows, the backup list takes a path string instead of the Ui
             // object, and a fixed path is passed.
             return std::unique_ptr<QWidget>(
                 std::make_unique<TfBackupList>(*f.Db, QStringLiteral("/nonexistent")));
         }},
        {"fFleetWrite", true,
         [](UiFixture& f) { return std::unique_ptr<QWidget>(std::make_unique<TfFleetWrite>(*f.Db, *f.Ui)); }},
    };
}
