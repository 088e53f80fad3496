// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/core/shared_object.h"

#include "platform/core/stream.h"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstring>

// The ELF header of this program itself, placed there by the linker: what a shared object
// must match to be loaded into it.
extern "C" const ElfW(Ehdr) __ehdr_start;

namespace zorblet {

namespace {

using THeader = ElfW(Ehdr);
using TProgramHeader = ElfW(Phdr);
using TSectionHeader = ElfW(Shdr);

// Whether count entries of size bytes from offset lie inside a file of fileSize bytes, with no
// sum or product that overflows.
bool Inside(std::uint64_t offset, std::uint64_t count, std::uint64_t size, std::uint64_t fileSize)
{
    if (offset > fileSize)
        return false;
    return count == 0 || size <= (fileSize - offset) / count;
}

} // namespace

std::string SharedObjectProblem(TStream &stream)
{
    const std::int64_t fileSize = stream.Size();
    if (fileSize <= 0)
        return "empty";
    THeader header{};
    stream.SetPosition(0);
    const std::int64_t got = stream.Read(&header, sizeof header);
    if (got < SELFMAG || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0)
        return "not a shared object (no ELF header)";
    if (got != static_cast<std::int64_t>(sizeof header))
        return "cut short in its ELF header";
    const THeader &own = __ehdr_start;
    if (header.e_ident[EI_CLASS] != own.e_ident[EI_CLASS]
        || header.e_ident[EI_DATA] != own.e_ident[EI_DATA] || header.e_machine != own.e_machine)
        return "built for another machine";
    if (header.e_type != ET_DYN)
        return "not a shared object";
    const auto size = static_cast<std::uint64_t>(fileSize);
    if (header.e_phnum == 0 || header.e_phentsize != sizeof(TProgramHeader)
        || !Inside(header.e_phoff, header.e_phnum, header.e_phentsize, size))
        return "cut short or damaged: its program headers lie outside the file";

    bool loaded = false;
    bool dynamic = false;
    for (int i = 0; i < header.e_phnum; ++i) {
        TProgramHeader segment{};
        stream.SetPosition(static_cast<std::int64_t>(header.e_phoff + i * sizeof segment));
        stream.ReadBuffer(&segment, sizeof segment);
        if (segment.p_type != PT_LOAD && segment.p_type != PT_DYNAMIC)
            continue;
        if (!Inside(segment.p_offset, 1, segment.p_filesz, size))
            return "cut short or damaged: a segment ends past the end of the file";
        if (segment.p_filesz > segment.p_memsz)
            return "damaged: a segment is larger in the file than in memory";
        loaded = loaded || segment.p_type == PT_LOAD;
        dynamic = dynamic || segment.p_type == PT_DYNAMIC;
    }
    if (!loaded || !dynamic)
        return "not a shared object (nothing to load)";
    // The loader needs no section headers, but a file whose last bytes are gone is damaged all
    // the same.
    if (header.e_shnum != 0
        && (header.e_shentsize != sizeof(TSectionHeader)
            || !Inside(header.e_shoff, header.e_shnum, header.e_shentsize, size)))
        return "cut short or damaged: its section headers lie outside the file";
    return {};
}

std::string SharedObjectFileProblem(const std::filesystem::path &fileName)
{
    switch (KindOfFile(fileName)) {
    case FileKind::Missing:
        return "missing";
    case FileKind::NotRegular:
        return "not a regular file";
    case FileKind::Unknown:
        return "cannot be looked at";
    case FileKind::Regular:
        break;
    }
    try {
        TFileStream stream(fileName, FileMode::OpenRead);
        return SharedObjectProblem(stream);
    } catch (const EStreamError &error) {
        return error.what();
    }
}

} // namespace zorblet
