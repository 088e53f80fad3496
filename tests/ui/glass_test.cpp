// SPDX-FileCopyrightText: 2026 The Zorblet developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "../model/figure_script.h"
#include "glass_scene.h"

#include "model/records.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QTest>

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <set>

namespace zorblet {
namespace {

// A drawn glass in the window's sizes on virtual time, with a scripted choice of figures.
class DrawnGlass : public testing::Test, public test::GlassScene
{
protected:
    // The random source is made while kinds is still empty, and Begin() fills that same deque
    // later. The glass is made in the body, after the timer engine and the random source are
    // installed, so that it works with both from the start.
    DrawnGlass()
        : random(test::ScriptedFigures(kinds))
    {
        glass = std::make_unique<TGlass>();
        Dress(*glass);
    }
    // The glass goes before anything it was bound to. TileBase is global, and a value left by one
    // test would change the images in the next.
    ~DrawnGlass() override
    {
        glass.reset();
        TileBase = FullColourTileBase;
    }

    // The first figure of the script falls and the second waits in the next box: {0, 6} gives a
    // falling line and a square to come. A test that lets a figure land needs more entries.
    void Begin(std::deque<int> figures, std::int8_t gameType = gtClassic)
    {
        kinds = std::move(figures);
        glass->NewGame(FallingFigureCount, GlassColumns, GlassRows, gameType, glEasy);
        glass->Start();
    }

    // Index 0 is also the first argument the tests pass to Drop(), Turn() and Shift().
    TFig &Falling() { return glass->FallingFigures->Items(0); }

    // What the box should show: the background with the given tiles laid over it.
    QImage Expected(const TSvgPicture &picture,
                    QSize size,
                    qreal ratio,
                    const std::vector<std::tuple<int, int, int>> &tilesAt) // x, y, image
    {
        // The pixmap is measured in device pixels, so 162 by 396 becomes 324 by 792 at ratio 2.
        // With the ratio set on it, the painter still takes the window's coordinates and the tile
        // positions need no scaling.
        QPixmap frame(qRound(size.width() * ratio), qRound(size.height() * ratio));
        frame.setDevicePixelRatio(ratio);
        QPainter painter(&frame);
        // The source rectangle is in the picture's own pixels, so each of them lands on one pixel
        // of the frame without being resampled.
        painter.drawPixmap(QRectF(QPointF(0, 0), QSizeF(size)),
                           picture.Pixmap(ratio),
                           QRectF(0, 0, size.width() * ratio, size.height() * ratio));
        for (const auto &[x, y, image] : tilesAt)
            tiles.Draw(painter, x, y, image);
        // The painter has to let go of the pixmap before its pixels are read.
        painter.end();
        // Both sides of a comparison are brought to this format, so that a difference in pixel
        // format alone cannot fail it.
        return frame.toImage().convertToFormat(QImage::Format_RGB32);
    }

