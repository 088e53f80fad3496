// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/stream.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>
#include <new>
#include <system_error>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorblet {

namespace {

// Moves bytes between callers and memory, open files or a file being replaced, and turns system
// errors into stream exceptions. The descriptor helpers do the retries and the reporting for both
// file classes. Read and Write give the number of bytes moved, while ReadBuffer and WriteBuffer
// insist on the full count and throw otherwise; the integer and byte helpers build on those two. A
// replacement is written to a temporary file beside its target and takes the target's place only
// in Commit(), so its owner must write, commit and only then let go. The folder functions at the
// end recognise and clear temporaries whose process has ended.
constexpr std::int64_t MaxInt64 = std::numeric_limits<std::int64_t>::max();
// The most one system call is asked to move; larger transfers are done in pieces.
constexpr std::int64_t MaxChunk = std::int64_t(1) << 30;

// Takes the error number as an argument because building the message may change errno; callers
// copy errno first and then use that copy for both the text and the exception.
std::string Reason(int error)
{
    return std::system_category().message(error);
}

std::string Quoted(const std::string &fileName)
{
    return "\"" + fileName + "\"";
}

std::string WithDetail(std::string message, const std::string &detail)
{
    if (!detail.empty())
        message += " (" + detail + ")";
    return message;
}

// Repeats read() until count bytes have come, the data ends or an error occurs. The result may be
// short in the last two cases, and only error tells them apart: zero means the end of the data.
// Bytes that arrived before an error are still counted. A count of zero or less reads nothing.
std::int64_t ReadDescriptor(int descriptor, void *buffer, std::int64_t count, int &error)
{
    error = 0;
    if (descriptor < 0) {
        error = EBADF;
        return 0;
    }
    auto *bytes = static_cast<char *>(buffer);
    std::int64_t done = 0;
    while (done < count) {
        // A request of 2.5 GiB goes out as pieces of 1, 1 and 0.5 GiB; a short read simply makes
        // the next piece start at the new value of done.
        const auto chunk = static_cast<std::size_t>(std::min(count - done, MaxChunk));
        const ssize_t got = ::read(descriptor, bytes + done, chunk);
        if (got > 0) {
            done += got;
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            error = errno;
            break;
        }
    }
    return done;
}

// The counterpart of ReadDescriptor(): a result below count comes with an error number, such as
// ENOSPC after part of the data has reached a full disk.
std::int64_t WriteDescriptor(int descriptor, const void *buffer, std::int64_t count, int &error)
{
    error = 0;
    if (descriptor < 0) {
        error = EBADF;
        return 0;
    }
    const auto *bytes = static_cast<const char *>(buffer);
    std::int64_t done = 0;
    while (done < count) {
        const auto chunk = static_cast<std::size_t>(std::min(count - done, MaxChunk));
        const ssize_t put = ::write(descriptor, bytes + done, chunk);
        if (put > 0) {
            done += put;
        } else if (put == 0) {
            // A write of a nonzero count that moves nothing sets no errno and could repeat
            // forever, so it ends the loop as an input/output error.
            error = EIO;
            break;
        } else if (errno != EINTR) {
            error = errno;
            break;
        }
    }
    return done;
}

// Gives the new position counted from the start of the file, whatever the origin. The file name
// serves only the messages.
std::int64_t SeekDescriptor(int descriptor,
                            std::int64_t offset,
                            SeekOrigin origin,
                            const std::string &fileName)
{
    if (descriptor < 0)
        throw EReadError(fileName + ": the file is closed", TStreamProblem::Unknown, fileName);
    int whence = SEEK_SET;
    if (origin == SeekOrigin::Current)
        whence = SEEK_CUR;
    else if (origin == SeekOrigin::End)
        whence = SEEK_END;
    const off_t position = ::lseek(descriptor, static_cast<off_t>(offset), whence);
    if (position < 0) {
        const int error = errno;
        throw EReadError("Cannot seek in " + Quoted(fileName) + ": " + Reason(error),
                         TStreamProblem::CannotRead,
                         fileName,
                         error);
    }
    return position;
}

// Asks the descriptor rather than the path, so the answer concerns the file that is open even if
// its name now leads to another, and the read position stays where it was.
std::int64_t DescriptorSize(int descriptor, const std::string &fileName)
{
    if (descriptor < 0)
        throw EReadError(fileName + ": the file is closed", TStreamProblem::Unknown, fileName);
    struct stat status;
    if (::fstat(descriptor, &status) != 0) {
        const int error = errno;
        throw EReadError("Cannot get the size of " + Quoted(fileName) + ": " + Reason(error),
                         TStreamProblem::CannotRead,
                         fileName,
                         error);
    }
    return status.st_size;
}

// Leaves errno as open() set it, so a caller that gets a negative descriptor must read errno
// before any other call. O_CLOEXEC keeps the descriptor out of programs started by exec.
int OpenDescriptor(const std::filesystem::path &fileName, int flags, mode_t mode)
{
    int descriptor;
    do {
        descriptor = ::open(fileName.c_str(), flags | O_CLOEXEC, mode);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// Gives zero or the error number itself, the same convention as CloseDescriptor(), which lets
// Commit() carry either result in one variable.
int SyncDescriptor(int descriptor)
{
    int result;
    do {
        result = ::fsync(descriptor);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

// Hands out a reference to the one sync function shared by the whole process, which is how
// ScopedFileSync exchanges it in place. It starts empty, and then the real fsync() is used.
FileSync &InstalledFileSync()
{
    static FileSync sync;
    return sync;
}

// The safe writer's sync of its new file, through the installed sync if there is one.
int SyncNewFile(int descriptor)
{
    const FileSync &sync = InstalledFileSync();
    return sync ? sync(descriptor) : SyncDescriptor(descriptor);
}

// Closing is never retried: on Linux the descriptor is gone even when close() reports EINTR.
int CloseDescriptor(int descriptor)
{
    if (::close(descriptor) == 0 || errno == EINTR)
        return 0;
    return errno;
}

} // namespace

// Finds the end by going there and coming back, so the position is unchanged on return. The file
// classes override this with a look at the descriptor, which needs no seeks.
std::int64_t TStream::Size()
{
    const std::int64_t position = Seek(0, SeekOrigin::Current);
    const std::int64_t end = Seek(0, SeekOrigin::End);
    Seek(position, SeekOrigin::Begin);
    return end;
}

std::int64_t TStream::Position()
{
    return Seek(0, SeekOrigin::Current);
}

void TStream::SetPosition(std::int64_t position)
{
    Seek(position, SeekOrigin::Begin);
}

// Delivers exactly count bytes or throws; after a short read the bytes that did come are already
// in the buffer and the position has moved past them. An error number means the reading failed
// (CannotRead), none means the data was too short (CutShort).
void TStream::ReadBuffer(void *buffer, std::int64_t count)
{
    if (count < 0)
        throw EReadError("Cannot read " + std::to_string(count) + " bytes");
    if (count == 0)
        return;
    const std::int64_t got = Read(buffer, count);
    if (got != count) {
        const int error = FailureErrorNumber();
        throw EReadError(WithDetail("Unexpected end of data: needed " + std::to_string(count)
                                        + " bytes, found " + std::to_string(got),
                                    FailureDetail()),
                         error != 0 ? TStreamProblem::CannotRead : TStreamProblem::CutShort,
                         FailureFileName(),
                         error);
    }
}

// Throws unless everything was taken. There is no undoing: the part that was written stays in the
// stream, and the message gives its length.
void TStream::WriteBuffer(const void *buffer, std::int64_t count)
{
    if (count < 0)
        throw EWriteError("Cannot write " + std::to_string(count) + " bytes",
                          TStreamProblem::Unknown);
    if (count == 0)
        return;
    const std::int64_t put = Write(buffer, count);
    if (put != count) {
        throw EWriteError(WithDetail("Could not write " + std::to_string(count) + " bytes, only "
                                         + std::to_string(put),
                                     FailureDetail()),
                          TStreamProblem::NotAllWritten,
                          FailureFileName(),
                          FailureErrorNumber());
    }
}

// Reads the low byte first whatever the byte order of the machine: FE FF FF FF becomes 0xFFFFFFFE,
// which is -2. The bytes are widened to unsigned before shifting, since a shift into the sign bit
// belongs to no signed arithmetic here.
std::int32_t ReadInt32(TStream &stream)
{
    std::uint8_t bytes[4];
    stream.ReadBuffer(bytes, sizeof bytes);
    const std::uint32_t value = std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8
                                | std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24;
    return static_cast<std::int32_t>(value);
}

// Mirrors ReadInt32() and must keep the same byte order: 513 is written as 01 02 00 00.
void WriteInt32(TStream &stream, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(bits),
                                   static_cast<std::uint8_t>(bits >> 8),
                                   static_cast<std::uint8_t>(bits >> 16),
                                   static_cast<std::uint8_t>(bits >> 24)};
    stream.WriteBuffer(bytes, sizeof bytes);
}

std::int8_t ReadInt8(TStream &stream)
{
    std::uint8_t byte;
    stream.ReadBuffer(&byte, 1);
    return static_cast<std::int8_t>(byte);
}

void WriteInt8(TStream &stream, std::int8_t value)
{
    const auto byte = static_cast<std::uint8_t>(value);
    stream.WriteBuffer(&byte, 1);
}

void WriteBytes(TStream &stream, std::string_view bytes)
{
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

// The count often comes from the data itself, so it is compared with what is left before any
// memory is taken: a damaged length of two billion in a short stream throws instead of allocating.
std::string ReadBytes(TStream &stream, std::int64_t count)
{
    if (count < 0)
        throw EReadError("Cannot read " + std::to_string(count) + " bytes");
    if (count == 0)
        return {};
    // The position may lie past the end, which would make the difference negative; it then counts
    // as nothing left.
    const std::int64_t left = std::max<std::int64_t>(stream.Size() - stream.Position(), 0);
    if (count > left) {
        throw EReadError("Unexpected end of data: needed " + std::to_string(count)
                             + " bytes, found " + std::to_string(left),
                         TStreamProblem::CutShort);
    }
    std::string bytes(static_cast<std::size_t>(count), '\0');
    stream.ReadBuffer(bytes.data(), count);
    return bytes;
}

// Moves forwards or, with a negative count, backwards, but never outside the data. At position 10
// of 100 bytes, counts from -10 to 90 are accepted. The check is needed because a seek alone may
// go past the end without complaint. Both comparisons are arranged so that no sum can overflow.
void Skip(TStream &stream, std::int64_t count)
{
    const std::int64_t position = stream.Position();
    const std::int64_t size = stream.Size();
    if (count > size - position || count < -position) {
        throw EReadError("Cannot skip " + std::to_string(count) + " bytes from "
                             + std::to_string(position) + " in " + std::to_string(size),
                         TStreamProblem::CutShort);
    }
    stream.Seek(count, SeekOrigin::Current);
}

TMemoryStream::TMemoryStream(std::vector<std::uint8_t> bytes)
    : m_bytes(std::move(bytes))
{}

// Copies what is there, up to count, and moves on by that much; at or past the end it gives 0,
// which ReadBuffer() reports as data cut short.
std::int64_t TMemoryStream::Read(void *buffer, std::int64_t count)
{
    const std::int64_t size = Size();
    if (count <= 0 || m_position >= size)
        return 0;
    const std::int64_t got = std::min(count, size - m_position);
    std::memcpy(buffer, m_bytes.data() + m_position, static_cast<std::size_t>(got));
    m_position += got;
    return got;
}

// Takes all of the bytes or none: a position that would overflow, or memory that cannot be had,
// gives 0 and leaves contents and position as they were. WriteBuffer() turns that into an
// exception.
std::int64_t TMemoryStream::Write(const void *buffer, std::int64_t count)
{
    if (count <= 0 || m_position > MaxInt64 - count)
        return 0;
    const std::int64_t end = m_position + count;
    if (static_cast<std::uint64_t>(end) > m_bytes.max_size())
        return 0;
    if (end > Size()) {
        try {
            // Growing fills any gap with zeros: with 4 bytes held and the position at 6, writing 2
            // bytes makes the size 8 and leaves bytes 4 and 5 zero.
            m_bytes.resize(static_cast<std::size_t>(end));
        } catch (const std::bad_alloc &) {
            return 0;
        } catch (const std::length_error &) {
            return 0;
        }
    }
    std::memcpy(m_bytes.data() + m_position, buffer, static_cast<std::size_t>(count));
    m_position = end;
    return count;
}

// The position may be set past the end, where reads give nothing and a write grows the data, but
// not before the start: with 10 bytes, -3 from the end gives 7 and -11 throws. On a throw the
// position is unchanged.
std::int64_t TMemoryStream::Seek(std::int64_t offset, SeekOrigin origin)
{
    std::int64_t base = 0;
    if (origin == SeekOrigin::Current)
        base = m_position;
    else if (origin == SeekOrigin::End)
        base = Size();
    // Only a positive offset can overflow, because base is never negative; the test subtracts so
    // that it cannot overflow itself.
    if (offset > 0 && base > MaxInt64 - offset)
        throw EReadError("Cannot seek that far: " + std::to_string(offset),
                         TStreamProblem::CutShort);
    if (base + offset < 0)
        throw EReadError("Cannot seek before the start of the data", TStreamProblem::CutShort);
    m_position = base + offset;
    return m_position;
}

// Create empties an existing file at once, so a failure afterwards has already lost the old
// contents; TSafeFileWriter is the way to keep them. The other modes need the file to exist.
TFileStream::TFileStream(const std::filesystem::path &fileName, FileMode mode)
    : m_fileName(fileName.string())
    , m_writable(mode != FileMode::OpenRead)
{
    int flags = O_RDWR;
    if (mode == FileMode::Create)
        flags = O_RDWR | O_CREAT | O_TRUNC;
    else if (mode == FileMode::OpenRead)
        flags = O_RDONLY;
    const char *verb = mode == FileMode::Create ? "Cannot create file " : "Cannot open file ";
    const TStreamProblem problem = mode == FileMode::Create ? TStreamProblem::CannotCreate
                                                            : TStreamProblem::CannotOpen;
    m_descriptor = OpenDescriptor(fileName, flags, 0666);
    if (m_descriptor < 0) {
        const int error = errno;
        throw EFOpenError(verb + Quoted(m_fileName) + ": " + Reason(error),
                          problem,
                          m_fileName,
                          error);
    }
    // A folder can be opened read-only and would fail only at the first read, so it is turned away
    // here with the error a writing open gives. The descriptor is closed by hand because the
    // destructor does not run when a constructor throws.
    struct stat status;
    if (::fstat(m_descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        CloseDescriptor(m_descriptor);
        m_descriptor = -1;
        throw EFOpenError(verb + Quoted(m_fileName) + ": " + Reason(EISDIR),
                          problem,
                          m_fileName,
                          EISDIR);
    }
}

// A failed close passes unnoticed here, as a destructor must not throw. Code that has to know
// whether its data was taken calls Close() first.
TFileStream::~TFileStream()
{
    if (m_descriptor >= 0)
        CloseDescriptor(m_descriptor);
}

std::int64_t TFileStream::Read(void *buffer, std::int64_t count)
{
    return ReadDescriptor(m_descriptor, buffer, count, m_lastError);
}

std::int64_t TFileStream::Write(const void *buffer, std::int64_t count)
{
    return WriteDescriptor(m_descriptor, buffer, count, m_lastError);
}

std::int64_t TFileStream::Seek(std::int64_t offset, SeekOrigin origin)
{
    return SeekDescriptor(m_descriptor, offset, origin, m_fileName);
}

std::int64_t TFileStream::Size()
{
    return DescriptorSize(m_descriptor, m_fileName);
}

void TFileStream::Close()
{
    if (m_descriptor < 0)
        return;
    const int error = CloseDescriptor(m_descriptor);
    // Forgotten before the throw, so that neither the destructor nor a second Close() closes a
    // number that may by then belong to another file. An error matters only to a stream that could
    // write.
    m_descriptor = -1;
    if (error != 0 && m_writable)
        throw EWriteError("Cannot close file " + Quoted(m_fileName) + ": " + Reason(error),
                          TStreamProblem::NotAllWritten,
                          m_fileName,
                          error);
}

std::string TFileStream::FailureDetail() const
{
    return m_lastError != 0 ? m_fileName + ": " + Reason(m_lastError) : m_fileName;
}

TSafeFileWriter::TSafeFileWriter(const std::filesystem::path &fileName)
    : m_fileName(fileName.string())
    , m_target(fileName)
{
    std::error_code error;
    // Links are followed first because rename() onto a link would replace the link and leave the
    // file it leads to untouched.
    m_target = ResolvedTarget(fileName, error);
    if (error) {
        throw EFOpenError("Cannot replace file " + Quoted(m_fileName) + ": " + Reason(error.value()),
                          TStreamProblem::CannotCreate,
                          m_fileName,
                          error.value());
    }
    // A missing target is fine, as the file is then new. A kind that cannot be determined also
    // goes on, and later steps report what fails.
    if (KindOfFile(m_target) == FileKind::NotRegular) {
        throw EFOpenError("Cannot replace file " + Quoted(m_fileName) + ": it is not a regular file",
                          TStreamProblem::NotRegularFile,
                          m_fileName);
    }
    // The temporary is made in the target's own folder because rename() cannot move a file between
    // file systems.
    std::filesystem::path directory = m_target.parent_path();
    if (directory.empty())
        directory = ".";

    // A name nobody else uses: the process, a counter and the clock, retried on a clash.
    static std::atomic<unsigned> counter = 0;
    // The name must keep the form TemporaryFileOwner() takes apart. A target "save" in process 123
    // gives ".save.tmp-123-0-456789": process, counter, clock.
    const std::string stem = "." + m_target.filename().string() + ".tmp-"
                             + std::to_string(::getpid()) + "-";
    for (int attempt = 0; m_descriptor < 0; ++attempt) {
        const auto clock = std::chrono::steady_clock::now().time_since_epoch().count();
        m_temporary = directory
                      / (stem + std::to_string(counter++) + "-" + std::to_string(clock % 1000000));
        // O_EXCL makes the open fail when the name exists, so another writer's file is never
        // opened or emptied. Only that clash is tried again, with a new counter value, at most 100
        // times.
        m_descriptor = OpenDescriptor(m_temporary, O_RDWR | O_CREAT | O_EXCL, 0666);
        if (m_descriptor < 0 && (errno != EEXIST || attempt >= 100)) {
            const int error = errno;
            m_temporary.clear();
            throw EFOpenError("Cannot create file " + Quoted(m_fileName) + ": " + Reason(error),
                              TStreamProblem::CannotCreate,
                              m_fileName,
                              error);
        }
    }

    // The mode given to open() is narrowed by the umask; fchmod() is not, so a replaced file keeps
    // its exact permission bits. A new file keeps what the umask left.
    struct stat status;
    if (::stat(m_target.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        ::fchmod(m_descriptor, status.st_mode & 07777); // best effort: keep who may read it
}

TSafeFileWriter::~TSafeFileWriter()
{
    Discard();
}

std::int64_t TSafeFileWriter::Read(void *buffer, std::int64_t count)
{
    return ReadDescriptor(m_descriptor, buffer, count, m_lastError);
}

std::int64_t TSafeFileWriter::Write(const void *buffer, std::int64_t count)
{
    // A short write is remembered for good, because m_lastError is reset by the next read or
    // write. Without the flag, a caller that ignored the result could commit a file with a hole in
    // it.
    const std::int64_t put = WriteDescriptor(m_descriptor, buffer, count, m_lastError);
    if (put < count)
        m_writeFailed = true;
    return put;
}

std::int64_t TSafeFileWriter::Seek(std::int64_t offset, SeekOrigin origin)
{
    return SeekDescriptor(m_descriptor, offset, origin, m_fileName);
}

std::int64_t TSafeFileWriter::Size()
{
    return DescriptorSize(m_descriptor, m_fileName);
}

// The order matters: sync, close, then rename. Renaming before the data is on disk could leave an
// empty or partial file under the real name after a power cut. Until the rename succeeds the old
// file is untouched, and every failure on the way removes the temporary. It works once; after it,
// or after Discard(), another call throws.
void TSafeFileWriter::Commit()
{
    if (m_descriptor < 0)
        throw EWriteError("Cannot save " + Quoted(m_fileName) + ": the file is already closed",
                          TStreamProblem::Unknown,
                          m_fileName);
    if (m_writeFailed) {
        Discard();
        throw EWriteError(WithDetail("Cannot save " + Quoted(m_fileName)
                                         + ": not all of the data could be written",
                                     FailureDetail()),
                          TStreamProblem::NotAllWritten,
                          m_fileName,
                          m_lastError);
    }
    // When the sync fails the descriptor is still open and Discard() closes it; once closing was
    // tried it is marked closed whatever the result, so it is not closed twice.
    int error = SyncNewFile(m_descriptor);
    if (error == 0) {
        error = CloseDescriptor(m_descriptor);
        m_descriptor = -1;
    }
    if (error != 0) {
        Discard();
        throw EWriteError("Cannot save " + Quoted(m_fileName) + ": " + Reason(error),
                          TStreamProblem::NotAllWritten,
                          m_fileName,
                          error);
    }
    if (::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        error = errno;
        Discard();
        throw EWriteError("Cannot replace file " + Quoted(m_fileName) + ": " + Reason(error),
                          TStreamProblem::CannotReplace,
                          m_fileName,
                          error);
    }
    // The temporary name no longer exists after the rename; clearing it leaves the destructor's
    // Discard() nothing to remove.
    m_temporary.clear();

    // Make the rename itself durable. Some file systems cannot sync a directory; the file is
    // in place either way, so this is best effort.
    std::filesystem::path directory = m_target.parent_path();
    if (directory.empty())
        directory = ".";
    const int directoryDescriptor = OpenDescriptor(directory, O_RDONLY | O_DIRECTORY, 0);
    if (directoryDescriptor >= 0) {
        SyncDescriptor(directoryDescriptor);
        CloseDescriptor(directoryDescriptor);
    }
}

// Gives up the new file and leaves the target alone. It may be called repeatedly, and after a
// successful Commit() it does nothing, since both the descriptor and the name are then cleared.
void TSafeFileWriter::Discard()
{
    if (m_descriptor >= 0) {
        CloseDescriptor(m_descriptor);
        m_descriptor = -1;
    }
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

std::string TSafeFileWriter::FailureDetail() const
{
    return m_lastError != 0 ? m_fileName + ": " + Reason(m_lastError) : m_fileName;
}

// Installs the given sync and keeps the former one for the destructor to put back. Nested scopes
// therefore have to end in reverse order, as local variables do.
ScopedFileSync::ScopedFileSync(FileSync sync)
    : m_previous(std::exchange(InstalledFileSync(), std::move(sync)))
{}

ScopedFileSync::~ScopedFileSync()
{
    InstalledFileSync() = std::move(m_previous);
}

std::filesystem::path ResolvedTarget(const std::filesystem::path &fileName, std::error_code &error)
{
    // As many links in a row as the system itself follows.
    constexpr int MaxLinks = 40;
    error.clear();
    std::filesystem::path path = fileName;
    // Up to 40 links are followed; the last round only checks that the 40th led to something that
    // is no link. Links that lead in a circle end here too. A path that does not exist counts as
    // no link and is returned as the target.
    for (int links = 0; links <= MaxLinks; ++links) {
        std::error_code notLink;
        if (!std::filesystem::is_symlink(path, notLink))
            return path;
        const std::filesystem::path next = std::filesystem::read_symlink(path, error);
        if (error)
            return fileName;
        // A relative link leads on from the folder it is in.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return fileName;
}

// Looks through links, so one that leads nowhere is Missing. ENOTDIR counts as missing too: a file
// stands where the path needs a folder. The error number is stored only for Unknown and is
// otherwise left alone.
FileKind KindOfFile(const std::filesystem::path &fileName, int *error)
{
    struct stat status;
    if (::stat(fileName.c_str(), &status) == 0)
        return S_ISREG(status.st_mode) ? FileKind::Regular : FileKind::NotRegular;
    if (errno == ENOENT || errno == ENOTDIR)
        return FileKind::Missing;
    if (error)
        *error = errno;
    return FileKind::Unknown;
}

std::vector<std::uint8_t> ReadRegularFile(const std::filesystem::path &fileName,
                                          std::int64_t maxSize)
{
    const std::string name = fileName.string();
    // The open and the look at what was opened fail alike: the file cannot be opened.
    const auto cannotOpen = [&name] {
        // Reads errno when called, so it must come directly after the failed call. The exception
        // is built before the descriptor is closed on the way out, which keeps close() from
        // changing the number.
        const int error = errno;
        return EFOpenError("Cannot open file " + Quoted(name) + ": " + Reason(error),
                           TStreamProblem::CannotOpen,
                           name,
                           error);
    };
    // Without O_NONBLOCK a FIFO would hold the open until someone writes to it; for a regular
    // file the flag changes nothing.
    const int descriptor = OpenDescriptor(fileName, O_RDONLY | O_NONBLOCK, 0);
    if (descriptor < 0)
        throw cannotOpen();
    struct DescriptorCloser
    {
        int descriptor;
        ~DescriptorCloser() { CloseDescriptor(descriptor); }
    } closer{descriptor};

    // Kind and size are taken from the open descriptor, not from the path, so they describe the
    // very file that is read next even if the name is replaced meanwhile.
    struct stat status;
    if (::fstat(descriptor, &status) != 0)
        throw cannotOpen();
    if (!S_ISREG(status.st_mode)) {
        throw EFOpenError("Cannot open file " + Quoted(name) + ": it is not a regular file",
                          TStreamProblem::NotRegularFile,
                          name);
    }
    // Checked before the buffer is allocated; a file of exactly maxSize bytes is still accepted.
    if (status.st_size > maxSize) {
        throw EReadError(name + ": the file is far larger than any the game writes",
                         TStreamProblem::TooLarge,
                         name);
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    int error = 0;
    const std::int64_t got = ReadDescriptor(descriptor, bytes.data(), status.st_size, error);
    // A file that shrank after its size was taken gives fewer bytes without an error and is
    // reported as cut short. One that grew is read only up to the size first seen.
    if (got != status.st_size) {
        throw EReadError("Cannot read file " + Quoted(name) + ": "
                             + (error != 0 ? Reason(error) : std::string("it ended early")),
                         error != 0 ? TStreamProblem::CannotRead : TStreamProblem::CutShort,
                         name,
                         error);
    }
    return bytes;
}

// Gives the process number from a name built by TSafeFileWriter, or 0 for any other name. With a
// target, ".save.tmp-123-0-456789" fits only "save"; with an empty target, any name of that form
// fits.
pid_t TemporaryFileOwner(std::string_view name, std::string_view targetName)
{
    if (!name.starts_with('.'))
        return 0;
    constexpr std::string_view marker = ".tmp-";
    std::size_t at = 0;
    if (targetName.empty()) {
        // The last marker is taken, since the target's own name may contain one. At least one
        // character must stand between the leading dot and the marker.
        at = name.rfind(marker);
        if (at == std::string_view::npos || at < 2)
            return 0;
    } else {
        // The name must hold the whole target and the marker after it; any shorter or other
        // name is simply not ours.
        if (!name.substr(1).starts_with(targetName))
            return 0;
        at = 1 + targetName.size();
        if (!name.substr(at).starts_with(marker))
            return 0;
    }
    // Three numbers, joined by dashes.
    long long pid = 0;
    int numbers = 0;
    bool digits = false;
    for (std::size_t i = at + marker.size(); i < name.size(); ++i) {
        const char c = name[i];
        if (c >= '0' && c <= '9') {
            // Only the first number is kept. It is checked after each digit, so a long run of
            // digits is refused before it can overflow; the other two are merely required to be
            // digits.
            if (numbers == 0) {
                pid = pid * 10 + (c - '0');
                if (pid > std::numeric_limits<pid_t>::max())
                    return 0;
            }
            digits = true;
        } else if (c == '-' && digits && numbers < 2) {
            ++numbers;
            digits = false;
        } else {
            return 0;
        }
    }
    // Two dashes passed and digits after the second make three complete numbers; "123-0-" and
    // "123-0" both fail here.
    if (numbers != 2 || !digits)
        return 0;
    return static_cast<pid_t>(pid);
}

// A folder that is missing or cannot be opened is treated as empty, and a read error ends the walk
// early; neither is reported to the caller. What visit throws passes through.
void ForEachFolderEntry(const std::filesystem::path &folder,
                        const std::function<void(const std::filesystem::directory_entry &)> &visit)
{
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    // The range-for's increment would throw on a read error; this one reports it instead.
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error))
        visit(*entry);
}

// Gives how many files were removed; those that could not be are left and not counted. An empty
// folder name means the current one, and an empty target name takes in the temporaries of every
// target.
int RemoveStaleTemporaryFiles(const std::filesystem::path &folder, const std::string &targetName)
{
    int removed = 0;
    ForEachFolderEntry(folder.empty() ? "." : folder, [&](const std::filesystem::directory_entry &entry) {
        const pid_t owner = TemporaryFileOwner(entry.path().filename().native(), targetName);
        // Besides names of another form, this keeps 0 away from kill(), where it would mean the
        // caller's own process group and not one process.
        if (owner <= 0)
            return;
        // Only a regular file of our own making: never a link, a folder, a FIFO or a socket,
        // and not one that vanished meanwhile.
        struct stat status;
        if (::lstat(entry.path().c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            return;
        // Only a process that is gone for sure: one we may not signal still runs.
        if (::kill(owner, 0) == 0 || errno != ESRCH)
            return;
        if (::unlink(entry.path().c_str()) == 0)
            ++removed;
    });
    return removed;
}

} // namespace zorblet
