// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace zorblet {

// What went wrong with a file or a stream, in a form the window can put into the player's
// language; what() stays an English text for logs and tests.
enum class TStreamProblem {
    Unknown,         // nothing more is known
    CannotOpen,      // an existing file could not be opened
    CannotCreate,    // a new file could not be made
    NotRegularFile,  // the name is a folder, a pipe or a device rather than a file
    CannotRead,      // the system refused to read
    CutShort,        // the data ends before the record does
    ImpossibleValue, // a value no game can hold
    TooLarge,        // far larger than any file the game writes
    NotAllWritten,   // the system took only part of the data (a full disk, a failed flush)
    CannotReplace,   // the finished file could not take the earlier one's place
    InUse,           // another program is writing it just now
};

// Every stream failure; catch this to handle them all alike. It carries the kind of problem,
// the file it happened to (empty for data in memory) and the system's error number (0 when
// the system did not report one).
class EStreamError : public std::runtime_error
{
public:
    explicit EStreamError(const std::string &message,
                          TStreamProblem problem = TStreamProblem::Unknown,
                          std::string fileName = {},
                          int errorNumber = 0)
        : std::runtime_error(message)
        , m_problem(problem)
        , m_fileName(std::move(fileName))
        , m_errorNumber(errorNumber)
    {}

    TStreamProblem Problem() const { return m_problem; }
    const std::string &FileName() const { return m_fileName; }
    int ErrorNumber() const { return m_errorNumber; }

private:
    TStreamProblem m_problem;
    std::string m_fileName;
    int m_errorNumber;
};

// The data ran out, or a seek went somewhere impossible. Readers raise it for bad values too.
class EReadError : public EStreamError
{
public:
    explicit EReadError(const std::string &message,
                        TStreamProblem problem = TStreamProblem::ImpossibleValue,
                        std::string fileName = {},
                        int errorNumber = 0)
        : EStreamError(message, problem, std::move(fileName), errorNumber)
    {}
};

// Not everything could be written (a full disk, a closed stream, a failed rename).
class EWriteError : public EStreamError
{
public:
    explicit EWriteError(const std::string &message,
                         TStreamProblem problem = TStreamProblem::NotAllWritten,
                         std::string fileName = {},
                         int errorNumber = 0)
        : EStreamError(message, problem, std::move(fileName), errorNumber)
    {}
};

// A file could not be created or opened. The message names the file and the system's reason.
class EFOpenError : public EStreamError
{
public:
    explicit EFOpenError(const std::string &message,
                         TStreamProblem problem = TStreamProblem::CannotOpen,
                         std::string fileName = {},
                         int errorNumber = 0)
        : EStreamError(message, problem, std::move(fileName), errorNumber)
    {}
};

enum class SeekOrigin { Begin, Current, End };

// A byte stream with a position, the way the class library has it.
class TStream
{
public:
    TStream(const TStream &) = delete;
    TStream &operator=(const TStream &) = delete;
    virtual ~TStream() = default;

    // Reads up to count bytes at the position and moves past them; returns how many were read,
    // fewer at the end of the data. A non-positive count reads nothing.
    virtual std::int64_t Read(void *buffer, std::int64_t count) = 0;
    // Writes up to count bytes at the position; returns how many were written, fewer on failure.
    virtual std::int64_t Write(const void *buffer, std::int64_t count) = 0;
    // Moves the position and returns it. A position before the start is an EReadError.
    virtual std::int64_t Seek(std::int64_t offset, SeekOrigin origin) = 0;
    virtual std::int64_t Size();

    std::int64_t Position();
    void SetPosition(std::int64_t position);

    // All or nothing: throw EReadError / EWriteError unless exactly count bytes were transferred.
    void ReadBuffer(void *buffer, std::int64_t count);
    void WriteBuffer(const void *buffer, std::int64_t count);

protected:
    TStream() = default;
    // What went wrong with the last transfer, for error messages ("file: reason"); empty if the
    // stream has nothing to add.
    virtual std::string FailureDetail() const { return {}; }
    // The file behind the stream and the system's error number of the last transfer, for the
    // exceptions a failed transfer raises; empty and 0 for data in memory.
    virtual std::string FailureFileName() const { return {}; }
    virtual int FailureErrorNumber() const { return 0; }
};

// Fixed-size integers, little-endian whatever the host.
std::int32_t ReadInt32(TStream &stream);
void WriteInt32(TStream &stream, std::int32_t value);
std::int8_t ReadInt8(TStream &stream);
void WriteInt8(TStream &stream, std::int8_t value);

void WriteBytes(TStream &stream, std::string_view bytes);
// Reads exactly count bytes. A count that is negative or larger than what is left is an
// EReadError, found before any memory is set aside for it.
std::string ReadBytes(TStream &stream, std::int64_t count);
// Moves the position by count (back if negative); EReadError if that leaves the data.
void Skip(TStream &stream, std::int64_t count);

// Bytes in memory. Writing past the end grows it (a gap left by seeking beyond the end is filled
// with zeros); reading beyond the end gives nothing.
class TMemoryStream : public TStream
{
public:
    explicit TMemoryStream(std::vector<std::uint8_t> bytes = {});

    const std::vector<std::uint8_t> &Bytes() const { return m_bytes; }