    static QImage Shown(const TPaintBox &box)
    {
        return box.Shown().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The order of these members matters, for they are destroyed from the last to the first: the
    // glass goes while its random source and timer engine are still there, and the script outlives
    // the source that reads it.
    ManualTimerEngine engine;
    ScopedTimerEngine installed{engine};
    std::deque<int> kinds;
    ScopedRandomSource random;
    std::unique_ptr<TGlass> glass;
};

// The positions in the other tests count on these sizes: 9 columns and 22 rows of 18 pixels make
// 162 by 396.
TEST_F(DrawnGlass, ArtworkIsThere)
{
    EXPECT_EQ(background.Size(), QSize(162, 396));
    EXPECT_EQ(nextBackground.Size(), QSize(88, 88));
}

TEST_F(DrawnGlass, StartShowsTheFigureOverTheBackground)
{
    Begin({0, 6});
    // NewGame() and Start() together show a single frame.
    EXPECT_EQ(glassBox.ShowCount(), 1);
    // The upright line at (4, 1) fills column 4, rows 0 to 3, with image 1 + 9 - 1.
    EXPECT_EQ(Shown(glassBox),
              Expected(background,
                       {162, 396},
                       1,
                       {{72, 0, 9}, {72, 18, 9}, {72, 36, 9}, {72, 54, 9}}));
}

TEST_F(DrawnGlass, VanishingRowIsDrawnWithTheGreyTileInEitherSet)
{
    for (int base : {FullColourTileBase, PlainTileBase}) {
        SCOPED_TRACE(base);
        // Set before the game begins, so that its first frame already uses this set.
        TileBase = base;
        Begin({0, 6});
        for (int column = 0; column < 9; ++column) {
            // Fills the bottom row except for column 4, where the upright line comes down and
            // completes it.
            if (column != 4)
                glass->SetCell(column, 21, 3);
        }
        glass->Drop(0);
        engine.Advance(500); // the line lands; row 21 is marked at once
        ASSERT_EQ(glass->RemovingRow, 21);
        const QImage shown = Shown(glassBox);
        // The grey tile is the eighth of its set, and sets start at their base: with base 9 that
        // is image 8 + 9 - 1 = 16.
        const QImage grey
            = tiles.Image(8 + base - 1, 1).toImage().convertToFormat(QImage::Format_RGB32);
        for (int column = 0; column < 9; ++column)
            EXPECT_EQ(shown.copy(column * 18, 21 * 18, 18, 18), grey) << column;
        // Once the row is gone, what is left of the line stands in column 4, so the cell in column
        // 0 shows background again.
        engine.Advance(166);
        EXPECT_NE(Shown(glassBox).copy(0, 21 * 18, 18, 18), grey) << "the row has gone";
    }
}

TEST_F(DrawnGlass, CellsAboveTheTopRowAreNotDrawn)
{
    Begin({0, 6});
    // At Y 1 the line fills rows 0 to 3, so at Y 0 it fills -1 to 2 and three tiles remain to be
    // seen. MoveTo() bypasses the commands, so the view is built and painted by hand.
    Falling().MoveTo(4, 0); // the top cell is at row -1
    glass->BuildView();
    glass->PaintGlass();
    EXPECT_EQ(Shown(glassBox),
              Expected(background, {162, 396}, 1, {{72, 0, 9}, {72, 18, 9}, {72, 36, 9}}));
}

struct NextCase
{
    int kind;
    // In the order in which they are drawn, in pixels of the 88 by 88 box.
    std::vector<std::pair<int, int>> cellsAt; // top-left pixels of the drawn cells
};

class NextBoxCentring : public DrawnGlass, public testing::WithParamInterface<NextCase>
{
};

TEST_P(NextBoxCentring, CentresTheFiguresBoundingBox)
{
    // The figure under test is put second in the script, which makes it the next one.
    Begin({0, GetParam().kind});
    std::vector<std::tuple<int, int, int>> expected;
    // Image numbers are the kind plus the base of the set, here 9: the square, kind 6, is image
    // 15.
    for (const auto &[x, y] : GetParam().cellsAt)
        expected.emplace_back(x, y, GetParam().kind + 9);
    EXPECT_EQ(Shown(nextBox), Expected(nextBackground, {88, 88}, 1, expected));
}

// The offset is half of what the figure leaves free. The line measures 18 by 72, so (88 - 18) / 2
// = 35 and (88 - 72) / 2 = 8. The figures three cells high and two wide measure 36 by 54 and start
// at 26 and 17.
INSTANTIATE_TEST_SUITE_P(
    Figures,
    NextBoxCentring,
    testing::Values(NextCase{0, {{35, 8}, {35, 26}, {35, 44}, {35, 62}}},    // line
                    NextCase{6, {{26, 44}, {26, 26}, {44, 26}, {44, 44}}},   // square
                    NextCase{2, {{44, 17}, {44, 35}, {44, 53}, {26, 53}}},   // mirrored L, left
                    NextCase{5, {{44, 17}, {44, 35}, {26, 35}, {26, 53}}})); // mirrored skew

TEST_F(DrawnGlass, CommandsOutsideAGameInPlayNeitherActNorPaint)
{
    Begin({0, 6});
    // Tries all three commands and checks that the frame count, the place and the state of the
    // figure are as before.
    const auto attempt = [this](const char *state) {
        SCOPED_TRACE(state);
        const int shown = glassBox.ShowCount();
        const tagPOINT place = Falling().GetPos();
        glass->Drop(0);
        glass->Turn(0, 1);
        glass->Shift(0, 1, 0);
        EXPECT_EQ(glassBox.ShowCount(), shown);
        EXPECT_EQ(Falling().GetPos(), place);
        EXPECT_EQ(Falling().State, 0);
    };
    glass->Pause();
    attempt("paused");
    glass->Resume();
    // The counter-check between two refusals: the same shift takes the line from column 4 to 5 as
    // soon as the game runs.
    glass->Shift(0, 1, 0);
    EXPECT_EQ(Falling().X, 5) << "a running game takes the command";
    glass->EndGame();
    attempt("stopped");
    // A new game that was not started is a third state in which commands must do nothing.
    glass->NewGame(FallingFigureCount, GlassColumns, GlassRows, gtClassic, glEasy);
    attempt("ready");
}

TEST_F(DrawnGlass, EveryCommandAndChangeInPlayRedraws)
{
    Begin({0, 6, 1});
    const int afterStart = glassBox.ShowCount();
    glass->Shift(0, -1, 0);
    glass->Turn(0, 1);
    glass->Drop(0);
    // One frame for each command, none of them merged or held back.
    EXPECT_EQ(glassBox.ShowCount(), afterStart + 3);
    const int nextShown = nextBox.ShowCount();
    // Landing and the entry of the next figure share one frame of the glass, and the next box is
    // redrawn once for the third figure of the script.
    engine.Advance(500); // the figure lands and the next one comes in
    EXPECT_EQ(glassBox.ShowCount(), afterStart + 4);
    EXPECT_EQ(nextBox.ShowCount(), nextShown + 1);
}

// At a 1 ms fall the glass changes far more often than a screen shows frames: it is drawn once
// a frame, a player's command still at once, and the last change is on screen a frame later.
TEST_F(DrawnGlass, FastFallIsDrawnOncePerFrameAndCommandsAtOnce)
{
    // A long script, since at this speed many figures may land before the test is over.
    Begin({0, 6, 1, 2, 3, 4, 5, 0, 6, 1, 2, 3, 4, 5});
    glass->SpeedUps = 1000;
    glass->FallTimer.SetInterval(1);
    const int before = glassBox.ShowCount();
    int changes = 0;
    // Counts each change and passes it on to GlassChanged(), without which nothing would be drawn.
    glass->OnGlassChange = [this, &changes](TGameGlass *sender) {
        ++changes;
        glass->GlassChanged(sender);
    };
    engine.Advance(3 * TGlass::FrameInterval);
    const int frames = glassBox.ShowCount() - before;
    // Nearly every millisecond brings a change, up to about three times FrameInterval in all. The
    // lower bound leaves room for steps that change nothing.
    EXPECT_GE(changes, 2 * TGlass::FrameInterval);
    // One frame comes at each end of an interval, and one more may come from a change drawn at
    // once at the start.
    EXPECT_GE(frames, 3);
    EXPECT_LE(frames, 4);
    // If the glass had filled up and ended the game, the checks below would say nothing.
    ASSERT_EQ(glass->GameState, gsRunning);

    engine.Advance(1); // a change waits for the end of the frame
    const int shown = glassBox.ShowCount();
    // Steps away from the left wall when the figure touches it, because a shift that moves nothing
    // need not be drawn.
    glass->Shift(0, Falling().X > 0 ? -1 : 1, 0);
    EXPECT_EQ(glassBox.ShowCount(), shown + 1);

    glass->Pause();
    // Gives the change that was waiting when the game was paused one more frame to reach the
    // screen.
    engine.Advance(TGlass::FrameInterval);
    // Taken before the view is built afresh. Equal images then mean that the frame on screen
    // already held the current state.
    const QImage last = Shown(glassBox);
    glass->BuildView();
    glass->PaintGlass();
    EXPECT_EQ(Shown(glassBox), last) << "the last change before the pause is on screen";

    // A frame without changes: the next change is drawn at once again.
    engine.Advance(TGlass::FrameInterval);
    glass->Resume();
    // Counted after Resume(), so that whatever it may show itself is left out.
    const int resumed = glassBox.ShowCount();
    engine.Advance(1);
    EXPECT_EQ(glassBox.ShowCount(), resumed + 1);
}

TEST_F(DrawnGlass, RepaintShowsTheLastBuiltViewWithoutRebuilding)
{
    Begin({0, 6});
    glassBox.OnPaint = [this](TPaintBox *) { glass->PaintGlass(); };
    const QImage before = Shown(glassBox);
    // SetCell() alters the glass but not the view that is drawn from, so a repaint still shows the
    // older picture until GlassChanged() rebuilds it.
    glass->SetCell(0, 21, 5); // not in the view until it is rebuilt
    glassBox.repaint();
    EXPECT_EQ(Shown(glassBox), before);
    glass->GlassChanged(glass.get());
    EXPECT_NE(Shown(glassBox), before);
}

// Records where a widget is painted.
class PaintRecorder : public QObject
{
public:
    // Adds up over all paint events, in the widget's coordinates, until a test clears it.
    QRegion Painted;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false lets the event go on, so the widget still paints itself.
        return false;
    }
};

// A command shows at once, so the less a key press repaints, the sooner the X server has it:
// only the cells that changed, and a repaint of a glass that did not change composes nothing.
TEST_F(DrawnGlass, AMoveRepaintsOnlyTheCellsItChanged)
{
    Begin({0, 6});
    glassBox.OnPaint = [this](TPaintBox *) { glass->PaintGlass(); };
    glassBox.show();
    // Until the window is exposed no paint event may arrive. The events of its first showing are
    // then worked off, so that the recorder does not see them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&glassBox));
    QCoreApplication::processEvents();
    // Lists the view column by column, so entry i is column i / 22 and row i % 22: entry 91 is
    // column 4, row 3.
    const auto cells = [this] {
        std::vector<int> all;
        for (int column = 0; column < 9; ++column) {
            for (int row = 0; row < 22; ++row)
                all.push_back(glass->View->GetCell(column, row));
        }
        return all;
    };
    const std::vector<int> before = cells();
    PaintRecorder recorder;
    glassBox.installEventFilter(&recorder);
    glass->Shift(0, -1, 0);
    // Repaints asked for by the command are delivered here, not inside Shift().
    QCoreApplication::processEvents();
    const std::vector<int> after = cells();
    QRect changed;
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Grows to the rectangle around all changed cells. The line stepping from column 4 to 3
        // changes both columns in rows 0 to 3, which gives 36 by 72 pixels at (54, 0).
        if (before[i] != after[i])
            changed |= QRect(static_cast<int>(i) / 22 * 18, static_cast<int>(i) % 22 * 18, 18, 18);
    }
    ASSERT_FALSE(changed.isEmpty()) << "the figure moved";
    EXPECT_EQ(recorder.Painted.boundingRect(), changed);
    const QImage moved = Shown(glassBox);

