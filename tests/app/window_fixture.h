// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The main window for a test: built in a temporary working directory (where the hall of fame is
// written at exit, and the game in play kept in its folder "data"), the splash closed at once,
// the language in memory, and every message box recorded and answered by the test.

#include "find_control.h"
#include "recorded_sound.h"

#include "app/trismain.h"

#include "model/game_glass.h"
#include "platform/core/message.h"
#include "platform/core/settings.h"
#include "platform/core/sound_player.h"
#include "platform/qt/qt_strings.h"
#include "ui/glass.h"
#include "ui/radio_group.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace zorblet::test {

// A text a control shows, in each language.
struct ControlText
{
    const char *control;
    const char *russian;
    const char *english;
};

// The text a control shows: a label's or a button's, a group's title, an action's, or the title
// of a window.
inline QString ShownText(const QObject &control)
{
    if (const auto *label = qobject_cast<const QLabel *>(&control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(&control))
        return button->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(&control))
        return group->title();
    if (const auto *action = qobject_cast<const QAction *>(&control))
        return action->text();
    if (const auto *widget = qobject_cast<const QWidget *>(&control))
        return widget->windowTitle();
    return {};
}

// Every control, found by name under root (or root itself), shows its text in the language.
inline void ExpectTexts(const QObject &root, const std::vector<ControlText> &texts, bool english)
{
    for (const ControlText &text : texts) {
        SCOPED_TRACE(text.control);
        const QString name = QString::fromLatin1(text.control);
        const QObject *control = name == root.objectName() ? &root
                                                           : root.findChild<QObject *>(name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(ShownText(*control), QString::fromUtf8(english ? text.english : text.russian));
    }
}

// A click of the left mouse button in the middle of a control, as a player clicks a button or
// a picture.
inline void Click(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton);
}

class WindowTest : public testing::Test
{
protected:
    WindowTest()
        : messages([this](const MessageRequest &request) {
            shown.push_back(request);
            return answerMessage(request);
        })
    {
        LoadStringTableFromResource();
        previousDirectory = QDir::currentPath();
        QDir::setCurrent(directory.path());
    }
    ~WindowTest() override
    {
        window.reset();
        QDir::setCurrent(previousDirectory);
    }

    TMainWindowOptions Options()
    {
        TMainWindowOptions options;
        options.RunSplash = [](QWidget &) {};
        options.Settings = &settings;
        options.PaletteDisplay = false;
        options.DataFolder = directory.filePath(QStringLiteral("data"));
        // A result that makes the table asks for a name; nobody gives one unless a test does.
        options.RunNameDialog = [](TdlgEnterName &) { return int(QDialog::Rejected); };
        options.Sound = &sound;
        return options;
    }

    // The window a test's fixture makes from its options (OpenOptions), and the same closed as a
    // player closes it and started again in the same folders.
    void Open() { window = std::make_unique<TfrmMain>(OpenOptions()); }
    void Reopen()
    {
        window->close();
        window.reset();
        Open();
    }
    virtual TMainWindowOptions OpenOptions() { return Options(); }

    // The window's control of this kind with this name.
    template<typename Widget>
    Widget *Find(const char *name) const
    {
        return Control<Widget>(*window, name);
    }
    // Whether the window's control with this name shows when the window does.
    bool Shows(const char *name) const { return Find<QWidget>(name)->isVisibleTo(window.get()); }
    // A click on the window's control with this name.
    void Click(const char *name) const { test::Click(Find<QWidget>(name)); }
    // A click on the flag of the language.
    void ChooseLanguage(bool english) const { Click(english ? "imgEnglish" : "imgRus"); }
    // A click on an item of the window's radio group with this name.
    void Choose(const char *group, int item) const
    {
        QTest::mouseClick(Find<TRadioGroup>(group)->Button(item), Qt::LeftButton);
    }
    // The player's game ends with this score, as the glass ends it.
    void EndGame(int player, int score) const
    {
        TGameGlass &glass = *window->Session().Glass(player);
        glass.Score = score;
        glass.EndGame();
        glass.OnGameOver(&glass);
    }
    // A key pressed, or pressed and released, as the keyboard sends it to the window.
    void Press(Qt::Key key) const { QTest::keyPress(window.get(), key); }
    void Release(Qt::Key key) const { QTest::keyRelease(window.get(), key); }
    void Tap(Qt::Key key) const { QTest::keyClick(window.get(), key); }

    QString Path(const char *name) const { return directory.filePath(QString::fromLatin1(name)); }
    // The hall of fame the window reads at start and writes at exit.
    std::filesystem::path HallOfFameFile() const
    {
        return std::filesystem::path(directory.path().toStdString()) / "zorblet.hsc";
    }

    // The game kept when the window closes during a game.
    std::filesystem::path KeptGameFile() const
    {
        return std::filesystem::path(directory.path().toStdString()) / "data" / "kept.zsg";
    }

    // A player's glass and falling figure.
    TGlass &Glass(int player) const { return *window->Player(player).Glass; }
    TFig &Falling(int player) const { return Glass(player).FallingFigures->Items(0); }

    std::function<MessageResult(const MessageRequest &)> answerMessage =
        [](const MessageRequest &) { return MessageResult::Ok; };
    QTemporaryDir directory;
    QString previousDirectory;
    TMemorySettingsStore settings;
    RecordedSound sound;
    std::vector<MessageRequest> shown;
    ScopedMessageHandler messages;
    std::unique_ptr<TfrmMain> window;
};

} // namespace zorblet::test
