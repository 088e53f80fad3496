// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// One page of the settings dialog. Each part of the game that has settings of its own (keys,
// view, sound, pads, the computer player) gives a page; the dialog shows them as tabs, loads
// them when it opens, writes them when it is accepted and puts the defaults back on request.

#include <QString>
#include <QWidget>

#include <functional>

namespace zorblet {

class TSettingsStore;

// Text n of the interface in the current language.
using TTextSource = std::function<QString(int number)>;

class TSettingsPage : public QWidget
{
public:
    using QWidget::QWidget;

    // The page's tab title, and its captions, in the current language.
    virtual QString Title(const TTextSource &text) const = 0;
    virtual void Translate(const TTextSource &text) = 0;
    // Shows the values kept in the store; a missing, damaged or out-of-range value shows its
    // default.
    virtual void Load(TSettingsStore &store) = 0;
    // Writes the values shown; false when the store refused one of them.
    virtual bool Store(TSettingsStore &store) const = 0;
    // Shows the game's own values, without writing them.
    virtual void Defaults() = 0;
    // Why the values shown cannot be kept (for example a key given twice), in the current
    // language; empty when they can.
    virtual QString Problem(const TTextSource &) const { return {}; }

    // Called by the page whenever the values it shows change, so that the dialog can show at
    // once whether they can be kept.
    std::function<void()> OnChange;

protected:
    void Changed()
    {
        if (OnChange)
            OnChange();
    }
};

} // namespace zorblet
