// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/guarded_application.h"

#include "platform/core/message.h"
#include "platform/qt/quit_request.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTemporaryFile>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

using namespace zorblet;
using ::testing::HasSubstr;

namespace {

// A widget whose every event of one type runs the given handler.
class Throwing : public QWidget
{
public:
    Throwing(QEvent::Type type, std::function<void()> handler)
        : m_type(type)
        , m_handler(std::move(handler))
    {}

protected:
    // The handler runs before the base class sees the event, so when it throws, QWidget::event is
    // skipped and the exception leaves through Qt's event delivery.
    bool event(QEvent *event) override
    {
        if (event->type() == m_type)
            m_handler();
        return QWidget::event(event);
    }

private:
    QEvent::Type m_type;
    std::function<void()> m_handler;
};

// What the standard error received while it lived.
class CapturedStandardError
{
public:
    // Redirects descriptor 2 itself rather than a stream object, so output is caught whichever way
    // the process writes to standard error.
    CapturedStandardError()
    {
        // A QTemporaryFile has no handle until it is opened.
        m_file.open();
        // Text still buffered from before would otherwise land in the capture.
        std::fflush(stderr);
        m_saved = ::dup(2);
        ::dup2(m_file.handle(), 2);
    }
    ~CapturedStandardError() { Release(); }
    // Ends the capture before reading, so whatever is written afterwards goes to the real standard
    // error. Tests therefore call it once the events they look at have been handled.
    std::string Text()
    {
        Release();
        // The duplicated descriptor shares its offset with the file, which the writes have left at
        // the end.
        m_file.seek(0);
        return m_file.readAll().toStdString();
    }

private:
    // May be called twice, by Text and then by the destructor; m_saved at -1 marks that the
    // descriptor is already back.
    void Release()
    {
        if (m_saved < 0)
            return;
        // Has to come before the descriptor is switched back, or buffered text would miss the
        // file.
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

class GuardedApplication : public ::testing::Test
{
protected:
    GuardedApplication()
    {
        // The first text is put before the error's own and the second is the box's caption; the
        // tests below compare against both.
        SetEscapedErrorTexts([] {
            return TEscapedErrorTexts{QStringLiteral("Unexpected: "), QStringLiteral("Game")};
        });
    }
    // An empty function turns the boxes off again for tests that come later.
    ~GuardedApplication() override { SetEscapedErrorTexts({}); }

    // Lets the event loop run until the queued boxes are shown.
    static void Settle()
    {
        // Several rounds, since handling one event can queue another.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }

    // Declared before handler, so it is destroyed after it and the handler never writes to a dead
    // vector.
    std::vector<MessageRequest> boxes;
    // Stands in for the real box: it records the request and answers at once, which counts as the
    // user closing it.
    ScopedMessageHandler handler{[this](const MessageRequest &request) {
        boxes.push_back(request);
        return MessageResult::Ok;
    }};
};

TEST_F(GuardedApplication, WhateverAHandlerThrowsIsToldAndTheLoopGoesOn)
{
    struct Case
    {
        const char *name;
        std::function<void()> raise;
        const char *told;
    };
    // An exception with a message is told by that message, but bad_alloc gets a fixed text, and a
    // thrown int, which has no message at all, gets the general one.
    const Case cases[] = {
        {"a library's error", [] { throw std::out_of_range("basic_string::compare"); },
         "basic_string::compare"},
        {"no memory", [] { throw std::bad_alloc(); }, "out of memory"},
        {"not an exception class", [] { throw 42; }, "an unknown error"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        CapturedStandardError standardError;
        // A timer's tick that throws, and one after it that must still come.
        bool later = false;
        QTimer::singleShot(0, qApp, c.raise);
        // Fires only if the loop survived the throw of the first timer.
        QTimer::singleShot(1, qApp, [&later] { later = true; });
        EXPECT_TRUE(QTest::qWaitFor([&later] { return later; }, 2000));
        Settle();
        const std::string told = standardError.Text();
        EXPECT_THAT(told, HasSubstr(c.told));
        // One error gives exactly one line.
        EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].Text, std::string("Unexpected: ") + c.told);
        EXPECT_EQ(boxes[0].Caption, "Game");
        EXPECT_EQ(boxes[0].Icon, MessageIcon::Error);
    }
}

TEST_F(GuardedApplication, AWidgetsEventThatThrowsAtEveryFrameBringsOneBoxAtATime)
{
    CapturedStandardError standardError;
    int thrown = 0;
    Throwing widget(QEvent::User, [&thrown] {
        ++thrown;
        throw std::runtime_error("cannot draw");
    });
    // All three are queued before the loop runs again, so they are handled one after another ahead
    // of the box. Qt owns and deletes posted events.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
    Settle();
    EXPECT_EQ(thrown, 3);
    // The three came before the first box could show: one box, three lines.
    EXPECT_EQ(boxes.size(), 1u);
    const std::string told = standardError.Text();
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 3) << told;
    // QEvent::User has the value 1000, which is how the line names the event.
    EXPECT_THAT(told, HasSubstr("event 1000: cannot draw"));

    // Once it is closed, the next error has a box of its own.
    QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
    Settle();
    // One box from the first three errors and one from the fourth.
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(GuardedApplication, AnErrorInAnotherThreadIsToldFromTheWindowsThread)
{
    CapturedStandardError standardError;
    QThread *boxThread = nullptr;
    // Takes over from the fixture's handler for this test, so boxes stays empty and only the
    // thread is noted.
    ScopedMessageHandler where([&boxThread](const MessageRequest &) {
        boxThread = QThread::currentThread();
        return MessageResult::Ok;
    });
    QThread worker;
    worker.start();
    QObject inWorker;
    inWorker.moveToThread(&worker);
    // inWorker belongs to the worker thread, so the call is queued there and the throw happens in
    // that thread's loop, not here.
    QMetaObject::invokeMethod(&inWorker, [] { throw std::runtime_error("no device"); });
    // Waiting this way keeps this thread's event loop running, which the box needs in order to
    // arrive.
    EXPECT_TRUE(QTest::qWaitFor([&boxThread] { return boxThread != nullptr; }, 2000));
    EXPECT_EQ(boxThread, QThread::currentThread());
    worker.quit();
    // The thread must have ended before inWorker and worker are destroyed at the end of the scope.
    worker.wait();
    EXPECT_THAT(standardError.Text(), HasSubstr("no device"));
}

TEST_F(GuardedApplication, AStepThatFailsSaysWhichAndTheNextRuns)
{
    CapturedStandardError standardError;
    // The result tells whether the step ran through, and the step's name is put before the error:
    // "reading the settings: stoi".
    EXPECT_FALSE(RunGuarded(QStringLiteral("reading the settings"),
                            [] { throw std::invalid_argument("stoi"); }));
    EXPECT_TRUE(RunGuarded(QStringLiteral("reading the kept game"), [] {}));
    Settle();
    EXPECT_THAT(standardError.Text(), HasSubstr("reading the settings: stoi"));
    EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(GuardedApplication, NoBoxWithoutTextsOrOnceTheProgramIsToEnd)
{
    CapturedStandardError standardError;
    RequestQuit();
    RunGuarded(QStringLiteral("closing"), [] { throw std::runtime_error("late"); });
    // Settling before the quit request is reset gives a wrongly queued box the chance to show up
    // while the request still holds.
    Settle();
    ResetQuitRequest();
    // With the quit request gone, the missing texts are now the only reason for no box, so each
    // cause is tested alone.
    SetEscapedErrorTexts({});
    RunGuarded(QStringLiteral("before the window"), [] { throw std::runtime_error("early"); });
    Settle();
    EXPECT_TRUE(boxes.empty());
    // Both errors are still written to standard error; only the box is left out.
    const std::string told = standardError.Text();
    EXPECT_THAT(told, HasSubstr("closing: late"));
    EXPECT_THAT(told, HasSubstr("before the window: early"));
}

} // namespace
