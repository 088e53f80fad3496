// Saved games from the menu: the file dialogs, the header check and the messages after saving
// and loading. A failed save is told and never reported as saved; a damaged file is refused.

#include "app/trismain.h"

#include "app/texts.h"
#include "model/saved_game.h"
#include "platform/core/message.h"
#include "ui/glass.h"

#include <QFileDialog>
#include <QLocale>

namespace zorblet {

namespace {

// "All files|*.*|ZORBLET files|*.zsg" as Qt's "All files (*.*)", "ZORBLET files (*.zsg)".
QStringList QtFilters(const QString &pairs)
{
    const QStringList parts = pairs.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
    return filters;
}

QString OpenQtFileDialog(QWidget *parent, const TFileDialogRequest &request)
{
    QFileDialog dialog(parent, request.Title);
    dialog.setAcceptMode(request.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.Filters);
    if (request.SelectedFilter < request.Filters.size())
        dialog.selectNameFilter(request.Filters[request.SelectedFilter]);
    dialog.setDefaultSuffix(request.DefaultSuffix);
    // Replacing an existing file is asked about first, as the platform's dialogs do.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString TfrmMain::RunFileDialog(bool save, int titleNumber, int filterNumber)
{
    TFileDialogRequest request;
    request.Save = save;
    request.Title = Text(titleNumber);
    request.Filters = QtFilters(Text(filterNumber));
    request.SelectedFilter = 1;
    request.DefaultSuffix = QStringLiteral("zsg");
    if (m_options.RunFileDialog)
        return m_options.RunFileDialog(request);
    return OpenQtFileDialog(this, request);
}

std::vector<TGameGlass *> TfrmMain::GameGlasses(int count) const
{
    std::vector<TGameGlass *> glasses;
    for (int i = 0; i < count && i < static_cast<int>(Players.size()); ++i)
        glasses.push_back(Players[static_cast<std::size_t>(i)].Glass.get());
    return glasses;
}

void TfrmMain::btnSaveClick()
{
    if (GameStage != gmActive)
        return;
    const QString previous = GameFileName;
    if (GameFileName.isEmpty()) {
        const QString chosen = RunFileDialog(true, 87, 86);
        if (chosen.isEmpty())
            return;
        GameFileName = chosen;
    }
    try {
        WriteGameFile(GameFileName.toStdString(), FileVersion, GameGlasses(PlayerCount));
    } catch (const EStreamError &error) {
        // The earlier file, if any, is still there; the next save asks again.
        const QString failed = GameFileName;
        GameFileName = previous;
        ShowMessageBox((Text(txtGameNotSaved) + failed + "\n" + error.what()).toStdString(),
                       Text(1).toStdString(),
                       MessageButtons::Ok,
                       MessageIcon::Error);
        return;
    }
    ShowMessageBox((Text(85) + GameFileName).toStdString(), Text(1).toStdString());
}

void TfrmMain::btnLoadClick()
{
    const QString chosen = RunFileDialog(false, 97, 96);
    if (chosen.isEmpty()) {
        ClearLatestMarks();
        return;
    }
    TGameFileResult result;
    try {
        result = ReadGameFile(chosen.toStdString(), FileVersion, GameGlasses(MaxPlayers));
    } catch (const EReadError &error) {
        // The glasses were cleared: there is no game to continue any more.
        GameStage = gmNone;
        GameFileName.clear();
        ShowMessageBox((Text(txtGameDamaged) + chosen + "\n" + error.what()).toStdString(),
                       Text(92).toStdString(),
                       MessageButtons::Ok,
                       MessageIcon::Error);
        return;
    } catch (const EStreamError &error) {
        ShowMessageBox(error.what(), Text(92).toStdString(), MessageButtons::Ok, MessageIcon::Error);
        return;
    }
    if (!result.VersionAccepted) {
        // The refused file does not become the game's file.
        const QString version = QLocale().toString(result.Version / 100.0, 'g', 15);
        ShowMessageBox((Text(90) + version + Text(91)).toStdString(), Text(92).toStdString());
        return;
    }
    GameFileName = chosen;
    PlayerCount = result.PlayerCount;
    NamePlayers();
    GameStage = gmActive;
    ShowMessageBox((Text(95) + GameFileName).toStdString(), Text(1).toStdString());
    ClearLatestMarks();
}

} // namespace zorblet
