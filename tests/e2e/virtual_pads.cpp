// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "virtual_pads.h"

#include "../virtual_pad.h"

#include "app/gamepad_control.h"
#include "app/trismain.h"

#include <QApplication>
#include <QDir>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace zorblet::test {

namespace {

// Lets a test work virtual game pads inside the running program by writing lines of text to a
// FIFO. DriveVirtualPads opens the FIFO named in the environment and hangs a driver on the window;
// the driver wakes from the Qt event loop, cuts the bytes into lines and carries out each one on a
// numbered pad. The folder read from the environment here is shared by VirtualPadOptions, which
// points the window's options at its two subfolders, and by the driver, which puts a device entry
// there for each plugged pad, so the subfolder names must agree in both places.
QString PadFolder()
{
    return QString::fromLocal8Bit(qgetenv("ZORBLET_TEST_PAD_FOLDER"));
}

class TPadDriver : public QObject
{
public:
    TPadDriver(TfrmMain &window, int fifo)
        : QObject(&window)
        , m_window(window)
        , m_fifo(fifo)
        , m_notifier(fifo, QSocketNotifier::Read, this)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, [this] { ReadLines(); });
    }
    ~TPadDriver() override
    {
        m_pads.clear();
        ::close(m_fifo);
    }

private:
    // Takes at most 512 bytes per wake-up; if more are waiting, the notifier fires again. A read
    // may end inside a line, so the tail stays in m_pending: "press 0 a\nrel" runs the press and
    // keeps "rel" until its newline comes.
    void ReadLines()
    {
        char buffer[512];
        const ssize_t got = ::read(m_fifo, buffer, sizeof buffer);
        if (got <= 0)
            return;
        m_pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = m_pending.find('\n')) != std::string::npos;) {
            Run(QString::fromStdString(m_pending.substr(0, end)).split(QLatin1Char(' ')));
            m_pending.erase(0, end + 1);
        }
    }

    // The words are verb, pad number, control name and value, as in "lean 0 leftx 20000"; "plug"
    // stands alone.
    void Run(const QStringList &words)
    {
        // Each line as it is taken, with what the program sees then: whether its window is
        // active, where the focus is, and how many pads it has taken up.
        const QWidget *focus = QApplication::focusWidget();
        std::fprintf(stderr,
                     "virtual pads: %s (active %d, focus %s) %d seen\n",
                     qPrintable(words.join(QLatin1Char(' '))),
                     QGuiApplication::applicationState() == Qt::ApplicationActive,
                     focus ? qPrintable(focus->objectName()) : "none",
                     m_window.Gamepads().Pads().Count());
        const QString verb = words.value(0);
        if (verb == QLatin1String("plug")) {
            // Numbers count up from 0 and are not used again: after "plug", "unplug 0", "plug",
            // the new pad is 1.
            m_pads[m_next] = std::make_unique<TVirtualPad>();
            MakeDeviceNode(m_next++);
            return;
        }
        // A missing or non-numeric word reads as 0; a number with no pad plugged is passed over.
        const auto found = m_pads.find(words.value(1).toInt());
        if (found == m_pads.end())
            return;
        TVirtualPad &pad = *found->second;
        const QByteArray name = words.value(2).toLatin1();
        // Erasing destroys the pad, so the reference to it must not be used after this branch.
        if (verb == QLatin1String("unplug"))
            m_pads.erase(found);
        else if (verb == QLatin1String("press"))
            pad.Press(SDL_GameControllerGetButtonFromString(name.constData()));
        else if (verb == QLatin1String("release"))
            pad.Release(SDL_GameControllerGetButtonFromString(name.constData()));
        else if (verb == QLatin1String("lean"))
            pad.Lean(SDL_GameControllerGetAxisFromString(name.constData()), words.value(3).toInt());
    }

    // What the system would show of a real pad, where the window looks for pads.
    static void MakeDeviceNode(int pad)
    {
        const QString folder = PadFolder();
        if (!folder.isEmpty())
            ShowPadDevice((folder + QStringLiteral("/classes")).toStdString(),
                          (folder + QStringLiteral("/input")).toStdString(),
                          pad);
    }

    const TfrmMain &m_window;
    int m_fifo;
    QSocketNotifier m_notifier;
    std::string m_pending;
    std::map<int, std::unique_ptr<TVirtualPad>> m_pads;
    int m_next = 0;
};

} // namespace

TMainWindowOptions VirtualPadOptions()
{
    TMainWindowOptions options;
    const QString folder = PadFolder();
    if (!folder.isEmpty()) {
        QDir().mkpath(folder + QStringLiteral("/input"));
        options.InputFolder = folder + QStringLiteral("/input");
        options.InputClassFolder = folder + QStringLiteral("/classes");
    }
    return options;
}

void DriveVirtualPads(TfrmMain &window)
{
    const char *path = std::getenv("ZORBLET_TEST_PAD_FIFO");
    if (!path || !*path)
        return;
    // Opened for writing too, so that a writer closing it never makes it end.
    const int fifo = ::open(path, O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fifo < 0) {
        std::perror(path);
        return;
    }
    // The window is the driver's QObject parent and deletes it, which also unplugs the pads and
    // closes the FIFO.
    new TPadDriver(window, fifo);
}

} // namespace zorblet::test
