// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sound module is read before it is loaded, and the file on the disk may be anything: cut
// short, damaged, or another file under its name. The check must take any bytes without
// failing, and pass nothing that has not even a whole ELF header.

#include "platform/core/shared_object.h"
#include "platform/core/stream.h"

#include <elf.h>
#include <link.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    zorblet::TMemoryStream stream(std::vector<std::uint8_t>(data, data + size));
    const std::string problem = zorblet::SharedObjectProblem(stream);
    if (problem.empty() && size < sizeof(ElfW(Ehdr)))
        std::abort();
    return 0;
}
