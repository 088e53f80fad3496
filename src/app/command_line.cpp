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
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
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
// These stand alone. Listed among the value options, -sync would swallow the argument after it,
// and "-sync --help" would show no help.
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

// Writes in the encoding of the locale. The flush matters to StartMessageHandler, which leaves
// through _Exit, where buffered output may be lost.
void Print(std::FILE *to, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), to);
    std::fflush(to);
}

// The handler that was in place before ExplainMissingDisplay. StartMessageHandler passes messages
// on to it, and DisplayFound puts it back.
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
    const int base = StartLanguage(store, DesktopLanguages(), RussianBase);
    return QStringLiteral("zorblet: ") + Str(base + txtNoWaylandPlugin).arg(waylandDisplay);
}

TQtStartOptions startOptions;
// The platform plugins Qt has said it could not find or could not start, in the order tried.
QStringList triedPlatforms;

QString Environment(const char *name)
{
    return qEnvironmentVariable(name);
}

void NoteTriedPlatform(const QString &text)
{
    static const QRegularExpression plugin(QStringLiteral("Qt platform plugin \"([^\"]+)\""));
    const QRegularExpressionMatch match = plugin.match(text);
    if (match.hasMatch() && !triedPlatforms.contains(match.captured(1)))
        triedPlatforms << match.captured(1);
}

// The platforms asked for, for when Qt's messages about them were switched off: those of
// -platform or QT_QPA_PLATFORM, else Qt's own choice, Wayland first where a Wayland display is
// named, then X11.
QStringList AskedPlatforms()
{
    const QString asked = startOptions.Platform.value_or(Environment("QT_QPA_PLATFORM"));
    if (asked.isEmpty()) {
        if (Environment("WAYLAND_DISPLAY").isEmpty())
            return {QStringLiteral("xcb")};
        return {QStringLiteral("wayland"), QStringLiteral("xcb")};
    }
    QStringList platforms;
    for (const QString &entry : asked.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        platforms << entry.section(QLatin1Char(':'), 0, 0);
    return platforms;
}

QStringList TriedPlatforms()
{
    return triedPlatforms.isEmpty() ? AskedPlatforms() : triedPlatforms;
}

// The X display Qt's X11 platform connects to: the one of -display, else $DISPLAY.
QString XDisplay()
{
    return startOptions.Display.value_or(Environment("DISPLAY"));
}

// What was tried, the way the player gave it: the platform when the command line or the
// environment chose it, then the display of each platform tried.
QString WhatWasTried()
{
    QStringList named;
    if (startOptions.Platform)
        named << QStringLiteral("-platform ") + *startOptions.Platform;
    else if (const QString platform = Environment("QT_QPA_PLATFORM"); !platform.isEmpty())
        named << QStringLiteral("QT_QPA_PLATFORM=") + platform;
    const QString wayland = Environment("WAYLAND_DISPLAY");
    for (const QString &platform : TriedPlatforms()) {
        if (platform == QLatin1String("xcb") && startOptions.Display)
            named << QStringLiteral("-display ") + *startOptions.Display;
        else if (platform == QLatin1String("xcb") && !XDisplay().isEmpty())
            named << QStringLiteral("DISPLAY=") + XDisplay();
        else if (platform.startsWith(QLatin1String("wayland")) && !wayland.isEmpty())
            named << QStringLiteral("WAYLAND_DISPLAY=") + wayland;
    }
    named.removeDuplicates();
    if (named.isEmpty())
        return QStringLiteral("neither DISPLAY nor WAYLAND_DISPLAY is set");
    return named.join(QStringLiteral(", "));
}

// Wayland was tried with a display named and no X display besides, and Qt has no Wayland
// plugin: what is missing is the package.
bool OnlyTheWaylandPluginMissing()
{
    const QStringList platforms = TriedPlatforms();
    const bool wayland = std::any_of(platforms.begin(), platforms.end(), [](const QString &p) {
        return p.startsWith(QLatin1String("wayland"));
    });
    const bool x = platforms.contains(QLatin1String("xcb")) && !XDisplay().isEmpty();
    return wayland && !x && !Environment("WAYLAND_DISPLAY").isEmpty()
           && !WaylandPluginInstalled();
}

void StartMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Qt gives up on its window system with a fatal message that lists every plugin; a player
    // needs to know only that there is no display, and which one was tried.
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        const QString line = OnlyTheWaylandPluginMissing()
                                 ? MissingWaylandPlugin(Environment("WAYLAND_DISPLAY"))
                                 : QStringLiteral("zorblet: needs a graphical display, and none "
                                                  "could be opened (%1)")
                                       .arg(WhatWasTried());
        Print(stderr, line + QLatin1Char('\n'));
        std::_Exit(1);
    }
    // What comes before that fatal message only says the same at length.
    if (text.contains(QLatin1String("could not connect to display"))
        || text.contains(QLatin1String("Failed to create wl_display"))
        || text.contains(QLatin1String("Could not find the Qt platform plugin"))
        || text.contains(QLatin1String("Could not load the Qt platform plugin"))
        || text.contains(QLatin1String("could not be initialized"))) {
        NoteTriedPlatform(text);
        return;
    }
    if (previousHandler)
        previousHandler(type, context, text);
}

} // namespace

