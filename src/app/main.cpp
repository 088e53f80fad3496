// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program: one main window, and an orderly close however the program is asked to end, so
// that the hall of fame and the language are always written.

#include "app/command_line.h"
#include "app/texts.h"
#include "app/trismain.h"
#include "platform/core/start_trace.h"
#include "platform/qt/desktop_entry.h"
#include "platform/qt/guarded_application.h"
#include "platform/qt/qt_message_handler.h"
#include "platform/qt/qt_strings.h"
#include "platform/qt/qt_timer_engine.h"
#include "platform/qt/quit_request.h"
#include "platform/qt/wayland_keymap.h"
#include "ui/zoom.h"

#ifdef ZORBLET_TEST_PADS
#include "../tests/e2e/virtual_pads.h"
#endif

#include <QApplication>
#include <QDialog>
#include <QOpenGLContext>
#include <QSessionManager>
#include <QSocketNotifier>

#include <csignal>
#include <optional>

#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalSockets[2] = {-1, -1};

void OnTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
}

// A signal only writes a byte; the event loop reads it, answers the dialogs that are open (a
// name being asked for is entered as it stands), closes every window as its close box would and
// leaves the event loop, also a dialog's. A request that comes while the splash window is still
// up ends the start-up there. Every signal does it all again, so a second one is never lost
// even if the first did not end the program.
void CloseOnTerminationSignals(zorblet::TGuardedApplication &application)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(signalSockets[1], &byte, 1);
        zorblet::RequestQuit();
        QApplication::closeAllWindows();
        QCoreApplication::exit(0);
    });
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

constexpr char WaylandBuffers[] = "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";

// The game draws with QPainter alone, for which Qt's Wayland plugin needs nothing but the
// compositor's shared-memory buffers; its EGL buffers would load Mesa and LLVM, some 50 MB, for
// nothing. The plugin takes shared memory when it has no buffer integration, which "none"
// names. A choice made in the environment stays. Returns whether the choice is ours.
bool ChooseWaylandBuffers()
{
    if (qEnvironmentVariableIsSet(WaylandBuffers))
        return false;
    qputenv(WaylandBuffers, "none");
    return true;
}

QtMessageHandler handlerBeforeBuffers = nullptr;

// The plugin warns that it found no buffer integration called "none", which is what was asked.
void QuietAboutChosenBuffers(QtMsgType type, const QMessageLogContext &context,
                             const QString &text)
{
    if (text.contains(QLatin1String("client buffer integration")))
        return;
    if (handlerBeforeBuffers)
        handlerBeforeBuffers(type, context, text);
}

// Has the Wayland plugin read the choice now, which it does the first time it is asked what
// OpenGL can do, and takes it back from the environment, so that no program started from the
// game (a mail program, a browser) inherits it.
void SettleWaylandBuffers()
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        handlerBeforeBuffers = qInstallMessageHandler(QuietAboutChosenBuffers);
        QOpenGLContext::supportsThreadedOpenGL();
        qInstallMessageHandler(handlerBeforeBuffers);
    }
    qunsetenv(WaylandBuffers);
}

} // namespace

int main(int argc, char **argv)
{
    zorblet::TraceStart("main");
    if (const std::optional<int> answered = zorblet::AnswerCommandLine(argc, argv))
        return *answered;
    const zorblet::TQtStartOptions qtOptions = zorblet::TakeQtStartOptions(argc, argv);
    zorblet::ExplainMissingDisplay(qtOptions);
    const bool ownBuffers = ChooseWaylandBuffers();
    zorblet::TGuardedApplication application(argc, argv);
    zorblet::DisplayFound();
    if (ownBuffers)
        SettleWaylandBuffers();
    zorblet::WatchWaylandKeymap();
    zorblet::TraceStart("application");
    QApplication::setApplicationName(QStringLiteral("zorblet"));
    zorblet::BelongToDesktopEntry(QStringLiteral("org.example.zorblet"));
    zorblet::QtTimerEngine timers;
    zorblet::TimerEngine::Install(&timers);
    // Over the game's window, at its zoom.
    zorblet::InstallQtMessageHandler([](QDialog &box) { zorblet::OpenOverWindow(box); });
    zorblet::LoadStringTableFromResource();
    zorblet::TraceStart("string table");

    CloseOnTerminationSignals(application);
    int result = 0;
    {
#ifdef ZORBLET_TEST_PADS
        zorblet::TfrmMain window(zorblet::test::VirtualPadOptions());
#else
        zorblet::TfrmMain window;
#endif
        // What escapes a handler is told in the window's language.
        zorblet::SetEscapedErrorTexts([&window] {
            return zorblet::TEscapedErrorTexts{zorblet::Str(window.LanguageBase() + zorblet::txtUnexpectedError),
                                               zorblet::Str(window.LanguageBase() + 1)};
        });
        QObject::connect(&application,
                         &QGuiApplication::commitDataRequest,
                         &window,
                         [&window](QSessionManager &) { window.close(); });
        if (const std::optional<QString> asked
            = zorblet::AskedWindowGeometry(qtOptions, QGuiApplication::platformName())) {
            window.PlaceAsAsked(*asked);
        }
        if (zorblet::QuitRequested()) {
            window.close();
        } else {
            zorblet::TraceStart("main window shown");
            window.show();
#ifdef ZORBLET_TEST_PADS
            zorblet::test::DriveVirtualPads(window);
#endif
            result = application.exec();
        }
        zorblet::SetEscapedErrorTexts({});
    }
    zorblet::TimerEngine::Install(nullptr);
    return result;
}
