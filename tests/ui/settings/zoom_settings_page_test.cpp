// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The zoom page of the settings on its own: what it shows of the store, what it writes back,
// the defaults, and its captions in both languages.

#include "ui/settings/zoom_settings_page.h"

#include "app/texts.h"
#include "platform/core/settings.h"
#include "platform/qt/qt_strings.h"
#include "ui/settings/zoom_settings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include <utility>

namespace zorblet {
namespace {

// The game's own texts, so that the captions show as the player reads them.
constexpr TZoomPageTexts ZoomTexts{txtZoomPageTitle,
                                   txtZoomCaption,
                                   txtZoomFit,
                                   txtZoomFullScreenNote,
                                   txtZoomLargest};

TEST(ZoomSettingsPage, ShowsTheKeptZoomAndWritesWhatIsShown)
{
    TMemorySettingsStore store;
    StoreZoomSettings(store, {175, true});
    TZoomSettingsPage page{ZoomTexts};
    page.Load(store);
    EXPECT_EQ(page.cmbZoom->currentText(), QStringLiteral("175 %"));
    EXPECT_TRUE(page.chkFit->isChecked());
    EXPECT_FALSE(page.cmbZoom->isEnabled()) << "a fitted window chooses its own zoom";

    page.chkFit->setChecked(false);
    page.cmbZoom->setCurrentIndex(page.cmbZoom->findData(250));
    EXPECT_TRUE(page.cmbZoom->isEnabled());
    ASSERT_TRUE(page.Store(store));
    EXPECT_EQ(store.ReadInt(WindowKeyPath, "Zoom"), 250);
    EXPECT_EQ(store.ReadInt(WindowKeyPath, "Fit"), 0);

    page.Defaults();
    EXPECT_EQ(page.ZoomPercent(), 100);
    EXPECT_FALSE(page.Fit());
    EXPECT_EQ(store.ReadInt(WindowKeyPath, "Zoom"), 250) << "defaults are only shown";

    store.SetWritesRefused(true);
    EXPECT_FALSE(page.Store(store));
}

TEST(ZoomSettingsPage, DamagedOrLargeZoomsShowAsTheyCanBe)
{
    TMemorySettingsStore store;
    TZoomSettingsPage page{ZoomTexts};
    store.WriteInt(WindowKeyPath, "Zoom", 130);
    store.WriteInt(WindowKeyPath, "Fit", 7);
    page.Load(store);
    EXPECT_EQ(page.ZoomPercent(), 100);
    EXPECT_FALSE(page.Fit());
    // Chosen with the keys on a large screen: beyond the list, offered as it is for as long as
    // it is shown.
    store.WriteInt(WindowKeyPath, "Zoom", 600);
    page.Load(store);
    EXPECT_EQ(page.ZoomPercent(), 600);
    EXPECT_EQ(page.cmbZoom->currentText(), QStringLiteral("600 %"));
    page.Show(525, false);
    EXPECT_EQ(page.ZoomPercent(), 525);
    EXPECT_EQ(page.cmbZoom->findData(600), -1) << "one zoom beyond the list at a time";
    page.Show(400, false);
    EXPECT_EQ(page.cmbZoom->itemData(page.cmbZoom->count() - 1).toInt(), 400);
}

// A zoom larger than the window's screen holds is said to be drawn at the largest it holds,
// in both languages, while it is chosen and not fitted.
TEST(ZoomSettingsPage, TellsOfAZoomLargerThanTheScreenHolds)
{
    LoadStringTableFromResource();
    TMemorySettingsStore store;
    StoreZoomSettings(store, {400, false});
    TZoomSettingsPage page{ZoomTexts};
    page.Load(store);
    page.SetLargestZoom(225);
    const auto *note = page.findChild<QLabel *>(QStringLiteral("lblZoomLargest"));
    ASSERT_NE(note, nullptr);
    for (const auto &[base, words] :
         {std::pair{1000, QStringLiteral("не крупнее чем в 225 %")},
          std::pair{2000, QStringLiteral("at 225 % at most")}}) {
        page.Translate([base](int number) { return Str(base + number); });
        EXPECT_FALSE(note->isHidden());
        EXPECT_TRUE(note->text().contains(words)) << note->text().toStdString();
    }
    page.cmbZoom->setCurrentIndex(page.cmbZoom->findData(225));
    EXPECT_TRUE(note->isHidden()) << "the screen holds 225 %";
    page.cmbZoom->setCurrentIndex(page.cmbZoom->findData(250));
    EXPECT_FALSE(note->isHidden());
    page.chkFit->setChecked(true);
    EXPECT_TRUE(note->isHidden()) << "fit mode chooses its own zoom";
}

TEST(ZoomSettingsPage, SpeaksBothLanguages)
{
    LoadStringTableFromResource();
    TZoomSettingsPage page{ZoomTexts};
    for (int base : {1000, 2000}) {
        SCOPED_TRACE(base);
        const TTextSource text = [base](int number) { return Str(base + number); };
        page.Translate(text);
        EXPECT_FALSE(page.Title(text).isEmpty());
        EXPECT_EQ(page.chkFit->text(), text(txtZoomFit));
        EXPECT_FALSE(page.chkFit->text().isEmpty());
        for (const QLabel *label : page.findChildren<QLabel *>())
            EXPECT_FALSE(label->text().isEmpty());
    }
    EXPECT_NE(Str(1000 + txtZoomFit), Str(2000 + txtZoomFit));
}

} // namespace
} // namespace zorblet
