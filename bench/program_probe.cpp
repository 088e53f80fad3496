// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Measures the installed program the way a player meets it, on the X server given by DISPLAY
// (one of its own, with nothing else on it): how soon its windows appear, how much memory it
// holds, what it costs at rest in the menu and in a fast game for two, and how soon a key press
// shows in the glass. Each run starts the program afresh in a folder of its own; the figures of
// every run are printed, then their medians.
//
// Beside it, in the same runs, three yardsticks built with the same Qt: an empty window of the
// main window's size (how soon a Qt program's first window appears and what it holds), a
// window that moves a small square on each key (how soon a key press can show at all) and the
// empty window with three lines of text (what drawing text at all holds).
//   program_probe <zorblet binary> <empty window> <square window> <text window> [runs]
//   program_probe --start-up <zorblet binary> <empty window> <text window> [runs]
//   program_probe --zoomed <zorblet binary> [runs]
//
// Keys and clicks go in through the XTEST extension, as xdotool sends them; the key latency is
// also measured with xdotool itself started for each press, which adds its own start-up.

#include "model/figlass.h"
#include "model/saved_game.h"
#include "model/top_list.h"
#include "platform/core/timer.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double MsSince(Clock::time_point start)
{
    return Ms(Clock::now() - start);
}

// Milliseconds left until the deadline, 0 once it has passed.
int RemainingMs(Clock::time_point deadline)
{
    return static_cast<int>(std::max<long long>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
}

void Sleep(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

[[noreturn]] void Fail(const std::string &what)
{
    throw std::runtime_error(what);
}

// Windows may go away between an event and a question about them; such errors are expected.
int IgnoreXError(Display *, XErrorEvent *)
{
    return 0;
}

struct Rect
{
    int x = 0, y = 0, w = 0, h = 0;
};

// What the program costs the machine, summed over its threads.
struct Usage
{
    double cpuMs = 0;
    long wakeUps = 0;
};

Usage ReadUsage(pid_t pid)
{
    Usage usage;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    for (const auto &task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long runNs = 0;
        if (schedstat >> runNs)
            usage.cpuMs += static_cast<double>(runNs) / 1e6;
        std::ifstream status(task.path() / "status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.starts_with("voluntary_ctxt_switches:")
                || line.starts_with("nonvoluntary_ctxt_switches:"))
                usage.wakeUps += std::atol(line.substr(line.find(':') + 1).c_str());
        }
    }
    return usage;
}

// A value of kB in /proc/<pid>/status.
long StatusKb(pid_t pid, const std::string &field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ":"))
            return std::atol(line.substr(field.size() + 1).c_str());
    }
    return -1;
}

class XSession
{
public:
    XSession()
        : m_display(XOpenDisplay(nullptr))
    {
        if (!m_display)
            Fail("cannot open the X display");
        XSetErrorHandler(IgnoreXError);
        m_root = DefaultRootWindow(m_display);
        XSelectInput(m_display, m_root, SubstructureNotifyMask);
        XSync(m_display, False);
    }
    ~XSession() { XCloseDisplay(m_display); }
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    struct Change
    {
        bool mapped;
        Window window;
        Clock::time_point at;
    };