    // Against a wall nothing moves, and nothing is repainted.
    for (int i = 0; i < 9; ++i)
        glass->Shift(0, -1, 0);
    // The steps that did reach the wall ask for repaints too, so these are delivered before the
    // record is cleared.
    QCoreApplication::processEvents();
    recorder.Painted = QRegion();
    // The key of a pixmap changes when it is drawn on, so an equal key later proves that nothing
    // was composed in between.
    const qint64 frame = glass->GlassBuffer.cacheKey();
    glass->Shift(0, -1, 0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.Painted.isEmpty());
    EXPECT_EQ(glass->GlassBuffer.cacheKey(), frame);

    // The window system's repaint shows the frame composed last, without composing it again.
    glassBox.repaint();
    EXPECT_EQ(glass->GlassBuffer.cacheKey(), frame);
    // The frame kept is the one at the wall, not the older one from after the first step.
    EXPECT_NE(Shown(glassBox), moved);
}

struct GroundCase
{
    const char *name;
    // Alters one thing the cells are drawn with, through whichever of the three arguments it
    // needs.
    std::function<void(TGlass &, TPaintBox &, TSvgPicture &plain)> change;
    // This field and the two below describe the glass after the change, not before it.
    qreal ratio;
    int tileBase;
    bool plainBackground;
};

void PrintTo(const GroundCase &c, std::ostream *out)
{
    *out << c.name;
}

class GlassGroundChange : public DrawnGlass, public testing::WithParamInterface<GroundCase>
{
};

// What every cell is drawn over or with changed: the whole glass is composed and shown anew,
// even where its cells did not change.
TEST_P(GlassGroundChange, ComposesTheWholeGlassAnew)
{
    // A background in one flat colour that differs from the real artwork. The owner stays in a
    // local, because the glass is given a mere pointer to the picture.
    const auto made = TSvgPicture::FromData(
        "<svg xmlns='http://www.w3.org/2000/svg' width='162' height='396'>"
        "<rect width='162' height='396' fill='#102030'/></svg>");
    TSvgPicture &plain = *made;
    Begin({0, 6});
    // Y 3 puts the line in rows 2 to 5, hence the expected tiles at 36, 54, 72 and 90.
    Falling().MoveTo(4, 3);
    glass->BuildView();
    glass->PaintGlass();
    GetParam().change(*glass, glassBox, plain);
    // The view is not rebuilt, so its cells equal those of the frame before. PaintGlass() itself
    // has to notice what changed underneath them.
    glass->PaintGlass();
    const int image = GetParam().tileBase; // the line is tile 1
    EXPECT_EQ(Shown(glassBox),
              Expected(GetParam().plainBackground ? plain : background,
                       {162, 396},
                       GetParam().ratio,
                       {{72, 36, image}, {72, 54, image}, {72, 72, image}, {72, 90, image}}));
}

// TileBase is changed for the whole program by the first case and put back by the fixture's
// destructor.
INSTANTIATE_TEST_SUITE_P(
    Changes,
    GlassGroundChange,
    testing::Values(
        GroundCase{"TileSet",
                   [](TGlass &, TPaintBox &, TSvgPicture &) { TileBase = PlainTileBase; },
                   1,
                   PlainTileBase,
                   false},
        GroundCase{"Background",
                   [](TGlass &g, TPaintBox &, TSvgPicture &plain) { g.Background = &plain; },
                   1,
                   FullColourTileBase,
                   true},
        GroundCase{"PixelRatio",
                   [](TGlass &, TPaintBox &box, TSvgPicture &) { box.SetPixelRatio(2); },
                   2,
                   FullColourTileBase,
                   false}),
    [](const testing::TestParamInfo<GroundCase> &info) { return info.param.name; });

TEST_F(DrawnGlass, LoadBuildsTheViewButPaintsNothing)
{
    Begin({6, 0});
    glass->SetCell(2, 21, 4);
    glass->Pause();
    TMemoryStream saved;
    glass->Save(saved, CurrentFormatVersion);

    // A second glass with a box of its own, so that the frames of the first cannot be counted by
    // mistake.
    TGlass other;
    TPaintBox box;
    box.resize(162, 396);
    other.BindGlassBox(&box);
    other.Tiles = &tiles;
    // Saving leaves the stream at its end, so it has to be rewound before it can be read.
    saved.SetPosition(0);
    other.Load(saved, CurrentFormatVersion);
    EXPECT_EQ(box.ShowCount(), 0);
    // Asserted because the cells are read through the view next.
    ASSERT_TRUE(other.View);
    EXPECT_EQ(other.View->GetCell(2, 21), 4);
    // A cell holds the kind plus 1, which leaves 0 for an empty one: the square, kind 6, reads 7.
    EXPECT_EQ(other.View->GetCell(4, 1), 7) << "the falling square is in the view";
}

TEST_F(DrawnGlass, DrawingBeforeAnyViewBuildsIt)
{
    // No game was begun and no box bound. Drawing must work from the tiles alone.
    TGlass fresh;
    fresh.Tiles = &tiles;
    QPixmap target(162, 396);
    QPainter painter(&target);
    fresh.DrawCells(painter);
    EXPECT_TRUE(fresh.View);
}

TEST_F(DrawnGlass, DoubleRatioComposesAtTwiceThePixels)
{
    // Set before the game begins, so that the first frame is already composed at this ratio.
    glassBox.SetPixelRatio(2);
    nextBox.SetPixelRatio(2);
    Begin({0, 6});
    EXPECT_EQ(glassBox.Shown().size(), QSize(324, 792));
    EXPECT_EQ(glassBox.Shown().devicePixelRatio(), 2);
    // The tile positions are the same as at ratio 1, since they count in the window's pixels and
    // not the screen's.
    EXPECT_EQ(Shown(glassBox),
              Expected(background,
                       {162, 396},
                       2,
                       {{72, 0, 9}, {72, 18, 9}, {72, 36, 9}, {72, 54, 9}}));
    EXPECT_EQ(Shown(nextBox),
              Expected(nextBackground,
                       {88, 88},
                       2,
                       {{26, 44, 15}, {26, 26, 15}, {44, 26, 15}, {44, 44, 15}}));
}

using TCellSet = std::set<std::pair<int, int>>; // (column, row)

// The cells of the glass whose pixels differ between two frames composed at the ratio.
TCellSet DifferingCells(const QImage &one, const QImage &two, qreal ratio)
{
    TCellSet cells;
    for (int column = 0; column < GlassColumns; ++column) {
        for (int row = 0; row < GlassRows; ++row) {
            // Each edge is rounded from its own position, so neighbouring cells meet without gap
            // or overlap: at ratio 1.5 column 1 covers pixels 27 to 53. The 1 is taken off because
            // a QRect made of two points includes the second.
            const QRect area(QPoint(qRound(column * 18 * ratio), qRound(row * 18 * ratio)),
                             QPoint(qRound((column + 1) * 18 * ratio) - 1,
                                    qRound((row + 1) * 18 * ratio) - 1));
            if (one.copy(area) != two.copy(area))
                cells.insert({column, row});
        }
    }
    return cells;
}

TCellSet FigureCells(const TFig &figure)
{
    // The points are offsets from the figure's place. Cells above the glass are included with
    // negative rows.
    TCellSet cells;
    for (const TFigPoint &point : figure.Points)
        cells.insert({figure.X + point.X, figure.Y + point.Y});
    return cells;
}

// Either a turn or a shift, told apart by which numbers are not 0: {1, 0, 0} turns once and {0,
// -2, 0} moves two columns to the left.
struct GhostCommand
{
    int turn = 0;
    int dx = 0;
    int dy = 0;
};

struct GhostCase
{
    const char *name;
    int kind;
    std::int8_t gameType;
    std::vector<GhostCommand> commands;
    std::vector<tagPOINT> stack; // cells filled before the commands
    qreal ratio;
};

void PrintTo(const GhostCase &c, std::ostream *out)
{
    *out << c.name;
}

class GhostPlace : public DrawnGlass, public testing::WithParamInterface<GhostCase>
{
};

// The outline is where a drop then fixes the figure: the cells the drop fills in the glass,
// less those the falling figure covers where it is. It is a ring in the figure's ghost colour
// with the glass showing through its middle.
TEST_P(GhostPlace, OutlineLiesWhereTheDropFixesTheFigure)
{
    const GhostCase &test = GetParam();
    const qreal ratio = test.ratio;
    // Comes before Begin(), so that both frames compared below are composed at this ratio.
    SetPixelRatio(ratio);
    Begin({test.kind, 6}, test.gameType);
    for (const tagPOINT &cell : test.stack)
        glass->SetCell(cell.x, cell.y, 3);
    for (const GhostCommand &command : test.commands) {
        if (command.turn != 0)
            glass->Turn(0, command.turn);
        if (command.dx != 0 || command.dy != 0)
            glass->Shift(0, command.dx, command.dy);
    }
    // Cells filled by SetCell() are not in the view yet, and a case without commands would
    // otherwise not show them.
    glass->BuildView();
    glass->PaintGlass();
    const QImage off = Shown(glassBox);
    glass->SetView({true, TTileSet::Standard});
    const QImage on = Shown(glassBox);
    // Nothing but the ghost setting differs between the two frames, so the cells that differ are
    // the outline.
    const TCellSet outlined = DifferingCells(off, on, ratio);
    // Taken before the drop, which moves the figure.
    const TCellSet covered = FigureCells(Falling());

    std::vector<int> before;
    for (int column = 0; column < GlassColumns; ++column) {
        for (int row = 0; row < GlassRows; ++row)
            before.push_back(glass->GetCell(column, row));
    }
    glass->Drop(0);
    // One fall delay after the drop the figure is fixed in the glass.
    engine.Advance(glass->FallDelay());
    TCellSet fixed;
    for (int column = 0; column < GlassColumns; ++column) {
        for (int row = 0; row < GlassRows; ++row) {
            // The earlier cells were listed column by column, hence the index. A cell counts as
            // fixed if it was empty before and is filled now, which leaves out the stack.
            if (before[static_cast<std::size_t>(column * GlassRows + row)] == 0
                && glass->GetCell(column, row) != 0)
                fixed.insert({column, row});
        }
    }
    // Four new cells mean the whole figure landed inside the glass and no row vanished with it.
    ASSERT_EQ(fixed.size(), 4u) << "the figure is fixed";
    TCellSet expected;
    // Needs both ranges sorted, which std::set provides. The outline is not expected where the
    // falling figure lies over it.
    std::set_difference(fixed.begin(),
                        fixed.end(),
                        covered.begin(),
                        covered.end(),
                        std::inserter(expected, expected.end()));
    // Guards against a case in which the figure hides its whole landing place and there is nothing
    // to compare.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(outlined, expected);

    const QColor ring = GhostColour(test.kind + FullColourTileBase);
    for (const auto &[column, row] : outlined) {
        // Two pixels in from the corner lies on the ring, nine pixels in is the middle of the
        // cell. Both are scaled like the frame: in column 5 at ratio 1.5 the edge is at (90 + 2) *
        // 1.5 = 138.
        const QPoint edge(qRound((column * 18 + 2) * ratio), qRound((row * 18 + 2) * ratio));
        const QPoint middle(qRound((column * 18 + 9) * ratio), qRound((row * 18 + 9) * ratio));
        EXPECT_EQ(on.pixel(edge), ring.rgb()) << column << ", " << row;
        // The middle must equal the frame without the outline, whether background or anything else
        // is there.
        EXPECT_EQ(on.pixel(middle), off.pixel(middle)) << column << ", " << row;
    }
}

// The two cases with an overhang differ in the game type alone, so each outline is held to what a
// drop does under that type's rules. The last case shifts the figure 17 rows down, which makes it
// cover part of its own landing place.
INSTANTIATE_TEST_SUITE_P(
    Figures,
    GhostPlace,
    testing::Values(
        GhostCase{"LineOnTheFloor", 0, gtClassic, {}, {}, 1},
        GhostCase{"LevelLineOnAStep",
                  0,
                  gtClassic,
                  {{0, 0, 3}, {1, 0, 0}, {0, -2, 0}},
                  {{1, 21}, {2, 21}, {2, 20}},
                  1},
        GhostCase{"TurnedTAtTheRightWall",
                  3,
                  gtClassic,
                  {{0, 0, 2}, {3, 0, 0}, {0, 4, 0}},
                  {{8, 21}, {8, 20}, {7, 21}},
                  1},
        GhostCase{"SquareInTheCornerAtDoubleRatio",
                  6,
                  gtClassic,
                  {{0, -4, 0}},
                  {{0, 21}, {1, 21}, {0, 20}},
                  2},
        GhostCase{"LOnAnOverhangInAClassicGame",
                  1,
                  gtClassic,
                  {{0, 0, 2}, {2, 0, 0}},
                  {{2, 16}, {3, 16}, {4, 16}, {5, 16}, {6, 16}},
                  1},
        GhostCase{"LUnderAnOverhangInAModernGame",
                  1,
                  gtModern,
                  {{0, 0, 2}, {2, 0, 0}},
                  {{2, 16}, {3, 16}, {4, 16}, {5, 16}, {6, 16}},
                  1},
        GhostCase{"MirroredSkewAtOneAndAHalf",
                  5,
                  gtModern,
                  {{1, 0, 0}, {0, 2, 0}, {1, 0, 0}},
                  {{5, 21}, {6, 21}, {6, 20}, {7, 19}},
                  1.5},
        GhostCase{"SkewJustAboveItsLandingIsPartlyHidden", 4, gtClassic, {{0, 0, 17}}, {}, 1}),
    [](const testing::TestParamInfo<GhostCase> &info) { return info.param.name; });

TEST_F(DrawnGlass, GhostIsOffByDefaultLeavesNoTraceAndStaysOutOfTheNextBox)
{
    EXPECT_FALSE(glass->ViewSettings().Ghost);
    Begin({0, 6});
    const QImage off = Shown(glassBox);
    EXPECT_EQ(off,
              Expected(background,
                       {162, 396},
                       1,
                       {{72, 0, 9}, {72, 18, 9}, {72, 36, 9}, {72, 54, 9}}));
    const QImage next = Shown(nextBox);
    // SetView() shows the new look by itself: the frame differs with no further call.
    glass->SetView({true, TTileSet::Standard});
    EXPECT_NE(Shown(glassBox), off);
    EXPECT_EQ(Shown(nextBox), next);
    glass->SetView({false, TTileSet::Standard});
    // Equal to the very first frame, so the cells under the outline were restored completely.
    EXPECT_EQ(Shown(glassBox), off);
}

TEST_F(DrawnGlass, GhostIsNoPartOfTheSavedGame)
{
    Begin({0, 6});
    glass->Pause();
    TMemoryStream without;
    glass->Save(without, CurrentFormatVersion);
    // Both view settings are changed between the two saves of the same paused game, so a trace of
    // either would make the bytes differ.
    glass->SetView({true, TTileSet::ColourBlind});
    TMemoryStream with;
    glass->Save(with, CurrentFormatVersion);
    EXPECT_EQ(with.Bytes(), without.Bytes());
}

// A move or a turn repaints the cells the figure left and entered and those the outline left
// and entered, and no more than their span; cells the outline keeps are left alone.
TEST_F(DrawnGlass, GhostFollowsMovesAndTurnsInThePartialRepaint)
{
    Begin({3, 6});
    // Raises the floor in columns 0 and 1, so that the outline changes its height as well as its
    // column on the way to the left wall.
    glass->SetCell(0, 21, 2);
    glass->SetCell(1, 21, 2);
    glass->SetView({true, TTileSet::Standard});
    glassBox.OnPaint = [this](TPaintBox *) { glass->PaintGlass(); };
    glassBox.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&glassBox));
    QCoreApplication::processEvents();
    // The outline as a region in box pixels, taken from the glass's own list and not from the
    // image.
    const auto outline = [this] {
        QRegion cells;
        for (const TGlass::TGhostCell &cell : glass->GhostCells())
            cells += QRect(cell.Column * 18, cell.Row * 18, 18, 18);
        return cells;
    };
    const std::function<void()> commands[] = {
        [this] { glass->Shift(0, -1, 0); },
        [this] { glass->Shift(0, -1, 0); },
        [this] { glass->Turn(0, 1); },
        [this] { glass->Shift(0, -1, 0); },
        [this] { glass->Turn(0, 3); },
    };
    for (std::size_t i = 0; i < std::size(commands); ++i) {
        SCOPED_TRACE(i);
        const QRegion ghostBefore = outline();
        const QImage shown = Shown(glassBox);
        PaintRecorder recorder;
        glassBox.installEventFilter(&recorder);
        commands[i]();
        QCoreApplication::processEvents();
        // The recorder lives for one round, and the next round installs its own.
        glassBox.removeEventFilter(&recorder);
        const QRegion ghostAfter = outline();
        ASSERT_FALSE(ghostAfter.isEmpty());
        EXPECT_NE(ghostAfter, ghostBefore) << "the outline moved";
        // The exclusive or leaves the cells that belong to one outline but not to both. Taking
        // away what was painted must leave nothing.
        EXPECT_TRUE((ghostBefore.xored(ghostAfter) - recorder.Painted).isEmpty())
            << "where the outline came or went is painted";
        // Repainting the whole box would satisfy the check above, so that is ruled out here.
        EXPECT_NE(recorder.Painted.boundingRect(), glassBox.rect()) << "a part of the box";
        // The cells repainted are those whose look changed, the figure's included.
        EXPECT_EQ(recorder.Painted.boundingRect(), [&] {
            // What should have been painted is worked out from the pixels of the two frames,
            // independently of what the glass reports as changed.
            QRect changed;
            for (const auto &[column, row] : DifferingCells(shown, Shown(glassBox), 1))
                changed |= QRect(column * 18, row * 18, 18, 18);
            return changed;
        }());
    }
}

