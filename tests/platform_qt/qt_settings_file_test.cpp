// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file among other things: links, special files, other copies of the game, a
// full disk. Every file here is made inside the test's own folder.

#include "platform/qt/qt_settings.h"

#include "../lock_obstacles.h"
#include "../small_disk.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace zorblet {
namespace {

namespace fs = std::filesystem;

// The part of the path after the program's own key names a group of the file: Zoom written under
// this key appears as Zoom=150 below [Window]. Values directly under RegistryKeyPath go to
// [General].
const std::string WindowKey = RegistryKeyPath + "\\Window";
// A second group, so that the tests can have two stores change values that have nothing to do with
// each other.
const std::string SoundKey = RegistryKeyPath + "\\Sound";

// Gives each test a new temporary folder with an empty TAVIR folder in it. It holds no store on
// purpose: the tests first put a file, a link or an obstacle in place and then make their stores,
// several of them where another copy or the next run is played.
class SettingsFile : public testing::Test
{
protected:
    // TAVIR is made here because the tests write or link the file before a store could have made
    // the folder. A failed ASSERT in SetUp keeps the test's body from running.
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        ASSERT_TRUE(QDir(directory.path()).mkpath("TAVIR"));
    }

    fs::path Folder() const { return fs::path(directory.path().toStdString()); }
    // The name a store made with directory.path() uses. In the link tests this is the link itself,
    // and the file with the values lies elsewhere.
    fs::path FilePath() const { return Folder() / "TAVIR" / "ZORBLET.conf"; }

    // Returns void because ASSERT needs it. A failed ASSERT leaves only this helper; the caller
    // goes on, with the test already marked as failed. The file is closed on return, so a store
    // made afterwards sees the whole text.
    static void WriteText(const fs::path &file, const QByteArray &text)
    {
        QFile out(QString::fromStdString(file.string()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(text), text.size());
    }

    static QByteArray Text(const fs::path &file)
    {
        QFile in(QString::fromStdString(file.string()));
        // A file that cannot be opened gives the same empty result as an empty one, so compare
        // with text that is not empty where the file's presence matters.
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // Every value as QSettings itself reads the file.
    static QVariantMap AsQSettingsReadsIt(const fs::path &file)
    {
        // A reader independent of the store under test, so a mistake the store made both in
        // writing and in reading would still show.
        QSettings ini(QString::fromStdString(file.string()), QSettings::IniFormat);
        QVariantMap values;
        for (const QString &key : ini.allKeys())
            values.insert(key, ini.value(key));
        return values;
    }

    QTemporaryDir directory;
};

TEST_F(SettingsFile, WriteChangesOnlyItsValueAndTheFileReadsAsBefore)
{
    // Groups, values of other kinds and names that need escaping, as QSettings wrote them.
    {
        QSettings ini(QString::fromStdString(FilePath().string()), QSettings::IniFormat);
        ini.setValue("Language", 2);
        ini.setValue("Window/Width", 610);
        ini.setValue("Window/Zoom", 100);
        ini.setValue("Sound/Muted", 0);
        // Comma, quotes, semicolon, backslash and a letter outside ASCII all need quoting or
        // escaping in an INI file. A store that took the file apart and wrote it anew in its own
        // manner would easily change this line.
        ini.setValue("Notes/Text", QStringLiteral("a, \"b\"; c\\d ä"));
        ini.setValue("Notes/List", QStringList{"x", "y z"});
        ini.setValue("Notes/With space", QByteArray("\x01\x02", 2));
        ini.setValue("General", 7);
        // Writes the file now, so that the status below also covers the writing and not just the
        // setting of values.
        ini.sync();
        ASSERT_EQ(ini.status(), QSettings::NoError);
    }
    QVariantMap expected = AsQSettingsReadsIt(FilePath());
    // Eight values were set above. Without this check, a file that failed to read would give an
    // empty map, and comparing it with another empty map would prove nothing.
    ASSERT_EQ(expected.size(), 8);
    QByteArray expectedText = Text(FilePath());
    // QByteArray::replace does nothing when it finds no match, so the line has to be shown to
    // exist first. The newlines on both sides make it match the whole line only.
    ASSERT_TRUE(expectedText.contains("\nZoom=100\n"));
    expectedText.replace("\nZoom=100\n", "\nZoom=150\n");

    TQtSettingsStore store(directory.path());
    EXPECT_EQ(store.ReadInt(WindowKey, "Width"), 610);
    ASSERT_TRUE(store.WriteInt(WindowKey, "Zoom", 150));

    // Text and not the number 150, since a value read from an INI file arrives as a string.
    expected.insert("Window/Zoom", QStringLiteral("150"));
    EXPECT_EQ(AsQSettingsReadsIt(FilePath()), expected) << Text(FilePath()).toStdString();
    // Stricter than the comparison of values: it also catches groups put in another order, changed
    // escapes and added blank lines.
    EXPECT_EQ(Text(FilePath()), expectedText);
    EXPECT_EQ(store.TakeUntoldProblem(), std::nullopt);
}

TEST_F(SettingsFile, LinkToARegularFileIsWrittenThroughAndStays)
{
    // The file lies in a folder beside TAVIR. The link's relative target is resolved from the
    // link's own folder, so ".." leads from TAVIR back to Folder().
    const fs::path real = Folder() / "elsewhere" / "mine.conf";
    fs::create_directories(real.parent_path());
    WriteText(real, "[General]\nLanguage=2\n");
    // A relative link, as a player makes one into a folder they keep in sync.
    fs::create_symlink("../elsewhere/mine.conf", FilePath());

    TQtSettingsStore store(directory.path());
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), 2);
    ASSERT_TRUE(store.WriteInt(WindowKey, "Zoom", 150));

