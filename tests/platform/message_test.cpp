// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zorblet;

namespace {

// Two calls go through one recording handler, and what it saw is checked afterwards.
TEST(MessageBox, HandlerGetsTheRequestAndItsAnswerIsReturned)
{
    // Declared before the handler that refers to it, so it is still alive when the handler is
    // removed.
    std::vector<MessageRequest> seen;
    ScopedMessageHandler recorder([&](const MessageRequest &request) {
        seen.push_back(request);
        return MessageResult::Yes;
    });
    EXPECT_EQ(ShowMessageBox("Начать заново?",
                             "Зорблет",
                             MessageButtons::YesNoCancel,
                             MessageIcon::Question),
              MessageResult::Yes);
    // Leaves out buttons and icon, so the second record shows their defaults, Ok and None.
    ShowMessageBox("Saved.", "Zorblet");

    // The elements are indexed below, so a wrong count has to stop the test.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].Text, "Начать заново?");
    EXPECT_EQ(seen[0].Caption, "Зорблет");
    EXPECT_EQ(seen[0].Buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(seen[0].Icon, MessageIcon::Question);
    EXPECT_EQ(seen[1].Text, "Saved.");
    EXPECT_EQ(seen[1].Caption, "Zorblet");
    EXPECT_EQ(seen[1].Buttons, MessageButtons::Ok);
    EXPECT_EQ(seen[1].Icon, MessageIcon::None);
}

TEST(MessageBox, DefaultPrintsAndAgreesToNothing)
{
    // A null handler selects the built-in behaviour; the scope puts back whatever was set before.
    ScopedMessageHandler useDefault(nullptr);
    struct Case
    {
        MessageButtons buttons;
        MessageResult answer;
    };
    // The default picks the answer that commits to least: Cancel where it is offered, otherwise
    // No, and Ok only when there is no other button.
    const Case cases[] = {
        {MessageButtons::Ok, MessageResult::Ok},
        {MessageButtons::OkCancel, MessageResult::Cancel},
        {MessageButtons::YesNo, MessageResult::No},
        {MessageButtons::YesNoCancel, MessageResult::Cancel},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.buttons));
        ::testing::internal::CaptureStderr();
        const MessageResult answer = ShowMessageBox("Overwrite the file?",
                                                    "Save game",
                                                    c.buttons,
                                                    MessageIcon::Warning);
        // Ends the capture, which must happen before the next round starts another.
        const std::string printed = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(answer, c.answer);
        EXPECT_NE(printed.find("Overwrite the file?"), std::string::npos) << printed;
        EXPECT_NE(printed.find("Save game"), std::string::npos) << printed;
    }
}

TEST(MessageBox, ScopedHandlersRestoreWhatTheyReplaced)
{
    const auto answering = [](MessageResult result) {
        // The result is captured by value because the parameter is gone by the time the handler
        // runs.
        return [result](const MessageRequest &) { return result; };
    };
    const auto ask = [] { return ShowMessageBox("?", "", MessageButtons::YesNo); };
    {
        ScopedMessageHandler outer(answering(MessageResult::Yes));
        {
            // Cancel is not among the YesNo buttons, so it can only have come from this handler,
            // and it is passed on unchanged.
            ScopedMessageHandler inner(answering(MessageResult::Cancel));
            EXPECT_EQ(ask(), MessageResult::Cancel);
        }
        EXPECT_EQ(ask(), MessageResult::Yes);
        ::testing::internal::CaptureStderr();
        // Replaces the outer handler inside its own scope. When that scope ends, it must restore
        // what it found on entry, not itself.
        SetMessageHandler(nullptr);
        EXPECT_EQ(ask(), MessageResult::No);
        ::testing::internal::GetCapturedStderr();
    }
    ::testing::internal::CaptureStderr();
    // Expects the default again, so this test relies on no handler being set when it starts.
    EXPECT_EQ(ask(), MessageResult::No);
    ::testing::internal::GetCapturedStderr();
}

TEST(MessageBox, HandlerMayReplaceItselfWhileRunning)
{
    // SetMessageHandler has no scope of its own, so this guard removes the handlers set below.
    ScopedMessageHandler restore(nullptr);
    const std::string answer = "yes"; // read by the handler after it has been replaced
    // The closure owns its copy of the string. Replacing the handler from inside must not destroy
    // the running closure, or the comparison after it would read a dead string.
    SetMessageHandler([answer](const MessageRequest &) {
        SetMessageHandler([](const MessageRequest &) { return MessageResult::Cancel; });
        return answer == "yes" ? MessageResult::Yes : MessageResult::No;
    });
    EXPECT_EQ(ShowMessageBox("first", ""), MessageResult::Yes);
    // The replacement takes effect from the next call on.
    EXPECT_EQ(ShowMessageBox("second", ""), MessageResult::Cancel);
}

} // namespace
