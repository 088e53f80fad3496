#include "window_fixture.h"

#include "app/texts.h"
#include "app/window_place.h"
#include "app/zoom_settings_page.h"
#include "platform/qt/qt_strings.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace zorblet {
namespace {

TEST(ZoomSettingsPage, ShowsTheKeptZoomAndWritesWhatIsShown)
{
    TMemorySettingsStore store;
    StoreZoomSettings(store, {175, true});
    TZoomSettingsPage page;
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
    TZoomSettingsPage page;
    store.WriteInt(WindowKeyPath, "Zoom", 130);
    store.WriteInt(WindowKeyPath, "Fit", 7);
    page.Load(store);
    EXPECT_EQ(page.ZoomPercent(), 100);
    EXPECT_FALSE(page.Fit());
    // Chosen with the keys on a large screen: beyond the list.
    store.WriteInt(WindowKeyPath, "Zoom", 600);
    page.Load(store);
    EXPECT_EQ(page.ZoomPercent(), 400);
}

TEST(ZoomSettingsPage, SpeaksBothLanguages)
{
    LoadStringTableFromResource();
    TZoomSettingsPage page;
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

class ZoomSettingsOfTheWindow : public test::WindowTest
{
};

TEST_F(ZoomSettingsOfTheWindow, TheWindowTakesWhatThePageKeeps)
{
    window = std::make_unique<TfrmMain>(Options());
    window->SetZoomPercent(125);
    TZoomSettingsPage page;
    page.Load(settings);
    EXPECT_EQ(page.ZoomPercent(), 125) << "the zoom of the keys shows on the page";

    page.Show(100, true);
    ASSERT_TRUE(page.Store(settings));
    window->ApplyZoomSettings();
    EXPECT_TRUE(window->FitMode());
    page.Show(100, false);
    page.Store(settings);
    window->ApplyZoomSettings();
    EXPECT_FALSE(window->FitMode());
    EXPECT_EQ(window->Zoom(), 1);
}

} // namespace
} // namespace zorblet
