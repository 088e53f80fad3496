// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "model/figs.h"

#include "model/records.h"

#include <array>

namespace zorblet {

int TFigs::Add(const TFig &figure)
{
    m_figures.push_back(std::make_unique<TFig>(figure));
    return Count() - 1;
}

TFig &TFigs::AddNew()
{
    return *m_figures.emplace_back(std::make_unique<TFig>());
}

void TFigs::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_figures.erase(m_figures.begin() + index);
}

TFigs &TFigs::Assign(const TFigs &source)
{
    if (&source == this)
        return *this;
    m_figures.clear();
    m_figures.reserve(source.m_figures.size());
    for (const auto &figure : source.m_figures)
        Add(*figure);
    return *this;
}

void TFigs::Save(TStream &stream, int version) const
{
    if (!VersionAccepted(version, OldestFormatVersion, CurrentFormatVersion, "TFigs", true))
        return;
    WriteInt32(stream, Count());
    for (const auto &figure : m_figures)
        figure->Save(stream, version);
}

void TFigs::Load(TStream &stream, int version)
{
    if (!VersionAccepted(version, OldestFormatVersion, CurrentFormatVersion, "TFigs", false))
        return;
    Clear();
    // No figure record is shorter than 36 bytes, so the count cannot ask for more figures than
    // the data holds.
    constexpr int smallestFigure = 36;
    const std::int32_t count = ReadInt32(stream);
    Expect(count >= 0 && std::int64_t{count} * smallestFigure <= Remaining(stream),
           "figure count does not fit the data");
    Reserve(count);
    for (std::int32_t i = 0; i < count; ++i) {
        TFig figure;
        figure.Load(stream, version);
        Add(figure);
    }
}

namespace {

// Cells as (x, y) offsets from the origin, rows counting downward; the origin is the cell a
// figure turns about.
constexpr std::array<std::array<tagPOINT, 4>, CatalogueSize> CatalogueCells{{
    {{{0, -1}, {0, 0}, {0, 1}, {0, 2}}},   // line
    {{{0, -1}, {0, 0}, {0, 1}, {1, 1}}},   // L
    {{{0, -1}, {0, 0}, {0, 1}, {-1, 1}}},  // mirrored L
    {{{0, -1}, {0, 0}, {0, 1}, {1, 0}}},   // T
    {{{0, -1}, {0, 0}, {1, 0}, {1, 1}}},   // skew
    {{{0, -1}, {0, 0}, {-1, 0}, {-1, 1}}}, // mirrored skew
    {{{0, 0}, {0, -1}, {1, -1}, {1, 0}}},  // square
}};

// Points for a landing that completes 0, 1, 2, 3 or 4 rows at once.
constexpr std::array<std::array<int, 5>, CatalogueSize> CatalogueScores{{
    {3, 5, 10, 20, 100},
    {3, 8, 20, 100, 0},
    {3, 8, 20, 100, 0},
    {3, 7, 15, 200, 0},
    {3, 6, 10, 200, 0},
    {3, 6, 10, 200, 0},
    {3, 8, 20, 0, 0},
}};

constexpr std::array<int, CatalogueSize> CatalogueStateCounts{2, 4, 4, 4, 2, 2, 1};

std::unique_ptr<TFigs> &CatalogueStorage()
{
    // Lives until the program ends; glasses only ever copy from it.
    static std::unique_ptr<TFigs> catalogue;
    return catalogue;
}

} // namespace

TFigs *FigureCatalogue()
{
    return CatalogueStorage().get();
}

void BuildCatalogue()
{
    auto &catalogue = CatalogueStorage();
    if (catalogue)
        catalogue->Clear();
    else
        catalogue = std::make_unique<TFigs>();
    catalogue->Reserve(CatalogueSize);
    for (int i = 0; i < CatalogueSize; ++i) {
        TFig figure;
        figure.SetCells(CatalogueCells[static_cast<std::size_t>(i)]);
        figure.Kind = i;
        figure.StateCount = CatalogueStateCounts[static_cast<std::size_t>(i)];
        figure.SetColor(i + 1);
        figure.SetScores(CatalogueScores[static_cast<std::size_t>(i)]);
        catalogue->Add(figure);
    }
}

TFigs &ObtainCatalogue()
{
    if (!FigureCatalogue())
        BuildCatalogue();
    return *FigureCatalogue();
}

} // namespace zorblet
