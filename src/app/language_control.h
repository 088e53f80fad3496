// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The language of the run: which one is shown, the texts in it by number, and the choice kept
// between runs. Every part of the window asks it for its texts.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QObject;

namespace zorblet {

class TSettingsStore;

class TLanguageControl
{
public:
    // `desktopLanguages` gives the desktop's languages, most wanted first (DesktopLanguages()).
    explicit TLanguageControl(TSettingsStore &store,
                              std::function<QStringList()> desktopLanguages = {});

    // The language kept from the last run; when none was kept, the desktop's language if the
    // game has it, and otherwise the default one.
    void Load();
    // Keeps the language for the next run, at close. With none kept and none chosen nothing is
    // written: another copy that chose one in the meantime keeps its choice.
    void Save();

    // 1000 Russian, 2000 English: text n is string Base() + n.
    std::int32_t Base() const { return m_base; }
    // The language a first start takes: the desktop's when the game has it, else Russian.
    std::int32_t FirstStartBase() const;
    QString Text(int number) const;
    // The component and everything it owns in the language (by their "Tag" numbers).
    void Translate(QObject *component) const;
    // Another language for the run: Qt's own texts and every window of the program follow.
    void Choose(std::int32_t base);
    // Gives Qt's own texts and every window of the program the current language.
    void Apply();

private:
    TSettingsStore &m_store;
    std::function<QStringList()> m_desktopLanguages;
    std::int32_t m_base = 0;
    // The language the run started in, to tell whether the player chose another.
    std::int32_t m_startBase = 0;
};

} // namespace zorblet
