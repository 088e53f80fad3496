// The sound module: Qt's sound effects, one per built-in effect file, made when first played
// and let go after a few seconds of silence, so that the sound server's stream and the device
// are open only while the game makes sound.

#include "platform/qt/sound_backend.h"

#include <QSoundEffect>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <cstdio>

#include <map>
#include <memory>

namespace zorblet {
namespace {

// Silence this long lets the effects, and the device with them, go.
constexpr int ReleaseDelay = 4000;

// A game without a sound server or a device plays silently: what the multimedia library says
// about them, in the sound thread or in its own threads, is not the player's business.
QThread *soundThread = nullptr;
QtMessageHandler otherHandler = nullptr;

void QuietSound(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool fromSound = QThread::currentThread() == soundThread
                           || QByteArray(context.category).startsWith("qt.multimedia")
                           || message.startsWith(QStringLiteral("PulseAudioService"));
    if (fromSound && type != QtFatalMsg)
        return;
    if (otherHandler) {
        otherHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

class TSoundEffectsBackend final : public TSoundBackend
{
public:
    TSoundEffectsBackend()
    {
        m_release.setSingleShot(true);
        m_release.setInterval(ReleaseDelay);
        QObject::connect(&m_release, &QTimer::timeout, this, [this] { m_effects.clear(); });
    }

    void Play(const QString &name, double volume) override
    {
        std::unique_ptr<QSoundEffect> &effect = m_effects[name];
        if (!effect) {
            effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl(QStringLiteral("qrc:/sounds/") + name + QStringLiteral(".wav")));
        }
        effect->setVolume(static_cast<float>(volume));
        effect->play();
        m_release.start();
    }

private:
    QTimer m_release;
    std::map<QString, std::unique_ptr<QSoundEffect>> m_effects;
};

} // namespace
} // namespace zorblet

extern "C" Q_DECL_EXPORT zorblet::TSoundBackend *ZorbletCreateSoundBackend()
{
    // Called in the sound thread.
    zorblet::soundThread = QThread::currentThread();
    zorblet::otherHandler = qInstallMessageHandler(zorblet::QuietSound);
    return new zorblet::TSoundEffectsBackend;
}