    // Renaming a new file onto the link's name would leave a regular file here and the real one
    // unchanged. These two checks and the text of the real file together rule that out.
    EXPECT_TRUE(fs::is_symlink(FilePath()));
    EXPECT_EQ(fs::read_symlink(FilePath()), "../elsewhere/mine.conf");
    EXPECT_EQ(Text(real), "[General]\nLanguage=2\n\n[Window]\nZoom=150\n");
    // Nothing left beside either name: no new file, no lock taken for the link's own name.
    for (const fs::path &folder : {FilePath().parent_path(), real.parent_path()}) {
        for (const fs::directory_entry &entry : fs::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            // One pair of names serves both folders. A temporary file left over from the write, or
            // a lock file ending in .lock, would fail here with its name shown.
            EXPECT_TRUE(name == "ZORBLET.conf" || name == "mine.conf") << name;
        }
    }
}

enum class SpecialKind { Fifo, Device, Socket, Folder };

struct SpecialCase
{
    // Becomes the end of the test's name, so it has to be unique and made of ASCII letters, digits
    // and underscores, as GoogleTest requires.
    const char *name;
    SpecialKind kind;
    // When true, the special file is made as "special" in the test's folder and ZORBLET.conf is a
    // link to it; when false, it stands at ZORBLET.conf itself.
    bool behindLink;
};

