// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/settings_control.h"

#include "app/file_problem.h"
#include "app/language.h"
#include "app/language_control.h"
#include "app/texts.h"
#include "model/figure_sequence.h"
#include "model/play_session.h"
#include "platform/core/message.h"
#include "platform/core/settings.h"
#include "platform/qt/quit_request.h"
#include "ui/settings/computer_page.h"
#include "ui/settings/gamepad_page.h"
#include "ui/settings/keys_page.h"
#include "ui/settings/language_page.h"
#include "ui/settings/settings_dialog.h"
#include "ui/settings/sound_page.h"
#include "ui/settings/view_page.h"
#include "ui/settings/zoom_settings_page.h"
#include "ui/zoom.h"

#include <QCheckBox>

#include <utility>
#include <vector>

namespace zorblet {

namespace {

// Carries settings between the store, the dialog's pages and one callback. Load sends the stored
// values to OnApply at start; Show fills the pages from InForce, runs the dialog and, once it is
// accepted, sends what the pages hold to the same OnApply. A problem with the settings' file is
// taken from the store once, either as a detail for the dialog's own message or for the message
// box of TellProblem. The owner binds the callbacks it needs, and each is tested before it is
// called.
constexpr TSettingsDialogTexts DialogTexts{
    .Caption = txtSettings,
    .Ok = txtSettingsOk,
    .Cancel = txtSettingsCancel,
    .Defaults = txtSettingsDefaults,
    .NotStored = txtSettingsNotStored,
    .NotStoredCaption = txtError,
    .CannotKeep = txtSettingsCannotKeep,
};

constexpr TKeysPageTexts KeysTexts{
    .Title = txtKeysTitle,
    .Player1 = txtKeysPlayer1,
    .Player2 = txtKeysPlayer2,
    .FirstCommand = txtHelpLeft,
    .FirstDelay = txtKeysFirstDelay,
    .RepeatPeriod = txtKeysRepeatPeriod,
    .Hint = txtKeysHint,
    .Waiting = txtKeysWaiting,
    .Space = txtKeySpace,
    .Reserved = txtKeyReserved,
    .Refused = txtKeyRefused,
    .InUse = txtKeyInUse,
    .Unknown = txtKeyUnknown,
    .NoKey = txtKeyMissing,
    .FirstArrow = txtKeyLeftArrow,
};

constexpr TViewPageTexts ViewTexts{
    .Title = txtViewTitle,
    .Ghost = txtViewGhost,
    .Tiles = txtViewTiles,
    .Standard = txtViewStandard,
    .ColourBlind = txtViewColourBlind,
};

constexpr TSoundPageTexts SoundTexts{
    .Title = txtSoundPage,
    .Volume = txtSoundVolume,
    .Mute = txtSoundMute,
};

constexpr TZoomPageTexts ZoomTexts{
    .Title = txtZoomPageTitle,
    .Caption = txtZoomCaption,
    .Fit = txtZoomFit,
    .FullScreenNote = txtZoomFullScreenNote,
    .LargestNote = txtZoomLargest,
};

} // namespace

TSettingsControl::TSettingsControl(TSettingsStore &store,
                                   TLanguageControl &language,
                                   TPlaySession &session,
                                   QWidget &parent)
    : m_store(store)
    , m_language(language)
    , m_session(session)
    , m_parent(parent)
{}

void TSettingsControl::Show()
{
    // Comes before InForce is read further down, so the pages show the state as OnOpen leaves it.
    if (OnOpen)
        OnOpen();
    TdlgSettings dialog(m_store, DialogTexts, &m_parent);
    // The dialog's own message of settings not written tells the file's problem too.
    dialog.NotStoredDetail = [this] { return TakeProblemDetail(); };
    // These pointers are used again after the dialog has closed, when the accepted values are read
    // from the pages, so the dialog has to live until the end of Show.
    auto *keys = new TKeysPage(KeysTexts);
    auto *view = new TViewPage(ViewTexts);
    auto *sound = new TSoundPage(SoundTexts);
    auto *zoom = new TZoomSettingsPage(ZoomTexts);
    const TTextSource text = [this](int number) { return m_language.Text(number); };
    dialog.Translate(text);
    dialog.AddPage(keys);
    dialog.AddPage(view);
    dialog.AddPage(sound);
    auto *computer = new TComputerPage;
    dialog.AddPage(computer);
    dialog.AddPage(zoom);
    if (LargestZoomPercent)
        zoom->SetLargestZoom(LargestZoomPercent());
    auto *pads = new TGamepadPage;
    dialog.AddPage(pads);
    std::vector<TLanguageChoice> languages;
    for (const TLanguageEntry &entry : TableLanguages())
        languages.push_back({entry.base, entry.name});
    auto *language = new TLanguagePage(std::move(languages), m_language.FirstStartBase());
    dialog.AddPage(language);
    // The language in force, also one taken from the desktop or chosen by a flag.
    language->Show(m_language.Base());
    // What applies now rather than what the store keeps, which lags behind what changed
    // outside the dialog (M, say) or was refused: OK without a change changes nothing.
    if (InForce) {
        // Taken once, so that the pages show one consistent set. Its LanguageBase is not used
        // here, as the language page was filled from m_language above.
        const TChosenSettings now = InForce();
        keys->Show(now.Bindings, now.Repeats);
        view->Show(now.View);
        sound->Show(now.Sound.Volume, now.Sound.Muted);
        zoom->Show(now.Zoom.ZoomPercent, now.Zoom.Fit);
        pads->SetAssignment(now.Pads);
    }
    OpenOverWindow(dialog);
    // A RunDialog that stands in for exec must return QDialog::Accepted for the choices to be
    // applied; any other result counts as cancelled.
    const int result = RunDialog ? RunDialog(dialog) : dialog.exec();
    // Stands before the test of the result, so that a cancelled dialog ends the wait that OnOpen
    // began too. After an accepted one the new settings reach OnApply only when OnClose has
    // returned.
    if (OnClose)
        OnClose();
    if (result != QDialog::Accepted)
        return;
    // Says nothing when the dialog has already taken the problem through NotStoredDetail, and
    // leaves it in the store while a game is running.
    TellProblem();
    // From the pages rather than the store, which may have refused them: they apply to this
    // run whatever happens to the file.
    if (OnApply)
        OnApply({keys->Table().Bindings(),
                 keys->Repeats(),
                 view->Settings(),
                 sound->Settings(),
                 {zoom->ZoomPercent(), zoom->Fit()},
                 pads->Assignment(),
                 computer->chkSameFigures->isChecked(),
                 language->Chosen()},
                TSettingsMoment::Accepted);
}

void TSettingsControl::Load()
{
    // The values stand in the order of the fields of TChosenSettings. LanguageBase is left out and
    // stays 0, which means that no language was chosen.
    const TChosenSettings stored{LoadBindings(m_store),
                                 LoadKeyRepeats(m_store),
                                 LoadViewSettings(m_store),
                                 LoadSoundSettings(m_store),
                                 LoadZoomSettings(m_store),
                                 TPadAssignment::Load(m_store),
                                 ReadSameFigures(m_store)};
    if (OnApply)
        OnApply(stored, TSettingsMoment::Start);
}

QString TSettingsControl::TakeProblemDetail()
{
    // Taking the problem marks it as told, so a later TellProblem does not repeat it. Without one
    // the detail is an empty text.
    const std::optional<TSettingsProblem> problem = m_store.TakeUntoldProblem();
    if (!problem)
        return {};
    return QString::fromStdString(problem->FileName) + u'\n'
           + FileProblemText(problem->Error, m_language.Base());
}

void TSettingsControl::TellProblem(bool closing)
{
    // Tested before the problem is taken: taking it first would lose it, as the store does not
    // give it again. With a game running, the call goes on only when closing is set or the program
    // was asked to quit.
    if (m_session.AnyRunning() && !closing && !QuitRequested())
        return;
    const std::optional<TSettingsProblem> problem = m_store.TakeUntoldProblem();
    if (!problem)
        return;
    const QString fileName = QString::fromStdString(problem->FileName);
    const auto text = [this](int number) { return m_language.Text(number); };
    QString message;
    // Holds for the two cases where the file is left alone; a failed write changes it to Error.
    MessageIcon icon = MessageIcon::Warning;
    // A new kind of problem needs a case here, or the box opens with an empty text.
    switch (problem->What) {
    case TSettingsProblem::NotRegular:
        // The text and the file name are joined with nothing between them, so a space or line
        // break has to be part of the text. No reason from the system is added, as the kind of
        // file is itself the problem.
        message = text(txtSettingsFileNotRegular) + fileName + u'\n'
                  + text(txtSettingsFileLeftAlone);
        break;
    case TSettingsProblem::Unreadable:
        message = text(txtSettingsFileUnreadable) + fileName + u'\n'
                  + FileProblemText(problem->Error, m_language.Base()) + u'\n'
                  + text(txtSettingsFileLeftAlone);
        break;
    case TSettingsProblem::NotWritten:
        // Three parts: the file, why the write failed on a line of its own, and then the closing
        // text on another.
        message = text(txtSettingsFileNotWritten) + fileName + u'\n'
                  + FileProblemText(problem->Error, m_language.Base()) + u'\n'
                  + text(txtSettingsFileWrittenLater);
        icon = MessageIcon::Error;
        break;
    }
    ShowMessageBox(message.toStdString(),
                   text(txtProductName).toStdString(),
                   MessageButtons::Ok,
                   icon);
}

} // namespace zorblet
