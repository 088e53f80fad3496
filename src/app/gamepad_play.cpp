// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/gamepad_play.h"

#include "model/play_session.h"

namespace zorblet {

namespace {

// A held button's code in its player's repeat list: the slot above, the button below. Codes
// stay within a byte, which is what the list hands its handler.
constexpr int SlotsInCode = 15;

std::uint16_t CodeOf(int slot, TPadButton button)
{
    return static_cast<std::uint16_t>(((slot + 1) << 4) | static_cast<int>(button));
}

} // namespace

std::optional<TCommand> CommandOfPadButton(TPadButton button)
{
    switch (button) {
    case TPadButton::Left:
        return TCommand::Left;
    case TPadButton::Right:
        return TCommand::Right;
    case TPadButton::Up:
    case TPadButton::A:
        return TCommand::TurnClockwise;
    case TPadButton::B:
        return TCommand::TurnCounterClockwise;
    case TPadButton::Down:
    case TPadButton::X:
        return TCommand::Drop;
    case TPadButton::Start:
    case TPadButton::Back:
        break;
    }
    return std::nullopt;
}

TGamepadPlay::TGamepadPlay(TPlaySession &session)
    : m_session(session)
{
    for (std::size_t player = 0; player < m_repeat.size(); ++player) {
        m_repeat[player] = std::make_unique<TKeys>();
        m_repeat[player]->OnKey = [this, player](TKeys *, std::uint8_t *code) {
            const auto button = static_cast<TPadButton>(*code & 0x0F);
            if (const auto command = CommandOfPadButton(button))
                m_session.Command(GlassOf(static_cast<int>(player)), *command);
        };
    }
}

TGamepadPlay::~TGamepadPlay() = default;

void TGamepadPlay::SetRepeat(int player, const TKeyRepeat &repeat)
{
    TKeys &keys = *m_repeat.at(static_cast<std::size_t>(player));
    keys.FirstDelay = repeat.FirstDelay;
    keys.RepeatPeriod = repeat.RepeatPeriod;
}

int TGamepadPlay::OwnerOf(int slot) const
{
    return m_assignment.PlayerOf(slot, m_session.PlayerCount());
}

int TGamepadPlay::PlayerOf(int slot) const
{
    return GlassOf(OwnerOf(slot));
}

int TGamepadPlay::GlassOf(int player) const
{
    // Against the computer a person may steer with either player's pad, as with either hand's
    // keys; the computer's glass takes no command from outside.
    if (player >= 0 && m_session.IsComputer(player))
        return m_session.PlayerCount() - 1 - player;
    return player;
}

void TGamepadPlay::Button(int slot, TPadButton button, bool down)
{
    if (button == TPadButton::Start || button == TPadButton::Back) {
        if (!down)
            return;
        if (button == TPadButton::Start)
            m_session.TogglePause();
        else
            m_session.Escape();
        return;
    }
    const int player = OwnerOf(slot);
    if (player < 0 || slot >= SlotsInCode)
        return;
    TKeys &repeat = *m_repeat[static_cast<std::size_t>(player)];
    if (down)
        repeat.KeyDown(CodeOf(slot, button));
    else
        repeat.KeyUp(CodeOf(slot, button));
}

void TGamepadPlay::Release()
{
    for (const auto &repeat : m_repeat)
        repeat->Clear();
}

void TGamepadPlay::PadLost(int slot)
{
    if (slot < 0 || slot >= SlotsInCode)
        return;
    for (const auto &repeat : m_repeat) {
        for (int button = 0; button < PadButtonCount; ++button)
            repeat->KeyUp(CodeOf(slot, static_cast<TPadButton>(button)));
    }
}

} // namespace zorblet
