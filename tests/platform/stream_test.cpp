// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/stream.h"

#include "../lived_in_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <system_error>
#include <vector>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zorblet;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writing is compared with literal bytes, and reading starts from those same literals rather than
// from the written output. A writer and reader that agreed on a wrong byte order would therefore
// still fail.
TEST(StreamIntegers, Int32IsLittleEndianAndRoundTrips)
{
    struct Case
    {
        std::int32_t value;
        Bytes bytes;
    };
    // 0x12345678 settles the order, since its four bytes all differ, while -1 looks the same
    // either way round. The minimum, 0x80000000, has its one set bit in the byte stored last.
    const Case cases[] = {
        {102, {0x66, 0x00, 0x00, 0x00}},
        {-1, {0xFF, 0xFF, 0xFF, 0xFF}},
        {0x12345678, {0x78, 0x56, 0x34, 0x12}},
        {std::numeric_limits<std::int32_t>::min(), {0x00, 0x00, 0x00, 0x80}},
        {std::numeric_limits<std::int32_t>::max(), {0xFF, 0xFF, 0xFF, 0x7F}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        TMemoryStream out;
        WriteInt32(out, c.value);
        EXPECT_EQ(out.Bytes(), c.bytes);
        TMemoryStream in(c.bytes);
        EXPECT_EQ(ReadInt32(in), c.value);
        // The read takes exactly four bytes, so a field that follows would be found in its place.
        EXPECT_EQ(in.Position(), 4);
    }
}

TEST(StreamIntegers, Int8RoundTripsThroughOneByte)
{
    struct Case
    {
        std::int8_t value;
        std::uint8_t byte;
    };
    const Case cases[] = {{0, 0x00}, {127, 0x7F}, {-1, 0xFF}, {-128, 0x80}};
    for (const Case &c : cases) {
        // std::int8_t is a character type and would be traced as a character; the cast makes it a
        // number.
        SCOPED_TRACE(int(c.value));
        TMemoryStream out;
        WriteInt8(out, c.value);
        EXPECT_EQ(out.Bytes(), Bytes{c.byte});
        TMemoryStream in(out.Bytes());
        EXPECT_EQ(ReadInt8(in), c.value);
    }
}

// The fields lie back to back with no padding, length or terminator: 4 + 1 + 4 + 4 = 13 bytes. The
// reader has to know the order of the fields and that the name is 4 bytes long.
TEST(StreamIntegers, MixedRecordReadsBackInOrder)
{
    TMemoryStream stream;
    WriteInt32(stream, 7);
    WriteInt8(stream, -3);
    WriteBytes(stream, "name");
    WriteInt32(stream, -70000);
    // Reads and writes share one position, which stands at the end after the last write.
    stream.SetPosition(0);
    EXPECT_EQ(ReadInt32(stream), 7);
    EXPECT_EQ(ReadInt8(stream), -3);
    EXPECT_EQ(ReadBytes(stream, 4), "name");
    EXPECT_EQ(ReadInt32(stream), -70000);
    EXPECT_EQ(stream.Position(), stream.Size());
}

TEST(StreamReading, RunningOutOfDataIsAReadError)
{
    struct Case
    {
        const char *name;
        Bytes bytes;
        std::function<void(TStream &)> read;
        // A case that names no problem expects CutShort. Only the negative byte count differs,
        // because no amount of data could satisfy it.
        TStreamProblem problem = TStreamProblem::CutShort;
    };
    const Case cases[] = {
        {"int32 from nothing", {}, [](TStream &s) { ReadInt32(s); }},
        {"int32 from three bytes", {1, 2, 3}, [](TStream &s) { ReadInt32(s); }},
        {"int8 from nothing", {}, [](TStream &s) { ReadInt8(s); }},
        {"second int32 cut short",
         {1, 0, 0, 0, 2, 0},
         [](TStream &s) {
             // This read takes four of the six bytes and succeeds; the next one finds two left and
             // must throw.
             ReadInt32(s);
             ReadInt32(s);
         }},
        {"bytes beyond the end", {1, 2, 3, 4}, [](TStream &s) { ReadBytes(s, 5); }},
        {"negative byte count",
         {1, 2, 3, 4},
         [](TStream &s) { ReadBytes(s, -1); },
         TStreamProblem::ImpossibleValue},
        {"buffer beyond the end",
         {1, 2},
         [](TStream &s) {
             // ReadBuffer throws unless it can fill the whole buffer, whereas Read returns the
             // smaller count and leaves the caller to look at it.
             char buffer[3];
             s.ReadBuffer(buffer, 3);
         }},
        {"skip beyond the end", {1, 2, 3, 4}, [](TStream &s) { Skip(s, 5); }},
        {"skip before the start", {1, 2, 3, 4}, [](TStream &s) { Skip(s, -1); }},
        {"seek before the start", {1, 2}, [](TStream &s) { s.Seek(-3, SeekOrigin::End); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMemoryStream stream(c.bytes);
        try {
            c.read(stream);
            // Without this a read that returned normally would skip the handler and the case would
            // pass.
            ADD_FAILURE() << "read past the data";
        } catch (const EReadError &error) {
            EXPECT_EQ(error.Problem(), c.problem);
            EXPECT_EQ(error.ErrorNumber(), 0) << "data in memory has no system error";
            EXPECT_EQ(error.FileName(), "");
        }
    }
}

TEST(StreamReading, AbsurdByteCountIsRefusedBeforeAllocating)
{
    // A length field from a damaged file: allocating it would fail with bad_alloc (or take all
    // memory), not with the read error the caller handles.
    TMemoryStream stream(Bytes(16, 0xAB));
    // Eight of the sixteen bytes are left, so 9 is the smallest count to refuse although it is
    // below the stream's size. The largest count would overflow if it were added to the position,
    // so the limit has to hold without such a sum.
    stream.SetPosition(8);
    for (const std::int64_t count :
         {std::int64_t(9), std::int64_t(1) << 40, std::numeric_limits<std::int64_t>::max()}) {
        SCOPED_TRACE(count);
        EXPECT_THROW(ReadBytes(stream, count), EReadError);
        // A refused read does not move the position, which is why the eight remaining bytes can
        // still be read after the loop.
        EXPECT_EQ(stream.Position(), 8);
    }
    EXPECT_EQ(ReadBytes(stream, 8), std::string(8, '\xAB'));
}

// Skip counts from the current position and may go backwards. The position runs 0, 3, 4 after the
// first read, back to 2, 3 after the second, and then 4, which is the end itself and still
// allowed.
TEST(StreamReading, SkipMovesWithinTheData)
{
    TMemoryStream stream(Bytes{10, 20, 30, 40});
    Skip(stream, 3);
    EXPECT_EQ(ReadInt8(stream), 40);
    Skip(stream, -2);
    EXPECT_EQ(ReadInt8(stream), 30);
    Skip(stream, 1);
    EXPECT_EQ(stream.Position(), 4);
}

TEST(MemoryStream, SeekingBeyondTheEndReadsNothingAndWritingThereFillsTheGap)
{
    TMemoryStream stream(Bytes{1, 2, 3});
    // A position beyond the end is accepted here and does not change the size; only a write makes
    // the data grow.
    EXPECT_EQ(stream.Seek(5, SeekOrigin::Begin), 5);
    char buffer[4] = {};
    EXPECT_EQ(stream.Read(buffer, 4), 0);
    EXPECT_EQ(stream.Size(), 3);
    // The write at position 5 fills offsets 3 and 4 with zeros and puts 9 at offset 5, giving six
    // bytes. Two back from that new end is 4, and one on from there is 5.
    WriteInt8(stream, 9);
    EXPECT_THAT(stream.Bytes(), ElementsAre(1, 2, 3, 0, 0, 9));
    EXPECT_EQ(stream.Seek(-2, SeekOrigin::End), 4);
    EXPECT_EQ(stream.Seek(1, SeekOrigin::Current), 5);
}

TEST(MemoryStream, ShortReadReturnsWhatIsLeftAndOverwriteKeepsTheRest)
{
    TMemoryStream stream(Bytes{1, 2, 3, 4, 5});
    stream.SetPosition(3);
    char buffer[8] = {};
    EXPECT_EQ(stream.Read(buffer, 8), 2);
    EXPECT_EQ(buffer[0], 4);
    EXPECT_EQ(buffer[1], 5);
    // Overwriting at 1 replaces offsets 1 and 2 only; the bytes behind the written ones are not
    // cut off.
    stream.SetPosition(1);
    WriteBytes(stream, "\x07\x08");
    EXPECT_THAT(stream.Bytes(), ElementsAre(1, 7, 8, 4, 5));
}

// A directory of its own under the system's temporary directory, removed afterwards.
class FileTest : public ::testing::Test
{
protected:
    // The process id and the test's name keep tests that run at the same time out of each other's
    // directories. Whatever an earlier run left under the same name is removed first, so each test
    // starts with an empty directory.
    FileTest()
    {
        const char *test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        directory = fs::temp_directory_path()
                    / ("zorblet-stream-test-" + std::to_string(::getpid()) + "-" + test);
        fs::remove_all(directory);
        fs::create_directory(directory);
    }
    // The owner's rights are given back before removal, since a directory without them could not
    // be emptied. The error_code overloads matter here because an exception leaving a destructor
    // would end the test program.
    ~FileTest() override
    {
        std::error_code ignored;
        fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(directory, ignored);
    }

    // A file that cannot be opened gives an empty string, just as an empty file does, so a
    // comparison with "" does not prove that the file exists.
    static std::string Contents(const fs::path &file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Earlier content is replaced. The temporary stream is closed at the end of the statement, so
    // the text is in the file when the function returns.
    static void Put(const fs::path &file, const std::string &text)
    {
        std::ofstream(file, std::ios::binary) << text;
    }
    // Names are sorted because a directory is iterated in no particular order. Hidden files and
    // folders are included, which lets a test notice a temporary file left behind; what lies
    // inside the folders is not.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry &entry : fs::directory_iterator(directory))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path directory;
};

TEST_F(FileTest, FileStreamRoundTrip)
{
    const fs::path file = directory / "data.bin";
    {
        TFileStream out(file, FileMode::Create);
        WriteInt32(out, 102);
        WriteInt8(out, -1);
        WriteBytes(out, "abc");
        EXPECT_EQ(out.Size(), 8);
        out.Close();
    }
    // The length is given because the literal holds null bytes that would end it early. "abc"
    // stands apart since a, b and c are hexadecimal digits and would be taken into the \xFF
    // escape.
    EXPECT_EQ(Contents(file), std::string("\x66\0\0\0\xFF", 5) + "abc");

    TFileStream in(file, FileMode::OpenRead);
    EXPECT_EQ(in.Size(), 8);
    EXPECT_EQ(ReadInt32(in), 102);
    EXPECT_EQ(ReadInt8(in), -1);
    // This passes over the "a", so the next read ends exactly at the file's end and the one after
    // it has nothing left.
    Skip(in, 1);
    EXPECT_EQ(ReadBytes(in, 2), "bc");
    try {
        ReadInt32(in);
        ADD_FAILURE() << "read past the end of the file";
    } catch (const EReadError &error) {
        EXPECT_THAT(error.what(), HasSubstr(file.string()));
        EXPECT_EQ(error.Problem(), TStreamProblem::CutShort);
        EXPECT_EQ(error.FileName(), file.string());
    }
    EXPECT_THROW(ReadBytes(in, std::int64_t(1) << 40), EReadError);
}

TEST_F(FileTest, CreateEmptiesAndOpenReadWriteKeeps)
{
    const fs::path file = directory / "data.bin";
    Put(file, "abcdef");
    {
        // Reading two bytes leaves the shared position at 2, so the write lands on "cd" and "ef"
        // survives. The block closes the stream before the file is looked at.
        TFileStream stream(file, FileMode::OpenReadWrite);
        EXPECT_EQ(ReadBytes(stream, 2), "ab");
        WriteBytes(stream, "XY");
    }
    EXPECT_EQ(Contents(file), "abXYef");
    {
        TFileStream stream(file, FileMode::Create);
        EXPECT_EQ(stream.Size(), 0);
    }
    EXPECT_EQ(Contents(file), "");
}

TEST_F(FileTest, FileThatCannotBeOpenedIsAnOpenErrorNamingItAndTheReason)
{
    struct Case
    {
        const char *name;
        fs::path file;
        FileMode mode;
        // This is the errno value expected both in ErrorNumber() and, as the system's own text for
        // it, in the message.
        int error;
        TStreamProblem problem;
    };
    // Failing in Create mode is reported as CannotCreate and in the other two as CannotOpen.
    // OpenReadWrite does not create a missing file. On Linux a plain read-only open of a directory
    // succeeds, so the EISDIR expected here cannot come from such an open alone.
    const Case cases[] = {
        {"missing file",
         directory / "missing.bin",
         FileMode::OpenRead,
         ENOENT,
         TStreamProblem::CannotOpen},
        {"missing file for writing",
         directory / "missing.bin",
         FileMode::OpenReadWrite,
         ENOENT,
         TStreamProblem::CannotOpen},
        {"missing directory",
         directory / "no-such-dir" / "new.bin",
         FileMode::Create,
         ENOENT,
         TStreamProblem::CannotCreate},
        {"a directory", directory, FileMode::OpenRead, EISDIR, TStreamProblem::CannotOpen},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            TFileStream stream(c.file, c.mode);
            ADD_FAILURE() << "opened " << c.file;
        } catch (const EFOpenError &error) {
            EXPECT_THAT(error.what(), HasSubstr(c.file.string()));
            EXPECT_THAT(error.what(), HasSubstr(std::system_category().message(c.error)));
            EXPECT_EQ(error.Problem(), c.problem);
            EXPECT_EQ(error.ErrorNumber(), c.error);
            EXPECT_EQ(error.FileName(), c.file.string());
        }
    }
    // Create makes the file only, not the folders above it.
    EXPECT_FALSE(fs::exists(directory / "no-such-dir"));
}

TEST_F(FileTest, WritingToAFileOpenedForReadingIsAWriteError)
{
    const fs::path file = directory / "data.bin";
    Put(file, "abc");
    TFileStream stream(file, FileMode::OpenRead);
    // The error has to come from the write call itself while the stream is still open, not later
    // when it is closed.
    EXPECT_THROW(WriteInt32(stream, 1), EWriteError);
    EXPECT_EQ(Contents(file), "abc");
}

TEST(FullDisk, WriteFailsAtOnceWithAWriteError)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this system";
    // On Linux every write to /dev/full fails with ENOSPC, which gives a full disk without filling
    // one. The device already exists, so it is opened rather than created.
    TFileStream stream("/dev/full", FileMode::OpenReadWrite);
    const std::string record(4096, 'x');
    // Write reports how many bytes went out, here none, and does not throw. WriteBytes turns the
    // same shortfall into an EWriteError that carries the system's reason.
    EXPECT_EQ(stream.Write(record.data(), 4096), 0);
    try {
        WriteBytes(stream, record);
        ADD_FAILURE() << "a write to a full disk went through";
    } catch (const EWriteError &error) {
        EXPECT_THAT(error.what(), HasSubstr("/dev/full"));
        EXPECT_THAT(error.what(), HasSubstr(std::system_category().message(ENOSPC)));
        EXPECT_EQ(error.Problem(), TStreamProblem::NotAllWritten);
        EXPECT_EQ(error.ErrorNumber(), ENOSPC);
    }
}

// What is written goes to a temporary file beside the target, which stays untouched until Commit.
// A writer destroyed without Commit removes that file, and Discard does so at once, so the second
// block checks the directory while its writer still exists.
TEST_F(FileTest, SafeWriterWithoutCommitLeavesTheOldFile)
{
    const fs::path file = directory / "scores.dat";
    Put(file, "old");
    {
        TSafeFileWriter writer(file);
        WriteBytes(writer, "new data");
        EXPECT_EQ(Contents(file), "old");
    }
    EXPECT_EQ(Contents(file), "old");
    EXPECT_THAT(Entries(), ElementsAre("scores.dat"));

    {
        TSafeFileWriter writer(file);
        WriteBytes(writer, "new data");
        writer.Discard();
        EXPECT_THAT(Entries(), ElementsAre("scores.dat"));
    }
    EXPECT_EQ(Contents(file), "old");
}

TEST_F(FileTest, SafeWriterCommitReplacesOrCreatesTheFile)
{
    for (const bool existed : {true, false}) {
        SCOPED_TRACE(existed ? "replacing" : "creating");
        const fs::path file = directory / "scores.dat";
        // The second pass begins with the file committed by the first. Removing a file that is not
        // there is no error either.
        fs::remove(file);
        if (existed)
            Put(file, "an older and longer content");
        TSafeFileWriter writer(file);
        WriteInt32(writer, 102);
        WriteBytes(writer, "new");
        // Commit then runs with the position at 4, in the middle of the seven bytes, and must
        // still keep all of them.
        writer.SetPosition(0);
        EXPECT_EQ(ReadInt32(writer), 102); // the writer is a stream like any other
        writer.Commit();
        // Four bytes for 102 and three for "new" make seven. The replaced content was longer, so a
        // remnant of it would show here.
        EXPECT_EQ(Contents(file), std::string("\x66\0\0\0new", 7));
        EXPECT_THAT(Entries(), ElementsAre("scores.dat"));
        // A writer can be committed once; a second call throws and does not pass for another
        // success.
        EXPECT_THROW(writer.Commit(), EWriteError);
    }
}

TEST_F(FileTest, SafeWriterKeepsPermissionsAndSymbolicLinks)
{
    const fs::path real = directory / "real.dat";
    const fs::path link = directory / "link.dat";
    Put(real, "old");
    // A rename puts a different file in the old one's place, so these permissions survive only if
    // the writer carries them over to the new file.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);

    TSafeFileWriter writer(link);
    WriteBytes(writer, "new");
    writer.Commit();

    // Renaming onto the link's own path would have turned the link into a regular file. The writer
    // has to find the file behind the link and replace that one.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Contents(real), "new");
    EXPECT_EQ(fs::status(real).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_THAT(Entries(), ElementsAre("link.dat", "real.dat"));
}

TEST_F(FileTest, SafeWriterFailureLeavesNothingBehind)
{
    // Something comes in the way of the rename: a directory by the file's name.
    const fs::path blocked = directory / "scores.dat";
    // The writer must exist before the directory does, because its constructor refuses a target
    // that is not a regular file. Made in this order, the obstacle is first met in Commit.
    TSafeFileWriter writer(blocked);
    fs::create_directory(blocked);
    Put(blocked / "inside", "kept");
    WriteBytes(writer, "new");
    try {
        writer.Commit();
        ADD_FAILURE() << "committed over a directory";
    } catch (const EWriteError &error) {
        // The error names the target the caller asked for, not the temporary file, whose name has
        // a dot before "scores.dat".
        EXPECT_THAT(error.what(), HasSubstr(blocked.string()));
    }
    // The failed Commit has already removed the temporary file, although the writer is still in
    // scope.
    EXPECT_THAT(Entries(), ElementsAre("scores.dat"));
    EXPECT_EQ(Contents(blocked / "inside"), "kept");

    // The temporary file is created in the target's folder by the constructor, so a missing folder
    // is reported there, before any data is written.
    const fs::path nowhere = directory / "no-such-dir" / "scores.dat";
    try {
        TSafeFileWriter cannot(nowhere);
        ADD_FAILURE() << "created a file in a missing directory";
    } catch (const EFOpenError &error) {
        EXPECT_THAT(error.what(), HasSubstr(nowhere.string()));
        EXPECT_THAT(error.what(), HasSubstr(std::system_category().message(ENOENT)));
    }
}

// The new file's data reaches the disk before the file takes the old one's place; a sync that
// fails (a disk that lost the data) fails the write and leaves the old file as it was.
TEST_F(FileTest, SafeWriterSyncsTheNewFileBeforeTheRenameAndFailsWithIt)
{
    const fs::path file = directory / "scores.dat";
    for (const int syncError : {0, EIO}) {
        SCOPED_TRACE(syncError);
        // The first pass leaves "new data" in the file, so the old content is put back for the
        // failing pass.
        Put(file, "old");
        // At each sync: the size of the file synced and what the target holds then.
        std::vector<std::string> synced;
        // The callback takes the place of the real sync. It gets the descriptor of the file being
        // synced and returns an error number, 0 for success. It refers to the local variables, so
        // they are declared before it and outlive it.
        const ScopedFileSync sync([&](int descriptor) {
            struct stat status = {};
            EXPECT_EQ(::fstat(descriptor, &status), 0);
            synced.push_back(std::to_string(status.st_size) + " " + Contents(file));
            return syncError;
        });
        TSafeFileWriter writer(file);
        WriteBytes(writer, "new data");
        if (syncError == 0) {
            writer.Commit();
            EXPECT_EQ(Contents(file), "new data");
        } else {
            try {
                writer.Commit();
                ADD_FAILURE() << "committed though the data did not reach the disk";
            } catch (const EWriteError &error) {
                EXPECT_EQ(error.ErrorNumber(), EIO);
                EXPECT_EQ(error.Problem(), TStreamProblem::NotAllWritten);
                EXPECT_EQ(error.FileName(), file.string());
                EXPECT_THAT(error.what(), HasSubstr(std::system_category().message(EIO)));
            }
            EXPECT_EQ(Contents(file), "old");
            EXPECT_THROW(writer.Commit(), EWriteError) << "the writer is closed";
        }
        // "new data" is 8 bytes long. A sync before all of it was written would record a smaller
        // size, a rename before the sync would record "8 new data", and a second sync would add
        // another entry.
        EXPECT_THAT(synced, ElementsAre("8 old")) << "once, all data in, the old file in place";
        EXPECT_THAT(Entries(), ElementsAre("scores.dat"));
    }
}

TEST_F(FileTest, SafeWriterWritesThroughRelativeLinksAndLeavesThemLinks)
{
    // Relative links resolve from the link's own folder, not from the working directory.
    fs::create_directory(directory / "data");
    Put(directory / "data" / "real.dat", "old");
    fs::create_symlink("data/real.dat", directory / "link.dat");
    fs::create_symlink("link.dat", directory / "chain.dat");
    // If the working directory were the test's own, a link wrongly resolved from there would still
    // be found and the test would prove nothing.
    ASSERT_NE(fs::current_path(), directory);

    for (const char *name : {"link.dat", "chain.dat"}) {
        SCOPED_TRACE(name);
        TSafeFileWriter writer(directory / name);
        // The name serves as content, so each pass writes something different and the second
        // cannot pass on what the first left.
        WriteBytes(writer, name);
        writer.Commit();
        EXPECT_EQ(Contents(directory / "data" / "real.dat"), name);
        EXPECT_EQ(fs::read_symlink(directory / "link.dat"), "data/real.dat");
        EXPECT_EQ(fs::read_symlink(directory / "chain.dat"), "link.dat");
        EXPECT_THAT(Entries(), ElementsAre("chain.dat", "data", "link.dat"));
    }
}

// What is at a path: found without opening it.
TEST_F(FileTest, KindOfFileTellsRegularFilesFromTheRest)
{
    Put(directory / "plain", "x");
    fs::create_symlink("plain", directory / "to-plain");
    fs::create_symlink("nowhere", directory / "dangling");
    // This link points to itself, so following it fails with ELOOP.
    fs::create_symlink("loop", directory / "loop");
    fs::create_directory(directory / "folder");
    ASSERT_EQ(::mkfifo((directory / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", directory / "null");
    struct Case
    {
        const char *name;
        FileKind kind;
    };
    // Links are followed: each takes the kind of what it leads to. "plain/below" uses a regular
    // file as if it were a folder and counts as missing like a name that is not there. Only the
    // loop leaves the kind open.
    const Case cases[] = {{"plain", FileKind::Regular},
                          {"to-plain", FileKind::Regular},
                          {"missing", FileKind::Missing},
                          {"dangling", FileKind::Missing},
                          {"plain/below", FileKind::Missing},
                          {"loop", FileKind::Unknown},
                          {"folder", FileKind::NotRegular},
                          {"fifo", FileKind::NotRegular},
                          {"null", FileKind::NotRegular}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int error = 0;
        EXPECT_EQ(KindOfFile(directory / c.name, &error), c.kind);
        // Being missing is an answer, not a failure, so it brings no error number; only Unknown
        // does.
        EXPECT_EQ(error, c.kind == FileKind::Unknown ? ELOOP : 0);
    }
}

// A FIFO, a device or a folder where a file is expected is never read from (the FIFO would
// hold the open until someone wrote to it) and never replaced.
TEST_F(FileTest, NonRegularFilesAreRefusedAndLeftAsTheyAre)
{
    ASSERT_EQ(::mkfifo((directory / "fifo").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", directory / "null");
    fs::create_directory(directory / "folder");
    const std::vector<std::string> before = Entries();
    for (const char *name : {"fifo", "null", "folder"}) {
        SCOPED_TRACE(name);
        const fs::path path = directory / name;
        try {
            ReadRegularFile(path, 1000);
            ADD_FAILURE() << "read";
        } catch (const EFOpenError &error) {
            EXPECT_THAT(error.what(), HasSubstr("not a regular file"));
            EXPECT_THAT(error.what(), HasSubstr(path.string()));
        }
        try {
            // The constructor itself refuses, before there is anything to commit, since a rename
            // would put a regular file where the FIFO or the link's device is expected.
            TSafeFileWriter writer(path);
            ADD_FAILURE() << "about to be replaced";
        } catch (const EFOpenError &error) {
            EXPECT_THAT(error.what(), HasSubstr("not a regular file"));
        }
    }
    EXPECT_EQ(Entries(), before) << "no new file was left beside them";
    EXPECT_TRUE(fs::is_fifo(directory / "fifo"));
    EXPECT_EQ(fs::read_symlink(directory / "null"), "/dev/null");
    EXPECT_TRUE(fs::is_directory(directory / "folder"));
}

// The limit is inclusive: five bytes pass a limit of 5. With a limit of 4 the file is refused, not
// cut to four bytes, and the error type tells a file that is too large from one that cannot be
// opened.
TEST_F(FileTest, ReadRegularFileReadsUpToItsLimit)
{
    Put(directory / "data", "12345");
    EXPECT_EQ(ReadRegularFile(directory / "data", 5), (Bytes{'1', '2', '3', '4', '5'}));
    EXPECT_THROW(ReadRegularFile(directory / "data", 4), EReadError);
    EXPECT_THROW(ReadRegularFile(directory / "missing", 5), EFOpenError);
}

// The id of a process that has ended and been reaped.
pid_t EndedProcess()
{
    // The child leaves through _exit so that it neither runs the test program's exit handlers nor
    // flushes its copied output buffers. Waiting for it is essential: until it is reaped its id
    // still counts as an existing process.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST_F(FileTest, StaleTemporaryFilesOfEndedProcessesAreRemoved)
{
    const std::string dead = std::to_string(EndedProcess());
    const std::string alive = std::to_string(::getpid());
    // The pattern is a dot, the target's name, ".tmp-", the writer's process id and two more
    // numbers, joined by hyphens. A file goes only if the whole name fits and that process has
    // ended.
    const std::vector<std::string>
        names{".scores.dat.tmp-" + dead + "-0-123",  // left by a killed writer
              ".scores.dat.tmp-" + alive + "-1-456", // a write going on now
              ".other.dat.tmp-" + dead + "-2-789",   // another target's
              ".scores.dat.tmp-" + dead + "-0",      // not of the writer's pattern
              "scores.dat.tmp-" + dead + "-0-1",     // not hidden: not the writer's
              ".scores.dat.tmp-" + dead + "-0-1x",   // trailing rubbish
              "scores.dat"};
    for (const std::string &name : names)
        Put(directory / name, "x");
    fs::create_directory(directory / (".scores.dat.tmp-" + dead + "-3-1")); // not a file

    EXPECT_EQ(RemoveStaleTemporaryFiles(directory, "scores.dat"), 1);
    // What should remain is every name but the first, plus the folder, which fits the pattern but
    // is no regular file. The list is sorted to match Entries().
    std::vector<std::string> left = names;
    left.erase(left.begin());
    left.push_back(".scores.dat.tmp-" + dead + "-3-1");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(Entries(), left);

    // Every target's at once.
    EXPECT_EQ(RemoveStaleTemporaryFiles(directory, ""), 1);
    EXPECT_FALSE(fs::exists(directory / (".other.dat.tmp-" + dead + "-2-789")));
    EXPECT_TRUE(fs::exists(directory / (".scores.dat.tmp-" + alive + "-1-456")));
    // A missing folder counts as nothing removed and is no error.
    EXPECT_EQ(RemoveStaleTemporaryFiles(directory / "missing", ""), 0);
}

TEST(TemporaryFileNames, OnlyTheWritersOwnNamesForTheTargetAreMatched)
{
    struct Case
    {
        std::string name;
        std::string target;
        // Zero stands for a name that does not match, as no writer has that process id.
        pid_t owner;
    };
    // An empty target accepts any target's name, but that name may not itself be empty, so
    // ".tmp-1-2-3" fails. The twenty nines exceed 64 bits and must be refused, not wrapped to some
    // other id. In the case built with length 24, a matching name of 23 characters is followed by
    // a null byte and 0xFF; a comparison that stopped at the null would accept it.
    const Case cases[] = {
        {".zorblet.hsc.tmp-41-0-7", "zorblet.hsc", 41},
        {".zorblet.hsc.tmp-41-0-7", "", 41},
        {".a.tmp-5-1-2", "", 5},
        // Names shorter than the target with its marker, of every length up to it.
        {"", "zorblet.hsc", 0},
        {".", "zorblet.hsc", 0},
        {".a", "zorblet.hsc", 0},
        {".bashrc", "zorblet.hsc", 0},
        {".zorblet.hsc", "zorblet.hsc", 0},
        {".zorblet.hsc.tmp", "zorblet.hsc", 0},
        {".zorblet.hsc.tmp-", "zorblet.hsc", 0},
        {".", "", 0},
        {".tmp-1-2-3", "", 0},
        // Like ours but not ours.
        {".zorblet.hsc.tmp-41-0", "zorblet.hsc", 0},
        {".zorblet.hsc.tmp-41-0-7-8", "zorblet.hsc", 0},
        {".zorblet.hsc.tmp-41--7", "zorblet.hsc", 0},
        {".zorblet.hsc.tmp-x-0-7", "zorblet.hsc", 0},
        {".zorblet.hsc.tmp-99999999999999999999-0-0", "zorblet.hsc", 0},
        {".kept.zsg.tmp-41-0-7", "zorblet.hsc", 0},
        {"zorblet.hsc.tmp-41-0-7", "zorblet.hsc", 0},
        {"..zorblet.hsc.tmp-41-0-7", "zorblet.hsc", 0},
        {std::string(".zorblet.hsc.tmp-41-0-7\0", 24) + "\xff", "zorblet.hsc", 0},
        {"." + std::string(254, 'z'), "zorblet.hsc", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name + " for " + c.target);
        EXPECT_EQ(TemporaryFileOwner(c.name, c.target), c.owner);
    }
}

// The sweep that runs at every start, in a folder that looks like a real home: nothing there
// may stop it, and it removes only what a killed writer of the game left.
TEST_F(FileTest, StaleTemporaryFilesAreSweptFromALivedInFolderAndNothingElse)
{
    test::FillLikeAHome(directory);
    const std::string dead = std::to_string(EndedProcess());
    const std::string stale = ".zorblet.hsc.tmp-" + dead + "-0-1";
    Put(directory / stale, "half");
    // Entries of a dead writer's pattern that are not regular files stay where they are.
    fs::create_symlink(directory / "nowhere", directory / (".zorblet.hsc.tmp-" + dead + "-0-2"));
    fs::create_symlink(directory / ".bashrc", directory / (".zorblet.hsc.tmp-" + dead + "-0-3"));
    ASSERT_EQ(::mkfifo((directory / (".zorblet.hsc.tmp-" + dead + "-0-4")).c_str(), 0600), 0);
    fs::create_directory(directory / (".zorblet.hsc.tmp-" + dead + "-0-5"));
    // The list is taken once everything is in place, so the sweeps are measured against the
    // complete folder.
    std::vector<std::string> before = Entries();

    // The first target already removes the stale file. The later sweeps, among them the one for
    // every target, must then find nothing more to take.
    for (const std::string target : {"zorblet.hsc", "kept.zsg", "", "x"})
        EXPECT_NO_THROW(RemoveStaleTemporaryFiles(directory, target)) << target;

    before.erase(std::find(before.begin(), before.end(), stale));
    EXPECT_EQ(Entries(), before);
    // One of the links with a dead writer's name leads to this file, so its content shows that the
    // sweep did not reach through the link.
    EXPECT_EQ(Contents(directory / ".bashrc"), "not the game's\n");
}

TEST_F(FileTest, FolderEntriesAreWalkedWithoutThrowingWhateverTheFolder)
{
    test::FillLikeAHome(directory);
    // Entries() lists the same folder on its own, so equal counts mean that hidden names and links
    // are visited too and that the walk does not descend.
    std::size_t seen = 0;
    ForEachFolderEntry(directory, [&](const fs::directory_entry &) { ++seen; });
    EXPECT_EQ(seen, Entries().size());

    // None of these can be listed as a folder, and the last is an empty path. The callback must
    // not run for any of them.
    for (const fs::path &folder : {directory / "missing", directory / ".bashrc",
                                   directory / ".dangling", directory / ".loop", fs::path()}) {
        seen = 0;
        EXPECT_NO_THROW(ForEachFolderEntry(folder, [&](const fs::directory_entry &) { ++seen; }));
        EXPECT_EQ(seen, 0u) << folder;
    }
    // A folder that may not be read gives nothing, and says nothing.
    fs::create_directory(directory / "closed");
    Put(directory / "closed" / "inside", "x");
    fs::permissions(directory / "closed", fs::perms::none);
    // Root may read the folder whatever its permissions are, so the check is made only where
    // access is really denied.
    if (::access((directory / "closed").c_str(), R_OK) != 0) {
        seen = 0;
        EXPECT_NO_THROW(ForEachFolderEntry(directory / "closed", [&](const auto &) { ++seen; }));
        EXPECT_EQ(seen, 0u);
    }
    // The fixture's destructor restores rights on the top directory only, so this folder has to be
    // opened again here for its content to be removed.
    fs::permissions(directory / "closed", fs::perms::owner_all);
}

// The temporary file of a writer whose process was killed is of the pattern that is cleaned.
TEST_F(FileTest, KilledWritersTemporaryFileIsFoundStale)
{
    // SIGKILL cannot be caught, so no destructor runs in the child and its temporary file stays.
    // The file's name carries the child's id, not that of the test.
    const pid_t child = ::fork();
    if (child == 0) {
        TSafeFileWriter writer(directory / "scores.dat");
        WriteBytes(writer, "half");
        ::raise(SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    // Waiting also reaps the child, without which its id would still count as alive and the file
    // would be spared. The next check makes sure that it died by a signal and did not leave by an
    // ordinary exit.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(Entries().size(), 1u) << "the killed writer left its file";
    EXPECT_EQ(RemoveStaleTemporaryFiles(directory, "scores.dat"), 1);
    // An empty directory also shows that the half-written data never reached "scores.dat".
    EXPECT_TRUE(Entries().empty());
}

} // namespace
