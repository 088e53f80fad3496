// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound player with what a player's disk may hold in place of its sound module: nothing, an
// empty file, a text, a folder, a FIFO, a program, a module built for another machine, a module
// that is not the game's, and the real module cut short at several sizes (a full disk during an
// upgrade). Each time the player takes effects and stays alive and silent, and says so once on
// stderr; the module whole is loaded and says nothing.

#include "platform/qt/qt_sound_player.h"
#include "platform/qt/sound_backend.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <elf.h>
#include <link.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorblet {
namespace {

std::vector<char> Bytes(const char *fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::filesystem::path &fileName, const std::vector<char> &bytes)
{
    std::ofstream(fileName, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What the process writes on stderr while this lives, from any thread.
class TCapturedStderr
{
public:
    explicit TCapturedStderr(const QString &fileName)
        : m_fileName(fileName.toStdString())
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        const int flags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC;
        const int file = ::open(m_fileName.c_str(), flags, 0600);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    TCapturedStderr(const TCapturedStderr &) = delete;
    TCapturedStderr &operator=(const TCapturedStderr &) = delete;
    ~TCapturedStderr() { Stop(); }

    // Everything written, one line an entry.
    QStringList Lines()
    {
        Stop();
        QFile file(QString::fromStdString(m_fileName));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLocal8Bit(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    void Stop()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
        m_saved = -1;
    }

    std::string m_fileName;
    int m_saved = -1;
};

struct ModuleCase
{
    const char *Name;
    // Puts what stands for the module at that path (or leaves nothing there).
    std::function<void(const std::filesystem::path &module)> Make;
};

void PrintTo(const ModuleCase &module, std::ostream *out)
{
    *out << module.Name;
}

const std::vector<char> &RealModule()
{
    static const std::vector<char> bytes = Bytes(ZORBLET_SOUND_MODULE);
    return bytes;
}

// The real module with only its first size bytes.
ModuleCase CutAt(const char *name, std::size_t size)
{
    return {name, [size](const std::filesystem::path &module) {
                const std::vector<char> &whole = RealModule();
                Write(module, {whole.begin(), whole.begin() + static_cast<long>(size)});
            }};
}

class DamagedModule : public testing::TestWithParam<ModuleCase>
{
protected:
    DamagedModule()
    {
        // The whole module, if it comes to be loaded, must find no sound server.
        qputenv("PULSE_SERVER", QFile::encodeName(folder.filePath(QStringLiteral("no.sock"))));
    }

    // Plays effects and holds the sound ready with the module of the case; what stderr got.
    QStringList Run()
    {
        TCapturedStderr captured(folder.filePath(QStringLiteral("stderr.txt")));
        {
            TQtSoundPlayer player({modules});
            player.Play("step_centre", 80);
            player.Hold(true);
            player.Play("drop_centre", 80);
            player.Hold(false);
            player.Play("step_left", 40);
            player.Flush();
            EXPECT_TRUE(player.Started());
        }
        return captured.Lines();
    }

    QTemporaryDir folder;
    QString modules = folder.filePath(QStringLiteral("modules"));
    std::filesystem::path module = std::filesystem::path(modules.toStdString()) / SoundModuleName;
};

TEST_P(DamagedModule, LeavesThePlayerSilentAndSaysSoOnce)
{
    ASSERT_TRUE(QDir().mkpath(modules));
    ASSERT_GT(RealModule().size(), 8192u);
    GetParam().Make(module);
    const QStringList lines = Run();
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("zorblet: the sound is off: ")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(modules)) << lines[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Modules,
    DamagedModule,
    testing::Values(
        ModuleCase{"Missing", [](const std::filesystem::path &) {}},
        ModuleCase{"Empty", [](const std::filesystem::path &module) { Write(module, {}); }},
        ModuleCase{"Text",
                   [](const std::filesystem::path &module) {
                       const std::string text = "#!/bin/sh\necho the sound module\n";
                       Write(module, {text.begin(), text.end()});
                   }},
        ModuleCase{"Folder",
                   [](const std::filesystem::path &module) {
                       std::filesystem::create_directory(module);
                   }},
        ModuleCase{"Fifo",
                   [](const std::filesystem::path &module) {
                       ASSERT_EQ(::mkfifo(module.c_str(), 0600), 0);
                   }},
        ModuleCase{"Program",
                   [](const std::filesystem::path &module) { Write(module, Bytes("/bin/true")); }},
        ModuleCase{"OtherMachine",
                   [](const std::filesystem::path &module) {
                       std::vector<char> bytes = RealModule();
                       ElfW(Ehdr) header;
                       std::memcpy(&header, bytes.data(), sizeof header);
                       header.e_machine = header.e_machine == EM_AARCH64 ? EM_X86_64 : EM_AARCH64;
                       std::memcpy(bytes.data(), &header, sizeof header);
                       Write(module, bytes);
                   }},
        ModuleCase{"NotTheSoundModule",
                   [](const std::filesystem::path &module) {
                       Write(module, Bytes(ZORBLET_MODULE_WITHOUT_ENTRY));
                   }},
        CutAt("CutInItsHeader", 40),
        CutAt("CutAfterItsHeader", sizeof(ElfW(Ehdr))),
        CutAt("CutAt4kB", 4096),
        CutAt("CutInHalf", RealModule().size() / 2),
        CutAt("CutOneByteShort", RealModule().size() - 1)),
    [](const testing::TestParamInfo<ModuleCase> &info) { return std::string(info.param.Name); });

TEST_F(DamagedModule, WholeModuleIsLoadedAndSaysNothing)
{
    ASSERT_TRUE(QDir().mkpath(modules));
    Write(module, RealModule());
    EXPECT_EQ(Run(), QStringList());
}

} // namespace
} // namespace zorblet
