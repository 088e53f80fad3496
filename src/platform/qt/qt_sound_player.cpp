// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/qt_sound_player.h"

#include "platform/qt/sound_backend.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QThread>

#include <algorithm>
#include <memory>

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
    void Load()
    {
        if (m_tried)
            return;
        m_tried = true;
        for (const QString &folder : std::as_const(m_folders)) {
            QLibrary library(QDir(folder).filePath(QString::fromLatin1(SoundModuleName)));
            if (!library.load())
                continue;
            const auto create = reinterpret_cast<TSoundBackendFactory>(
                library.resolve(SoundBackendFactoryName));
            if (create)
                m_backend.reset(create());
            // The module stays loaded to the end: its library keeps threads of its own.
            return;
        }
    }

    QStringList m_folders;
    bool m_tried = false;
    std::unique_ptr<TSoundBackend> m_backend;
};

TQtSoundPlayer::TQtSoundPlayer() = default;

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
        // Beside the program in the build; installed, where the install put it.
        const QString programFolder = QCoreApplication::applicationDirPath();
        const QString installed = QDir(programFolder)
                                      .filePath(QStringLiteral(ZORBLET_SOUND_MODULE_FOLDER));
        m_worker = new TSoundWorker({programFolder, QDir::cleanPath(installed)});
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("sound"));
        m_worker->moveToThread(m_thread);
        QObject::connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread->start(QThread::HighPriority);
    }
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