TEST_F(DrawnGlass, FramesDrawnAgainInPartShowTheChosenTilesAndOutline)
{
    Begin({3, 6});
    glass->SetCell(0, 21, 2);
    glass->SetView({true, TTileSet::ColourBlind});
    // Each command draws again only the part of the older frame that differs.
    const std::function<void()> commands[] = {
        [this] { glass->Shift(0, 1, 0); },
        [this] { glass->Turn(0, 1); },
        [this] { glass->Shift(0, -1, 0); },
        [this] { glass->Shift(0, -1, 0); },
    };
    for (const std::function<void()> &command : commands)
        command();
    // The result of several partial drawings on top of one another, to be compared with one
    // composed in a single go.
    const QImage partly = Shown(glassBox);
    // Another view and back composes the whole frame anew.
    glass->SetView({false, TTileSet::Standard});
    // Returns to the settings used above, so any pixel that differs now was left wrong by the
    // partial drawing.
    glass->SetView({true, TTileSet::ColourBlind});
    EXPECT_EQ(partly, Shown(glassBox));
}

struct TileSetCase
{
    int tileBase;   // what the display allows
    TTileSet tiles; // what the player chose
    int drawnBase;  // the images drawn
};

TEST_F(DrawnGlass, TileSetChoosesTheImagesOfTheGlassAndOfTheNextBox)
{
    // The third case shows which side wins: when the display allows the plain tiles, the choice of
    // the player has no effect.
    const TileSetCase cases[] = {
        {FullColourTileBase, TTileSet::ColourBlind, ColourBlindTileBase},
        {FullColourTileBase, TTileSet::Standard, FullColourTileBase},
        {PlainTileBase, TTileSet::ColourBlind, PlainTileBase},
    };
    for (const TileSetCase &test : cases) {
        SCOPED_TRACE(test.drawnBase);
        TileBase = test.tileBase;
        // A new game each round, so the figures stand in the same cells for every set.
        Begin({0, 6});
        glass->SetView({false, test.tiles});
        EXPECT_EQ(glass->DrawnTileBase(), test.drawnBase);
        // The line is kind 0 and so the first image of its set; the square below is kind 6 and
        // comes six later.
        const int line = test.drawnBase;
        EXPECT_EQ(Shown(glassBox),
                  Expected(background,
                           {162, 396},
                           1,
                           {{72, 0, line}, {72, 18, line}, {72, 36, line}, {72, 54, line}}));
        const int square = test.drawnBase + 6;
        EXPECT_EQ(Shown(nextBox),
                  Expected(nextBackground,
                           {88, 88},
                           1,
                           {{26, 44, square}, {26, 26, square}, {44, 26, square}, {44, 44, square}}));
    }
}

