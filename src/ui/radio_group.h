// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// A framed group of mutually exclusive choices under a caption, one radio button per item. The
// items fill columns of equal width from the left, each column from top to bottom, and share
// the height of the frame evenly; with one column (the default) they are simply stacked. The
// caption is the group box's title and, like the items, may mark its accelerator letter with '&'.

#include <QGroupBox>
#include <QStringList>

#include <functional>
#include <vector>

class QButtonGroup;
class QRadioButton;
class QGridLayout;

namespace zorblet {

class TRadioGroup : public QGroupBox
{
    Q_OBJECT

public:
    explicit TRadioGroup(QWidget *parent = nullptr);

    int Count() const { return static_cast<int>(m_buttons.size()); }
    // Replaces all items. The selected index stays if there is still an item there; otherwise
    // nothing is selected. OnClick is not fired.
    void SetItems(const QStringList &items);
    // The text of an item; the empty text for an index that has no item.
    QString Item(int index) const;
    // Renames one item and keeps the selection; an index without an item is ignored.
    void SetItem(int index, const QString &text);
    // The radio button of an item, or nullptr: for keyboard focus and for tests.
    QRadioButton *Button(int index) const;

    int Columns() const { return m_columns; }
    // Lays the items out in this many columns, filled one after the other: each holds the count
    // divided by the columns, rounded up, and the last what is left. Less than 1 counts as 1.
    void SetColumns(int columns);

    // The selected item, or -1 when none is.
    int ItemIndex() const;
    // Selects the item; an index without an item (-1 among them) selects nothing.
    void SetItemIndex(int index);

    // Fired whenever an item becomes the selected one: when the user picks it (mouse, arrow
    // keys or accelerator) and also when SetItemIndex selects it, as the class library's radio
    // group does, so that a handler that mirrors the selection elsewhere stays in step either
    // way. Picking the item that is already selected and clearing the selection fire nothing.
    std::function<void(TRadioGroup *sender)> OnClick;

private:
    // Unchecks every button; an exclusive group does not let a button be unchecked directly.
    void ClearSelection();
    // Puts every button into its cell of the grid for the current count and columns.
    void ArrangeItems();

    QGridLayout *m_layout = nullptr;
    QButtonGroup *m_group = nullptr;
    std::vector<QRadioButton *> m_buttons;
    int m_columns = 1;
};

} // namespace zorblet