    // The next top-level window mapped or unmapped, with the time its event was read; empty
    // when nothing happens in time.
    std::optional<Change> NextChange(int timeoutMs)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            while (XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == MapNotify && event.xmap.event == m_root)
                    m_pending.push_back({true, event.xmap.window, Clock::now()});
                else if (event.type == UnmapNotify && event.xunmap.event == m_root)
                    m_pending.push_back({false, event.xunmap.window, Clock::now()});
                else if (event.type == DestroyNotify && event.xdestroywindow.event == m_root)
                    m_pending.push_back({false, event.xdestroywindow.window, Clock::now()});
            }
            if (!m_pending.empty()) {
                const Change change = m_pending.front();
                m_pending.pop_front();
                return change;
            }
            const int left = RemainingMs(deadline);
            if (left <= 0)
                return std::nullopt;
            pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
            ::poll(&connection, 1, left + 1);
        }
    }

    // The next top-level window mapped, and when; empty when none comes in time.
    std::optional<Change> NextMapped(int timeoutMs)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (const auto change = NextChange(RemainingMs(deadline))) {
            if (change->mapped)
                return change;
        }
        return std::nullopt;
    }

    // When the window went away; empty when it is still there after the time given.
    std::optional<Clock::time_point> Unmapped(Window window, int timeoutMs)
    {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        while (const auto change = NextChange(RemainingMs(deadline))) {
            if (!change->mapped && change->window == window)
                return change->at;
        }
        return std::nullopt;
    }

    // Forgets the windows' comings and goings so far.
    void Forget()
    {
        while (NextChange(0)) {
        }
    }

    // The whole screen.
    Rect Screen() { return Geometry(m_root); }

    // The window's client area in screen coordinates.
    Rect Geometry(Window window)
    {
        Window root = 0, child = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (!XGetGeometry(m_display, window, &root, &x, &y, &width, &height, &border, &depth))
            return {};
        XTranslateCoordinates(m_display, window, m_root, 0, 0, &x, &y, &child);
        return {x, y, static_cast<int>(width), static_cast<int>(height)};
    }

    void Click(int x, int y)
    {
        MovePointer(x, y);
        XTestFakeButtonEvent(m_display, 1, True, 0);
        XTestFakeButtonEvent(m_display, 1, False, 0);
        XSync(m_display, False);
    }

    void MovePointer(int x, int y)
    {
        XTestFakeMotionEvent(m_display, -1, x, y, 0);
        XSync(m_display, False);
    }

    void Key(KeySym symbol, bool down)
    {
        const KeyCode code = XKeysymToKeycode(m_display, symbol);
        if (code == 0)
            Fail("no key for keysym " + std::to_string(symbol));
        XTestFakeKeyEvent(m_display, code, down ? True : False, 0);
        XSync(m_display, False);
    }

    void Tap(KeySym symbol)
    {
        Key(symbol, true);
        Key(symbol, false);
    }

    // Types plain text: small letters, digits and the characters of a path, whose keysyms are
    // their own codes.
    void Type(const std::string &text)
    {
        for (const char c : text) {
            Tap(static_cast<KeySym>(static_cast<unsigned char>(c)));
            Sleep(1);
        }
    }

    // The pixels of a part of the screen, to be compared with an earlier grab.
    std::string Grab(const Rect &rect)
    {
        XImage *image = XGetImage(m_display,
                                  m_root,
                                  rect.x,
                                  rect.y,
                                  static_cast<unsigned>(rect.w),
                                  static_cast<unsigned>(rect.h),
                                  AllPlanes,
                                  ZPixmap);
        if (!image)
            return {};
        std::string pixels(image->data,
                           static_cast<std::size_t>(image->bytes_per_line) * image->height);
        XDestroyImage(image);
        return pixels;
    }

private:
    Display *m_display;
    Window m_root;
    std::deque<Change> m_pending;
};

// The folder a run plays in: the hall of fame full of results nobody reaches here, so that no
// game asks for a name, and a game for two whose fall delay is down to 1 ms.
struct Workplace
{
    std::filesystem::path folder;
    std::filesystem::path savedGame;

    // The name is small letters and digits only: the path is typed into the file dialog.
    explicit Workplace(const std::string &name)
    {
        folder = "/tmp/zorblet-measure-" + std::to_string(::getpid()) + "-" + name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "config");
        savedGame = folder / "fast.zsg";

        zorblet::TTopLists lists;
        for (auto &byType : lists) {
            for (auto &table : byType) {
                for (int i = 0; i < zorblet::TopListSize; ++i) {
                    zorblet::TTopPlayer entry;
                    entry.Name = "Measure";
                    entry.Score = 900'000'000 - i;
                    table.Add(entry);
                }
            }
        }
        zorblet::SaveHallOfFame(folder / "zorblet.hsc", lists, zorblet::gtClassic, zorblet::glEasy);

        zorblet::ManualTimerEngine engine;
        const zorblet::ScopedTimerEngine installed(engine);
        zorblet::TGameGlass first, second;
        for (zorblet::TGameGlass *glass : {&first, &second}) {
            glass->NewGame(1, 9, 22, zorblet::gtClassic, zorblet::glEasy);
            glass->Start();
            // Past every reset of the level: the delay stays at its floor.
            glass->SpeedUps = 1000;
            glass->FallTimer.SetInterval(1);
            // Saved from the menu, as the program saves: paused.
            glass->Pause();
        }
        zorblet::TGameGlass *const glasses[] = {&first, &second};
        zorblet::WriteGameFile(savedGame, zorblet::CurrentFormatVersion, glasses);
    }
    ~Workplace()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

// ZORBLET_MEASURE_QUICK set (to anything but empty or 0) leaves out the games for two.
bool QuickRun()
{
    const char *value = std::getenv("ZORBLET_MEASURE_QUICK");
    return value && *value && std::string_view(value) != "0";
}

// ZORBLET_MEASURE_MUTED set (to anything but empty or 0) starts the program with its sound
// muted in its settings, to compare with the sound on.
bool MutedRun()
{
    const char *value = std::getenv("ZORBLET_MEASURE_MUTED");
    return value && *value && std::string_view(value) != "0";
}