// Takes the parameter through WithParamInterface because SettingsFile is already a testing::Test;
// TestWithParam would bring in a second one.
class SettingsFileSpecial : public SettingsFile, public testing::WithParamInterface<SpecialCase>
{
protected:
    // Makes the special file at path, or skips the test where it cannot be made.
    static void Make(SpecialKind kind, const fs::path &path, int &socketDescriptor)
    {
        // ASSERT and GTEST_SKIP return from this function alone, so the test has to ask afterwards
        // whether it may go on.
        switch (kind) {
        case SpecialKind::Fifo:
            ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0) << std::strerror(errno);
            return;
        case SpecialKind::Device:
            if (::geteuid() != 0)
                GTEST_SKIP() << "only root may make a device node";
            // The same device as /dev/null, but a node of the test's own.
            ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0)
                << std::strerror(errno);
            return;
        case SpecialKind::Socket: {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // sun_path is a short fixed array. The strict comparison leaves room for the closing
            // zero that strcpy writes, so a temporary folder with a very long path fails here
            // instead of writing past the array.
            ASSERT_LT(path.string().size(), sizeof(address.sun_path));
            std::strcpy(address.sun_path, path.c_str());
            // Stored through the reference at once, so that TearDown closes it even when bind
            // fails below.
            socketDescriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
            ASSERT_GE(socketDescriptor, 0);
            // Binding is what creates the socket's node in the folder. Nothing listens on it, as
            // the tests need only the node.
            ASSERT_EQ(::bind(socketDescriptor,
                             reinterpret_cast<const sockaddr *>(&address),
                             sizeof(address)),
                      0)
                << std::strerror(errno);
            return;
        }
        case SpecialKind::Folder:
            fs::create_directory(path);
            // Gives the folder some content, so that the test can tell a folder left alone from
            // one emptied or made anew.
            WriteText(path / "inside", "kept");
            return;
        }
    }

    void TearDown() override
    {
        // TearDown also runs after a skip or a fatal failure. Only the socket kind sets the
        // descriptor; the others leave it at -1.
        if (socketDescriptor >= 0)
            ::close(socketDescriptor);
    }

    int socketDescriptor = -1;
};

TEST_P(SettingsFileSpecial, IsNeverOpenedNorReplacedAndTheRunGoesOnWithDefaults)
{
    const SpecialCase &c = GetParam();
    const fs::path special = c.behindLink ? Folder() / "special" : FilePath();
    Make(c.kind, special, socketDescriptor);
    // A skip or a failed ASSERT in Make has not ended this test, and going on would examine a
    // special file that was not made.
    if (IsSkipped() || HasFatalFailure())
        return;
    if (c.behindLink)
        fs::create_symlink(special, FilePath());
    // Taken before a store exists, as the baseline for the checks at the end. It uses the special
    // file's own path, so in the link cases it describes the file and not the link.
    struct stat before;
    ASSERT_EQ(::stat(special.c_str(), &before), 0);

    // A FIFO opened to be read would wait here for a writer that never comes.
    TQtSettingsStore store(directory.path());
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), std::nullopt);
    EXPECT_FALSE(store.KeyExists(RegistryKeyPath));
    // False means that the value did not reach the file. The store still keeps it, so the read
    // after these writes gives 2 where the first read gave nothing.
    EXPECT_FALSE(store.WriteInt(RegistryKeyPath, LanguageValueName, 2));
    EXPECT_FALSE(store.WriteInt(WindowKey, "Zoom", 150));
    // Kept for the run all the same.
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), 2);

    const std::optional<TSettingsProblem> problem = store.TakeUntoldProblem();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->What, TSettingsProblem::NotRegular);
    EXPECT_EQ(problem->Error.Problem(), TStreamProblem::NotRegularFile);
    // The name told is the settings file's own, also in the link cases, where the special file has
    // another path. One problem is told for all the refused calls above, and asking again gives
    // nothing.
    EXPECT_EQ(problem->FileName, FilePath().string());
    EXPECT_EQ(store.TakeUntoldProblem(), std::nullopt);

    struct stat after;
    ASSERT_EQ(::stat(special.c_str(), &after), 0);
    // The mode holds the kind of file as well as its permissions, the inode number changes if the
    // file is replaced by another, and st_rdev is the device a device node stands for.
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(fs::is_symlink(FilePath()), c.behindLink);
    if (c.kind == SpecialKind::Folder) {
        EXPECT_EQ(Text(special / "inside"), "kept");
    }
    // Nothing was made beside it either.
    for (const fs::directory_entry &entry : fs::directory_iterator(FilePath().parent_path()))
        EXPECT_EQ(entry.path().filename(), "ZORBLET.conf");
}

