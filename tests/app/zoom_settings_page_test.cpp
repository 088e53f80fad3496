// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The zoom page as the window's settings dialog shows it, and what its choice does to the
// window; the page on its own is tested with the other pages (tests/ui/settings).

#include "window_fixture.h"

#include "app/window_place.h"
#include "ui/settings/settings_dialog.h"
#include "ui/settings/zoom_settings_page.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTabWidget>

#include <functional>
#include <utility>

namespace zorblet {
namespace {

// The window's settings dialog with its zoom page; the test plays the player in it.
class ZoomSettingsOfTheWindow : public test::WindowTest
{
protected:
    ZoomSettingsOfTheWindow()
    {
        TMainWindowOptions options = Options();
        // Runs in place of the dialog's own event loop, so no test waits for input. It captures
        // the fixture and reads choose and accept at each opening, which lets one window serve
        // several visits to the settings.
        options.RunSettingsDialog = [this](TdlgSettings &dialog) {
            auto *page = dialog.findChild<TZoomSettingsPage *>(QStringLiteral("pageZoom"));
            EXPECT_NE(page, nullptr) << "the dialog has a zoom page";
            if (!page)
                return int(QDialog::Rejected);
            const int tab = dialog.tabSettings->indexOf(page);
            // Title, zoom and fit are recorded before choose runs, so they tell what the dialog
            // opened with and not what the test then did.
            tabTitle = dialog.tabSettings->tabText(tab);
            shownZoom = page->cmbZoom->currentText();
            shownFit = page->chkFit->isChecked();
            dialog.tabSettings->setCurrentIndex(tab);
            if (!choose)
                return int(QDialog::Rejected);
            choose(*page);
            // The page has already been changed here, so Cancel is tested with a real choice to
            // discard.
            if (!accept)
                return int(QDialog::Rejected);
            dialog.accept();
            return dialog.result();
        };
        window = std::make_unique<TfrmMain>(options);
    }

    // Opens the settings from the menu; the player does `what` on the zoom page, then presses
    // OK or Cancel.
    void Settings(std::function<void(TZoomSettingsPage &)> what, bool ok = true)
    {
        // Both must be set before the click, because the callback reads them while the click is
        // being handled.
        choose = std::move(what);
        accept = ok;
        Click("btnSettings");
    }
    static void ChooseZoom(TZoomSettingsPage &page, int percent)
    {
        page.cmbZoom->setCurrentIndex(page.cmbZoom->findData(percent));
    }

    std::function<void(TZoomSettingsPage &)> choose;
    bool accept = true;
    QString tabTitle;
    QString shownZoom;
    bool shownFit = false;
};

TEST_F(ZoomSettingsOfTheWindow, ThePageShowsTheZoomOfTheKeysAndWhatItKeepsApplies)
{
    // Ctrl+Plus at the menu: 125 %.
    QKeyEvent zoomIn(QEvent::KeyPress, Qt::Key_Plus, Qt::ControlModifier);
    QCoreApplication::sendEvent(window.get(), &zoomIn);
    ASSERT_EQ(window->Zoom(), 1.25);

    Settings([](TZoomSettingsPage &page) { page.chkFit->click(); });
    EXPECT_EQ(tabTitle, QStringLiteral("Окно"));
    EXPECT_EQ(shownZoom, QStringLiteral("125 %")) << "the zoom of the keys shows on the page";
    EXPECT_FALSE(shownFit);
    // At 125 % a cell of 18 designed pixels would take 22.5; fit mode rounds down to 22, a scale
    // of about 1.22.
    EXPECT_TRUE(window->FitMode());
    // The window, grown for the menu at 125 %, holds it at 22 whole pixels a cell.
    EXPECT_DOUBLE_EQ(window->Zoom(), 22.0 / 18);

    ChooseLanguage(true);
    // Fit is on from the visit before, so this click turns it off and the chosen 100 % takes
    // effect.
    Settings([](TZoomSettingsPage &page) {
        page.chkFit->click();
        ChooseZoom(page, 100);
    });
    EXPECT_EQ(tabTitle, QStringLiteral("Window"));
    EXPECT_TRUE(shownFit);
    EXPECT_FALSE(window->FitMode());
    EXPECT_EQ(window->Zoom(), 1);
    EXPECT_EQ(LoadZoomSettings(settings).ZoomPercent, 100);

    Settings([](TZoomSettingsPage &page) { ChooseZoom(page, 125); }, false);
    EXPECT_EQ(window->Zoom(), 1) << "Cancel changes nothing";
    EXPECT_EQ(LoadZoomSettings(settings).ZoomPercent, 100);
}

TEST_F(ZoomSettingsOfTheWindow, AZoomTheScreenCannotHoldOrTheStoreRefusesStillApplies)
{
    // The test screen is 800 × 600: the menu's 465 × 401 fit it at 125 %, not at 200 %.
    Settings([](TZoomSettingsPage &page) { ChooseZoom(page, 200); });
    // 150 % would need 401 × 1.5 = 601.5 pixels of height, just over 600, so 125 % is the largest
    // quarter step left.
    EXPECT_EQ(window->Zoom(), 1.25);

    settings.SetWritesRefused(true);
    Settings([](TZoomSettingsPage &page) { ChooseZoom(page, 100); });
    EXPECT_EQ(window->Zoom(), 1) << "applied for this run, though not kept";
    EXPECT_FALSE(shown.empty()) << "the player is told the settings were not kept";
}

} // namespace
} // namespace zorblet