    std::int64_t Read(void *buffer, std::int64_t count) override;
    std::int64_t Write(const void *buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    std::int64_t Size() override { return static_cast<std::int64_t>(m_bytes.size()); }

private:
    std::vector<std::uint8_t> m_bytes;
    std::int64_t m_position = 0;
};

enum class FileMode {
    Create,       // create, or empty an existing file; read and write
    OpenRead,     // an existing file, read only
    OpenReadWrite // an existing file, read and write, kept as it is
};

// A file through the system's own calls, unbuffered, so that a write the system refuses (a full
// disk) shows up at once as a short Write.
class TFileStream : public TStream
{
public:
    // EFOpenError if the file cannot be opened (or is a directory).
    TFileStream(const std::filesystem::path &fileName, FileMode mode);
    ~TFileStream() override;

    const std::string &FileName() const { return m_fileName; }

    std::int64_t Read(void *buffer, std::int64_t count) override;
    std::int64_t Write(const void *buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    std::int64_t Size() override;

    // Closes the file now. A failure to close a file opened for writing is an EWriteError, since
    // the system may only then report that the data did not make it. Later transfers fail.
    void Close();

protected:
    std::string FailureDetail() const override;
    std::string FailureFileName() const override { return m_fileName; }
    int FailureErrorNumber() const override { return m_lastError; }

private:
    std::string m_fileName;
    int m_descriptor = -1;
    bool m_writable = false;
    int m_lastError = 0;
};

// Writes a file that must never be lost or left half-written: the data goes to a new file beside
// the target, and only Commit() puts it in the target's place, in one rename. Until then, and if
// anything fails, the target stays as it was and the new file is removed. A target that is a
// symbolic link is replaced where the link points; an existing target's permissions are kept.
// A target that exists and is not a regular file (a folder, a FIFO, a device) is never replaced.
class TSafeFileWriter : public TStream
{
public:
    // EFOpenError (with the target's name) if the new file cannot be made beside it or the
    // target is not a regular file.
    explicit TSafeFileWriter(const std::filesystem::path &fileName);
    // Without a Commit(), removes the new file and leaves the target alone.
    ~TSafeFileWriter() override;

    const std::string &FileName() const { return m_fileName; }

    std::int64_t Read(void *buffer, std::int64_t count) override;
    std::int64_t Write(const void *buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, SeekOrigin origin) override;
    std::int64_t Size() override;

    // Flushes the data to disk and puts the file in the target's place. Throws EWriteError if
    // that fails or if any earlier Write fell short; the target is then untouched. After
    // Commit(), whether it succeeded or not, the writer is closed: transfers fail, and another
    // Commit() is an EWriteError.
    void Commit();
    // Gives up: removes the new file; the target stays as it was.
    void Discard();

protected:
    std::string FailureDetail() const override;
    std::string FailureFileName() const override { return m_fileName; }
    int FailureErrorNumber() const override { return m_lastError; }

private:
    std::string m_fileName; // as given, for messages
    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    int m_descriptor = -1;
    int m_lastError = 0;
    bool m_writeFailed = false;
};

// How TSafeFileWriter makes its new file's data durable before the file takes the target's
// place: given the file's descriptor, it returns 0 or the system's error number. The default is
// fsync(); a test puts in one that fails as a disk that loses data would. GUI thread only.
using FileSync = std::function<int(int descriptor)>;

// Installs a sync for its lifetime and then puts back the one it replaced; an empty one means
// the default.
class ScopedFileSync
{
public:
    explicit ScopedFileSync(FileSync sync);
    ScopedFileSync(const ScopedFileSync &) = delete;
    ScopedFileSync &operator=(const ScopedFileSync &) = delete;
    ~ScopedFileSync();

private:
    FileSync m_previous;
};

// Where a path leads when it is a symbolic link, followed link by link, relative links from
// their own folders; a link to nothing gives the file it would make. The path itself when it is
// not a link; a loop of links sets error.
std::filesystem::path ResolvedTarget(const std::filesystem::path &fileName, std::error_code &error);

// What lies at a path, found without opening it, so that a FIFO or a device is never opened by
// mistake (opening a FIFO to read waits for a writer).
enum class FileKind {
    Missing,    // nothing there (a dangling link counts as nothing)
    Regular,    // a regular file, directly or through symbolic links
    NotRegular, // a directory, a FIFO, a device, a socket
    Unknown     // the system would not say (no permission to search a folder, for one)
};
// The error of the system's answer is put in *error when it is given and the kind is Unknown.
FileKind KindOfFile(const std::filesystem::path &fileName, int *error = nullptr);

// The whole of a regular file in memory. EFOpenError if it cannot be opened or is not a regular
// file (never waiting on a FIFO); EReadError if it holds more than maxSize bytes or cannot be
// read to its end.
std::vector<std::uint8_t> ReadRegularFile(const std::filesystem::path &fileName,
                                          std::int64_t maxSize);

// Calls visit with each entry of the folder and never throws: a folder that
// cannot be read gives no entry, and one whose reading fails midway gives those read before.
void ForEachFolderEntry(const std::filesystem::path &folder,
                        const std::function<void(const std::filesystem::directory_entry &)> &visit);

// The process id in a name ".<target>.tmp-<pid>-<counter>-<clock>" that TSafeFileWriter gives
// its new file, or 0 for any other name (of any length or bytes), or one for another target.
// An empty target name matches the files of every target.
pid_t TemporaryFileOwner(std::string_view name, std::string_view targetName);

// Removes the new files that TSafeFileWriter leaves behind when its process is killed before it
// finishes: those in the folder of the form ".<target>.tmp-<pid>-..." whose process no longer
// runs. An empty target name takes those of every target. Returns how many were removed.
int RemoveStaleTemporaryFiles(const std::filesystem::path &folder, const std::string &targetName);

} // namespace zorblet
