#include "platform/core/stream.h"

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

#include <unistd.h>

using namespace zorblet;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(StreamIntegers, Int32IsLittleEndianAndRoundTrips)
{
    struct Case
    {
        std::int32_t value;
        Bytes bytes;
    };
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
        SCOPED_TRACE(int(c.value));
        TMemoryStream out;
        WriteInt8(out, c.value);
        EXPECT_EQ(out.Bytes(), Bytes{c.byte});
        TMemoryStream in(out.Bytes());
        EXPECT_EQ(ReadInt8(in), c.value);
    }
}

TEST(StreamIntegers, MixedRecordReadsBackInOrder)
{
    TMemoryStream stream;
    WriteInt32(stream, 7);
    WriteInt8(stream, -3);
    WriteBytes(stream, "name");
    WriteInt32(stream, -70000);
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
    };
    const Case cases[] = {
        {"int32 from nothing", {}, [](TStream &s) { ReadInt32(s); }},
        {"int32 from three bytes", {1, 2, 3}, [](TStream &s) { ReadInt32(s); }},
        {"int8 from nothing", {}, [](TStream &s) { ReadInt8(s); }},
        {"second int32 cut short",
         {1, 0, 0, 0, 2, 0},
         [](TStream &s) {
             ReadInt32(s);
             ReadInt32(s);
         }},
        {"bytes beyond the end", {1, 2, 3, 4}, [](TStream &s) { ReadBytes(s, 5); }},
        {"negative byte count", {1, 2, 3, 4}, [](TStream &s) { ReadBytes(s, -1); }},
        {"buffer beyond the end",
         {1, 2},
         [](TStream &s) {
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
        EXPECT_THROW(c.read(stream), EReadError);
    }
}

TEST(StreamReading, AbsurdByteCountIsRefusedBeforeAllocating)
{
    // A length field from a damaged file: allocating it would fail with bad_alloc (or take all
    // memory), not with the read error the caller handles.
    TMemoryStream stream(Bytes(16, 0xAB));
    stream.SetPosition(8);
    for (const std::int64_t count :
         {std::int64_t(9), std::int64_t(1) << 40, std::numeric_limits<std::int64_t>::max()}) {
        SCOPED_TRACE(count);
        EXPECT_THROW(ReadBytes(stream, count), EReadError);
        EXPECT_EQ(stream.Position(), 8);
    }
    EXPECT_EQ(ReadBytes(stream, 8), std::string(8, '\xAB'));
}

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
    EXPECT_EQ(stream.Seek(5, SeekOrigin::Begin), 5);
    char buffer[4] = {};
    EXPECT_EQ(stream.Read(buffer, 4), 0);
    EXPECT_EQ(stream.Size(), 3);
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
    stream.SetPosition(1);
    WriteBytes(stream, "\x07\x08");
    EXPECT_THAT(stream.Bytes(), ElementsAre(1, 7, 8, 4, 5));
}

