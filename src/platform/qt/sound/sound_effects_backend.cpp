// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound module: the effects mixed into one stream of Qt's audio output. The stream is
// opened when a game comes into play or at the first effect, plays silence between effects so
// that none is cut short, stays open while the game is in play, and is closed after a few
// seconds of silence once it is not, so that the sound server's stream and the device are open
// only while the game plays or makes sound.
//
// Qt's QSoundEffect would open a stream of its own for every effect and close it as soon as the
// effect's samples are handed over; on PulseAudio with Qt 6.4 that loses short effects and the
// first effect after a pause, so the effects are mixed here instead.

#include "platform/qt/sound_backend.h"

#include <QAudioSink>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace zorblet {
namespace {

// The effects are made at this rate; the stream is stereo 16-bit.
constexpr int SampleRate = 22050;
constexpr int Channels = 2;
constexpr int FrameBytes = Channels * 2;
// What the stream keeps in hand: short, so that an effect is heard right after its moment, and
// several times the feeding interval, so that it never runs dry.
constexpr int BufferFrames = SampleRate / 16;
// The stream is topped up this often.
constexpr int FeedInterval = 10;
// Silence this long closes the stream.
constexpr int ReleaseDelay = 4000;

// A game without a sound server or a device plays silently: what the multimedia library says
// about them, in the sound thread or in its own threads, is not the player's business.
QThread *soundThread = nullptr;
QtMessageHandler otherHandler = nullptr;

void QuietSound(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // A stream dropped by the sound server is told from the PulseAudio client's own thread, as
    // a quoted string.
    const bool fromSound = QThread::currentThread() == soundThread
                           || QByteArray(context.category).startsWith("qt.multimedia")
                           || message.startsWith(QStringLiteral("PulseAudioService"))
                           || message.startsWith(QStringLiteral("\"Stream error: "));
    if (fromSound && type != QtFatalMsg)
        return;
    if (otherHandler) {
        otherHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// An effect as stereo frames, left then right.
using TSamples = std::vector<std::int16_t>;

std::uint32_t Little(const char *bytes, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[i]);
    return value;
}

// The effect of that name from the built-in files: 16-bit PCM at SampleRate, mono or stereo.
// Anything else reads as no sound.
TSamples ReadEffect(const QString &name)
{
    QFile file(QStringLiteral(":/sounds/") + name + QStringLiteral(".wav"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return {};
    int channels = 0;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = Little(bytes.constData() + at + 4, 4);
        const qsizetype body = at + 8;
        if (size > bytes.size() - body)
            return {};
        if (id == "fmt " && size >= 16) {
            const char *format = bytes.constData() + body;
            channels = static_cast<int>(Little(format + 2, 2));
            if (Little(format, 2) != 1 || Little(format + 4, 4) != SampleRate
                || Little(format + 14, 2) != 16 || (channels != 1 && channels != 2))
                return {};
        } else if (id == "data" && channels > 0) {
            const qsizetype count = size / 2;
            TSamples samples;
            samples.reserve(static_cast<std::size_t>(count / channels * Channels));
            for (qsizetype i = 0; i + channels <= count; i += channels) {
                const auto left = static_cast<std::int16_t>(
                    Little(bytes.constData() + body + 2 * i, 2));
                const auto right = channels == 2 ? static_cast<std::int16_t>(
                                       Little(bytes.constData() + body + 2 * (i + 1), 2))
                                                 : left;
                samples.push_back(left);
                samples.push_back(right);
            }
            return samples;
        }
        at = body + size + (size % 2);
    }
    return {};
}

// Every effect that plays, added up, and silence when none does.
class TMixer
{
public:
    void Add(const TSamples *samples, double gain) { m_voices.push_back({samples, 0, gain}); }
    bool Playing() const { return !m_voices.empty(); }
    void Clear() { m_voices.clear(); }

    // The next frames of the mix, as the stream's bytes.
    QByteArray Mix(qsizetype frames)
    {
        const auto count = static_cast<std::size_t>(frames * Channels);
        std::vector<double> mix(count, 0.0);
        for (TVoice &voice : m_voices) {
            const std::size_t n = std::min(voice.Samples->size() - voice.Position, count);
            for (std::size_t i = 0; i < n; ++i)
                mix[i] += voice.Gain * (*voice.Samples)[voice.Position + i];
            voice.Position += n;
        }
        std::erase_if(m_voices,
                      [](const TVoice &voice) { return voice.Position >= voice.Samples->size(); });
        QByteArray bytes(static_cast<qsizetype>(count * 2), Qt::Uninitialized);
        for (std::size_t i = 0; i < count; ++i) {
            const auto value = static_cast<std::int16_t>(std::clamp(mix[i], -32768.0, 32767.0));
            std::memcpy(bytes.data() + 2 * i, &value, 2);
        }
        return bytes;
    }

private:
    struct TVoice
    {
        const TSamples *Samples;
        std::size_t Position;
        double Gain;
    };
    std::vector<TVoice> m_voices;
};

class TMixingBackend final : public TSoundBackend
{
public:
    TMixingBackend()
    {
        m_format.setSampleRate(SampleRate);
        m_format.setChannelCount(Channels);
        m_format.setSampleFormat(QAudioFormat::Int16);
        m_feed.setInterval(FeedInterval);
        m_feed.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_feed, &QTimer::timeout, this, [this] { Feed(); });
    }
    ~TMixingBackend() override { Close(); }

    void Play(const QString &name, double volume) override
    {
        auto found = m_effects.find(name);
        if (found == m_effects.end())
            found = m_effects.emplace(name, ReadEffect(name)).first;
        if (found->second.empty() || !Open())
            return;
        m_mixer.Add(&found->second, volume);
        m_silentSince.invalidate();
        Feed();
    }

    void Hold(bool ready) override
    {
        m_held = ready;
        // Silence is counted from now on, whether the stream opens or was open.
        m_silentSince.invalidate();
        if (ready && Open())
            Feed();
    }

private:
    bool Open()
    {
        if (m_output)
            return true;
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || !device.isFormatSupported(m_format))
            return false;
        m_sink = std::make_unique<QAudioSink>(device, m_format);
        m_sink->setBufferSize(BufferFrames * FrameBytes);
        m_output = m_sink->start();
        if (!m_output) {
            m_sink.reset();
            return false;
        }
        m_feed.start();
        return true;
    }

    // Tops the stream's buffer up with the mix, silence included: the stream never runs dry
    // while it is open, so that the end of an effect is heard whole. After a few seconds with
    // nothing to play it closes, and at once when the stream failed.
    void Feed()
    {
        if (!m_output)
            return;
        // A stream the sound server dropped (it was restarted, or died) never plays again: it
        // is let go, and the next effect opens a new one, on the server that is there then.
        if (m_sink->error() != QAudio::NoError || m_sink->state() == QAudio::StoppedState) {
            Close();
            return;
        }
        if (!m_mixer.Playing() && !m_held) {
            if (!m_silentSince.isValid())
                m_silentSince.start();
            else if (m_silentSince.elapsed() >= ReleaseDelay) {
                Close();
                return;
            }
        }
        const qsizetype frames = m_sink->bytesFree() / FrameBytes;
        if (frames > 0)
            m_output->write(m_mixer.Mix(frames));
    }

    void Close()
    {
        m_feed.stop();
        m_silentSince.invalidate();
        if (m_sink)
            m_sink->stop();
        m_output = nullptr;
        m_sink.reset();
        // What was cut off by a failed stream is not played late on the next one.
        m_mixer.Clear();
    }

    QAudioFormat m_format;
    QTimer m_feed;
    QElapsedTimer m_silentSince;
    TMixer m_mixer;
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice *m_output = nullptr;
    bool m_held = false;
    std::map<QString, TSamples> m_effects;
};

} // namespace
} // namespace zorblet

extern "C" Q_DECL_EXPORT zorblet::TSoundBackend *ZorbletCreateSoundBackend()
{
    // Called in the sound thread.
    zorblet::soundThread = QThread::currentThread();
    zorblet::otherHandler = qInstallMessageHandler(zorblet::QuietSound);
    return new zorblet::TMixingBackend;
}
