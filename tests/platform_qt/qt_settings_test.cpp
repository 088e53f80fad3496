// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/qt/qt_settings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdint>
#include <limits>
#include <optional>

namespace zorblet {
namespace {

// Points the user-scope settings of QSettings at a directory of the test's own, so that no test
// reads or writes the player's ~/.config.
class QtSettingsStore : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(directory.isValid());
        // These paths are static in QSettings: they affect objects made later and outlast the
        // test. Each test therefore sets them anew to its own folder.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, directory.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, directory.path());
        // Makes sure that QSettings and the helpers below mean the same file; otherwise the tests
        // that write through QSettings would not touch the file the store reads.
        ASSERT_EQ(QSettings(QSettings::UserScope, "TAVIR", "ZORBLET").fileName(), FilePath());
    }

    QString FilePath() const { return directory.filePath("TAVIR/ZORBLET.conf"); }

    void WriteFile(const QByteArray &text)
    {
        // SetUp makes no TAVIR folder here, so that the store's first write has to make it.
        ASSERT_TRUE(QDir(directory.path()).mkpath("TAVIR"));
        QFile file(FilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(text), text.size());
    }

    QByteArray FileText() const
    {
        QFile file(FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Declared before the store on purpose: members are initialised in this order, and the store's
    // initialiser uses the folder's path. The store is thus made before SetUp runs and before any
    // file exists.
    QTemporaryDir directory;
    TQtSettingsStore store{directory.path()};
};

TEST_F(QtSettingsStore, WrittenValueReadsBackFromTheProgramsFile)
{
    EXPECT_FALSE(store.KeyExists(RegistryKeyPath));
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), std::nullopt);

    ASSERT_TRUE(store.WriteInt(RegistryKeyPath, LanguageValueName, 2));
    EXPECT_TRUE(store.KeyExists(RegistryKeyPath));
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), 2);
    EXPECT_TRUE(FileText().contains("Language=2")) << FileText().toStdString();

    using Limits = std::numeric_limits<std::int32_t>;
    // Both ends of the range and -1 have to come back as themselves, which shows that no number is
    // reserved to mean "no value".
    for (const std::int32_t value : {Limits::min(), Limits::max(), -1}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(store.WriteInt(RegistryKeyPath, LanguageValueName, value));
        EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), value);
    }
}

// A value out of range or not a plain decimal number has to read as nothing, not as the nearest or
// a shortened number: 2147483647 is read, while 2147483648 gives no value.
TEST_F(QtSettingsStore, ValueInTheFileReadsOnlyWhenItIsAnInt32)
{
    struct Case
    {
        const char *line;
        std::optional<std::int32_t> expected;
    };
    const Case cases[] = {
        {"Language=1", 1},
        {"Language=-1", -1},
        {"Language=2147483647", std::numeric_limits<std::int32_t>::max()},
        {"Language=-2147483648", std::numeric_limits<std::int32_t>::min()},
        {"Language=2147483648", std::nullopt},
        {"Language=-2147483649", std::nullopt},
        {"Language=99999999999", std::nullopt},
        {"Language=4294967298", std::nullopt}, // 2 once cut to 32 bits
        {"Language=abc", std::nullopt},
        {"Language=2abc", std::nullopt},
        {"Language=1.5", std::nullopt},
        {"Language=0x2", std::nullopt},
        {"Language=", std::nullopt},
        {"Language=1, 2", std::nullopt},
        {"Other=2", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh file each time, and a store that has not read one yet.
        QTemporaryDir caseDirectory;
        ASSERT_TRUE(caseDirectory.isValid());
        // Hides the fixture's store, so the checks below look at this case's folder alone.
        TQtSettingsStore store(caseDirectory.path());
        ASSERT_TRUE(QDir(caseDirectory.path()).mkpath("TAVIR"));
        QFile file(caseDirectory.filePath("TAVIR/ZORBLET.conf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Written as raw text, because QSettings would quote or escape some of these lines instead
        // of leaving them as they stand.
        file.write(QByteArray("[General]\n") + c.line + "\n");
        file.close();

        // Holds for every case, also where the value is unusable or has another name: the key
        // counts as present once the file holds some entry.
        EXPECT_TRUE(store.KeyExists(RegistryKeyPath));
        EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), c.expected);
    }
}

TEST_F(QtSettingsStore, LargeNumberWrittenByQSettingsItselfReadsAsNothing)
{
    // Values set in this process reach other readers typed, not as text.
    QSettings settings(QSettings::UserScope, "TAVIR", "ZORBLET");
    // Equal to 2 to the power of 32 plus 2, so cutting it to 32 bits would wrongly give 2, a
    // believable language. The largest unsigned number would turn into -1 in the same way.
    settings.setValue("Language", qlonglong(4294967298LL));
    settings.setValue("Unsigned", qulonglong(std::numeric_limits<qulonglong>::max()));
    settings.setValue("Small", qlonglong(-5));
    settings.sync();
    ASSERT_EQ(settings.status(), QSettings::NoError);

    EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), std::nullopt);
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, "Unsigned"), std::nullopt);
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, "Small"), -5);
}

