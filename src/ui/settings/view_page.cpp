// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/settings/view_page.h"

#include "platform/core/settings.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zorblet {

namespace {

// Keeps a flag and a choice of tile set in the settings store and shows them as a check box and
// two radio buttons. The controls hold the page's only copy of the values: Load fills them from
// the store through Show, and Store reads them back through Settings. Captions come from Translate
// alone, so the controls have none until it is called.
constexpr const char *GhostName = "Ghost";
constexpr const char *TilesName = "Tiles";

} // namespace

TViewSettings LoadViewSettings(TSettingsStore &store)
{
    TViewSettings view;
    view.Ghost = ReadFlag(store, ViewKeyPath, GhostName).value_or(view.Ghost);
    // The bounds are the first and last tile sets, so the cast below yields a named one; a set
    // added after ColourBlind is refused until the upper bound moves.
    if (const auto tiles = ReadIntInRange(store,
                                          ViewKeyPath,
                                          TilesName,
                                          static_cast<int>(TTileSet::Standard),
                                          static_cast<int>(TTileSet::ColourBlind)))
        view.Tiles = static_cast<TTileSet>(*tiles);
    return view;
}

bool StoreViewSettings(TSettingsStore &store, const TViewSettings &view)
{
    // Written before the return expression, so that a failure here does not keep the tile set from
    // being written; the result is true only if both writes succeed.
    const bool ghost = store.WriteInt(ViewKeyPath, GhostName, view.Ghost ? 1 : 0);
    return store.WriteInt(ViewKeyPath, TilesName, static_cast<std::int32_t>(view.Tiles)) && ghost;
}

TViewPage::TViewPage(const TViewPageTexts &texts, QWidget *parent)
    : TSettingsPage(parent)
    , m_texts(texts)
{
    setObjectName(QStringLiteral("pnlView"));
    chkGhost = new QCheckBox(this);
    chkGhost->setObjectName(QStringLiteral("chkGhost"));
    grpTiles = new QGroupBox(this);
    grpTiles->setObjectName(QStringLiteral("grpTiles"));
    radTilesStandard = new QRadioButton(grpTiles);
    radTilesStandard->setObjectName(QStringLiteral("radTilesStandard"));
    radTilesColourBlind = new QRadioButton(grpTiles);
    radTilesColourBlind->setObjectName(QStringLiteral("radTilesColourBlind"));
    auto *tiles = new QVBoxLayout(grpTiles);
    tiles->addWidget(radTilesStandard);
    tiles->addWidget(radTilesColourBlind);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(chkGhost);
    layout->addWidget(grpTiles);
    layout->addStretch();
    // Empty braces mean the defaults of TViewSettings; the controls must exist by now.
    Show({});
}

QString TViewPage::Title(const TTextSource &text) const
{
    return text(m_texts.Title);
}

void TViewPage::Translate(const TTextSource &text)
{
    chkGhost->setText(text(m_texts.Ghost));
    grpTiles->setTitle(text(m_texts.Tiles));
    radTilesStandard->setText(text(m_texts.Standard));
    radTilesColourBlind->setText(text(m_texts.ColourBlind));
}

void TViewPage::Load(TSettingsStore &store)
{
    Show(LoadViewSettings(store));
}

bool TViewPage::Store(TSettingsStore &store) const
{
    return StoreViewSettings(store, Settings());
}

void TViewPage::Defaults()
{
    Show({});
}

TViewSettings TViewPage::Settings() const
{
    return {chkGhost->isChecked(),
            radTilesColourBlind->isChecked() ? TTileSet::ColourBlind : TTileSet::Standard};
}

void TViewPage::Show(const TViewSettings &view)
{
    chkGhost->setChecked(view.Ghost);
    // Qt ignores unchecking the checked button of an exclusive pair. Going from Standard to
    // ColourBlind, this call changes nothing and the next one moves the choice.
    radTilesStandard->setChecked(view.Tiles == TTileSet::Standard);
    radTilesColourBlind->setChecked(view.Tiles == TTileSet::ColourBlind);
}

} // namespace zorblet
