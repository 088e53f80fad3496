// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Lists of figures, and the one catalogue of the seven standard figures every game copies.

#include "model/fig.h"

#include <memory>
#include <vector>

namespace zorblet {

// An ordered list that owns its figures. Adding stores a copy, never the caller's object;
// a figure keeps its address while it is in the list.
class TFigs
{
public:
    TFigs() = default;
    TFigs(const TFigs &source) { Assign(source); }
    TFigs &operator=(const TFigs &source) { return Assign(source); }
    virtual ~TFigs() = default;

    int Count() const { return static_cast<int>(m_figures.size()); }
    TFig &Items(int index) { return *m_figures[static_cast<std::size_t>(index)]; }
    const TFig &Items(int index) const { return *m_figures[static_cast<std::size_t>(index)]; }

    int Add(const TFig &figure);
    // Appends a new empty figure in place, for lists that build their figures cell by cell.
    TFig &AddNew();
    void Delete(int index);
    void Clear() { m_figures.clear(); }
    TFigs &Assign(const TFigs &source);
    void Reserve(int count) { m_figures.reserve(static_cast<std::size_t>(count)); }

    // A count, then the figure records in list order.
    virtual void Save(TStream &stream, int version) const;
    virtual void Load(TStream &stream, int version);

private:
    std::vector<std::unique_ptr<TFig>> m_figures;
};

// Number of figures in the catalogue.
inline constexpr int CatalogueSize = 7;

// The shared catalogue, or null before the first glass is made.
TFigs *FigureCatalogue();

// Fills the catalogue from the built-in tables. Calling it again refills the same list, so
// every glass that holds the catalogue keeps a valid reference.
void BuildCatalogue();

// The catalogue, built on first use: what a playing glass calls when it is made.
TFigs &ObtainCatalogue();

} // namespace zorblet
