#pragma once

// The main window for a test: built in a temporary working directory (where the hall of fame is
// written at exit, and the game in play kept in its folder "data"), the splash closed at once,
// the language in memory, and every message box recorded and answered by the test.

#include "app/trismain.h"

#include "platform/core/message.h"
#include "platform/core/settings.h"
#include "platform/qt/qt_strings.h"

#include <gtest/gtest.h>

#include <QDir>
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
    std::vector<MessageRequest> shown;
    ScopedMessageHandler messages;
    std::unique_ptr<TfrmMain> window;
};

} // namespace zorblet::test