// A directory of its own under the system's temporary directory, removed afterwards.
class FileTest : public ::testing::Test
{
protected:
    FileTest()
    {
        const char *test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        directory = fs::temp_directory_path()
                    / ("zorblet-stream-test-" + std::to_string(::getpid()) + "-" + test);
        fs::remove_all(directory);
        fs::create_directory(directory);
    }
    ~FileTest() override
    {
        std::error_code ignored;
        fs::permissions(directory, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(directory, ignored);
    }

    static std::string Contents(const fs::path &file)
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Put(const fs::path &file, const std::string &text)
    {
        std::ofstream(file, std::ios::binary) << text;
    }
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
    EXPECT_EQ(Contents(file), std::string("\x66\0\0\0\xFF", 5) + "abc");

    TFileStream in(file, FileMode::OpenRead);
    EXPECT_EQ(in.Size(), 8);
    EXPECT_EQ(ReadInt32(in), 102);
    EXPECT_EQ(ReadInt8(in), -1);
    Skip(in, 1);
    EXPECT_EQ(ReadBytes(in, 2), "bc");
    try {
        ReadInt32(in);
        ADD_FAILURE() << "read past the end of the file";
    } catch (const EReadError &error) {
        EXPECT_THAT(error.what(), HasSubstr(file.string()));
    }
    EXPECT_THROW(ReadBytes(in, std::int64_t(1) << 40), EReadError);
}

TEST_F(FileTest, CreateEmptiesAndOpenReadWriteKeeps)
{
    const fs::path file = directory / "data.bin";
    Put(file, "abcdef");
    {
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
        std::string reason;
    };
    const Case cases[] = {
        {"missing file",
         directory / "missing.bin",
         FileMode::OpenRead,
         std::system_category().message(ENOENT)},
        {"missing file for writing",
         directory / "missing.bin",
         FileMode::OpenReadWrite,
         std::system_category().message(ENOENT)},
        {"missing directory",
         directory / "no-such-dir" / "new.bin",
         FileMode::Create,
         std::system_category().message(ENOENT)},
        {"a directory", directory, FileMode::OpenRead, std::system_category().message(EISDIR)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            TFileStream stream(c.file, c.mode);
            ADD_FAILURE() << "opened " << c.file;
        } catch (const EFOpenError &error) {
            EXPECT_THAT(error.what(), HasSubstr(c.file.string()));
            EXPECT_THAT(error.what(), HasSubstr(c.reason));
        }
    }
    EXPECT_FALSE(fs::exists(directory / "no-such-dir"));
}

TEST_F(FileTest, WritingToAFileOpenedForReadingIsAWriteError)
{
    const fs::path file = directory / "data.bin";
    Put(file, "abc");
    TFileStream stream(file, FileMode::OpenRead);
    EXPECT_THROW(WriteInt32(stream, 1), EWriteError);
    EXPECT_EQ(Contents(file), "abc");
}

TEST(FullDisk, WriteFailsAtOnceWithAWriteError)
{
    if (!fs::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full on this system";
    TFileStream stream("/dev/full", FileMode::OpenReadWrite);
    const std::string record(4096, 'x');
    EXPECT_EQ(stream.Write(record.data(), 4096), 0);
    try {
        WriteBytes(stream, record);
        ADD_FAILURE() << "a write to a full disk went through";
    } catch (const EWriteError &error) {
        EXPECT_THAT(error.what(), HasSubstr("/dev/full"));
        EXPECT_THAT(error.what(), HasSubstr(std::system_category().message(ENOSPC)));
    }
}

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
        fs::remove(file);
        if (existed)
            Put(file, "an older and longer content");
        TSafeFileWriter writer(file);
        WriteInt32(writer, 102);
        WriteBytes(writer, "new");
        writer.SetPosition(0);
        EXPECT_EQ(ReadInt32(writer), 102); // the writer is a stream like any other
        writer.Commit();
        EXPECT_EQ(Contents(file), std::string("\x66\0\0\0new", 7));
        EXPECT_THAT(Entries(), ElementsAre("scores.dat"));
        EXPECT_THROW(writer.Commit(), EWriteError);
    }
}

TEST_F(FileTest, SafeWriterKeepsPermissionsAndSymbolicLinks)
{
    const fs::path real = directory / "real.dat";
    const fs::path link = directory / "link.dat";
    Put(real, "old");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink(real, link);

    TSafeFileWriter writer(link);
    WriteBytes(writer, "new");
    writer.Commit();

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
    TSafeFileWriter writer(blocked);
    fs::create_directory(blocked);
    Put(blocked / "inside", "kept");
    WriteBytes(writer, "new");
    try {
        writer.Commit();
        ADD_FAILURE() << "committed over a directory";
    } catch (const EWriteError &error) {
        EXPECT_THAT(error.what(), HasSubstr(blocked.string()));
    }
    EXPECT_THAT(Entries(), ElementsAre("scores.dat"));
    EXPECT_EQ(Contents(blocked / "inside"), "kept");

    const fs::path nowhere = directory / "no-such-dir" / "scores.dat";
    try {
        TSafeFileWriter cannot(nowhere);
        ADD_FAILURE() << "created a file in a missing directory";
    } catch (const EFOpenError &error) {
        EXPECT_THAT(error.what(), HasSubstr(nowhere.string()));
        EXPECT_THAT(error.what(), HasSubstr(std::system_category().message(ENOENT)));
    }
}

} // namespace
