// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>
#include <string>

namespace zorblet {

enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageResult { Ok, Cancel, Yes, No };

// One message box to show. Texts are UTF-8.
struct MessageRequest
{
    std::string Text, Caption;
    MessageButtons Buttons = MessageButtons::Ok;
    MessageIcon Icon = MessageIcon::None;
};

using MessageHandler = std::function<MessageResult(const MessageRequest &)>;

// Every message box of the program goes through one handler: the window installs one that shows
// a real box, tests install one that records the request and picks the answer. An empty handler
// brings back the default, which has no window: it writes the caption and text to stderr and
// gives the answer that agrees to nothing (Ok for Ok alone, No for Yes/No, otherwise Cancel).
// GUI thread only.
void SetMessageHandler(MessageHandler handler);

MessageResult ShowMessageBox(const std::string &text,
                             const std::string &caption,
                             MessageButtons buttons = MessageButtons::Ok,
                             MessageIcon icon = MessageIcon::None);

// What the default does when nobody can answer: the caption and text go to stderr, and the
// answer is the one that agrees to nothing.
MessageResult AnswerNobodyGave(const MessageRequest &request);

// Installs a handler for its lifetime and then puts back the one it replaced.
class ScopedMessageHandler
{
public:
    explicit ScopedMessageHandler(MessageHandler handler);
    ScopedMessageHandler(const ScopedMessageHandler &) = delete;
    ScopedMessageHandler &operator=(const ScopedMessageHandler &) = delete;
    ~ScopedMessageHandler();

private:
    MessageHandler m_previous;
};

} // namespace zorblet