// Errors are looked for before requests: "zorblet --help extra" ends with status 2 and prints no
// help. The argument vector is only read, so Qt still finds its own options in it later.
std::optional<int> AnswerCommandLine(int argc, char **argv)
{
    if (argc <= 1)
        return std::nullopt;
    QStringList arguments;
    // Starts at 0 because the parser takes the first entry for the program's name and skips it.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    // Makes "-platform" one option instead of a run of single letters. It also means that "-hv" is
    // an unknown option, not -h and -v together.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // Registered only so that parsing accepts them; their values are not used here. The value name
    // makes the parser take the next argument too: without it, "xcb" in "-platform xcb" would
    // count as a stray argument and end the program.
    for (const char *name : QtValueOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name),
                                            QString(),
                                            QStringLiteral("value")));
    for (const char *name : QtFlagOptions)
        parser.addOption(QCommandLineOption(QString::fromLatin1(name)));

    // parse() reports a failure to the caller, while process() would print its own message and
    // exit.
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

TQtStartOptions TakeQtStartOptions(int &argc, char **argv)
{
    TQtStartOptions options;
    int kept = argc > 0 ? 1 : 0;
    for (int i = kept; i < argc; ++i) {
        QByteArray name(argv[i]);
        if (name.startsWith("--"))
            name.remove(0, 1);
        const bool withValue = name.startsWith('-') && i + 1 < argc
                               && std::any_of(std::begin(QtValueOptions),
                                              std::end(QtValueOptions),
                                              [&name](const char *option) {
                                                  return name.mid(1) == option;
                                              });
        if (!withValue) {
            argv[kept++] = argv[i];
            continue;
        }
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (name == "-qwindowgeometry" || name == "-geometry") {
            (name == "-geometry" ? options.X11Geometry : options.WindowGeometry) = value;
            ++i;
            continue;
        }
        if (name == "-platform")
            options.Platform = value;
        else if (name == "-display")
            options.Display = value;
        argv[kept++] = argv[i];
        argv[kept++] = argv[++i];
    }
    if (kept < argc) {
        argv[kept] = nullptr;
        argc = kept;
    }
    return options;
}

std::optional<QString> AskedWindowGeometry(const TQtStartOptions &options,
                                           const QString &platformName)
{
    if (options.WindowGeometry)
        return options.WindowGeometry;
    if (platformName == QLatin1String("xcb"))
        return options.X11Geometry;
    return std::nullopt;
}

void ExplainMissingDisplay(const TQtStartOptions &options)
{
    startOptions = options;
    triedPlatforms.clear();
    previousHandler = qInstallMessageHandler(StartMessageHandler);
}

void DisplayFound()
{
    // Restored before the pointer is cleared, so that no message meets StartMessageHandler with
    // nowhere to pass it.
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}

} // namespace zorblet