TEST(Tiles, FullColourTilesAreLitAboveAndShadedBelow)
{
    const TImageList tiles = MakeTileList();
    // Starts after the plain tiles, which are checked by their flat colours further down.
    for (int index = FullColourTileBase; index < TileCount; ++index) {
        SCOPED_TRACE(index);
        const QImage tile = tiles.Image(index, 1).toImage();
        // The colour-blind tiles carry a mark in the middle; beside it is the face.
        const int middle = index < ColourBlindTileBase ? 9 : 3;
        // Asserted first because the points read below must lie inside the tile.
        ASSERT_EQ(tile.size(), QSize(18, 18));
        const QColor face = TileColour(index);
        const QColor inside = tile.pixelColor(middle, 9);
        // Adds up the differences of the three channels, so the face may be off by 24 in all, not
        // in each.
        EXPECT_LE(std::abs(inside.red() - face.red()) + std::abs(inside.green() - face.green())
                      + std::abs(inside.blue() - face.blue()),
                  24)
            << "the middle of the face";
        // Top and left edges are lighter than the face, bottom and right edges darker. Each is
        // sampled at the middle of its side, away from the corners where two edges meet.
        EXPECT_GT(tile.pixelColor(9, 0).lightness(), face.lightness());
        EXPECT_GT(tile.pixelColor(0, 9).lightness(), face.lightness());
        EXPECT_LT(tile.pixelColor(9, 17).lightness(), face.lightness());
        EXPECT_LT(tile.pixelColor(17, 9).lightness(), face.lightness());
    }
    EXPECT_EQ(tiles.Image(0, 1).toImage().pixelColor(5, 5), QColor(Qt::black));
    EXPECT_EQ(tiles.Image(1, 1).toImage().pixelColor(5, 5), QColor(255, 0, 0));
    // Image() takes the ratio and returns device pixels: 18 * 2 = 36.
    EXPECT_EQ(tiles.Image(15, 2).size(), QSize(36, 36));
    // ImageCount is one past the last image, and asking for it yields a null pixmap.
    EXPECT_TRUE(tiles.Image(ImageCount, 1).isNull());
}

} // namespace
} // namespace zorblet
