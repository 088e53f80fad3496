// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/command_line.h"

#include "app/language.h"
#include "app/texts.h"
#include "platform/qt/qt_settings.h"
#include "platform/qt/qt_strings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace zorblet {

namespace {

// The options QGuiApplication and QApplication take themselves, with or without a value.
const char *const QtValueOptions[] = {"platform", "platformpluginpath", "platformtheme",
                                      "plugin",   "qwindowgeometry",    "qwindowicon",
                                      "qwindowtitle", "display", "geometry", "style",
                                      "stylesheet", "session", "qmljsdebugger"};
const char *const QtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

QString Usage()
{
    return QStringLiteral(
        "Usage: zorblet [options]\n"
        "Zorblet: a falling-blocks puzzle for one player or two on one keyboard.\n"
        "\n"
        "Options:\n"
        "  -h, --help     show this help and exit\n"
        "  -v, --version  show the version and exit\n"
        "\n"
        "The program also takes Qt's own options, such as -platform and -display.\n"
        "Results, saved games and settings: see the manual page zorblet(6).\n");
}

void Print(std::FILE *to, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
    std::fflush(to);
}

QtMessageHandler previousHandler = nullptr;

// Whether Qt's Wayland platform plugin is in a folder where Qt looks for platform plugins: the
// one named by QT_QPA_PLATFORM_PLUGIN_PATH, those under QT_PLUGIN_PATH, and Qt's own (which a
// qt.conf beside the program may move).
bool WaylandPluginInstalled()
{
    QStringList folders;
    if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty())
        folders << own;
    const QStringList pluginPaths = qEnvironmentVariable("QT_PLUGIN_PATH")
                                        .split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString &path : pluginPaths)
        folders << path + QStringLiteral("/platforms");
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
    for (const QString &folder : std::as_const(folders)) {
        if (!QDir(folder).entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

// A Wayland desktop without Qt's Wayland plugin: what is missing is the package, not a display.
// Said in the player's language, from the settings.
QString MissingWaylandPlugin(const QString &waylandDisplay)
{
    LoadStringTableFromResource();
    TQtSettingsStore store;
    const int base = ValidLanguageBase(LoadLanguage(store, RussianBase));
    return QStringLiteral("zorblet: ") + Str(base + txtNoWaylandPlugin).arg(waylandDisplay);
}

void StartMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Qt gives up on its window system with a fatal message that lists every plugin; a player
    // needs to know only that there is no display, and which one was tried.
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        const QByteArray display = qgetenv("DISPLAY");
        const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
        QString line = QStringLiteral("zorblet: needs a graphical display, and none could be "
                                      "opened ");
        if (display.isEmpty() && !wayland.isEmpty() && !WaylandPluginInstalled())
            line = MissingWaylandPlugin(QString::fromLocal8Bit(wayland));
        else if (!display.isEmpty())
            line += QStringLiteral("(DISPLAY=%1)").arg(QString::fromLocal8Bit(display));
        else if (!wayland.isEmpty())
            line += QStringLiteral("(WAYLAND_DISPLAY=%1)").arg(QString::fromLocal8Bit(wayland));
        else
            line += QStringLiteral("(neither DISPLAY nor WAYLAND_DISPLAY is set)");
        Print(stderr, line + QLatin1Char('\n'));
        std::_Exit(1);
    }
    // What comes before that fatal message only says the same at length.
    if (text.contains(QLatin1String("could not connect to display"))
        || text.contains(QLatin1String("Failed to create wl_display"))
        || text.contains(QLatin1String("Could not find the Qt platform plugin"))
        || text.contains(QLatin1String("Could not load the Qt platform plugin"))
        || text.contains(QLatin1String("could not be initialized")))
        return;
    if (previousHandler)
        previousHandler(type, context, text);
}

} // namespace

std::optional<int> AnswerCommandLine(int argc, char **argv)
{
    if (argc <= 1)
        return std::nullopt;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    for (const char *name : QtValueOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name),
                                            QString(),
                                            QStringLiteral("value")));
    for (const char *name : QtFlagOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    if (!parser.parse(arguments)) {
        Print(stderr,
              QStringLiteral("zorblet: %1\nTry 'zorblet --help'.\n").arg(parser.errorText()));
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        Print(stderr,
              QStringLiteral("zorblet: unexpected argument '%1'\nTry 'zorblet --help'.\n")
                  .arg(parser.positionalArguments().first()));
        return 2;
    }
    if (parser.isSet(help)) {
        Print(stdout, Usage());
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout, QStringLiteral("zorblet %1\n").arg(QStringLiteral(ZORBLET_VERSION)));
        return 0;
    }
    return std::nullopt;
}

void ExplainMissingDisplay()
{
    previousHandler = qInstallMessageHandler(StartMessageHandler);
}

void DisplayFound()
{
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

} // namespace zorblet
