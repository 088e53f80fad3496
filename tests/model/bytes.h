// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Expected file contents written out field by field, the way the formats lay them down.

#include <cstdint>
#include <string_view>
#include <vector>

namespace zorblet::test {

class Bytes
{
public:
    Bytes &I32(std::int32_t value)
    {
        const auto u = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<std::uint8_t>(u >> shift));
        return *this;
    }
    Bytes &I8(std::int8_t value)
    {
        m_bytes.push_back(static_cast<std::uint8_t>(value));
        return *this;
    }
    Bytes &Text(std::string_view text)
    {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    Bytes &Append(const Bytes &other)
    {
        m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end());
        return *this;
    }
    std::size_t Size() const { return m_bytes.size(); }
    const std::vector<std::uint8_t> &Data() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

} // namespace zorblet::test
