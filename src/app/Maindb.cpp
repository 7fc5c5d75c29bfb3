/*
 * Builds the program's single instances at start-up: band and model tables, reset radio settings,
 * and the settings file's fields copied into AppState, then the message catalogue of that
 * language. Later calls select the first model, switch to the start language, or write the
 * settings back.
 */
#include "Maindb.h"

#include "core/SystemSettings.h"

#include <QDir>

TfMaindb::TfMaindb(const QString& programDir) {
    // An installed program finds its files under share/v35 beside its bin directory.
    AppState.ProgramDir = ProgramDataDir(programDir);
    RegisterBands(BandList);
    RegisterModels(Catalogue);
    ResetRadioSettings(FunctionSettings, EmbeddedMessage);

    const SystemSettings s = LoadSystemSettings(AppState.ProgramDir);
    AppState.PortName = s.PortName;
    AppState.LanguageIndex = s.LanguageIndex;
    AppState.HelpPrefix = s.HelpPrefix;
    AppState.PicIndex = s.PicIndex;
    AppState.LanguageName = s.LanguageName;
    AppState.LanguagePicked = s.LanguagePicked;
    AppState.WindowGeometry = s.WindowGeometry;
    AppState.ColumnWidths = s.ColumnWidths;
    LanguageList = s.LanguageList;

    // ReloadMessages reads ProgramDir and LanguageName, so it must run after the settings have
    // been copied.
    ReloadMessages();
    AppState.TextsUpdating = false;
}

void TfMaindb::SelectDefaultModel() {
    // A null entry 0 skips the band, but the channel table is still reset to
    // AppState.ChannelCount.
    TMacType* m = Catalogue.GetModel(0);
    SelectModel(AppState, m);
    if (m)
        ApplyBandName(AppState, m->DefaultBand);
    MainTable.ResetChannelTable(AppState.ChannelCount);
}

void TfMaindb::ReloadMessages() {
    LoadMessageCatalogue(Messages, AppState.AppTitle, AppState.ProgramDir, AppState.LanguageName);
}

void TfMaindb::UseStartLanguage(const QString& locale) {
    const LanguageChoice choice =
        StartLanguage(LoadSystemSettings(AppState.ProgramDir), AppState.ProgramDir, locale);
    AppState.LanguageIndex = choice.Index;
    AppState.LanguageName = choice.Name;
    ReloadMessages();
}

bool TfMaindb::SaveSettings(QString* error) const {
    // Starting from the file's current contents keeps the fields not set here, such as
    // LanguageList and HelpPrefix, as they are.
    SystemSettings s = LoadSystemSettings(AppState.ProgramDir);
    s.PortName = AppState.PortName;
    // A language the locale chose is not stored: the next start follows the locale again.
    if (AppState.LanguagePicked) {
        s.LanguageIndex = AppState.LanguageIndex;
        s.LanguagePicked = true;
    }
    s.PicIndex = AppState.PicIndex;
    s.WindowGeometry = AppState.WindowGeometry;
    s.ColumnWidths = AppState.ColumnWidths;
    return SaveSystemSettings(AppState.ProgramDir, s, error);
}
