// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/quit_request.h"

#include "platform/core/message.h"
#include "platform/qt/qt_message_handler.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>

#include <ostream>
#include <string>
#include <vector>

namespace zorblet {
namespace {

// Every test starts with a program that has not been asked to end, and leaves it so.
class QuitRequest : public testing::Test
{
protected:
    QuitRequest() { ResetQuitRequest(); }
    ~QuitRequest() override { ResetQuitRequest(); }

    // Runs the action once the event loop of whatever modal dialog opens next is running.
    static void WhenModal(const std::function<void(QWidget *modal)> &action)
    {
        // A zero timer fires only from a running event loop, so this is called before exec(). The
        // modal widget is looked up when the timer fires, not when it is set, and is null if no
        // dialog is open by then.
        QTimer::singleShot(0, qApp, [action] { action(QApplication::activeModalWidget()); });
    }
};

// Three dialogs run nested event loops, and the quit request is made in the innermost one. The one
// with a handler must be asked while it is still on top; the others are then rejected from the top
// down.
TEST_F(QuitRequest, OpenDialogsAreCancelledTopFirstAfterThoseThatAnswerForThemselves)
{
    QDialog lower;
    QDialog upper;
    QDialog answering;
    std::vector<std::string> order;
    OnQuitRequested(&answering, [&] {
        order.push_back(QApplication::activeModalWidget() == &answering ? "answering on top"
                                                                        : "answering below");
        answering.accept();
    });
    QObject::connect(&upper, &QDialog::rejected, [&] { order.push_back("upper"); });
    QObject::connect(&lower, &QDialog::rejected, [&] { order.push_back("lower"); });

    // -1 is neither Accepted (1) nor Rejected (0), so a result that was never assigned fails the
    // checks.
    int lowerResult = -1;
    int upperResult = -1;
    int answeringResult = -1;
    // Each action is set from within the loop of the dialog before it, so it runs in the loop of
    // the next one: lower opens upper, upper opens answering. The exec() calls return in the
    // opposite order, which is why the locals captured by reference are still alive throughout.
    WhenModal([&](QWidget *) {
        WhenModal([&](QWidget *) {
            WhenModal([&](QWidget *modal) {
                EXPECT_EQ(modal, &answering);
                EXPECT_FALSE(QuitRequested());
                RequestQuit();
                EXPECT_TRUE(QuitRequested());
            });
            answeringResult = answering.exec();
        });
        upperResult = upper.exec();
    });
    lowerResult = lower.exec();

    EXPECT_EQ(answeringResult, QDialog::Accepted);
    EXPECT_EQ(upperResult, QDialog::Rejected);
    EXPECT_EQ(lowerResult, QDialog::Rejected);
    EXPECT_EQ(order, (std::vector<std::string>{"answering on top", "upper", "lower"}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(QuitRequest, HandlerGoesWithItsContext)
{
    int calls = 0;
    {
        QObject context;
        // The handler is tied to the life of the context. Two requests while it lives give two
        // calls, so a repeated request still reaches it; the third, after its destruction, adds
        // none.
        OnQuitRequested(&context, [&] { ++calls; });
        RequestQuit();
        RequestQuit();
    }
    RequestQuit();
    EXPECT_EQ(calls, 2);
}

// The Qt message boxes of the program, put back to the previous handler afterwards.
class QuitMessages : public QuitRequest
{
protected:
    QuitMessages() { InstallQtMessageHandler(); }

    // Members are initialised before the constructor body, so the earlier handler is set aside
    // before InstallQtMessageHandler() replaces it.
    ScopedMessageHandler previous{nullptr};
};

struct Unanswered
{
    const char *buttonsName;
    MessageButtons buttons;
    MessageResult answer;
};

// GoogleTest finds this function by argument-dependent lookup and uses it to show the parameter;
// without it the struct would be printed as raw bytes.
void PrintTo(const Unanswered &c, std::ostream *out)
{
    *out << c.buttonsName;
}

class QuitMessageAnswer : public QuitMessages, public testing::WithParamInterface<Unanswered>
{
};

TEST_P(QuitMessageAnswer, NoBoxWaitsOnceQuitting)
{
    RequestQuit();
    bool boxShown = false;
    // Set before the call that might open a box. If one does open, the probe notes it and closes
    // it, so the test fails instead of hanging.
    WhenModal([&](QWidget *modal) {
        boxShown = modal != nullptr;
        if (modal)
            modal->close();
    });
    testing::internal::CaptureStderr();
    const MessageResult answer = ShowMessageBox("Could not save", "ZORBLET", GetParam().buttons);
    const std::string written = testing::internal::GetCapturedStderr();
    // With no box there was no event loop to run the probe, so it fires here and finds no modal
    // widget. Left pending, it would fire later and write to a local that is gone.
    QApplication::processEvents();
    EXPECT_FALSE(boxShown);
    EXPECT_EQ(answer, GetParam().answer);
    EXPECT_EQ(written, "ZORBLET: Could not save\n");
}

// The answer is the one that agrees to the least among the buttons offered: No for YesNo, but
// Cancel where both No and Cancel exist. Ok has no alternative.
INSTANTIATE_TEST_SUITE_P(
    Buttons,
    QuitMessageAnswer,
    testing::Values(Unanswered{"Ok", MessageButtons::Ok, MessageResult::Ok},
                    Unanswered{"YesNo", MessageButtons::YesNo, MessageResult::No},
                    Unanswered{"OkCancel", MessageButtons::OkCancel, MessageResult::Cancel},
                    Unanswered{"YesNoCancel", MessageButtons::YesNoCancel, MessageResult::Cancel}));

TEST_F(QuitMessages, OpenBoxIsClosedAndAgreesToNothing)
{
    bool boxShown = false;
    WhenModal([&](QWidget *modal) {
        // The type is checked before RequestQuit(), which closes the box.
        boxShown = qobject_cast<QMessageBox *>(modal) != nullptr;
        RequestQuit();
    });
    testing::internal::CaptureStderr();
    const MessageResult answer = ShowMessageBox("Clear the table?",
                                                "ZORBLET",
                                                MessageButtons::YesNoCancel,
                                                MessageIcon::Warning);
    // Ends the capture and drops the text: this test judges only the box and its answer.
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(boxShown);
    EXPECT_EQ(answer, MessageResult::Cancel);
}

} // namespace
} // namespace zorblet