// Four kinds, each directly at the settings file's name and behind a link, make eight tests. The
// two device tests are skipped unless run by root.
INSTANTIATE_TEST_SUITE_P(Kinds,
                         SettingsFileSpecial,
                         testing::Values(SpecialCase{"Fifo", SpecialKind::Fifo, false},
                                         SpecialCase{"LinkToFifo", SpecialKind::Fifo, true},
                                         SpecialCase{"Device", SpecialKind::Device, false},
                                         SpecialCase{"LinkToDevice", SpecialKind::Device, true},
                                         SpecialCase{"Socket", SpecialKind::Socket, false},
                                         SpecialCase{"LinkToSocket", SpecialKind::Socket, true},
                                         SpecialCase{"Folder", SpecialKind::Folder, false},
                                         SpecialCase{"LinkToFolder", SpecialKind::Folder, true}),
                         [](const testing::TestParamInfo<SpecialCase> &info) {
                             return std::string(info.param.name);
                         });

// Something no copy of the game makes stands where the settings' lock goes: the values reach the
// file, nothing is told, and what cannot be removed safely stays as it was.
class SettingsLockPlace : public SettingsFile,
                          public testing::WithParamInterface<test::LockObstacleCase>
{
};

TEST_P(SettingsLockPlace, HoldsNoValueBack)
{
    const test::LockObstacleCase &c = GetParam();
    const fs::path lock = FilePath().string() + ".lock";
    // Has to stand before the first write, which is when the store would want the lock.
    ASSERT_TRUE(test::MakeLockObstacle(lock, c.kind));
    TQtSettingsStore store(directory.path());
    // Two writes, so that the second also meets whatever the first left at the lock's place.
    EXPECT_TRUE(store.WriteInt(WindowKey, "Zoom", 150));
    EXPECT_TRUE(store.WriteInt(RegistryKeyPath, LanguageValueName, 2));
    EXPECT_EQ(store.TakeUntoldProblem(), std::nullopt);

    // A new store can know the values only from the file, while the first one would also give back
    // values it merely kept in memory.
    TQtSettingsStore nextRun(directory.path());
    EXPECT_EQ(nextRun.ReadInt(WindowKey, "Zoom"), 150);
    EXPECT_EQ(nextRun.ReadInt(RegistryKeyPath, LanguageValueName), 2);
    // The case itself tells whether the obstacle may be removed. The other branch uses
    // symlink_status, which does not follow links, so a link with a missing target would still
    // count as standing there.
    if (c.stays)
        EXPECT_TRUE(test::LockObstacleIntact(lock, c.kind));
    else
        EXPECT_FALSE(fs::exists(fs::symlink_status(lock)));
}

INSTANTIATE_TEST_SUITE_P(Obstacles,
                         SettingsLockPlace,
                         testing::ValuesIn(test::LockObstaclesNotWaitedFor()),
                         [](const testing::TestParamInfo<test::LockObstacleCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(SettingsFile, LoopOfLinksIsToldWithItsReasonAndLeftAlone)
{
    // This link names itself, and the settings file leads into it, so resolving the name ends with
    // ELOOP and reaches no file at all. That is why the problem expected below is Unreadable and
    // not NotRegular.
    fs::create_symlink("loop", Folder() / "TAVIR" / "loop");
    fs::create_symlink("loop", FilePath());

    TQtSettingsStore store(directory.path());
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), std::nullopt);
    EXPECT_FALSE(store.WriteInt(RegistryKeyPath, LanguageValueName, 2));

    const std::optional<TSettingsProblem> problem = store.TakeUntoldProblem();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->What, TSettingsProblem::Unreadable);
    EXPECT_EQ(problem->Error.ErrorNumber(), ELOOP);
    EXPECT_EQ(fs::read_symlink(FilePath()), "loop");
    EXPECT_EQ(fs::read_symlink(Folder() / "TAVIR" / "loop"), "loop");
}