TEST_F(QtSettingsStore, FileWithoutValuesIsNoKey)
{
    // A heading alone holds no value, so it is the presence of values and not of the file that
    // makes a key exist.
    WriteFile("[General]\n");
    EXPECT_FALSE(store.KeyExists(RegistryKeyPath));
}

TEST_F(QtSettingsStore, KeyPathNamesTheFileAndItsGroups)
{
    const std::string windowKey = RegistryKeyPath + "\\Window";
    ASSERT_TRUE(store.WriteInt(windowKey, "Width", 610));
    EXPECT_TRUE(store.KeyExists(windowKey));
    EXPECT_EQ(store.ReadInt(windowKey, "Width"), 610);
    // The group is part of the value's place: the same name directly under the program's key is a
    // different value and is not found.
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, "Width"), std::nullopt);
    EXPECT_TRUE(FileText().contains("[Window]\nWidth=610")) << FileText().toStdString();

    // The registry's names ignore case; so does the first one here.
    ASSERT_TRUE(store.WriteInt("\\SOFTWARE\\TAVIR\\ZORBLET", LanguageValueName, 1));
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), 1);

    // A path without the program's name, one with another first name, an empty one and a lone
    // backslash. Reading, writing and asking for the key all have to refuse them alike.
    for (const char *path : {"\\software\\TAVIR", "\\hardware\\TAVIR\\ZORBLET", "", "\\"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(store.KeyExists(path));
        EXPECT_EQ(store.ReadInt(path, LanguageValueName), std::nullopt);
        EXPECT_FALSE(store.WriteInt(path, LanguageValueName, 1));
    }
    // QSettings takes a slash in a name as a step into a group, so this name would overwrite the
    // 610 stored under Window. The backslash in the last check must not lead there either, which
    // is why it finds nothing.
    EXPECT_FALSE(store.WriteInt(RegistryKeyPath, "Window/Width", 1));
    EXPECT_FALSE(store.WriteInt(RegistryKeyPath, "", 1));
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, "Window\\Width"), std::nullopt);
}

TEST_F(QtSettingsStore, WriteThatCannotReachTheFileReportsFailureAndKeepsTheValueForTheRun)
{
    // A plain file where the organisation's directory belongs: not even root can write there.
    QFile blocker(directory.filePath("TAVIR"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    // False tells that the file was not written; the two checks after it show that the store goes
    // on with the value for this run.
    EXPECT_FALSE(store.WriteInt(RegistryKeyPath, LanguageValueName, 2));
    EXPECT_TRUE(store.KeyExists(RegistryKeyPath));
    EXPECT_EQ(store.ReadInt(RegistryKeyPath, LanguageValueName), 2);
    // Written again, and still refused, with the next write.
    EXPECT_FALSE(store.WriteInt(RegistryKeyPath, "Other", 1));

    const std::optional<TSettingsProblem> problem = store.TakeUntoldProblem();
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->What, TSettingsProblem::NotWritten);
    EXPECT_EQ(QString::fromStdString(problem->FileName), FilePath());
    // The check asks only that some system error is given, without fixing which one, unlike the
    // tests for a full disk or a read-only folder.
    EXPECT_NE(problem->Error.ErrorNumber(), 0) << problem->Error.what();
    EXPECT_EQ(store.TakeUntoldProblem(), std::nullopt) << "told once a run";

    // The next run finds nothing of it.
    TQtSettingsStore nextRun(directory.path());
    // A new store knows only what is on the disk, so the value that the first one kept in memory
    // must be gone.
    EXPECT_FALSE(nextRun.KeyExists(RegistryKeyPath));
    EXPECT_EQ(nextRun.ReadInt(RegistryKeyPath, LanguageValueName), std::nullopt);
}

} // namespace
} // namespace zorblet
