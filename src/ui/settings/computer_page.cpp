// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/settings/computer_page.h"

#include "model/computer_player.h"
#include "model/figure_sequence.h"
#include "ui/radio_group.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace zorblet {

namespace {

// The page's texts.
constexpr int TitleText = 258;
// These numbers index the string table. Translate looks texts up by them, and the constructor also
// leaves the numbers of the controls on them as "Tag".
constexpr int SkillCaptionText = 259;
constexpr int FirstSkillText = 260; // easy, then normal and hard
constexpr int NoteText = 263;
constexpr int SameFiguresText = 510;

} // namespace

// The skill buttons are created with empty texts, because Translate only renames items and SetItem
// ignores an index that has no button yet.
TComputerPage::TComputerPage(QWidget *parent)
    : TSettingsPage(parent)
{
    radComputerSkill = new TRadioGroup(this);
    radComputerSkill->setObjectName(QStringLiteral("radComputerSkill"));
    radComputerSkill->setProperty("Tag", SkillCaptionText);
    QStringList items;
    for (int i = 0; i < ComputerSkillCount; ++i)
        items << QString();
    radComputerSkill->SetItems(items);
    // The group spreads its items over its height: as tall as its lines need, not the page.
    radComputerSkill->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    lblComputerNote = new QLabel(this);
    lblComputerNote->setObjectName(QStringLiteral("lblComputerNote"));
    lblComputerNote->setProperty("Tag", NoteText);
    lblComputerNote->setWordWrap(true);
    chkSameFigures = new QCheckBox(this);
    chkSameFigures->setObjectName(QStringLiteral("chkSameFigures"));
    chkSameFigures->setProperty("Tag", SameFiguresText);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(radComputerSkill);
    layout->addWidget(lblComputerNote);
    layout->addWidget(chkSameFigures);
    layout->addStretch();
    // This runs last because it needs both controls and the group's items: SetItemIndex selects
    // nothing while the item does not exist.
    Defaults();
}

QString TComputerPage::Title(const TTextSource &text) const
{
    return text(TitleText);
}

// Renames in place, so the selection survives a change of language. Skill i takes number 260 + i,
// so item 2 shows text 262; 263 is already the note, which leaves no room for a fourth skill in
// this run.
void TComputerPage::Translate(const TTextSource &text)
{
    radComputerSkill->setTitle(text(SkillCaptionText));
    for (int i = 0; i < ComputerSkillCount; ++i)
        radComputerSkill->SetItem(i, text(FirstSkillText + i));
    lblComputerNote->setText(text(NoteText));
    chkSameFigures->setText(text(SameFiguresText));
}

// The position of an item is the value of its skill, so the order of the texts and of
// TComputerSkill must stay the same.
void TComputerPage::Load(TSettingsStore &store)
{
    radComputerSkill->SetItemIndex(static_cast<int>(ReadComputerSkill(store)));
    chkSameFigures->setChecked(ReadSameFigures(store));
}

bool TComputerPage::Store(TSettingsStore &store) const
{
    // ItemIndex is -1 when nothing is selected; that, like an index past the last skill, is stored
    // as the default skill.
    const int index = radComputerSkill->ItemIndex();
    const TComputerSkill skill = index >= 0 && index < ComputerSkillCount
                                     ? static_cast<TComputerSkill>(index)
                                     : DefaultComputerSkill;
    // Written into a variable first so that both settings are attempted: with both calls joined by
    // &&, a failure of the first would skip the second.
    const bool same = WriteSameFigures(store, chkSameFigures->isChecked());
    return WriteComputerSkill(store, skill) && same;
}

void TComputerPage::Defaults()
{
    radComputerSkill->SetItemIndex(static_cast<int>(DefaultComputerSkill));
    chkSameFigures->setChecked(false);
}

} // namespace zorblet
