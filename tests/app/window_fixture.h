#pragma once

// The main window for a test: built in a temporary working directory (where the hall of fame is
// written at exit, and the game in play kept in its folder "data"), the splash closed at once,
// the language in memory, and every message box recorded and answered by the test.

#include "app/trismain.h"

#include "platform/core/message.h"
#include "platform/core/settings.h"
#include "platform/core/sound_player.h"
#include "platform/qt/qt_strings.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <memory>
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

// Keeps the names of the effects played, with their volume, in place of the sound device.
class RecordedSound : public TSoundPlayer
{
public:
    void Play(const std::string &name, int volume) override
    {
        played.push_back(name + " " + std::to_string(volume));
    }
    std::vector<std::string> played;
};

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
        options.Sound = &sound;
        return options;
    }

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
