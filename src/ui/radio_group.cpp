// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

namespace zorblet {

TRadioGroup::TRadioGroup(QWidget *parent)
    : QGroupBox(parent)
    , m_layout(new QGridLayout(this))
    , m_group(new QButtonGroup(this))
{
    // The group box already keeps its title and frame out of the contents; the items only
    // need a little room from the frame's sides.
    m_layout->setContentsMargins(6, 0, 4, 2);
    m_layout->setSpacing(0);
    m_group->setExclusive(true);
    // Only a button becoming checked counts: the one it replaces reports its unchecking too,
    // and clearing the selection is never a pick.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked && OnClick)
            OnClick(this);
    });
}

void TRadioGroup::SetItems(const QStringList &items)
{
    const int selected = ItemIndex();
    if (selected >= items.size())
        ClearSelection();
    while (Count() > items.size()) {
        QRadioButton *last = m_buttons.back();
        m_buttons.pop_back();
        m_group->removeButton(last);
        delete last;
    }
    while (Count() < items.size()) {
        auto *button = new QRadioButton(this);
        // Each item takes an equal share of the height, its text centred in it.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        m_group->addButton(button, Count());
        m_buttons.push_back(button);
    }
    ArrangeItems();
    for (int i = 0; i < Count(); ++i)
        m_buttons[static_cast<std::size_t>(i)]->setText(items[i]);
}

QString TRadioGroup::Item(int index) const
{
    const QRadioButton *button = Button(index);
    return button ? button->text() : QString();
}

void TRadioGroup::SetItem(int index, const QString &text)
{
    if (QRadioButton *button = Button(index))
        button->setText(text);
}

QRadioButton *TRadioGroup::Button(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_buttons[static_cast<std::size_t>(index)];
}

void TRadioGroup::SetColumns(int columns)
{
    columns = std::max(columns, 1);
    if (columns == m_columns)
        return;
    m_columns = columns;
    ArrangeItems();
}

void TRadioGroup::ArrangeItems()
{
    for (QRadioButton *button : m_buttons)
        m_layout->removeWidget(button);
    const int rows = std::max((Count() + m_columns - 1) / m_columns, 1);
    for (int i = 0; i < Count(); ++i)
        m_layout->addWidget(m_buttons[static_cast<std::size_t>(i)], i % rows, i / rows);
    // The columns share the width evenly; one no longer in use gets none.
    for (int column = 0; column < std::max(m_layout->columnCount(), m_columns); ++column)
        m_layout->setColumnStretch(column, column < m_columns ? 1 : 0);
}

int TRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    if (index == ItemIndex())
        return;
    if (QRadioButton *button = Button(index))
        button->setChecked(true);
    else
        ClearSelection();
}

void TRadioGroup::ClearSelection()
{
    QAbstractButton *checked = m_group->checkedButton();
    if (!checked)
        return;
    m_group->setExclusive(false);
    checked->setChecked(false);
    m_group->setExclusive(true);
}

} // namespace zorblet
