// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/qt_sound_player.h"

#include "platform/core/shared_object.h"
#include "platform/core/stream.h"
#include "platform/qt/sound_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace zorblet {

// Lives in the sound thread: loads the module when the sound is held ready or at the first
// effect, and hands every effect to its backend.
class TSoundWorker : public QObject
{
public:
    explicit TSoundWorker(QStringList folders)
        : m_folders(std::move(folders))
    {}

    void Play(const QString &name, double volume)
    {
        Load();
        if (m_backend)
            m_backend->Play(name, volume);
    }

    void Hold(bool ready)
    {
        if (ready)
            Load();
        if (m_backend)
            m_backend->Hold(ready);
    }

private:
    // The first module found decides: one that cannot be loaded, or is not the sound module,
    // leaves the game silent, said once on stderr. A module is read before it is loaded, since
    // the loader kills the process on a file cut short.
    void Load()
    {
        if (m_tried)
            return;
        m_tried = true;
        const QString moduleName = QString::fromLatin1(SoundModuleName);
        for (const QString &folder : std::as_const(m_folders)) {
            const QString path = QDir(folder).filePath(moduleName);
            if (KindOfFile(path.toStdString()) == FileKind::Missing)
                continue;
            const std::string problem = SharedObjectFileProblem(path.toStdString());
            if (!problem.empty()) {
                SayOff(path + QStringLiteral(" is ") + QString::fromStdString(problem));
                return;
            }
            QLibrary library(path);
            if (!library.load()) {
                SayOff(library.errorString());
                return;
            }
            const auto create = reinterpret_cast<TSoundBackendFactory>(
                library.resolve(SoundBackendFactoryName));
            if (!create) {
                SayOff(path + QStringLiteral(" is not the game's sound module"));
                library.unload();
                return;
            }
            m_backend.reset(create());
            // The module stays loaded to the end: its library keeps threads of its own.
            return;
        }
        const QString folders = m_folders.join(QStringLiteral(", "));
        SayOff(QStringLiteral("no %1 in %2").arg(moduleName, folders));
    }

    static void SayOff(const QString &why)
    {
        std::fprintf(stderr, "zorblet: the sound is off: %s\n", why.toLocal8Bit().constData());
        std::fflush(stderr);
    }

    QStringList m_folders;
    bool m_tried = false;
    std::unique_ptr<TSoundBackend> m_backend;
};

TQtSoundPlayer::TQtSoundPlayer(QStringList moduleFolders)
    : m_moduleFolders(std::move(moduleFolders))
{}

TQtSoundPlayer::~TQtSoundPlayer()
{
    if (!m_thread)
        return;
    m_thread->quit();
    // A sound server that hangs must not hold the program's end: then the thread is left to
    // the end of the process.
    if (m_thread->wait(1000))
        delete m_thread;
}

void TQtSoundPlayer::Start()
{
    if (!m_thread) {
        if (m_moduleFolders.isEmpty()) {
            // Beside the program in the build; installed, where the install put it.
            const QString programFolder = QCoreApplication::applicationDirPath();
            const QString installed = QDir(programFolder)
                                          .filePath(QStringLiteral(ZORBLET_SOUND_MODULE_FOLDER));
            m_moduleFolders = {programFolder, QDir::cleanPath(installed)};
        }
        m_worker = new TSoundWorker(m_moduleFolders);
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("sound"));
        m_worker->moveToThread(m_thread);
        QObject::connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread->start(QThread::HighPriority);
    }
}

void TQtSoundPlayer::Flush()
{
    // Calls to the worker are taken in the order they were made.
    if (m_thread)
        QMetaObject::invokeMethod(m_worker, [] {}, Qt::BlockingQueuedConnection);
}

void TQtSoundPlayer::Hold(bool ready)
{
    // Nothing was started, nothing is held.
    if (!ready && !m_thread)
        return;
    Start();
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker, ready] { worker->Hold(ready); }, Qt::QueuedConnection);
}

void TQtSoundPlayer::Play(const std::string &name, int volume)
{
    if (volume <= 0)
        return;
    Start();
    // The ear hears loudness more nearly by the square of the amplitude than by the amplitude:
    // half way on the volume sounds about half as loud.
    const double share = std::min(volume, 100) / 100.0;
    const double amplitude = share * share;
    QMetaObject::invokeMethod(
        m_worker,
        [worker = m_worker, name = QString::fromStdString(name), amplitude] {
            worker->Play(name, amplitude);
        },
        Qt::QueuedConnection);
}

} // namespace zorblet