TEST_F(SettingsFile, TwoCopiesKeepEachOthersChanges)
{
    WriteText(FilePath(), "[Window]\nZoom=100\n\n[Sound]\nMuted=0\n");
    // Both read the file as they start.
    TQtSettingsStore zooming(directory.path());
    // Two stores in one process stand in for two running copies of the game. Each has seen
    // Zoom=100 and Muted=0 before either writes.
    TQtSettingsStore muting(directory.path());
    ASSERT_EQ(zooming.ReadInt(WindowKey, "Zoom"), 100);
    ASSERT_EQ(muting.ReadInt(SoundKey, "Muted"), 0);

    ASSERT_TRUE(zooming.WriteInt(WindowKey, "Zoom", 150));
    ASSERT_TRUE(muting.WriteInt(SoundKey, "Muted", 1));
    // At close each writes all it shows; what it never changed is not written over.
    ASSERT_TRUE(muting.WriteInt(WindowKey, "Zoom", 100));
    // Zero is what this store started with, so it counts as no change, and the 1 written by the
    // other store has to survive. The same holds for the Zoom of 100 written by the other store
    // just before.
    ASSERT_TRUE(zooming.WriteInt(SoundKey, "Muted", 0));
    ASSERT_TRUE(zooming.WriteInt(WindowKey, "Zoom", 150));

    TQtSettingsStore nextRun(directory.path());
    EXPECT_EQ(nextRun.ReadInt(WindowKey, "Zoom"), 150) << Text(FilePath()).toStdString();
    EXPECT_EQ(nextRun.ReadInt(SoundKey, "Muted"), 1) << Text(FilePath()).toStdString();
    // Each copy goes on with what it started with and changed itself.
    EXPECT_EQ(muting.ReadInt(WindowKey, "Zoom"), 100);
    EXPECT_EQ(zooming.ReadInt(SoundKey, "Muted"), 0);
}

// Writes its keys when started by the test below, each in a write of its own.
constexpr char ChildFolder[] = "ZORBLET_TEST_SETTINGS_FOLDER";
// Keeps the keys of the two children apart, so that each missing value can be traced to the copy
// that wrote it.
constexpr char ChildPrefix[] = "ZORBLET_TEST_SETTINGS_PREFIX";
constexpr int ChildWrites = 40;

// In an ordinary run this test skips itself. It does its work only in the processes started by the
// next test, which pass the folder and the prefix through the environment.
TEST(SettingsFileChild, WritesItsKeysWhenStartedByAnotherTest)
{
    if (!qEnvironmentVariableIsSet(ChildFolder))
        GTEST_SKIP() << "only a copy started by SettingsFile.CopiesWritingAtOnceLoseNothing";
    TQtSettingsStore store(qEnvironmentVariable(ChildFolder));
    const std::string prefix = qEnvironmentVariable(ChildPrefix).toStdString();
    for (int i = 0; i < ChildWrites; ++i)
        ASSERT_TRUE(store.WriteInt(WindowKey, prefix + std::to_string(i), i));
}

