#include "platform/core/message.h"

#include <iostream>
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
    if (!request.Caption.empty())
        std::cerr << request.Caption << ": ";
    std::cerr << request.Text << std::endl;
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
