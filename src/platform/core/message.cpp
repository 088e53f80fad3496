// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/message.h"

#include <cstdio>
#include <utility>

namespace zorblet {

namespace {

MessageHandler &InstalledHandler()
{
    static MessageHandler handler;
    return handler;
}

} // namespace

MessageResult AnswerNobodyGave(const MessageRequest &request)
{
    // C stdio rather than iostreams: a program that includes <iostream> anywhere sets up the
    // standard streams and their locales at start, memory it never gets back.
    const auto put = [](const std::string &text) {
        std::fwrite(text.data(), 1, text.size(), stderr);
    };
    if (!request.Caption.empty()) {
        put(request.Caption);
        put(": ");
    }
    put(request.Text);
    put("\n");
    std::fflush(stderr);
    switch (request.Buttons) {
    case MessageButtons::Ok:
        return MessageResult::Ok;
    case MessageButtons::YesNo:
        return MessageResult::No;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        break;
    }
    return MessageResult::Cancel;
}

void SetMessageHandler(MessageHandler handler)
{
    InstalledHandler() = std::move(handler);
}

MessageResult ShowMessageBox(const std::string &text,
                             const std::string &caption,
                             MessageButtons buttons,
                             MessageIcon icon)
{
    const MessageRequest request{text, caption, buttons, icon};
    // A copy, so that a handler may replace itself while it runs.
    const MessageHandler handler = InstalledHandler();
    return handler ? handler(request) : AnswerNobodyGave(request);
}

ScopedMessageHandler::ScopedMessageHandler(MessageHandler handler)
    : m_previous(std::exchange(InstalledHandler(), std::move(handler)))
{}

ScopedMessageHandler::~ScopedMessageHandler()
{
    InstalledHandler() = std::move(m_previous);
}

} // namespace zorblet