// Starts this test program twice and lets both copies write to one file. A copy that wrote back an
// older state of the file would drop values of the other, and the final count of 2 times 40 values
// would not be met.
TEST_F(SettingsFile, CopiesWritingAtOnceLoseNothing)
{
    QProcess copies[2];
    for (int i = 0; i < 2; ++i) {
        // Starts from the parent's environment, so the children keep settings such as the Qt
        // platform, and adds only the two variables.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(ChildFolder, directory.path());
        environment.insert(ChildPrefix, QStringLiteral("Copy%1_").arg(i));
        copies[i].setProcessEnvironment(environment);
        // The child's own messages appear in this test's output; otherwise a failed child would
        // show as nothing but an exit code.
        copies[i].setProcessChannelMode(QProcess::ForwardedChannels);
        // The filter keeps a child to the one writing test, so it does not start copies in its
        // turn.
        copies[i].start(QCoreApplication::applicationFilePath(),
                        {"--gtest_filter=SettingsFileChild.*"});
    }
    // A loop of its own, after both were started: waiting inside the first loop would let the
    // copies run one after the other and never at once.
    for (QProcess &copy : copies) {
        ASSERT_TRUE(copy.waitForFinished(-1));
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        ASSERT_EQ(copy.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(copy.exitCode(), 0);
    }
    TQtSettingsStore nextRun(directory.path());
    for (int copy = 0; copy < 2; ++copy) {
        for (int i = 0; i < ChildWrites; ++i) {
            // The same names the children built, from Copy0_0 to Copy1_39; the number at the end
            // is also the value.
            const std::string name = "Copy" + std::to_string(copy) + "_" + std::to_string(i);
            EXPECT_EQ(nextRun.ReadInt(WindowKey, name), i) << name;
        }
    }
}

TEST_F(SettingsFile, FullDiskIsToldAndTheValuesAreWrittenWithTheNextWriteThatSucceeds)
{
    test::SmallDisk disk(Folder() / "disk");
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small file system of the test's own needs root";
    TQtSettingsStore store(QString::fromStdString(disk.Path().string()));
    // Written while there is room, so that a whole file exists for comparison once the disk is
    // full.
    ASSERT_TRUE(store.WriteInt(RegistryKeyPath, LanguageValueName, 1));
    const fs::path file = disk.Path() / "TAVIR" / "ZORBLET.conf";
    const QByteArray written = Text(file);
    disk.FillUp();

    EXPECT_FALSE(store.WriteInt(WindowKey, "Zoom", 150));
    EXPECT_EQ(Text(file), written) << "the earlier file stays whole";
    EXPECT_EQ(store.ReadInt(WindowKey, "Zoom"), 150);
    const std::optional<TSettingsProblem> problem = store.TakeUntoldProblem();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->What, TSettingsProblem::NotWritten);
    EXPECT_EQ(problem->Error.ErrorNumber(), ENOSPC) << problem->Error.what();
    // A second value that cannot be written. Like Zoom it has to wait in the store, and it must
    // not be told as a new problem.
    EXPECT_FALSE(store.WriteInt(SoundKey, "Muted", 1));
    EXPECT_EQ(store.TakeUntoldProblem(), std::nullopt) << "told once a run";

    // Makes room again. The next write names only the language, yet Zoom and Muted, refused
    // earlier, have to reach the file with it.
    fs::remove(disk.Path() / "filler");
    // As at exit, where the language is written whether it changed or not.
    ASSERT_TRUE(store.WriteInt(RegistryKeyPath, LanguageValueName, 1));
    TQtSettingsStore nextRun(QString::fromStdString(disk.Path().string()));
    EXPECT_EQ(nextRun.ReadInt(RegistryKeyPath, LanguageValueName), 1);
    EXPECT_EQ(nextRun.ReadInt(WindowKey, "Zoom"), 150);
    EXPECT_EQ(nextRun.ReadInt(SoundKey, "Muted"), 1);
}

TEST_F(SettingsFile, ReadOnlyFolderIsToldAndTheFileStays)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder all the same";
    WriteText(FilePath(), "[General]\nLanguage=1\n");
    // Without the write permission no file can be made or renamed in the folder, while the
    // settings file in it can still be read.
    fs::permissions(FilePath().parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    TQtSettingsStore store(directory.path());
    EXPECT_FALSE(store.WriteInt(RegistryKeyPath, LanguageValueName, 2));
    // Given back before any ASSERT can end the test, since the temporary folder could not be
    // removed with a folder inside it that refuses changes.
    fs::permissions(FilePath().parent_path(), fs::perms::owner_all);

    EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), 2);
    const std::optional<TSettingsProblem> problem = store.TakeUntoldProblem();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->What, TSettingsProblem::NotWritten);
    EXPECT_EQ(problem->Error.ErrorNumber(), EACCES) << problem->Error.what();
    EXPECT_EQ(Text(FilePath()), "[General]\nLanguage=1\n");
}

TEST_F(SettingsFile, DefaultStoreKeepsTheProgramsFileInTheUsersFolderOfSettings)
{
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    // Must come before the store is made, which takes no folder and so has to find the user's one
    // by itself. The variable belongs to the whole process, hence the inner block and the line
    // that puts the earlier value back.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(directory.path()));
    {
        TQtSettingsStore store;
        EXPECT_TRUE(store.WriteInt(RegistryKeyPath, LanguageValueName, 2));
    }
    qputenv("XDG_CONFIG_HOME", before);
    EXPECT_EQ(Text(FilePath()), "[General]\nLanguage=2\n");
}

} // namespace
} // namespace zorblet
