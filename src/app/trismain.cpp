// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's construction and destruction: its controls as designed, start-up in its
// order, and the hall of fame read at the start and written at the end.

#include "app/trismain.h"

#include "app/choice_group.h"
#include "app/gamepad_control.h"
#include "app/hall_of_fame_screen.h"
#include "app/hall_of_fame_store.h"
#include "app/help_control.h"
#include "app/keyboard_input.h"
#include "app/language_control.h"
#include "app/name_question.h"
#include "app/settings_control.h"
#include "app/sound_control.h"
#include "app/texts.h"
#include "app/window_gamepads.h"
#include "app/window_pictures.h"
#include "app/window_zoom.h"
#include "model/records.h"
#include "platform/core/message.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/sound_player.h"
#include "platform/core/start_trace.h"
#include "platform/qt/guarded_application.h"
#include "ui/Intro.h"
#include "ui/Wall.h"
#include "ui/counter_label.h"
#include "ui/design.h"
#include "ui/glass.h"
#include "ui/image.h"
#include "ui/paint_box.h"
#include "ui/radio_group.h"
#include "ui/zoom.h"

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>

#include <algorithm>
#include <ctime>

namespace zorblet {

namespace {

// The captions of a player panel start here and are this wide.
constexpr int CaptionsLeft = 184;
constexpr int CaptionWidth = 112;
// Where the counters under them end: the captions' right edge, a small margin inside the
// panel's edge.
constexpr int CountersRightEdge = CaptionsLeft + CaptionWidth;

// A caption of a player panel. Its size is fixed, wide enough for the text in either language:
// a label does not grow when the language changes its text.
QLabel *MakeCaption(QWidget *parent, const char *name, QPoint at, int tag, const char *text)
{
    const QRect geometry(at, QSize(CaptionWidth, 16));
    return MakeLabel(parent, name, geometry, tag, QString::fromUtf8(text));
}

} // namespace

TfrmMain::TfrmMain()
    : TfrmMain(TMainWindowOptions{})
{}

TfrmMain::TfrmMain(TMainWindowOptions options)
    : m_options(std::move(options))
{
    setObjectName(QStringLiteral("frmMain"));
    setProperty("Tag", 1);
    setWindowTitle(QStringLiteral("ЗОРБЛЕТ"));
    setFont(DesignFont("Arial", 11));
    ConnectZoom();

    // The splash comes first; the window's own pictures and controls are built while it shows
    // (BuildWindow), so that the player sees something as soon as Qt can show a window.
    FormCreate();
    ConstructionSteps();
    // A window kept from the last run comes back where it was, as large as it was drawn.
    RunGuarded(QStringLiteral("restoring the window's place"), [this] { m_zoom->RestorePlace(); });
    // In the language just read, or the default one when the file could not be read.
    m_settings->TellProblem();
}

void TfrmMain::BuildWindow()
{
    if (pnlWallPaper)
        return;
    setWindowIcon(TWindowPictures::WindowIcon());
    m_pictures = std::make_unique<TWindowPictures>();

    BuildControls();
    m_pictures->ShowIn(*pnlWallPaper, imgGameOver, *imgPause);
    ApplyLanguage();
    TraceStart("main window built");
}

TfrmMain::~TfrmMain()
{
    if (m_hallOfFame)
        m_hallOfFame->Save();
    // The glasses go before the controls they draw into, and leave the session first.
    for (std::size_t i = 0; i < m_players.size(); ++i) {
        m_session.SetGlass(static_cast<int>(i), nullptr);
        m_players[i].Glass.reset();
    }
    m_keyboard.reset();
}

void TfrmMain::BuildControls()
{
    pnlWallPaper = MakeControl<TWallpaper>(this, "pnlWallPaper", rect());
    pnlWallPaper->SetBevelOuter(bvNone);
    KeepGeometry(*pnlWallPaper); // always the whole client area

    for (int i = 1; i >= 0; --i) {
        const QByteArray name = "pnlGameOver" + QByteArray::number(i + 1);
        auto *panel = MakeControl<TWallpaper>(this, name.constData(), QRect(0, 0, 217, 93));
        panel->SetBevelOuter(bvNone);
        panel->hide();
        const QByteArray imageName = "imgGameOver" + QByteArray::number(i + 1);
        auto *image = MakeControl<TImage>(panel, imageName.constData(), QRect(0, 0, 217, 93));
        image->setCursor(Qt::PointingHandCursor);
        pnlGameOver[static_cast<std::size_t>(i)] = panel;
        imgGameOver[static_cast<std::size_t>(i)] = image;
    }

    // The pause picture with a line under it that says how to go on.
    pnlPause = MakeControl<TWallpaper>(this, "pnlPause", QRect(0, 0, 165, 58));
    pnlPause->SetBevelOuter(bvNone);
    pnlPause->hide();
    imgPause = MakeControl<TImage>(pnlPause, "imgPause", QRect(0, 0, 165, 40));
    lblPauseHint = MakeControl<QLabel>(pnlPause,
                                       "lblPauseHint",
                                       QRect(0, 40, 165, 18),
                                       txtPauseHint);
    lblPauseHint->setText(QStringLiteral("P — продолжить"));
    lblPauseHint->setAlignment(Qt::AlignCenter);
    lblPauseHint->setFont(DesignFont("Arial", 13, true));

    for (int i = 0; i < MaxPlayers; ++i)
        BuildPlayerPanel(i);

    pnlHighScores = MakeControl<TWallpaper>(this, "pnlHighScores", QRect(0, 0, 465, 385));
    pnlHighScores->hide();

    BuildMenu();
    // The panel's contents wait until it is first shown (THallOfFameScreen): most runs never
    // open the hall of fame before a game, and the list, its header and its menu are the dearest
    // controls of the window.
    QObject::connect(btnHallOfFame, &QPushButton::clicked, this, [this] { btnHallOfFameClick(); });
}

void TfrmMain::BuildPlayerPanel(int index)
{
    const QByteArray n = QByteArray::number(index + 1);
    const bool first = index == 0;
    auto *panel = MakeControl<TWallpaper>(this,
                                          ("pnlPlayer" + n).constData(),
                                          QRect(0, 0, 305, 425));
    panel->hide();
    MakeBevel(panel, first ? "Bevel2" : "Bevel1", QRect(13, 13, 164, 398));
    auto *glassBox = MakeControl<TPaintBox>(panel,
                                            ("pbxDrawing" + n).constData(),
                                            QRect(14, 14, 162, 396));
    MakeBevel(panel, first ? "Bevel3" : "Bevel4", QRect(191, 39, 90, 90));
    auto *nextBox = MakeControl<TPaintBox>(panel,
                                           ("pbxNext" + n).constData(),
                                           QRect(192, 40, 88, 88));
    glassBox->OnPaint = [this](TPaintBox *sender) { PaintBoxesPaint(sender); };
    nextBox->OnPaint = [this](TPaintBox *sender) { NextBoxesPaint(sender); };

    MakeCaption(panel, first ? "Label7" : "Label8", {184, 16}, 60, "Следующая");
    MakeCaption(panel, first ? "Label2" : "Label11", {184, 144}, 61, "Очки");
    MakeCaption(panel, first ? "Label3" : "Label13", {184, 192}, 62, "Линии");
    MakeCaption(panel, first ? "Label4" : "Label15", {184, 240}, 63, "Фигуры");
    MakeCaption(panel, first ? "Label5" : "Label6", {184, 288}, 64, "Задержка");
    MakeCaption(panel, first ? "Label10" : "Label12", {184, 336}, 65, "Время");
    // The counters sit where they were designed, each widened to the right up to the captions'
    // right edge, so that a large value keeps the designed font as long as it can.
    const QFont valueFont = DesignFont("Courier New", 23, true);
    const auto value = [&](const char *prefix, QRect geometry, const char *text) {
        auto *label = MakeControl<TCounterLabel>(panel,
                                                 (QByteArray(prefix) + n).constData(),
                                                 geometry);
        label->setText(QString::fromLatin1(text));
        label->SetDesignFont(valueFont);
        label->resize(CountersRightEdge - geometry.left(), geometry.height());
        return label;
    };

    TPlayer &player = m_players[static_cast<std::size_t>(index)];
    player.Panel = panel;
    player.GameOverPanel = pnlGameOver[static_cast<std::size_t>(index)];
    player.GlassBox = glassBox;
    player.NextBox = nextBox;
    player.ScoreLabel = value("lblScore", QRect(192, 160, 98, 27), "0000000");
    player.LinesLabel = value("lblLines", QRect(192, 208, 56, 27), "0000");
    player.FigsLabel = value("lblFigs", QRect(192, 256, 56, 27), "0000");
    player.DelayLabel = value("lblDelay", QRect(192, 304, 56, 27), "0000");
    player.TimeLabel = value("lblTime", QRect(192, 352, 56, 27), "0000");
    pnlPlayer[static_cast<std::size_t>(index)] = panel;
}

void TfrmMain::BuildMenu()
{
    pnlMenu = MakeControl<TWallpaper>(this, "pnlMenu", QRect(0, 0, 385, 401));
    pnlMenu->SetBevelInner(bvLowered);
    pnlMenu->SetBevelWidth(3);

    Label1 = MakeControl<QLabel>(pnlMenu, "Label1", QRect(8, 44, 369, 73), 20);
    Label1->setText(QStringLiteral("Меню"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(DesignFont("Times New Roman", 64));
    SetTextColour(Label1, TitleColour);

    // The two small buttons at the top, then the column of big ones.
    const QFont small = font();
    const QFont big = DesignFont("Times New Roman", 27);
    struct TMenuButton
    {
        QPushButton *TfrmMain::*Button;
        const char *Name;
        QRect Geometry;
        int Tag;
        const char *Text;
        const QFont *Font;
    };
    const TMenuButton buttons[] = {
        {&TfrmMain::btnHallOfFame, "btnHallOfFame", {16, 16, 113, 25}, 27, "Таблица игроков", &small},
        {&TfrmMain::btnSettings, "btnSettings", {148, 16, 113, 25}, 200, "Настройки", &small},
        {&TfrmMain::btnAbout, "btnAbout", {280, 16, 91, 25}, 28, "О программе...", &small},
        {&TfrmMain::btnOnePlayer, "btnOnePlayer", {15, 136, 219, 37}, 21, "Один игрок", &big},
        {&TfrmMain::btnTwoPlayers, "btnTwoPlayers", {15, 178, 219, 37}, 22, "Два игрока", &big},
        {&TfrmMain::btnContinueGame,
         "btnContinueGame",
         {15, 219, 219, 37},
         23,
         "Продолжить игру",
         &big},
        {&TfrmMain::btnSave, "btnSave", {15, 261, 219, 37}, 24, "Сохранить", &big},
        {&TfrmMain::btnLoad, "btnLoad", {15, 302, 219, 37}, 25, "Прочитать", &big},
        {&TfrmMain::btnExit, "btnExit", {15, 344, 219, 37}, 26, "Выход", &big},
    };
    for (const TMenuButton &b : buttons) {
        QPushButton *button = MakeButton(pnlMenu,
                                         b.Name,
                                         b.Geometry,
                                         b.Tag,
                                         QString::fromUtf8(b.Text));
        button->setFont(*b.Font);
        this->*b.Button = button;
    }

    // Between the two choice groups, level with "Two players", whose game it changes.
    chkComputer = MakeControl<QCheckBox>(pnlMenu,
                                         "chkComputer",
                                         QRect(248, 203, 132, 19),
                                         txtAgainstComputer);
    chkComputer->setText(QStringLiteral("Против компьютера"));

    radType = MakeChoiceGroup(pnlMenu, "radType", QRect(248, 136, 121, 65), TChoice::GameType);
    radLevel = MakeChoiceGroup(pnlMenu, "radLevel", QRect(248, 224, 121, 89), TChoice::GameLevel);
    radType->OnClick = [this](TRadioGroup *) { radTypeClick(); };
    radLevel->OnClick = [this](TRadioGroup *) { radLevelClick(); };

    imgRus = MakeControl<TImage>(pnlMenu, "imgRus", QRect(336, 336, 32, 20), 1);
    imgEnglish = MakeControl<TImage>(pnlMenu, "imgEnglish", QRect(336, 360, 32, 20), 2);
    imgRus->SetPicture(m_pictures->RussianFlag());
    imgEnglish->SetPicture(m_pictures->EnglishFlag());
    imgRus->setToolTip(QStringLiteral("Русский язык"));
    imgEnglish->setToolTip(QStringLiteral("Switch to English"));
    for (TImage *flag : {imgRus, imgEnglish}) {
        flag->setCursor(Qt::PointingHandCursor);
        flag->SetStretch(true);
        flag->OnClick = [this](TImage *sender) { imgLanguageClick(sender); };
    }
    // The help beside the flags, in their look; its hint follows the language (ApplyLanguage).
    imgHelp = MakeControl<TImage>(pnlMenu, "imgHelp", QRect(296, 348, 32, 20), txtHelpHint);
    imgHelp->SetPicture(m_pictures->HelpMark());
    imgHelp->setCursor(Qt::PointingHandCursor);
    imgHelp->SetStretch(true);
    imgHelp->OnClick = [this](TImage *) { m_help->ShowHelp(); };
    // F1 at the menu; while a game is shown the key reaches the help through KeyCommand.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), pnlMenu);
    help->setContext(Qt::WindowShortcut);
    help->setAutoRepeat(false);
    QObject::connect(help, &QShortcut::activated, this, [this] { m_help->ShowHelp(); });

    QWidget::setTabOrder(btnOnePlayer, btnTwoPlayers);
    QWidget::setTabOrder(btnTwoPlayers, btnContinueGame);
    QWidget::setTabOrder(btnContinueGame, btnSave);
    QWidget::setTabOrder(btnSave, btnLoad);
    QWidget::setTabOrder(btnLoad, btnExit);
    QWidget::setTabOrder(btnExit, radType);
    QWidget::setTabOrder(radType, radLevel);
    QWidget::setTabOrder(radLevel, btnHallOfFame);
    QWidget::setTabOrder(btnTwoPlayers, chkComputer);
    ConnectSettings();

    QObject::connect(btnAbout, &QPushButton::clicked, this, [this] { m_help->ShowAbout(); });
    QObject::connect(btnExit, &QPushButton::clicked, this, [this] { btnExitClick(); });
    // The rest of the menu is bound once the players and the key list exist (ConnectPlay).
    // Continue is the window's cancel button: Escape clicks it while the menu is shown and the
    // keys are not bound to the game.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), pnlMenu);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, this, [this] {
        if (pnlMenu->isVisible())
            btnContinueGame->click();
    });
}

void TfrmMain::FormCreate()
{
    // Each step that reads what the player's files and settings hold runs guarded: what they
    // hold can make it fail, never end the start, and the game starts with what was read.
    m_language = std::make_unique<TLanguageControl>(SettingsStore());
    RunGuarded(QStringLiteral("reading the language"), [this] { m_language->Load(); });
    m_help = std::make_unique<THelpControl>(m_session, *m_language, *this);
    {
        TfrmIntro splash;
        TranslateComponent(&splash);
        splash.OnFirstFrame = [this] { BuildWindow(); };
        if (m_options.RunSplash)
            m_options.RunSplash(splash);
        else
            splash.exec();
    }
    // The splash may have closed before its first frame, or never shown.
    BuildWindow();
    const int frameWidth = frameGeometry().width() - geometry().width();
    resize(500 - frameWidth, 425);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    FormResize();
    pnlWallPaper->lower();
}

void TfrmMain::ConstructionSteps()
{
    SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    m_hallOfFame = std::make_unique<THallOfFameStore>(m_session,
                                                      *m_language,
                                                      m_options.HallOfFamePath);

    m_pictures->SetPaletteDisplay(
        m_options.PaletteDisplay.value_or(TWindowPictures::PaletteScreen()));
    m_pictures->Apply(Zoom());

    m_keyboard = std::make_unique<TKeyboardInput>(*this, *pnlMenu, m_session);
    m_hallOfFame->Read();

    for (std::size_t i = 0; i < m_players.size(); ++i) {
        TPlayer &player = m_players[i];
        player.Glass = std::make_unique<TGlass>();
        player.Glass->BindDrawing(player.GlassBox,
                                  player.NextBox,
                                  m_pictures->Tiles(),
                                  m_pictures->GlassBackground(),
                                  m_pictures->NextBackground());
    }
    ConnectPlay();
    RunGuarded(QStringLiteral("reading the settings"), [this] { m_settings->Load(); });
    UpdateMinimumSize();
    RunGuarded(QStringLiteral("reading the kept game"), [this] { m_savedGames->LoadKeptGame(); });
}

void TfrmMain::FormShow()
{
    radType->SetItemIndex(m_session.GameType());
    radLevel->SetItemIndex(m_session.GameLevel());
}

void TfrmMain::radTypeClick()
{
    m_session.SetGameType(radType->ItemIndex());
}

void TfrmMain::radLevelClick()
{
    m_session.SetGameLevel(radLevel->ItemIndex());
}

void TfrmMain::btnExitClick()
{
    close();
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The wallpaper is rendered for the screen's pixel ratio, known for sure only now.
    if (pnlWallPaper->Wallpaper().devicePixelRatio() != devicePixelRatioF())
        m_pictures->Apply(Zoom());
    if (!event->spontaneous())
        FormShow();
}

QString TfrmMain::GameFileName() const
{
    return m_savedGames->GameFileName();
}

QString TfrmMain::KeptGamePath() const
{
    return m_savedGames->KeptGamePath();
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    m_savedGames->KeepGame();
    m_language->Save();
    if (m_sound)
        m_sound->SaveSettings();
    m_zoom->StorePlace();
    m_settings->TellProblem(true);
    QWidget::closeEvent(event);
}

} // namespace zorblet
