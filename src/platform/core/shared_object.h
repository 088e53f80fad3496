// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Whether a file can be handed to the system's loader (dlopen) without harm. The loader maps
// the file's segments as its program headers say, and a segment that lies past the end of a
// file cut short (a full disk during an upgrade) is still mapped: the first touch of it kills
// the process with SIGBUS. So the file is read first, trusting nothing: it must be a shared
// object of the same kind as this program (class, byte order, machine), and every header and
// every loaded segment must lie inside the file.

#include <filesystem>
#include <string>

namespace zorblet {

class TStream;

// What is wrong with the shared object in the stream, in a few words ("cut short: a segment
// ends past the end of the file"); empty when it can be loaded as far as its headers tell.
std::string SharedObjectProblem(TStream &stream);
// The same for a file: also a missing file, one that is not a regular file (a folder, a FIFO,
// never opened) or one that cannot be read.
std::string SharedObjectFileProblem(const std::filesystem::path &fileName);

} // namespace zorblet