// Starts the program in the folder, with its settings and data kept there and its output in
// a log there.
pid_t StartProgram(const std::string &binary, const std::filesystem::path &folder)
{
    if (MutedRun()) {
        const std::filesystem::path settings = folder / "config" / "TAVIR" / "ZORBLET.conf";
        if (!std::filesystem::exists(settings)) {
            std::filesystem::create_directories(settings.parent_path());
            std::ofstream(settings) << "[Sound]\nMuted=1\n";
        }
    }
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid < 0)
        Fail("fork failed");
    if (pid == 0) {
        if (::chdir(folder.c_str()) != 0)
            ::_exit(127);
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
        const std::string log = (folder / "program.log").string();
        if (std::FILE *out = std::freopen(log.c_str(), "w", stdout))
            ::dup2(::fileno(out), 2);
        ::execl(binary.c_str(), binary.c_str(), static_cast<char *>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// When the part of the screen first differed from what it showed; empty after the time.
std::optional<Clock::time_point> WaitForChange(XSession &x,
                                               const Rect &rect,
                                               const std::string &before,
                                               int timeoutMs)
{
    const auto start = Clock::now();
    while (MsSince(start) < timeoutMs) {
        if (x.Grab(rect) != before)
            return Clock::now();
    }
    return std::nullopt;
}

// Presses the key through XTEST and releases it once the part of the screen has changed: the
// milliseconds from the press to the change, empty when nothing changed in time.
std::optional<double> KeyToChange(XSession &x, const Rect &rect, KeySym key)
{
    const std::string before = x.Grab(rect);
    const auto pressed = Clock::now();
    x.Key(key, true);
    const auto changed = WaitForChange(x, rect, before, 400);
    x.Key(key, false);
    if (!changed)
        return std::nullopt;
    return Ms(*changed - pressed);
}

// Key presses sampled for each run of the program, and the time from one to the next: the key
// comes this long after the last change on the screen.
constexpr int KeySamples = 40;
constexpr int QuietBeforeKeyMs = 40;

struct RunFigures
{
    double toSplash = 0;
    double splashToMain = 0;
    double peakRssMb = 0;
    double idleCpuPercent = 0;
    double idleWakeUpsPerSecond = 0;
    double gameCpuPercent = 0;
    double gameSeconds = 0;
    int games = 0;
    std::vector<double> latency;
    std::vector<double> xdotoolLatency;
};

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double place = fraction * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(place);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (place - static_cast<double>(below));
}

double Median(const std::vector<double> &values)
{
    return Percentile(values, 0.5);
}

double Maximum(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

void EndProcess(pid_t &pid)
{
    if (pid > 0) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
    }
}

// What a yardstick shows in one run.
struct YardstickFigures
{
    double toWindow = 0;
    double peakRssMb = 0;
    std::vector<double> latency;
};

// A yardstick program started afresh: its window, its memory once it has shown for as long as
// the program's menu, and, for the square, its key presses.
class YardstickRun
{
public:
    YardstickRun(XSession &x, const std::string &binary, const std::string &name)
        : m_x(x)
        , m_place(name)
        , m_binary(binary)
    {}
    ~YardstickRun() { EndProcess(m_pid); }
    YardstickRun(const YardstickRun &) = delete;
    YardstickRun &operator=(const YardstickRun &) = delete;

    YardstickFigures Measure(bool keys)
    {
        YardstickFigures figures;
        m_x.Forget();
        const auto start = Clock::now();
        m_pid = StartProgram(m_binary, m_place.folder);
        const auto window = m_x.NextMapped(20000);
        if (!window)
            Fail("no window of " + m_binary + " appeared");
        figures.toWindow = Ms(window->at - start);
        // The pointer rests inside, as it does over the program; the keys go where it is.
        const Rect area = m_x.Geometry(window->window);
        m_x.MovePointer(area.x + area.w - 20, area.y + area.h - 20);
        Sleep(3000);
        figures.peakRssMb = static_cast<double>(StatusKb(m_pid, "VmHWM")) / 1024.0;
        if (keys) {
            // The field the square moves in lies where the program's glass does in its panel.
            const Rect field{area.x + 14, area.y + 14, 162, 396};
            for (int i = 0; i < KeySamples / 2; ++i) {
                Sleep(QuietBeforeKeyMs);
                if (const auto ms = KeyToChange(m_x, field, i % 2 == 0 ? XK_Left : XK_Right))
                    figures.latency.push_back(*ms);
            }
        }
        EndProcess(m_pid);
        return figures;
    }

private:
    XSession &m_x;
    Workplace m_place;
    std::string m_binary;
    pid_t m_pid = -1;
};

class Run
{
public:
    Run(XSession &x, const std::string &binary, int number)
        : m_x(x)
        , m_place("game" + std::to_string(number))
        , m_binary(binary)
    {}

    ~Run() { EndProcess(m_pid); }

    RunFigures Measure()
    {
        RunFigures figures;
        StartUp(figures);
        MemoryAndRest(figures);
        KeyLatency(figures);
        // The games for two take most of a run; a quick look at the rest can leave them out.
        if (!QuickRun())
            FastGameForTwo(figures);
        Close();
        return figures;
    }

private:
    void StartUp(RunFigures &figures)
    {
        m_x.Forget();
        const auto start = Clock::now();
        m_pid = StartProgram(m_binary, m_place.folder);
        const auto splash = m_x.NextMapped(20000);
        if (!splash)
            Fail("no splash window appeared");
        figures.toSplash = Ms(splash->at - start);

        // A player who does not want to wait clicks the picture; the splash closes at once.
        Sleep(300);
        const Rect area = m_x.Geometry(splash->window);
        m_x.Click(area.x + area.w / 2, area.y + area.h / 2);
        const auto closed = m_x.Unmapped(splash->window, 10000);
        if (!closed)
            Fail("the splash window did not close on a click");
        const auto main = m_x.NextMapped(10000);
        if (!main)
            Fail("no main window appeared after the splash");
        figures.splashToMain = Ms(main->at - *closed);
        m_main = main->window;
    }

    void MemoryAndRest(RunFigures &figures)
    {
        // The pointer rests inside the window, as a player's would.
        const Rect window = MainArea();
        m_x.MovePointer(window.x + window.w - 20, window.y + window.h - 20);
        Sleep(3000);
        figures.peakRssMb = static_cast<double>(StatusKb(m_pid, "VmHWM")) / 1024.0;

        const Usage before = ReadUsage(m_pid);
        const auto start = Clock::now();
        Sleep(10000);
        const Usage after = ReadUsage(m_pid);
        const double seconds = MsSince(start) / 1000.0;
        figures.idleCpuPercent = (after.cpuMs - before.cpuMs) / (seconds * 10.0);
        figures.idleWakeUpsPerSecond = static_cast<double>(after.wakeUps - before.wakeUps)
                                       / seconds;
    }

    Rect MainArea() { return m_x.Geometry(m_main); }

    // A button of the menu, which lies centred in the window.
    void ClickMenu(int x, int y, int w, int h)
    {
        const Rect window = MainArea();
        m_x.Click(window.x + (window.w - 385) / 2 + x + w / 2,
                  window.y + (window.h - 401) / 2 + y + h / 2);
    }

    // The glass of a player's panel: one panel lies centred, two side by side.
    Rect Glass(int panel, int panels)
    {
        const Rect window = MainArea();
        const int left = panels == 1 ? (window.w - 305) / 2 : panel * 305;
        return {window.x + left + 14, window.y + (window.h - 425) / 2 + 14, 162, 396};
    }

    void KeyLatency(RunFigures &figures)
    {
        // "Один игрок" on the easy level: a figure steps down every half second, and each
        // sample is taken just after a step, so that only the key can change the glass.
        ClickMenu(15, 136, 219, 37);
        Sleep(1000);
        const Rect glass = Glass(0, 1);
        for (int i = 0; i < KeySamples; ++i) {
            if (!WaitForChange(m_x, glass, m_x.Grab(glass), 2000))
                break; // the game is over
            Sleep(QuietBeforeKeyMs);
            if (i % 4 < 2) {
                if (const auto ms = KeyToChange(m_x, glass, i % 2 == 0 ? XK_Left : XK_Right))
                    figures.latency.push_back(*ms);
                continue;
            }
            const std::string before = m_x.Grab(glass);
            const char *keyName = i % 2 == 0 ? "Left" : "Right";
            const auto pressed = Clock::now();
            const pid_t xdotool = StartXdotool({"keydown", keyName});
            const auto changed = WaitForChange(m_x, glass, before, 400);
            ::waitpid(xdotool, nullptr, 0);
            ::waitpid(StartXdotool({"keyup", keyName}), nullptr, 0);
            if (changed)
                figures.xdotoolLatency.push_back(Ms(*changed - pressed));
        }
        // Where the slow presses fall among the samples, for a look by hand.
        if (const char *samples = std::getenv("ZORBLET_MEASURE_SAMPLES"); samples && *samples) {
            std::fprintf(stderr, "key samples, ms:");
            for (const double ms : figures.latency)
                std::fprintf(stderr, " %.2f", ms);
            std::fprintf(stderr, "\n");
        }
        // Back to the menu; that game stays paused until the saved one replaces it.
        m_x.Tap(XK_Escape);
        Sleep(300);
    }

    // Starts xdotool with the arguments and returns its process.
    static pid_t StartXdotool(std::vector<std::string> words)
    {
        words.insert(words.begin(), "xdotool");
        std::vector<char *> argv;
        for (std::string &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (::posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0)
            Fail("cannot start xdotool");
        return pid;
    }

    // Opens the saved game through the file dialog, as a player would.
    void LoadSavedGame()
    {
        m_x.Forget();
        ClickMenu(15, 302, 219, 37);
        const auto dialog = m_x.NextMapped(10000);
        if (!dialog)
            Fail("no file dialog appeared");
        const Rect area = m_x.Geometry(dialog->window);
        m_x.MovePointer(area.x + area.w / 2, area.y + area.h / 2);
        Sleep(150);
        m_x.Type(m_place.savedGame.string());
        Sleep(100);
        // A completion list may take the first Return.
        std::optional<Clock::time_point> closed;
        for (int attempt = 0; attempt < 3 && !closed; ++attempt) {
            m_x.Tap(XK_Return);
            closed = m_x.Unmapped(dialog->window, 1500);
        }
        if (!closed)
            Fail("the file dialog did not close");
        const auto message = m_x.NextMapped(10000);
        if (!message)
            Fail("no message after loading the game");
        Sleep(100);
        m_x.Tap(XK_Return);
        if (!m_x.Unmapped(message->window, 5000))
            Fail("the message after loading did not close");
        const Rect window = MainArea();
        m_x.MovePointer(window.x + window.w / 2, window.y + window.h - 10);
        Sleep(100);
    }

    // Games for two at a 1 ms fall, loaded again and again: at that speed a game lasts a
    // fraction of a second. Only the play counts, from the first change in a glass to the last.
    void FastGameForTwo(RunFigures &figures)
    {
        double playMs = 0;
        double cpuMs = 0;
        while (playMs < 10000 && figures.games < 400) {
            LoadSavedGame();
            // Every new figure passes the top rows of its glass; watching only those keeps the
            // X server's work for the probe small.
            Rect glasses[] = {Glass(0, 2), Glass(1, 2)};
            for (Rect &glass : glasses)
                glass.h = 5 * 18;
            std::string shown[] = {m_x.Grab(glasses[0]), m_x.Grab(glasses[1])};
            // "Продолжить игру" goes on with the game; both players hold a key from then on:
            // player 1 moves left, player 2 right.
            ClickMenu(15, 219, 219, 37);
            m_x.Key(XK_Left, true);
            m_x.Key(XK_d, true);
            std::optional<Clock::time_point> first;
            Clock::time_point last;
            Usage atFirst, atLast;
            const auto start = Clock::now();
            // The games run until nothing changes in either glass any more.
            for (;;) {
                bool changed = false;
                for (int i = 0; i < 2; ++i) {
                    std::string now = m_x.Grab(glasses[i]);
                    if (now != shown[i]) {
                        shown[i] = std::move(now);
                        changed = true;
                    }
                }
                const auto now = Clock::now();
                if (changed) {
                    last = now;
                    atLast = ReadUsage(m_pid);
                    if (!first) {
                        first = now;
                        atFirst = atLast;
                    }
                }
                const double quiet = Ms(now - (first ? last : start));
                if (quiet > (first ? 300 : 3000))
                    break;
                Sleep(4);
            }
            m_x.Key(XK_Left, false);
            m_x.Key(XK_d, false);
            if (!first)
                Fail("the loaded game did not run");
            playMs += Ms(last - *first);
            cpuMs += atLast.cpuMs - atFirst.cpuMs;
            ++figures.games;
            // Back to the menu for the next game.
            m_x.Tap(XK_Escape);
            Sleep(100);
        }
        figures.gameSeconds = playMs / 1000.0;
        figures.gameCpuPercent = playMs > 0 ? cpuMs / playMs * 100.0 : 0;
    }

    void Close()
    {
        ::kill(m_pid, SIGTERM);
        int status = 0;
        const auto start = Clock::now();
        while (MsSince(start) < 10000) {
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                    Fail("the program did not end normally on SIGTERM");
                return;
            }
            Sleep(20);
        }
        Fail("the program did not end on SIGTERM");
    }

    XSession &m_x;
    Workplace m_place;
    std::string m_binary;
    pid_t m_pid = -1;
    ::Window m_main = 0;
};

// A run on a large screen: the window kept from an earlier run at the whole screen's size in
// fit mode, as a full-screen window is drawn, or at 100 % in the middle of the screen. The key
// latency is measured on one row of pixels through the falling figure, found in a grab of the
// whole glass before each key: a grab of a glass of two thousand rows would cost more than the
// program's drawing.
class ZoomedRun
{
public:
    ZoomedRun(XSession &x, const std::string &binary, int number, bool fit)
        : m_x(x)
        , m_place((fit ? "fit" : "plain") + std::to_string(number))
        , m_binary(binary)
        , m_fit(fit)
    {}
    ~ZoomedRun() { EndProcess(m_pid); }
    ZoomedRun(const ZoomedRun &) = delete;
    ZoomedRun &operator=(const ZoomedRun &) = delete;

    std::vector<double> Measure()
    {
        const Rect screen = m_x.Screen();
        const Rect kept = m_fit ? screen
                                : Rect{(screen.w - 500) / 2, (screen.h - 425) / 2, 500, 425};
        std::filesystem::create_directories(m_place.folder / "config" / "TAVIR");
        std::ofstream(m_place.folder / "config" / "TAVIR" / "ZORBLET.conf")
            << "[Window]\nLeft=" << kept.x << "\nTop=" << kept.y << "\nWidth=" << kept.w
            << "\nHeight=" << kept.h
            << "\nMaximized=0\nFullScreen=0\nZoom=100\nFit=" << (m_fit ? 1 : 0) << "\n";
        m_x.Forget();
        m_pid = StartProgram(m_binary, m_place.folder);
        const auto splash = m_x.NextMapped(20000);
        if (!splash)
            Fail("no splash window appeared");
        Sleep(300);
        const Rect splashArea = m_x.Geometry(splash->window);
        m_x.Click(splashArea.x + splashArea.w / 2, splashArea.y + splashArea.h / 2);
        m_x.Unmapped(splash->window, 10000);
        const auto main = m_x.NextMapped(10000);
        if (!main)
            Fail("no main window appeared after the splash");
        Sleep(1000);
        const Rect area = m_x.Geometry(main->window);
        // The scale fit mode chooses for one player: whole pixels a cell of 18.
        const double fitted = std::min(area.w / 465.0, area.h / 425.0);
        m_scale = m_fit ? std::max(18.0, std::floor(fitted * 18 + 1e-9)) / 18 : 1;
        const auto at = [this](int designed) {
            return static_cast<int>(std::lround(designed * m_scale));
        };
        // "Один игрок", in the menu centred in the window.
        m_x.Click(area.x + (area.w - at(385)) / 2 + at(15 + 109),
                  area.y + (area.h - at(401)) / 2 + at(136 + 18));
        Sleep(1000);
        const int left = area.x + (area.w - at(305)) / 2;
        const int top = area.y + (area.h - at(425)) / 2;
        m_glass = {left + at(14), top + at(14), at(176) - at(14), at(410) - at(14)};
        std::vector<double> latency;
        for (int i = 0; i < KeySamples; ++i) {
            if (!WaitForChange(m_x, m_glass, m_x.Grab(m_glass), 2000))
                break; // the game is over
            Sleep(QuietBeforeKeyMs);
            const std::optional<Rect> row = FigureRow();
            if (!row)
                continue;
            if (const auto ms = KeyToChange(m_x, *row, i % 2 == 0 ? XK_Left : XK_Right))
                latency.push_back(*ms);
        }
        EndProcess(m_pid);
        return latency;
    }

    double Scale() const { return m_scale; }

private:
    // One row of pixels across the glass through the middle of the falling figure's top cells:
    // the highest cell whose middle is bright.
    std::optional<Rect> FigureRow()
    {
        const std::string pixels = m_x.Grab(m_glass);
        const std::size_t stride = pixels.size() / static_cast<std::size_t>(m_glass.h);
        for (int row = 0; row < 22; ++row) {
            const int y = static_cast<int>(std::lround((row * 18 + 9) * m_scale));
            for (int column = 0; column < 9; ++column) {
                const int x = static_cast<int>(std::lround((column * 18 + 9) * m_scale));
                const std::size_t at = static_cast<std::size_t>(y) * stride
                                       + static_cast<std::size_t>(x) * 4;
                if (at + 2 >= pixels.size())
                    continue;
                const auto bright = std::max({static_cast<unsigned char>(pixels[at]),
                                              static_cast<unsigned char>(pixels[at + 1]),
                                              static_cast<unsigned char>(pixels[at + 2])});
                if (bright >= 140)
                    return Rect{m_glass.x, m_glass.y + y, m_glass.w, 1};
            }
        }
        return std::nullopt;
    }

    XSession &m_x;
    Workplace m_place;
    std::string m_binary;
    bool m_fit;
    pid_t m_pid = -1;
    double m_scale = 1;
    Rect m_glass;
};

// The key latency on a large screen, at 100 % and filling the screen.
int MeasureZoomed(const std::string &binary, int runs)
{
    XSession x;
    std::vector<double> plain, fit;
    double scale = 1;
    for (int i = 0; i < runs; ++i) {
        std::vector<double> p = ZoomedRun(x, binary, i, false).Measure();
        ZoomedRun fitted(x, binary, i, true);
        std::vector<double> f = fitted.Measure();
        scale = fitted.Scale();
        std::printf("run %d: key to changed pixels at 100 %% %.2f ms, filling the screen (%.0f %%)"
                    " %.2f ms (medians of %zu and %zu)\n",
                    i + 1,
                    Median(p),
                    scale * 100,
                    Median(f),
                    p.size(),
                    f.size());
        plain.insert(plain.end(), p.begin(), p.end());
        fit.insert(fit.end(), f.begin(), f.end());
    }
    const Rect screen = x.Screen();
    std::printf("\non a %d x %d screen, %d runs\n", screen.w, screen.h, runs);
    std::printf("  key press to changed pixels at 100 %%      %8.2f ms median, %.2f ms 95th "
                "percentile\n",
                Median(plain),
                Percentile(plain, 0.95));
    std::printf("  the same filling the screen at %4.0f %%    %8.2f ms median, %.2f ms 95th "
                "percentile\n",
                scale * 100,
                Median(fit),
                Percentile(fit, 0.95));
    return 0;
}

// Only the start: the program and the yardsticks (the empty window, the window with text)
// started by turns, many times, each until its first window is mapped and then for half a
// second more: the time to that window and the peak memory so far. Start-up is the noisiest
// figure, so it gets more runs than the rest.
int MeasureStartUp(const std::vector<std::string> &binaries, int runs)
{
    XSession x;
    std::vector<std::vector<double>> ms(binaries.size()), mb(binaries.size());
    std::printf("%-4s %12s %12s %12s %10s %10s %10s\n", "run", "zorblet_ms", "empty_ms",
                "text_ms", "zorblet_MB", "empty_MB", "text_MB");
    for (int i = 0; i < runs; ++i) {
        for (std::size_t which = 0; which < binaries.size(); ++which) {
            Workplace place("start" + std::to_string(i) + "x" + std::to_string(which));
            x.Forget();
            const auto start = Clock::now();
            pid_t pid = StartProgram(binaries[which], place.folder);
            const auto window = x.NextMapped(20000);
            if (!window)
                Fail("no window of " + binaries[which] + " appeared");
            ms[which].push_back(Ms(window->at - start));
            Sleep(500);
            mb[which].push_back(static_cast<double>(StatusKb(pid, "VmHWM")) / 1024.0);
            EndProcess(pid);
            Sleep(100);
        }
        std::printf("%-4d %12.1f %12.1f %12.1f %10.1f %10.1f %10.1f\n", i + 1, ms[0].back(),
                    ms[1].back(), ms[2].back(), mb[0].back(), mb[1].back(), mb[2].back());
    }
    std::printf("medians of %d runs: first window %.1f ms beside the empty window's %.1f ms = "
                "%.2f; peak memory half a second after it %.1f MB beside %.1f MB = %.2f (beside "
                "the window with text, %.1f MB: %.2f)\n",
                runs,
                Median(ms[0]),
                Median(ms[1]),
                Median(ms[0]) / Median(ms[1]),
                Median(mb[0]),
                Median(mb[1]),
                Median(mb[0]) / Median(mb[1]),
                Median(mb[2]),
                Median(mb[0]) / Median(mb[2]));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // program_probe --zoomed <zorblet binary> [runs]: the key latency on a large screen.
    if (argc >= 3 && std::string_view(argv[1]) == "--zoomed") {
        try {
            return MeasureZoomed(std::filesystem::absolute(argv[2]).string(),
                                 argc > 3 ? std::max(1, std::atoi(argv[3])) : 3);
        } catch (const std::exception &error) {
            std::fprintf(stderr, "program_probe: %s\n", error.what());
            return 1;
        }
    }
    // program_probe --start-up <zorblet binary> <empty window> <text window> [runs]: the start
    // only.
    if (argc >= 5 && std::string_view(argv[1]) == "--start-up") {
        try {
            return MeasureStartUp({std::filesystem::absolute(argv[2]).string(),
                                   std::filesystem::absolute(argv[3]).string(),
                                   std::filesystem::absolute(argv[4]).string()},
                                  argc > 5 ? std::max(1, std::atoi(argv[5])) : 15);
        } catch (const std::exception &error) {
            std::fprintf(stderr, "program_probe: %s\n", error.what());
            return 1;
        }
    }
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: program_probe <zorblet binary> <empty window binary> "
                     "<square window binary> <text window binary> [runs]\n");
        return 2;
    }
    const std::string binary = std::filesystem::absolute(argv[1]).string();
    const std::string empty = std::filesystem::absolute(argv[2]).string();
    const std::string square = std::filesystem::absolute(argv[3]).string();
    const std::string text = std::filesystem::absolute(argv[4]).string();
    const int runs = argc > 5 ? std::max(1, std::atoi(argv[5])) : 3;
    try {
        XSession x;
        std::vector<RunFigures> all;
        std::vector<YardstickFigures> empties, squares, texts;
        std::printf("%-4s %10s %10s %9s %9s %9s %9s %7s %6s %9s %9s %9s %9s\n",
                    "run",
                    "splash_ms",
                    "main_ms",
                    "rss_MB",
                    "idle_%",
                    "wake/s",
                    "game_%",
                    "game_s",
                    "games",
                    "key_p50",
                    "key_p95",
                    "key_max",
                    "xdo_p50");
        for (int i = 0; i < runs; ++i) {
            RunFigures f = Run(x, binary, i).Measure();
            std::printf(
                "%-4d %10.1f %10.1f %9.1f %9.3f %9.1f %9.1f %7.1f %6d %9.2f %9.2f %9.2f %9.2f\n",
                i + 1,
                f.toSplash,
                f.splashToMain,
                f.peakRssMb,
                f.idleCpuPercent,
                f.idleWakeUpsPerSecond,
                f.gameCpuPercent,
                f.gameSeconds,
                f.games,
                Median(f.latency),
                Percentile(f.latency, 0.95),
                Maximum(f.latency),
                Median(f.xdotoolLatency));
            all.push_back(std::move(f));
            // The yardsticks right after, on the same machine in the same state.
            YardstickFigures e = YardstickRun(x, empty, "empty" + std::to_string(i)).Measure(false);
            YardstickFigures q = YardstickRun(x, square, "square" + std::to_string(i)).Measure(true);
            YardstickFigures t = YardstickRun(x, text, "text" + std::to_string(i)).Measure(false);
            std::printf("     empty window %7.1f ms %7.1f MB; square window keys %.2f / %.2f / %.2f"
                        " ms (median / p95 / max); window with text %.1f MB\n",
                        e.toWindow,
                        e.peakRssMb,
                        Median(q.latency),
                        Percentile(q.latency, 0.95),
                        Maximum(q.latency),
                        t.peakRssMb);
            std::fflush(stdout);
            empties.push_back(std::move(e));
            squares.push_back(std::move(q));
            texts.push_back(std::move(t));
        }
        // The median over the runs of one figure of each run.
        auto medianOf = [](const auto &figures, auto of) {
            std::vector<double> values;
            for (const auto &f : figures)
                values.push_back(of(f));
            return Median(values);
        };
        auto median = [&](auto of) { return medianOf(all, of); };
        std::printf("\nmedians of %d runs\n", runs);
        std::printf("  start to splash window mapped       %8.1f ms\n",
                    median([](const RunFigures &f) { return f.toSplash; }));
        std::printf("  splash closed to main window mapped %8.1f ms\n",
                    median([](const RunFigures &f) { return f.splashToMain; }));
        std::printf("  peak resident memory, menu up 3 s   %8.1f MB\n",
                    median([](const RunFigures &f) { return f.peakRssMb; }));
        std::printf("  CPU idle at the menu, 10 s          %8.3f %% of a core (%.1f wake-ups/s)\n",
                    median([](const RunFigures &f) { return f.idleCpuPercent; }),
                    median([](const RunFigures &f) { return f.idleWakeUpsPerSecond; }));
        std::printf(
            "  CPU in a game for two at 1 ms, keys held %8.1f %% of a core (%.1f s of play)\n",
            median([](const RunFigures &f) { return f.gameCpuPercent; }),
            median([](const RunFigures &f) { return f.gameSeconds; }));
        std::printf(
            "  key press to changed glass          %8.2f ms median, %.2f ms 95th percentile\n",
            median([](const RunFigures &f) { return Median(f.latency); }),
            median([](const RunFigures &f) { return Percentile(f.latency, 0.95); }));
        std::printf(
            "  the same, xdotool started per press %8.2f ms median, %.2f ms 95th percentile\n",
            median([](const RunFigures &f) { return Median(f.xdotoolLatency); }),
            median([](const RunFigures &f) { return Percentile(f.xdotoolLatency, 0.95); }));

        std::printf("\nbeside the yardsticks, medians of %d runs   %9s %9s %7s\n",
                    runs,
                    "zorblet",
                    "yardstick",
                    "ratio");
        const auto row = [](const char *what, double ours, double theirs) {
            std::printf("  %-40s %9.2f %9.2f %7.2f\n",
                        what,
                        ours,
                        theirs,
                        theirs > 0 ? ours / theirs : 0.0);
        };
        row("start to first window mapped, ms",
            median([](const RunFigures &f) { return f.toSplash; }),
            medianOf(empties, [](const YardstickFigures &f) { return f.toWindow; }));
        row("peak resident memory, MB",
            median([](const RunFigures &f) { return f.peakRssMb; }),
            medianOf(empties, [](const YardstickFigures &f) { return f.peakRssMb; }));
        row("peak memory beside the window with text",
            median([](const RunFigures &f) { return f.peakRssMb; }),
            medianOf(texts, [](const YardstickFigures &f) { return f.peakRssMb; }));
        row("key press to changed pixels, median, ms",
            median([](const RunFigures &f) { return Median(f.latency); }),
            medianOf(squares, [](const YardstickFigures &f) { return Median(f.latency); }));
        row("key press to changed pixels, p95, ms",
            median([](const RunFigures &f) { return Percentile(f.latency, 0.95); }),
            medianOf(squares,
                     [](const YardstickFigures &f) { return Percentile(f.latency, 0.95); }));
        row("key press to changed pixels, max, ms",
            median([](const RunFigures &f) { return Maximum(f.latency); }),
            medianOf(squares, [](const YardstickFigures &f) { return Maximum(f.latency); }));
        std::printf("  (the empty window for start-up and memory, the square window for keys)\n");
        std::printf("  (start-up beside the empty window is measured on its own with more runs "
                    "below)\n");
    } catch (const std::exception &error) {
        std::fprintf(stderr, "program_probe: %s\n", error.what());
        return 1;
    }
    return 0;
}
