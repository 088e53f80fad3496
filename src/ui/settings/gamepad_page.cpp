// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/settings/gamepad_page.h"

#include "ui/radio_group.h"

#include <QLabel>
#include <QVBoxLayout>

namespace zorblet {

namespace {

// The page's texts; the players are named as on the keys page.
constexpr int TitleText = 271;
constexpr int Player1Text = 207;
constexpr int Player2Text = 208;
constexpr int FirstPadText = 274; // then the second pad, then none
constexpr int SameForBothText = 277;
constexpr int NoteText = 278;
// Both the number of items and the number of columns, so the group needs (3 + 3 - 1) / 3 = 1 row
// and the choices stand side by side.
constexpr int Choices = 3;

} // namespace

TGamepadPage::TGamepadPage(QWidget *parent)
    : TSettingsPage(parent)
{
    auto *layout = new QVBoxLayout(this);
    // Each pair holds the address of a member pointer, so that creating the group in the loop
    // fills the member itself.
    for (auto [group, name] :
         {std::pair{&radPlayer1Pad, "radPlayer1Pad"}, std::pair{&radPlayer2Pad, "radPlayer2Pad"}}) {
        *group = new TRadioGroup(this);
        (*group)->setObjectName(QString::fromLatin1(name));
        (*group)->SetItems(QStringList(Choices, QString()));
        (*group)->SetColumns(Choices);
        // As tall as its row of choices, not a share of the page.
        (*group)->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        layout->addWidget(*group);
    }
    lblPadNote = new QLabel(this);
    lblPadNote->setObjectName(QStringLiteral("lblPadNote"));
    lblPadNote->setWordWrap(true);
    layout->addWidget(lblPadNote);
    layout->addStretch();
    // The groups must have their items by now, since selecting an index without an item clears the
    // selection instead.
    Defaults();
}

QString TGamepadPage::Title(const TTextSource &text) const
{
    return text(TitleText);
}

void TGamepadPage::Translate(const TTextSource &text)
{
    radPlayer1Pad->setTitle(text(Player1Text));
    radPlayer2Pad->setTitle(text(Player2Text));
    for (TRadioGroup *group : {radPlayer1Pad, radPlayer2Pad}) {
        // Choice 0 takes text 274, choice 1 takes 275 and choice 2 takes 276. The next number,
        // 277, is the message of Problem, so another choice would need the texts renumbered.
        for (int choice = 0; choice < Choices; ++choice)
            group->SetItem(choice, text(FirstPadText + choice));
    }
    lblPadNote->setText(text(NoteText));
}

void TGamepadPage::Load(TSettingsStore &store)
{
    SetAssignment(TPadAssignment::Load(store));
}

// Writes the choices as they stand; whether they go together is answered separately by Problem.
bool TGamepadPage::Store(TSettingsStore &store) const
{
    return Assignment().Store(store);
}

void TGamepadPage::Defaults()
{
    SetAssignment(TPadAssignment{});
}

// An empty text means that the page has nothing to object to.
QString TGamepadPage::Problem(const TTextSource &text) const
{
    return Assignment().Valid() ? QString() : text(SameForBothText);
}

// The index of a radio button is the value of its TPlayerPad, so the order of the items and of the
// enumerators must agree. Both groups need a selected item, as ItemIndex gives -1 without one.
TPadAssignment TGamepadPage::Assignment() const
{
    TPadAssignment assignment;
    assignment.Pads = {static_cast<TPlayerPad>(radPlayer1Pad->ItemIndex()),
                       static_cast<TPlayerPad>(radPlayer2Pad->ItemIndex())};
    return assignment;
}

// The reverse of Assignment: Pads[0] belongs to player 1 and Pads[1] to player 2.
void TGamepadPage::SetAssignment(const TPadAssignment &assignment)
{
    radPlayer1Pad->SetItemIndex(static_cast<int>(assignment.Pads[0]));
    radPlayer2Pad->SetItemIndex(static_cast<int>(assignment.Pads[1]));
}

} // namespace zorblet
