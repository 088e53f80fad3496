// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/keyboard_input.h"

#include "app/key_input.h"
#include "app/keys.h"
#include "model/play_session.h"
#include "platform/core/virtual_keys.h"
#include "platform/qt/key_translation.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

namespace zorblet {

namespace {

// Ctrl and the physical key N, whatever the layout calls it; a held one asks once.
bool IsNewGameKey(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return !event.isAutoRepeat() && modifiers == Qt::ControlModifier
           && VirtualKeyFromEvent(event) == 'N';
}

} // namespace

TKeyboardInput::TKeyboardInput(QWidget &window, QWidget &menu, TPlaySession &session)
    : m_window(window)
    , m_menu(menu)
    , m_session(session)
    , m_keys(std::make_unique<TKeys>())
{
    m_keys->OnKey = [this](TKeys *, std::uint8_t *key) { KeyCommand(*key); };
}

TKeyboardInput::~TKeyboardInput() = default;

void TKeyboardInput::Start()
{
    QObject::connect(qApp,
                     &QGuiApplication::applicationStateChanged,
                     this,
                     [this](Qt::ApplicationState state) {
                         // Keys released in another program never tell this one.
                         if (state != Qt::ApplicationActive)
                             m_keysDown.Clear();
                     });
    qApp->installEventFilter(this);
}

void TKeyboardInput::SetRepeats(const std::array<TKeyRepeat, MaxPlayers> &repeats)
{
    m_keyRepeats = repeats;
    // Each key repeats as its player chose; the game's own keys as the first player's.
    m_keys->RepeatOf = [this](std::uint16_t code) {
        const std::optional<TKeyBinding> binding = m_session.Bindings().Find(code);
        const int player = binding ? binding->Player : 0;
        return m_keyRepeats[static_cast<std::size_t>(player)];
    };
}

void TKeyboardInput::BindKeys(bool bound)
{
    m_keysBound = bound;
    if (OnBindKeys)
        OnBindKeys(bound);
    if (bound)
        m_window.setFocus();
}

void TKeyboardInput::ReleaseKeys()
{
    m_keys->Clear();
}

void TKeyboardInput::IgnoreHeldKeys()
{
    m_keyBarrier.Raise(m_keysDown.Keys());
}

void TKeyboardInput::KeyCommand(int key)
{
    if (key == vk::F1) {
        if (OnHelp)
            OnHelp();
        return;
    }
    if (key == vk::F1 + 1) {
        if (OnSettings)
            OnSettings();
        return;
    }
    if ((key == 'P' && m_session.GameStage() != gmNone) || key == 'M') {
        // A held P pauses once and a held M mutes once: they do not repeat.
        const int held = m_keys->IndexOfKey(static_cast<std::uint16_t>(key));
        if (held >= 0)
            m_keys->DeleteKey(held);
    }
    if (key == 'M') {
        if (OnMute)
            OnMute();
        return;
    }
    m_session.Key(key);
}

bool TKeyboardInput::eventFilter(QObject *watched, QEvent *event)
{
    // Every key the program gets is noted here, whichever window it goes to and whether or not
    // the game takes it, so that the keys held at any moment are known.
    m_keysDown.Track(*event);
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != &m_window)
        return QObject::eventFilter(watched, event);
    if (watched == &m_menu && event->type() == QEvent::Show)
        IgnoreHeldKeys();
    if (m_keyBarrier.Blocks(*event))
        return true;
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress && OnZoomKey && OnZoomKey(*static_cast<QKeyEvent *>(event)))
        return true;
    // Before the held-key list, which would take N for whatever key it steers.
    if (type == QEvent::KeyPress && OnNewGame && IsNewGameKey(*static_cast<QKeyEvent *>(event))) {
        OnNewGame();
        return true;
    }
    // While a game is shown every key of the window goes to the held-key list, whichever of the
    // window's controls has the focus.
    if (m_keysBound && (type == QEvent::KeyPress || type == QEvent::KeyRelease)) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        if (type == QEvent::KeyPress)
            ForwardKeyPress(*m_keys, *keyEvent);
        else
            ForwardKeyRelease(*m_keys, *keyEvent);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zorblet
